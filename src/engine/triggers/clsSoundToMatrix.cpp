#include "engine/triggers/clsSoundToMatrix.h"

#include "engine/patch/MatrixMembership.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brillor {

namespace {

// Halves to even, as every whole-number conversion of the effect rounds; false when the
// result leaves the 32-bit range (the statement is then skipped).
bool roundInto(double value, int32_t& out)
{
    const double r = std::nearbyint(value);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        return false;
    out = static_cast<int32_t>(r);
    return true;
}

int32_t roundOr(double value, int32_t fallback)
{
    int32_t out = fallback;
    roundInto(value, out);
    return out;
}

// Colour parts as the effect reads them: each part masked to 0..255.
int32_t redOf(int32_t c) { return c & 255; }
int32_t greenOf(int32_t c) { return (c / 256) & 255; }
int32_t blueOf(int32_t c) { return (c / 65536) & 255; }

constexpr int32_t kSpectrumLast = 1024;
// The low columns read the bass entries 2, 4, ..., 20; the others start at entry 30.
constexpr int32_t kLowEntries = 10;
constexpr int32_t kLowDivisor = 1900;
constexpr int32_t kHighDivisor = 40;
constexpr int32_t kHighStart = 15;
// A random colour comes every 17th block.
constexpr int32_t kPickEvery = 15;

// One entry's share of a column: L + sqrt(|round(S) \ divisor|), rounded. A statement that
// cannot be computed (entry missing, number out of range) leaves the level as it was.
void addEntry(int32_t& level, const std::vector<float>& spectrum, int32_t entry, int32_t divisor)
{
    if (entry < 0 || entry > kSpectrumLast || static_cast<std::size_t>(entry) >= spectrum.size())
        return;
    int32_t whole = 0;
    if (!roundInto(spectrum[static_cast<std::size_t>(entry)], whole))
        return;
    const int32_t part = std::abs(whole / divisor);
    roundInto(static_cast<double>(level) + std::sqrt(static_cast<double>(part)), level);
}

void divideLevel(int32_t& level, int32_t d)
{
    // A divisor of 0 leaves the total undivided: the bars then never fall.
    if (d != 0)
        roundInto(static_cast<double>(level) / d, level);
}

// The columns' layout: i0 bass columns, then columns of width b from entry 2 x 15 on.
struct ColumnLayout {
    int32_t bass = 0;
    int32_t step = 0;
};

ColumnLayout layoutFor(int32_t width)
{
    return {roundOr(width * 0.1, 0), roundOr(255.0 / width, 0)};
}

} // namespace

int32_t sensitivityDivisor(int32_t sensitivity)
{
    return roundOr(std::abs(static_cast<double>(kSensitivityMax) - sensitivity) * 0.019, 0);
}

clsSoundToMatrix::clsSoundToMatrix(ShowState& show, const SoundSensitivityPort& sensitivity,
                                   std::function<double()> random)
    : show_(show), sensitivity_(sensitivity), random_(std::move(random))
{
}

void clsSoundToMatrix::start(const std::string& matrixName, int32_t frontColor, int32_t backColor, int32_t mode,
                             int32_t playback)
{
    setMyMatixName(matrixName);
    setMode(mode);
    setFrontColor(frontColor);
    setBackColor(backColor);
    setMyPlayback(playback);
    setIsActive(true);
}

void clsSoundToMatrix::release()
{
    setIsActive(false);
    name_.clear();
}

void clsSoundToMatrix::setMyMatixName(const std::string& name)
{
    name_ = name;
    const MatrixExtent extent = name.empty() ? MatrixExtent{} : getMatrixExtent(show_, name);
    width_ = extent.columns;
    height_ = extent.rows;
    // Every start begins from zero; a name without columns keeps the old levels.
    if (width_ > 0)
        levels_.assign(static_cast<std::size_t>(width_) + 1, 0);
    buildPixels();
}

