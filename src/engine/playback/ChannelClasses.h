#pragma once
// What the engine tick reads from the show's tables, read once per output tick and shared
// by every running playback: one class byte per channel (from the role text, the spotlight
// and live-edit marks, the fade and fade-out flags), so a playback reads one small table
// instead of five and compares no text; and, from the placed fixtures, their colour cells
// and their pairs of coarse and fine pan and tilt channels.

#include "engine/playback/ColourMixerDimming.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <vector>

namespace brillor {

// A coarse channel whose fine channel follows its fraction.
struct FineChannelPair {
    int32_t coarse;
    int32_t fine;
};

class ChannelClasses {
public:
    // Bits of a channel's class byte.
    static constexpr Flag patched = 1;  // its role is not "none"
    static constexpr Flag held = 2;     // spotlight or shutter hold, or changed live: never written
    static constexpr Flag fadeFlag = 4; // crossfades
    static constexpr Flag scaled = 8;   // fade-out flag: follows the master scale

    // The engine writes a channel only when it is patched and not held.
    static constexpr bool open(Flag k) { return (k & (patched | held)) == patched; }

    // The tables for output tick `tick`, read again from the show when the tick differs
    // from the one they were read for (or the channel count changed).
    const ChannelClasses& forTick(const ShowState& show, uint64_t tick)
    {
        if (tick != tick_ || classes_.size() != static_cast<std::size_t>(show.channelCount) + 1) {
            refresh(show);
            tick_ = tick;
        }
        return *this;
    }
    // Something inside the running output tick changed what the tables are read from (a
    // playback cleared its live-edit marks or let go of its holds, a step command ran):
    // the next playback of the tick reads them afresh.
    void invalidate() { tick_ = UINT64_MAX; }
    // The tables read again now (between ticks, where the show may have changed).
    const ChannelClasses& current(const ShowState& show)
    {
        refresh(show);
        return *this;
    }

    // Class bytes, index 1..channelCount.
    const Flag* classes() const { return classes_.data(); }
    const std::vector<ColourCell>& colourCells() const { return colourCells_; }
    // Fixtures with both fine channels set and a fine pan channel that is not held.
    const std::vector<FineChannelPair>& finePairs() const { return finePairs_; }

private:
    void refresh(const ShowState& show);

    std::vector<Flag> classes_;
    std::vector<ColourCell> colourCells_;
    std::vector<FineChannelPair> finePairs_;
    uint64_t tick_ = UINT64_MAX;
};

} // namespace brillor
