#pragma once
// Colour-mixing fixtures: their colour channels carry their brightness when they have no
// dimmer, so a dimmer or grand master change rewrites them at once; and the display
// colour of every cell a playback drives follows its master scale.

#include "engine/show/ChannelDisplayColours.h"
#include "engine/playback/HeldLanes.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <vector>

namespace brillor {

// The fixture type of placed fixture f, or null when f or its type number is out of range.
const ClsFixture* placedFixtureType(const ShowState& show, int32_t fixture);

// Calls visit(channel) for each red, blue and green channel (main cell, then cells 1 to 3)
// of placed fixture f when its type mixes colour without a dimmer channel: those channels
// are its brightness. A channel outside the show is passed over. False, visiting nothing,
// for a fixture without a valid type or with a dimmer channel.
template <class Visit> bool forEachMixerColourChannel(const ShowState& show, int32_t fixture, Visit&& visit)
{
    const ClsFixture* type = placedFixtureType(show, fixture);
    if (!type || type->dimmmerChannel != 0)
        return false;
    const int32_t base = show.fixtures[static_cast<std::size_t>(fixture)].fixtureStartChannel - 1;
    auto role = [&](int32_t channel) {
        if (channel > 0 && show.validChannel(base + channel))
            visit(base + channel);
    };
    if (type->rgbFixture) {
        role(type->redChannel);
        role(type->blueChannel);
        role(type->greenChannel);
    }
    for (std::size_t cell = 1; cell <= 3; ++cell) {
        role(type->redChannelN[cell]);
        role(type->blueChannelN[cell]);
        role(type->greenChannelN[cell]);
    }
    return true;
}

// Writes again the red, blue and green channels (main cell, then cells 1 to 3) that the
// playback owns of a colour mixer without a dimmer channel: current value x scale,
// rounded, at most 255. True when at least one channel was written; false for a type
// with a dimmer channel, which the caller writes instead.
bool applyDimmerToColorMixers(ShowState& show, int32_t fixture, int32_t playbackNumber, float masterScale,
                              const LaneValues& currentChannelValues);

// One colour cell of a placed fixture whose display colour a playback may refresh: its
// three colour channels (absolute, inside the show) and the three indexes its colour text
// goes to, in the order they are stored.
struct ColourCell {
    enum class Kind : uint8_t { mainCell, numberedCell, subtractive };
    Kind kind;
    int32_t first, second, third; // red, green, blue (or cyan, magenta, yellow)
    int32_t store[3];             // may lie one past the last channel: then skipped
};

// The colour cells of every placed fixture, in fixture order: the main cell of an RGB type,
// cells 1 to 3 of a multi-cell type, the subtractive cell of a CMY type. Fixtures without
// a valid type and cells with a channel outside the show are left out. The list is refilled
// in place, keeping its room.
void collectColourCells(const ShowState& show, std::vector<ColourCell>& cells);
// The cells of placed fixture f appended, as collectColourCells lists them.
void appendColourCells(const ShowState& show, int32_t f, std::vector<ColourCell>& cells);

// Refreshes the display colours (R + 256 G + 65536 B, each the live level x the scale)
// of the colour cells the playback drives: the main cell when its red channel is free or
// the playback owns one of its channels, cells 1 to 3 of multi-cell types, and the
// subtractive cell (inverted). A colour goes, as decimal text in channelValueText, to the
// index one above each colour channel; an index beyond the last channel of the show is
// skipped.
void updateColorMixers(ShowState& show, const std::vector<ColourCell>& cells, ChannelDisplayColours& colours,
                       int32_t playbackNumber, float masterScale);

} // namespace brillor