void clsSoundToMatrix::buildPixels()
{
    pixels_.clear();
    if (name_.empty() || width_ <= 0)
        return;
    const int32_t last = std::min<int32_t>(show_.fixtureCount, static_cast<int32_t>(show_.fixtures.size()) - 1);
    auto channel = [this](int32_t start, int32_t role) {
        const int32_t c = role > 0 ? start + role - 1 : 0;
        return show_.validChannel(c) ? c : 0;
    };
    for (int32_t f = 1; f <= last; ++f) {
        const PlacedFixture& p = show_.fixtures[static_cast<std::size_t>(f)];
        // Membership by name alone, as the extent counts it.
        if (p.fixtureMatrixName != name_)
            continue;
        // A pixel outside the columns has no level to follow.
        if (p.fixtureMatrixX < 1 || p.fixtureMatrixX > width_)
            continue;
        Pixel px{p.fixtureMatrixX, std::abs(p.fixtureMatrixY - height_ - 1), p.fixtureMatrixY, 0, 0, 0};
        // An empty type slot is a type without colour channels.
        const auto type = static_cast<std::size_t>(p.fixtureType);
        if (p.fixtureType >= 0 && type < show_.fixtureTypes.size() && show_.fixtureTypes[type]) {
            const ClsFixture& t = *show_.fixtureTypes[type];
            px.red = channel(p.fixtureStartChannel, t.redChannel);
            px.green = channel(p.fixtureStartChannel, t.greenChannel);
            px.blue = channel(p.fixtureStartChannel, t.blueChannel);
        }
        if (px.red || px.green || px.blue)
            pixels_.push_back(px);
    }
}

void clsSoundToMatrix::setFrontColor(int32_t colour)
{
    if (mode_ == kRandomFrequency || mode_ == kRandomColorFlash)
        return;
    front_ = colour;
}

void clsSoundToMatrix::setIsActive(bool active)
{
    if (!active && isActive_) {
        // Only this effect's pixels go dark, and only where no playback holds the channel.
        const std::size_t size = show_.dmxLevels.size();
        for (const Pixel& p : pixels_)
            for (const int32_t c : {p.red, p.green, p.blue}) {
                const auto i = static_cast<std::size_t>(c);
                if (c == 0 || i >= size || (i < show_.channelOwner.size() && show_.channelOwner[i] != 0))
                    continue;
                show_.dmxLevels[i] = 0;
                if (i < show_.channelValueText.size())
                    show_.channelValueText[i] = "0";
            }
    }
    isActive_ = active;
}

void clsSoundToMatrix::recieveAudioData(const std::vector<float>& spectrum)
{
    if (!isActive_ || width_ <= 0)
        return;
    computeLevels(spectrum);
    draw();
}

void clsSoundToMatrix::computeLevels(const std::vector<float>& spectrum)
{
    const int32_t d = sensitivityDivisor(sensitivity_.soundSensitivity());
    const ColumnLayout layout = layoutFor(width_);
    for (int32_t j = 1; j <= layout.bass; ++j) {
        int32_t& level = levels_[static_cast<std::size_t>(j)];
        for (int32_t k = 1; k <= kLowEntries; ++k)
            addEntry(level, spectrum, 2 * k, kLowDivisor);
        divideLevel(level, d);
    }
    int32_t e = kHighStart;
    for (int32_t j = layout.bass + 1; j <= width_; ++j) {
        int32_t& level = levels_[static_cast<std::size_t>(j)];
        if (layout.step > 0)
            for (int32_t f = e; f <= layout.step * j; f += layout.step)
                addEntry(level, spectrum, 2 * f, kHighDivisor);
        divideLevel(level, d);
        e += layout.step;
    }
}

void clsSoundToMatrix::randomColourStep()
{
    if (pickCounter_ <= kPickEvery) {
        ++pickCounter_;
        return;
    }
    // Entries 1 and 8 come half as often as the others, as rounding splits the range.
    const int32_t index = std::clamp(roundOr(draw01() * 7 + 1, 1), 1, 8);
    front_ = kColourTable[static_cast<std::size_t>(index)];
    pickCounter_ = 0;
}

