#include "engine/playback/ColourMixerDimming.h"

#include "engine/playback/MasterScale.h"
#include "engine/core/VbNumbers.h"

#include <array>
#include <cstdlib>

namespace brillor {

namespace {

// One colour cell of a type: role channels within the type (0 = the role is missing).
struct Cell {
    int32_t first, second, third;
    bool complete() const { return first > 0 && second > 0 && third > 0; }
};

int32_t scaledColour(int32_t level, float scale)
{
    return roundHalfEven(static_cast<double>(scale) * static_cast<double>(level));
}

} // namespace

const ClsFixture* placedFixtureType(const ShowState& show, int32_t fixture)
{
    if (fixture < 1 || fixture > show.fixtureCount || static_cast<std::size_t>(fixture) >= show.fixtures.size())
        return nullptr;
    const int32_t t = show.fixtures[static_cast<std::size_t>(fixture)].fixtureType;
    if (t < 1 || static_cast<std::size_t>(t) >= show.fixtureTypes.size())
        return nullptr;
    return show.fixtureTypes[static_cast<std::size_t>(t)].get();
}

bool applyDimmerToColorMixers(ShowState& show, int32_t fixture, int32_t playbackNumber, float masterScale,
                              const std::vector<float>& currentChannelValues)
{
    const ClsFixture* type = placedFixtureType(show, fixture);
    if (!type || type->dimmmerChannel != 0)
        return false;
    const int32_t base = show.fixtures[static_cast<std::size_t>(fixture)].fixtureStartChannel - 1;
    bool written = false;
    auto write = [&](int32_t role) {
        if (role <= 0)
            return;
        const int32_t c = base + role;
        if (!show.validChannel(c) || static_cast<std::size_t>(c) >= currentChannelValues.size())
            return;
        if (show.channelOwner[static_cast<std::size_t>(c)] != playbackNumber)
            return;
        show.dmxLevels[static_cast<std::size_t>(c)] =
            cappedScaledLevel(currentChannelValues[static_cast<std::size_t>(c)], masterScale);
        written = true;
    };
    if (type->rgbFixture) {
        write(type->redChannel);
        write(type->blueChannel);
        write(type->greenChannel);
    }
    for (int cell = 1; cell <= 3; ++cell) {
        write(type->redChannelN[static_cast<std::size_t>(cell)]);
        write(type->blueChannelN[static_cast<std::size_t>(cell)]);
        write(type->greenChannelN[static_cast<std::size_t>(cell)]);
    }
    return written;
}

void updateColorMixers(const ShowState& show, ChannelDisplayColours& colours, int32_t playbackNumber,
                       float masterScale)
{
    const int32_t count = std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
    for (int32_t f = 1; f <= count; ++f) {
        const ClsFixture* type = placedFixtureType(show, f);
        if (!type)
            continue;
        const int32_t start = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
        const int32_t base = start - 1;
        // The cell's absolute channels, or false when one lies outside the show.
        auto channels = [&](const Cell& cell, std::array<int32_t, 3>& out) {
            out = {base + cell.first, base + cell.second, base + cell.third};
            for (int32_t c : out)
                if (!show.validChannel(c))
                    return false;
            return true;
        };
        auto owner = [&](int32_t c) { return show.channelOwner[static_cast<std::size_t>(c)]; };
        auto level = [&](int32_t c) { return show.dmxLevels[static_cast<std::size_t>(c)]; };
        auto store = [&](int32_t colour, const Cell& order) {
            colours.setColour(show, start + order.first, colour);
            colours.setColour(show, start + order.second, colour);
            colours.setColour(show, start + order.third, colour);
        };
        // Red, green, blue channels of an additive cell; the text goes out in the order
        // blue, red, green.
        auto additive = [&](const Cell& rgb, bool freeRedCounts) {
            std::array<int32_t, 3> ch{};
            if (!rgb.complete() || !channels(rgb, ch))
                return;
            const bool mine = owner(ch[0]) == playbackNumber || owner(ch[1]) == playbackNumber ||
                              owner(ch[2]) == playbackNumber;
            if (!mine && !(freeRedCounts && owner(ch[0]) == 0))
                return;
            const int32_t colour = scaledColour(level(ch[0]), masterScale) +
                                   256 * scaledColour(level(ch[1]), masterScale) +
                                   65536 * scaledColour(level(ch[2]), masterScale);
            store(colour, Cell{rgb.third, rgb.first, rgb.second});
        };
        if (type->rgbFixture)
            additive(Cell{type->redChannel, type->greenChannel, type->blueChannel}, true);
        if (type->rgbMulti) {
            for (std::size_t cell = 1; cell <= 3; ++cell)
                additive(Cell{type->redChannelN[cell], type->greenChannelN[cell], type->blueChannelN[cell]}, false);
        }
        if (type->cmyFixture) {
            const Cell cmy{type->cyanChannel, type->magentaChannel, type->YellowChannel};
            std::array<int32_t, 3> ch{};
            if (cmy.complete() && channels(cmy, ch) &&
                (owner(ch[0]) == playbackNumber || owner(ch[1]) == playbackNumber || owner(ch[2]) == playbackNumber)) {
                const int32_t colour = scaledColour(std::abs(255 - level(ch[0])), masterScale) +
                                       256 * scaledColour(std::abs(255 - level(ch[1])), masterScale) +
                                       65536 * scaledColour(std::abs(255 - level(ch[2])), masterScale);
                store(colour, cmy);
            }
        }
    }
}

} // namespace brillor
