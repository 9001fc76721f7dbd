#pragma once
// What the engine tick tests per channel, read once per output tick from the show's
// tables (the role text, the spotlight and live-edit marks, the fade and fade-out flags)
// into one byte per channel, so that every running playback reads one small table
// instead of five and compares no text.

#include "engine/show/ShowState.h"

#include <cstdint>
#include <vector>

namespace brillor {

class ChannelClasses {
public:
    // Bits of a channel's class byte.
    static constexpr Flag patched = 1;  // its role is not "none"
    static constexpr Flag held = 2;     // spotlight or shutter hold, or changed live: never written
    static constexpr Flag fadeFlag = 4; // crossfades
    static constexpr Flag scaled = 8;   // fade-out flag: follows the master scale

    // The engine writes a channel only when it is patched and not held.
    static constexpr bool open(Flag k) { return (k & (patched | held)) == patched; }

    // The table for output tick `tick`, read again from the show when the tick differs from
    // the one it was read for (or the channel count changed). Index 1..channelCount.
    const Flag* forTick(const ShowState& show, uint64_t tick)
    {
        if (tick != tick_ || classes_.size() != static_cast<std::size_t>(show.channelCount) + 1) {
            refresh(show);
            tick_ = tick;
        }
        return classes_.data();
    }
    // The table read again now (between ticks, where the show may have changed).
    const Flag* current(const ShowState& show)
    {
        refresh(show);
        return classes_.data();
    }

private:
    void refresh(const ShowState& show);

    std::vector<Flag> classes_;
    uint64_t tick_ = UINT64_MAX;
};

} // namespace brillor
