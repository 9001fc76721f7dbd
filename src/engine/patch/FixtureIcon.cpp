/*
 * Holds what one stage tile shows and works out the size and place of its parts. The setters store
 * a value and report a visible change through touch, several of them only when the value differs,
 * so repeated calls cost little. After placeInMatrixPixelMode the shutter, colour, gobo, dimmer
 * and size calls return without effect. tileLayout is the one source of measures, used both for
 * resizing and for the design table that the constructor fills.
 */
#include "engine/patch/FixtureIcon.h"

#include "engine/core/VbNumbers.h"

namespace brillor {

namespace {
// Colours are packed with red in the low byte, then green, then blue, so light yellow is 255, 255,
// 128.
constexpr int32_t kBlack = 0;
constexpr int32_t kLightYellow = 255 + 255 * 256 + 128 * 65536;
constexpr int32_t kYellow = 255 + 255 * 256;
constexpr int32_t kGreen = 192 * 256;
// Design fonts: intensity 6.75 pt; the name label 8 pt.
constexpr double kIntensityFont = 6.75;
constexpr double kNameFont = 8.0;
// The compact tile's labels, the name's and the level's alike.
constexpr int32_t kCompactFont = 7;
} // namespace

bool FixtureIcon::isSelected(bool wingOn) const
{
    // While the wing is on and some tile is highlighted, only a tile with its own wing highlight
    // reports its selection; the others answer false although selectedFlag_ is kept.
    if (!wingOn || !isAnyHighLight || wingHighlightFlag)
        return selectedFlag_;
    return false;
}

void FixtureIcon::setSelected(bool selected, bool anyHighlighted)
{
    if (selectedFlag_ != selected)
        touch();
    selectedFlag_ = selected;
    isAnyHighLight = anyHighlighted;
}

void FixtureIcon::setWingHighLight(bool on)
{
    wingHighlightFlag = on;
    // Wing highlight, highlight mode and solo mode share this one border, so the latest call
    // decides its colour.
    border_ = on ? kLightYellow : kBlack;
    touch();
}

void FixtureIcon::setHighlightMode(bool on, bool anyHighlighted)
{
    const int32_t target = on ? kYellow : kBlack;
    if (border_ != target) {
        border_ = target;
        isHighLighted = on;
        touch();
    }
    isAnyHighLight = anyHighlighted;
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
    // Number "12" and name "Spot" show as "12-Spot".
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
    // Compared as text first: the simulation hands the same picture over tick after tick.
    if (!exists) {
        // A missing picture clears the path, and only the first such call counts as a change.
        if (!goboPicturePath.empty()) {
            goboPicturePath.clear();
            touch();
        }
        return;
    }
    if (goboPicturePath.native() == path.native())
        return;
    // Two spellings can differ as text and still be equal as paths, such as "a//b" and "a/b". The
    // new spelling is then stored without a touch.
    if (goboPicturePath != path)
        touch();
    goboPicturePath = path;
}

// Null means either that the range was never remembered or that its text has changed since; in
// both cases the file has to be looked up again. The pointer leads into goboLookups_, so a later
// rememberGobo may change what it points to.
const FixtureIcon::GoboLookup* FixtureIcon::rememberedGobo(int32_t range, const std::string& text) const
{
    for (const GoboLookup& g : goboLookups_)
        if (g.range == range)
            return g.text == text ? &g : nullptr;
    return nullptr;
}

void FixtureIcon::rememberGobo(int32_t range, const std::string& text, const std::filesystem::path& file)
{
    // An entry for the same range is overwritten, which keeps one entry per range and lets
    // rememberedGobo stop at its first hit.
    for (GoboLookup& g : goboLookups_)
        if (g.range == range) {
            g.text = text;
            g.file = file;
            return;
        }
    goboLookups_.push_back({range, text, file});
}

void FixtureIcon::changeDimmerValue(int32_t level)
{
    if (matrixPixel_)
        return;
    // Set even when the level is unchanged, so a first level equal to the stored one still marks
    // the tile as having a dimmer.
    hasDimmer = true;
    if (dimmerLevel_ != level)
        touch();
    dimmerLevel_ = level;
}

std::string FixtureIcon::intensityText() const
{
    // Level 128 is 50.2 percent and shows as "50%"; 255 shows as "100%".
    return std::to_string(roundHalfEven(static_cast<double>(dimmerLevel_) / 255.0 * 100.0)) + "%";
}

FixtureIcon::FixtureIcon()
{
    GetLocationFixtureIcon();
}

void FixtureIcon::changesize(double x, double y)
{
    if (!matrixPixel_)
        ResizeControlsOnFixtureIcon(x, y);
}

void FixtureIcon::ResizeControlsOnFixtureIcon(double x, double y)
{
    // Compared in float precision, so a factor that differs only in its last double digits does
    // not count as a new size.
    if (static_cast<float>(x) == static_cast<float>(x_size))
        return;
    x_size = x;
    y_size = y;
    const TileLayout l = tileLayout(x, y);
    Width = roundHalfEven(l.width);
    Height = roundHalfEven(l.height);
    // The compact layout leaves shape unset, so the size of the whole tile stands in for it.
    theWidth = roundHalfEven(l.compact ? l.width : l.shape.width);
    theHeigth = roundHalfEven(l.compact ? l.height : l.shape.height);
    touch();
}

void FixtureIcon::GetLocationFixtureIcon()
{
    // Factors of 1 take the full layout and multiply by one, which gives the design measures
    // themselves.
    const TileLayout design = tileLayout(1.0, 1.0);
    auto entry = [](const char* name, const TilePart& part, float font) {
        auto twips = [](double v) { return static_cast<int16_t>(roundHalfEven(v)); };
        return ControlLayoutEntry{name, twips(part.left), twips(part.top), twips(part.width), twips(part.height), font};
    };
    controlLayout = {entry("Shape1", design.shape, 0),
                     entry("imgFixtureIcon", design.picture, 0),
                     entry("lblColor", design.colour, 0),
                     entry("imgGobo", design.gobo, 0),
                     entry("lblIntensity", design.intensity, static_cast<float>(kIntensityFont)),
                     entry("LblFixtureName", design.name, static_cast<float>(kNameFont))};
}

int16_t FixtureIcon::SetFontSizeNew(float designSize) const
{
    // The cast drops the fraction, so a factor below 1 gives 0. At 1.5 a design size of 8 gives
    // 12.
    if (static_cast<int32_t>(x_size) <= 0)
        return 0;
    return static_cast<int16_t>(roundHalfEven(static_cast<double>(designSize) * x_size));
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
    // Both factors must exceed 0.5; at exactly 0.5 the compact layout below is used.
    if (x > 0.5 && y > 0.5) {
        // Horizontal measures follow the second factor, vertical ones the first.
        auto part = [x, y](double left, double top, double width, double height) {
            // With x = 1 and y = 2 the shape becomes 2490 wide and stays 915 high.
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
        // The margin of 15 on each side does not scale: factors of 1 give a tile of 1275 by 945.
        l.width = l.shape.width + 15 + 15;
        l.height = l.shape.height + 15 + 15;
        return l;
    }
    l.compact = true;
    // The compact tile depends on x alone. At 0.4 the height is 498, the width 508 and the name
    // strip 108 high, which leaves a colour area of 488 by 390.
    const double h = x * 1245;
    const double w = h + 10;
    const double nameHeight = 270 * x;
    l.width = w;
    l.height = h;
    l.colour = TilePart{0, 0, h - 10, h - nameHeight, 0};
    l.gobo = l.colour;
    l.intensity = TilePart{0, 75, w - 10, h - nameHeight - 100, kCompactFont};
    // nameHeight cancels out, so the label starts 20 below the gobo's height: at 0.4 that is 410.
    l.name = TilePart{30, nameHeight + l.gobo.height + 20 - nameHeight, w - 60, nameHeight, kCompactFont};
    return l;
}

} // namespace brillor
