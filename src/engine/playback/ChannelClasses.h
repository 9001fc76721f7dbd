#pragma once
// What the engine tick reads from the show's tables, shared by every running playback: one
// class byte per channel (from the role text, the spotlight and live-edit marks, the fade
// and fade-out flags), so a playback reads one small table instead of five and compares
// no text in its per-channel work; and, from the placed fixtures, their colour cells and
// their pairs of coarse and fine pan and tilt channels.
//
// Each output tick reads the flag tables (holds, live-edit marks, fade and fade-out flags)
// afresh, as the show stands at that tick, but only where a playback looks: a playback
// asks for the classes of the channels it holds, and a channel's byte is read again at
// most once per tick (or after invalidate()). Channels no running playback holds cost
// nothing per tick. The role texts are compared only when the whole table is read: on a
// new channel count, on invalidate() and between ticks (current()); code that repatches
// channels calls invalidate().

#include "engine/playback/ColourMixerDimming.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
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

    // The tables for output tick `tick`: a new tick makes every class byte's flags due for
    // reading again and reads the fixtures' cells and pairs again; a new channel count or
    // an invalidation reads everything at once.
    ChannelClasses& forTick(const ShowState& show, uint64_t tick)
    {
        if (classes_.size() != static_cast<std::size_t>(show.channelCount) + 1 || invalid_) {
            refresh(show);
            tick_ = tick;
        } else if (tick != tick_) {
            ++generation_;
            refreshFixtures(show);
            tick_ = tick;
        }
        return *this;
    }
    // Something inside the running output tick changed what the tables are read from (a
    // playback cleared its live-edit marks or let go of its holds, a step command ran):
    // the next playback of the tick reads them afresh.
    void invalidate()
    {
        tick_ = UINT64_MAX;
        invalid_ = true;
    }
    // The tables read again now, every channel (between ticks, where the show may have
    // changed).
    ChannelClasses& current(const ShowState& show)
    {
        refresh(show);
        return *this;
    }

    // The class bytes with those of `channels` (ascending, 1..channelCount) read as the show
    // stands now, where not read yet in this tick; index 1..channelCount.
    const Flag* classesOf(const ShowState& show, const std::vector<int32_t>& channels)
    {
        const std::size_t limit = std::min(limit_, readAt_.size());
        Flag* classes = classes_.data();
        uint32_t* readAt = readAt_.data();
        const uint32_t now = generation_;
        for (const int32_t c : channels) {
            const auto i = static_cast<std::size_t>(c);
            if (i < limit && readAt[i] != now) {
                classes[i] = static_cast<Flag>((classes[i] & patched) | flagsOf(show, i));
                readAt[i] = now;
            }
        }
        return classes;
    }

    // Class bytes, index 1..channelCount.
    const Flag* classes() const { return classes_.data(); }
    const std::vector<ColourCell>& colourCells() const { return colourCells_; }
    // Fixtures with both fine channels set and a fine pan channel that is not held.
    const std::vector<FineChannelPair>& finePairs() const { return finePairs_; }

private:
    void refresh(const ShowState& show);
    void refreshFixtures(const ShowState& show);
    static Flag classOf(const ShowState& show, std::size_t c)
    {
        const std::string& role = show.channelFunction[c];
        const bool none = role.size() == 4 && std::memcmp(role.data(), "none", 4) == 0;
        return static_cast<Flag>((none ? 0 : patched) | flagsOf(show, c));
    }
    // The bits that come from flag tables, cheap to read again on every tick.
    static Flag flagsOf(const ShowState& show, std::size_t c)
    {
        Flag k = 0;
        if (show.spotlightChannel[c] != 0 || show.chaserRecordMarks[c] != 0)
            k |= held;
        if (show.fadeChannel[c] != 0)
            k |= fadeFlag;
        if (show.fadeOutChannel[c] != 0)
            k |= scaled;
        return k;
    }

    std::vector<Flag> classes_;
    std::vector<uint32_t> readAt_; // the generation each class byte was read in
    uint32_t generation_ = 0;
    std::size_t limit_ = 0;        // channels below this have every table to read from
    std::vector<ColourCell> colourCells_;
    std::vector<FineChannelPair> finePairs_;
    uint64_t tick_ = UINT64_MAX;
    bool invalid_ = true;
};

} // namespace brillor
