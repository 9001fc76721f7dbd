/*
 * Turns colour levels into dimmed output and into packed display colours for fixtures that mix
 * colour. appendColourCells resolves each type's relative colour roles into absolute channels and
 * store indexes, and collectColourCells gathers these for the whole show. updateColorMixers then
 * walks the finished list and reads owners and levels without bounds checks, so the list has to be
 * collected from the same show and again after its patch changes. applyDimmerToColorMixers works
 * apart from that list and rewrites the output levels themselves.
 */
#include "engine/playback/ColourMixerDimming.h"

#include "engine/playback/MasterScale.h"
#include "engine/core/VbNumbers.h"

#include <cstdlib>

namespace brillor {

namespace {

// One colour cell of a type: role channels within the type (0 = the role is missing).
struct Cell {
    int32_t first, second, third;
    // A missing role would resolve to the channel just before the fixture, so one zero rules out
    // the whole cell.
    bool complete() const { return first > 0 && second > 0 && third > 0; }
};

int32_t scaledColour(int32_t level, float scale)
{
    return roundLevel(static_cast<double>(scale) * static_cast<double>(level));
}

} // namespace

const ClsFixture* placedFixtureType(const ShowState& show, int32_t fixture)
{
    if (fixture < 1 || fixture > show.fixtureCount || static_cast<std::size_t>(fixture) >= show.fixtures.size())
        return nullptr;
    // Type numbers count from 1 as well. An empty slot within range also yields null, and the show
    // keeps ownership of the type returned.
    const int32_t t = show.fixtures[static_cast<std::size_t>(fixture)].fixtureType;
    if (t < 1 || static_cast<std::size_t>(t) >= show.fixtureTypes.size())
        return nullptr;
    return show.fixtureTypes[static_cast<std::size_t>(t)].get();
}

bool applyDimmerToColorMixers(ShowState& show, int32_t fixture, int32_t playbackNumber, float masterScale,
                              const LaneValues& currentChannelValues)
{
    bool written = false;
    forEachMixerColourChannel(show, fixture, [&](int32_t c) {
        const auto i = static_cast<std::size_t>(c);
        if (i >= currentChannelValues.size() || show.channelOwner[i] != playbackNumber)
            return;
        // Scaling starts from the playback's unscaled value, not from the live level, so repeated
        // calls do not compound: 200 at 0.5 gives 100 each time.
        show.dmxLevels[i] = cappedScaledLevel(currentChannelValues[i], masterScale);
        written = true;
    });
    // Also false for a mixer without a dimmer when this playback owns none of its colour channels.
    return written;
}

void appendColourCells(const ShowState& show, int32_t f, std::vector<ColourCell>& cells)
{
    const ClsFixture* type = placedFixtureType(show, f);
    if (!type)
        return;
    const int32_t start = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
    // Roles count from 1. With start 101 and red, green, blue at 1, 2, 3 the channels are 101 to
    // 103, while the store indexes, one above each, are 104, 102, 103 in blue, red, green order.
    const int32_t base = start - 1;
    // The order of the three stores: blue, red, green for additive cells; cyan, magenta,
    // yellow for the subtractive one.
    auto add = [&](ColourCell::Kind kind, const Cell& roles, const Cell& storeOrder) {
        if (!roles.complete())
            return;
        const ColourCell cell{kind,
                              base + roles.first,
                              base + roles.second,
                              base + roles.third,
                              {start + storeOrder.first, start + storeOrder.second, start + storeOrder.third}};
        // Only the colour channels are tested here; updateColorMixers relies on this for its
        // unchecked reads. A store index may still fall past the last channel.
        if (!show.validChannel(cell.first) || !show.validChannel(cell.second) || !show.validChannel(cell.third))
            return;
        cells.push_back(cell);
    };
    if (type->rgbFixture) {
        const Cell rgb{type->redChannel, type->greenChannel, type->blueChannel};
        add(ColourCell::Kind::mainCell, rgb, Cell{rgb.third, rgb.first, rgb.second});
    }
    if (type->rgbMulti) {
        for (std::size_t n = 1; n <= 3; ++n) {
            const Cell rgb{type->redChannelN[n], type->greenChannelN[n], type->blueChannelN[n]};
            add(ColourCell::Kind::numberedCell, rgb, Cell{rgb.third, rgb.first, rgb.second});
        }
    }
    if (type->cmyFixture) {
        const Cell cmy{type->cyanChannel, type->magentaChannel, type->YellowChannel};
        add(ColourCell::Kind::subtractive, cmy, cmy);
    }
}

void collectColourCells(const ShowState& show, std::vector<ColourCell>& cells)
{
    cells.clear();
    // Slot 0 is not a fixture, hence the minus one; an empty vector gives -1 and the loop does not
    // run.
    const int32_t count = std::min<int32_t>(show.fixtureCount, static_cast<int32_t>(show.fixtures.size()) - 1);
    for (int32_t f = 1; f <= count; ++f)
        appendColourCells(show, f, cells);
}

void updateColorMixers(ShowState& show, const std::vector<ColourCell>& cells, ChannelDisplayColours& colours,
                       int32_t playbackNumber, float masterScale)
{
    const int16_t* owner = show.channelOwner.data();
    const int32_t* level = show.dmxLevels.data();
    for (const ColourCell& cell : cells) {
        // Owning one of the three channels is enough to refresh the whole cell.
        const bool mine = owner[cell.first] == playbackNumber || owner[cell.second] == playbackNumber ||
                          owner[cell.third] == playbackNumber;
        // The main cell also shows when its red channel is free.
        if (!mine && !(cell.kind == ColourCell::Kind::mainCell && owner[cell.first] == 0))
            continue;
        int32_t colour;
        // Subtractive levels are inverted before scaling, as full cyan means no red. At scale 1,
        // cyan 255 with magenta and yellow at 0 gives 0 + 256 x 255 + 65536 x 255 = 16776960.
        if (cell.kind == ColourCell::Kind::subtractive)
            colour = scaledColour(std::abs(255 - level[cell.first]), masterScale) +
                     256 * scaledColour(std::abs(255 - level[cell.second]), masterScale) +
                     65536 * scaledColour(std::abs(255 - level[cell.third]), masterScale);
        else
            colour = scaledColour(level[cell.first], masterScale) + 256 * scaledColour(level[cell.second], masterScale) +
                     65536 * scaledColour(level[cell.third], masterScale);
        colours.setColour(show, cell.store, 3, colour);
    }
}

} // namespace brillor
