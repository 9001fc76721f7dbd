#pragma once
// What the fog controller's hit and release do to the rig: every fixture's fog (or haze)
// channel takes the output level and its haze-fan channel the fan level, marked as changed
// live; a release writes their release level (0) and clears the marks. No channel is taken
// from a playback and no priority is asked: a later writer simply wins.
// A burst belongs to the show it fogged: the show's close ends it (the close puts the
// channels at rest), and the release that would have ended it (the Insert key let go, the
// timer's burst over) writes nothing into the next show. The next hit fogs afresh.

#include "engine/core/Subscription.h"
#include "engine/core/TickErrorLog.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace brillor {

class FogOutput {
public:
    // A fog or fan channel beyond the channel tables is skipped, never written, and reported
    // to errors once per channel.
    FogOutput(ShowState& show, TickErrorLog& errors);
    FogOutput(const FogOutput&) = delete;
    FogOutput& operator=(const FogOutput&) = delete;

    void hit(int32_t fogLevel, int32_t fanLevel);
    void release();
    // Sizes the release levels to 1..channelCount, keeping the entries.
    void redimFoggers(int32_t channelCount);
    // A patched fixture has a fog/haze or a haze-fan channel: a hit has something to drive.
    bool anyMachine() const;
    const std::vector<int32_t>& fogReleaseLevels() const { return fogReleaseLevels_; }

private:
    template <typename Write> void forEachChannel(const Write& write);

    ShowState& show_;
    TickErrorLog& errors_;
    std::vector<int32_t> fogReleaseLevels_;
    std::set<std::string> reported_;
    bool burst_ = false;         // hit and not yet released
    bool burstOfClosedShow_ = false; // the close ended the burst: releases write nothing until a hit
    Subscription showReleasing_;
};

} // namespace brillor
