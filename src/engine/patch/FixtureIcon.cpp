#include "engine/patch/FixtureIcon.h"

#include "engine/core/VbNumbers.h"

namespace brillor {

namespace {
constexpr int32_t kBlack = 0;
constexpr int32_t kLightYellow = 255 + 255 * 256 + 128 * 65536;
constexpr int32_t kYellow = 255 + 255 * 256;
constexpr int32_t kGreen = 192 * 256;
// Design fonts: intensity 6.75 pt; the name label 8 pt.
constexpr double kIntensityFont = 6.75;
constexpr double kNameFont = 8.0;
} // namespace

bool FixtureIcon::isSelected(bool wingOn) const
{
    if (!wingOn || !anyHighlight_ || wingHighlight_)
        return selectedFlag_;
    return false;
}

void FixtureIcon::setSelected(bool selected, bool anyHighlighted)
{
    if (selectedFlag_ != selected)
        touch();
    selectedFlag_ = selected;
    anyHighlight_ = anyHighlighted;
}

void FixtureIcon::setWingHighLight(bool on)
{
    wingHighlight_ = on;
    border_ = on ? kLightYellow : kBlack;
    touch();
}

void FixtureIcon::setHighlightMode(bool on, bool anyHighlighted)
{
    const int32_t target = on ? kYellow : kBlack;
    if (border_ != target) {
        border_ = target;
        highlighted_ = on;
        touch();
    }
    anyHighlight_ = anyHighlighted;
}

void FixtureIcon::setSoloMode(bool on)
{
    solo_ = on;
    border_ = on ? kGreen : kBlack;
    touch();
}

void FixtureIcon::setFixtureName(const std::string& name, const std::string& number)
{
    myFixtureName = name;
    caption = number + "-" + name;
    touch();
}

void FixtureIcon::setBackcolor(int32_t colour)
{
    if (nameBack_ != colour)
        touch();
    nameBack_ = colour;
}

void FixtureIcon::placeInMatrixPixelMode()
{
    matrixPixel_ = true;
    touch();
}

void FixtureIcon::setShutterState(bool open)
{
    if (matrixPixel_)
        return;
    if (shutterOpen_ != open)
        touch();
    shutterOpen_ = open;
}

void FixtureIcon::changeColor(int32_t colour)
{
    if (matrixPixel_ || shownColor_ == colour)
        return;
    shownColor_ = colour;
    touch();
}

void FixtureIcon::changeGobo(const std::filesystem::path& path, bool exists)
{
    if (matrixPixel_)
        return;
    const std::filesystem::path shown = exists ? path : std::filesystem::path();
    if (gobo_ != shown)
        touch();
    gobo_ = shown;
}

void FixtureIcon::changeDimmerValue(int32_t level)
{
    if (matrixPixel_)
        return;
    hasDimmer = true;
    if (dimmerLevel_ != level)
        touch();
    dimmerLevel_ = level;
}

std::string FixtureIcon::intensityText() const
{
    return std::to_string(roundHalfEven(static_cast<double>(dimmerLevel_) / 255.0 * 100.0)) + "%";
}

void FixtureIcon::changesize(double x, double y)
{
    if (matrixPixel_ || static_cast<float>(x) == static_cast<float>(xSize_))
        return;
    xSize_ = x;
    ySize_ = y;
    const TileLayout l = tileLayout(x, y);
    Width = roundHalfEven(l.width);
    Height = roundHalfEven(l.height);
    touch();
}

TileLayout FixtureIcon::tileLayout(double x, double y)
{
    TileLayout l;
    auto font = [x](double design, int32_t kept) {
        // Fonts grow with the factor and never shrink below the design size.
        if (static_cast<int32_t>(x) <= 0)
            return kept;
        const int32_t f = roundHalfEven(design * x);
        return f > 3 ? f : kept;
    };
    const int32_t intensityFont = roundHalfEven(kIntensityFont);
    const int32_t nameFont = roundHalfEven(kNameFont);
    if (x > 0.5 && y > 0.5) {
        // Horizontal measures follow the second factor, vertical ones the first.
        auto part = [x, y](double left, double top, double width, double height) {
            return TilePart{left * y, top * x, width * y, height * x, 0};
        };
        l.shape = part(15, 15, 1245, 915);
        l.picture = part(45, 30, 615, 600);
        l.colour = part(660, 30, 555, 465);
        l.gobo = part(705, 45, 465, 465);
        l.intensity = part(660, 465, 570, 165);
        l.intensity.fontSize = font(kIntensityFont, intensityFont);
        l.name = part(45, 645, 1185, 270);
        l.name.fontSize = font(kNameFont, nameFont);
        l.width = l.shape.width + 15 + 15;
        l.height = l.shape.height + 15 + 15;
        return l;
    }
    l.compact = true;
    const double h = x * 1245;
    const double w = h + 10;
    const double nameHeight = 270 * x;
    l.width = w;
    l.height = h;
    l.colour = TilePart{0, 0, h - 10, h - nameHeight, 0};
    l.gobo = l.colour;
    l.intensity = TilePart{0, 75, w - 10, h - nameHeight - 100, intensityFont};
    l.name = TilePart{30, nameHeight + l.gobo.height + 20 - nameHeight, w - 60, nameHeight, nameFont};
    return l;
}

} // namespace brillor
