#pragma once
// The RGB chase: one colour of a list per step, written into the colour roles of every
// selected colour-mixing fixture of the current playback, then the chase of successive groups
// of fixtures shifted against each other by the phase offset; the playback gets exactly N
// steps and starts. The list is read cyclically, so any number of colours and any cell count
// fit. Nothing yields to the event loop while it writes: a click cannot re-enter a half
// written chase.

#include "engine/core/TickErrorLog.h"
#include "engine/effects/EffectSteps.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ShapeGeneratorModel;

// One colour split into the roles the chase writes.
struct ChaseColour {
    int32_t red = 0, green = 0, blue = 0;
    int32_t white() const { return std::min(red, std::min(green, blue)); }
    int32_t amber() const { return red; }
};

// The colour of entry e (1-based) of a list repeated without end; black for an empty list.
ChaseColour chaseColourAt(const std::vector<int32_t>& colours, int64_t entry);

class RgbChase {
public:
    // Failures while writing go to the error log.
    RgbChase(EffectSteps& steps, ShapeGeneratorModel& generator, TickErrorLog& log)
        : steps_(steps), generator_(generator), log_(log)
    {
    }

    // Writes the chase for `steps` steps and starts `playback`. False, with a message, for
    // fewer than 1 step; false after a logged failure while writing (what was written stays).
    bool createRGBChase(int32_t playback, const std::vector<int32_t>& colours, int32_t steps, int32_t phaseOffset,
                        int32_t fixtureOffset);
    // Carries the fixture's live levels into the channels that are still 0 in `step`, where the
    // current playback may take them; a pan or tilt channel only while its owner is stopped.
    void FillInData(int32_t fixture, int32_t step);
    // Rotates the role's pattern of the selected fixtures: runs of fixtureOffset fixtures share
    // a shift, the first one step ahead, each further run `phase` steps further.
    void rgbShiftShape(const std::string& role, int32_t steps, int32_t phase, int32_t fixtureOffset);
    // Keeps an unselected fixture's lit owned channels at their live look; failures are logged.
    void fillInOtherActiveFixturesOnCurrentPlayback(int32_t fixture);

private:
    // A colour role's channel (0: the fixture lacks it) and its value in each step.
    struct RoleStore {
        int32_t channel;
        std::function<int32_t(int32_t step)> value;
    };
    bool takesPart(int32_t fixture) const;
    void store(int32_t channel, int32_t step, int32_t value);
    // Every step of one fixture: its live levels where a step is still 0, then the roles in
    // their order.
    void writeFixture(int32_t fixture, int32_t steps, const std::vector<RoleStore>& roles);
    // The same channel by channel, one call a channel; false (nothing done) when a channel
    // belongs to another playback, whose priority check could switch playbacks half way.
    bool writeFixtureByChannel(int32_t fixture, int32_t steps, const std::vector<RoleStore>& roles);
    void logLine(const std::string& text) const { log_.logError(text); }

    EffectSteps& steps_;
    ShapeGeneratorModel& generator_;
    TickErrorLog& log_;
};

} // namespace brillor
