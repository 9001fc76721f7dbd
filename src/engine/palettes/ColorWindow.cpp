/*
 * Computes the gradient's colours, works out which colour mix a fixture's channels call for, and
 * writes a picked colour into the last selected fixture. A pick is stored in pickedColor_ first,
 * and setcolorvaluesforfader then splits it into components and matches them to channels by role
 * name. The mix kind is not looked up during a write: colorPickMixKind has to be set beforehand,
 * or nothing goes out.
 */
#include "engine/palettes/ColorWindow.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/ClsFixture.h"
#include "engine/playback/PlaybackPeers.h"
#include "engine/show/ShowContext.h"

#include <algorithm>

namespace brillor {

namespace {
int32_t rgb(int32_t r, int32_t g, int32_t b)
{
    // Clamping comes before the shifts because a component above 255 would spill into the next
    // byte; the gradient's last row does produce 256 for blue.
    auto clamp = [](int32_t v) { return std::clamp(v, 0, 255); };
    return clamp(r) | (clamp(g) << 8) | (clamp(b) << 16);
}

const ClsFixture* typeOf(const ShowState& show, int32_t type)
{
    if (type < 0 || static_cast<std::size_t>(type) >= show.fixtureTypes.size())
        return nullptr;
    return show.fixtureTypes[static_cast<std::size_t>(type)].get();
}

std::string roleOf(const ShowState& show, int32_t channel)
{
    return trimBlanks(show.channelFunction[static_cast<std::size_t>(channel)]);
}
} // namespace

int32_t ColorWindow::gradientAt(int32_t column, int32_t row)
{
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return -1;
    // Four bands of 64 columns run red to yellow, yellow to green, green to blue-free dark, while
    // blue rises by 2 per row. Column 100, row 10 lies in band 1 with c = 36 and gives red 255,
    // green 144, blue 20.
    const int32_t c = column % 64;
    const int32_t blue = 2 * row;
    switch (column / 64) {
    case 0: return rgb(4 * c, 0, blue);
    case 1: return rgb(255, 4 * c, blue);
    case 2: return rgb(255 - 4 * c, 255, blue);
    default: return rgb(0, 255 - 4 * c, blue);
    }
}

int32_t ColorWindow::mixKindOf(const ShowContext& ctx, int32_t fixture)
{
    const ShowState& show = ctx.show;
    if (fixture < 1 || static_cast<std::size_t>(fixture) >= show.fixtures.size())
        return 0;
    const PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(fixture)];
    const ClsFixture* type = typeOf(show, placed.fixtureType);
    if (!type)
        return 0;
    int32_t kind = 0;
    for (int32_t k = 0; k < type->ChannelsUsed; ++k) {
        const int32_t c = placed.fixtureStartChannel + k;
        if (!show.validChannel(c))
            continue;
        const std::string role = roleOf(show, c);
        // One additive channel settles the kind at once, while a subtractive one is only
        // remembered, so a fixture with both sorts counts as kind 1 whatever their order.
        if (role == "red" || role == "green" || role == "blue")
            return 1;
        if (role == "cyan" || role == "magenta" || role == "yellow")
            kind = 2;
    }
    return kind;
}

void ColorWindow::pick(int32_t colour)
{
    if (colour < 0)
        return;
    pickedColor_ = colour & 0xFFFFFF;
    setcolorvaluesforfader();
}

void ColorWindow::setcolorvaluesforfader()
{
    if (colorPickMixKind != 1 && colorPickMixKind != 2)
        return;
    ShowState& show = ctx_.show;
    const ClsFixture* type = typeOf(show, ctx_.mainState.selectedFixtureType);
    const int32_t start = ctx_.desk.selectedFixtureStart;
    if (!type || start < 1)
        return;
    for (int32_t c = start; c <= start + type->ChannelsUsed - 1; ++c) {
        if (!show.validChannel(c))
            continue;
        if (peers_ && !peers_->checkPriorities(c, false))
            continue;
        const std::string role = roleOf(show, c);
        // -1 marks a channel whose role takes no part in the mix; it is skipped below, so its
        // level, owner and text stay as they were.
        int32_t value = -1;
        if (colorPickMixKind == 2) {
            // Subtractive channels take the complement: a picked red of 200 sends 55 to cyan.
            if (role == "cyan")
                value = 255 - pickedRed();
            else if (role == "magenta")
                value = 255 - pickedGreen();
            else if (role == "yellow")
                value = 255 - pickedBlue();
        } else {
            // The boxes show what went out; the box is not read back, so nothing re-enters.
            if (role == "red")
                redText_ = std::to_string(value = pickedRed());
            else if (role == "green")
                greenText_ = std::to_string(value = pickedGreen());
            else if (role == "blue")
                blueText_ = std::to_string(value = pickedBlue());
        }
        if (value < 0)
            continue;
        const auto i = static_cast<std::size_t>(c);
        show.dmxLevels[i] = value;
        show.channelOwner[i] = show.currentPlayback;
        // Each written channel carries the whole picked colour as its text, not its own component.
        show.channelValueText[i] = std::to_string(pickedColor_);
    }
}

} // namespace brillor