int32_t clsSoundToMatrix::averageLevel(int32_t scale) const
{
    int64_t sum = 0;
    for (int32_t j = 1; j <= width_; ++j)
        sum += std::abs(static_cast<int64_t>(levels_[static_cast<std::size_t>(j)]));
    return roundOr(static_cast<double>(scale) * static_cast<double>(sum) / width_, 0);
}

void clsSoundToMatrix::write(const Pixel& p, int32_t r, int32_t g, int32_t b)
{
    int32_t* levels = show_.dmxLevels.data();
    if (p.red)
        levels[p.red] = r;
    if (p.green)
        levels[p.green] = g;
    if (p.blue)
        levels[p.blue] = b;
}

void clsSoundToMatrix::draw()
{
    // The pixels were listed inside the show; a show made smaller since keeps them out.
    const int32_t channels = static_cast<int32_t>(show_.dmxLevels.size());
    auto inside = [channels](const Pixel& p) { return p.red < channels && p.green < channels && p.blue < channels; };
    const int32_t fr = redOf(front_), fg = greenOf(front_), fb = blueOf(front_);
    const int32_t br = redOf(back_), bg = greenOf(back_), bb = blueOf(back_);
    auto frontOrBack = [&](const Pixel& p, bool lit) {
        if (lit)
            write(p, fr, fg, fb);
        else
            write(p, br, bg, bb);
    };
    const int32_t* level = levels_.data();
    const double h = height_;
    switch (mode_) {
    case kMultiColorEq:
        for (const Pixel& p : pixels_) {
            if (!inside(p))
                continue;
            if (p.row >= level[p.column])
                write(p, br, bg, bb);
            else if (p.row <= 0.33 * h)
                write(p, 0, 255, 0);
            else if (p.row <= 0.66 * h)
                write(p, 255, 255, 0);
            else
                write(p, 255, 0, 0);
        }
        break;
    case kNormalEq:
        for (const Pixel& p : pixels_)
            if (inside(p))
                frontOrBack(p, p.row < level[p.column]);
        break;
    case kUpsideDownEq:
        for (const Pixel& p : pixels_)
            if (inside(p))
                frontOrBack(p, p.y < level[p.column]);
        break;
    case kRandomFrequency:
    case kColorFrequency: {
        if (mode_ == kRandomFrequency)
            randomColourStep();
        const int32_t fr2 = redOf(front_), fg2 = greenOf(front_), fb2 = blueOf(front_);
        for (const Pixel& p : pixels_) {
            if (!inside(p))
                continue;
            // One draw per pixel decides, the more often lit the higher its column's level.
            const int32_t a = roundOr(draw01() * (h - 1) + 1, 0);
            if (level[p.column] / 2.0 > a)
                write(p, fr2, fg2, fb2);
            else
                write(p, br, bg, bb);
        }
        break;
    }
    case kColorFlash:
    case kRandomColorFlash: {
        if (mode_ == kRandomColorFlash)
            randomColourStep();
        const int32_t a = averageLevel(1);
        if (a < 2)
            break; // the pixels keep what the last block gave them
        const double k = a / 10.0;
        auto scaled = [k](int32_t part) { return std::clamp(roundOr(part * k, 255), 0, 255); };
        const int32_t r = scaled(redOf(front_)), g = scaled(greenOf(front_)), b = scaled(blueOf(front_));
        for (const Pixel& p : pixels_)
            if (inside(p))
                write(p, r, g, b);
        break;
    }
    case kLevelMeter: {
        const int32_t a = averageLevel(2);
        for (const Pixel& p : pixels_)
            if (inside(p))
                frontOrBack(p, p.row < a);
        break;
    }
    default:
        break; // no pattern: nothing is drawn
    }
}

} // namespace brillor
