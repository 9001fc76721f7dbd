/*
 * Builds a random chase in memory, stores it in the current playback's steps and then reshapes the
 * pan and tilt paths there. createChase runs the whole sequence: it sizes the tables, draws the
 * values, applies intervals and sync, stores the steps, shifts, rotates, and starts the playback.
 * The shift and the rotation read their input back from the steps, so they have to come after the
 * storing, and the rotation works on paths already shifted.
 */
#include "VezOdivaChase.h"

#include "engine/core/RotatePoint.h"
#include "engine/effects/EffectSteps.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/DeskScalars.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace brillor {

namespace {
constexpr int32_t kStepsWithoutSequence = 20;
constexpr float kPi = 3.14159f;

// An index outside the table reads as zero or false, so a channel beyond a short table counts as
// unflagged. Writes don't go through here: the owner, mark and level tables need an entry for
// every channel up to channelCount.
template <typename T> T at(const std::vector<T>& table, int32_t i)
{
    return i >= 0 && static_cast<std::size_t>(i) < table.size() ? table[static_cast<std::size_t>(i)] : T{};
}
} // namespace

double VezOdivaChase::draw() { return std::uniform_real_distribution<double>(0.0, 1.0)(random); }

int32_t VezOdivaChase::chaseSteps() const
{
    if (dmxPilotChaseSteps >= 1)
        return dmxPilotChaseSteps;
    const int32_t current = steps_.stepCount();
    return current >= 1 ? current : kStepsWithoutSequence;
}

void VezOdivaChase::createChase()
{
    ShowState& show = steps_.show();
    PlaybackOperations& playbacks = steps_.playbacks();
    const int32_t s = chaseSteps();
    const int32_t channels = show.channelCount;
    // One row per channel with s + 1 slots; channels and steps count from 1, so row 0 and slot 0
    // stay unused.
    auto index = [s](int32_t c, int32_t step) { return static_cast<std::size_t>(c) * (s + 1) + step; };
    std::vector<int32_t> chase(static_cast<std::size_t>(channels + 1) * static_cast<std::size_t>(s + 1), 0);
    auto owner = [&show](int32_t c) { return show.channelOwner[static_cast<std::size_t>(c)]; };
    auto held = [&show](int32_t c) { return at(show.spotlightChannel, c) != 0; };

    for (int32_t c = 1; c <= channels; ++c)
        if (owner(c) == steps_.current() && !at(show.dmxPilotChannel, c) && !held(c))
            show.chaserRecordMarks[static_cast<std::size_t>(c)] = 0;
    // The new step count is set first, so the playbacks are asked for their largest chaser after
    // the current one has its new length.
    auto sizeTables = [&] {
        steps_.setStepCount(s);
        show.reDimMyVariables(checkForLargestChaser(playbacks.registry().DocumentCount(),
                                                    [&playbacks](int32_t pb) { return playbacks.getMaxSteps(pb); }));
    };
    sizeTables();
    // Steps are the outer loop, so the random numbers are used up step by step across the
    // channels; swapping the loops would give another chase for the same seed.
    for (int32_t step = 1; step <= s; ++step) {
        for (int32_t c = 1; c <= channels; ++c) {
            if (at(show.dmxPilotChannel, c)) {
                show.channelOwner[static_cast<std::size_t>(c)] = static_cast<int16_t>(steps_.current());
                if (!held(c))
                    show.chaserRecordMarks[static_cast<std::size_t>(c)] = 0;
                const int32_t lo = at(show.channelMin, c), hi = at(show.channelMax, c);
                // The + 1 lets the maximum come up: for 10..20 a draw of 0.5 gives floor(15.5) =
                // 15 and a draw of 0.95 gives floor(20.45) = 20.
                chase[index(c, step)] = static_cast<int32_t>(std::floor((hi - lo + 1) * draw() + lo));
            } else if (owner(c) == steps_.current() && !held(c)) {
                show.chaserRecordMarks[static_cast<std::size_t>(c)] = 0;
                show.dmxLevels[static_cast<std::size_t>(c)] = 0;
            }
        }
    }
    sizeTables();

    // Scene intervals: each block of n steps takes its first step's value; the last block
    // is cut at the last step.
    for (int32_t c = 1; c <= channels; ++c) {
        const int32_t n = at(show.channelSceneInterval, c);
        // An interval below 1 must be skipped here, as t += n would otherwise never reach the end.
        if (n < 1 || owner(c) != steps_.current())
            continue;
        // With 10 steps and n = 4 the blocks are 1-4, 5-8 and 9-10. A block that would start on
        // the last step has nothing to copy, hence t < s.
        for (int32_t t = 1; t < s; t += n)
            for (int32_t j = 1; j <= n && t + j - 1 <= s; ++j)
                chase[index(c, t + j - 1)] = chase[index(c, t)];
    }

    // Sync, then every channel into the steps, in channel order.
    for (int32_t c = 1; c <= channels; ++c) {
        const int32_t source = at(show.channelSyncSource, c);
        const bool sync = at(show.syncChannel, c) && source >= 1 && source <= channels;
        for (int32_t step = 1; step <= s; ++step) {
            // The intervals are already applied, so the partner gets the held values. A partner
            // with a higher number is stored later in this pass and goes out with them.
            if (sync)
                chase[index(source, step)] = chase[index(c, step)];
            steps_.store(c, step, chase[index(c, step)]);
        }
    }
    dmxPilotShapeShift(false);
    dmxPilotShapeRotate();
    steps_.deskFadeTimesIntoEverySteps();
    steps_.play(steps_.current(), true);
}

void VezOdivaChase::dmxPilotShapeShift(bool selectedOnly)
{
    ShowState& show = steps_.show();
    const int32_t m = steps_.stepCount();
    std::vector<int32_t> flagged;
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(f));
        if (p.fixturePanChannel != 0 && (!selectedOnly || steps_.isSelected(f)))
            flagged.push_back(f);
    }
    // One path per fixture type, from the last flagged fixture of that type.
    std::map<int32_t, std::vector<int32_t>> panPath, tiltPath;
    // Paths are read in full before anything is stored, because the stores below overwrite the
    // very steps read here. A later fixture of the same type replaces the earlier one's path.
    for (int32_t f : flagged) {
        const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(f));
        std::vector<int32_t>& pan = panPath[p.fixtureType];
        std::vector<int32_t>& tilt = tiltPath[p.fixtureType];
        pan.assign(static_cast<std::size_t>(m) + 1, 0);
        tilt.assign(static_cast<std::size_t>(m) + 1, 0);
        for (int32_t k = 1; k <= m; ++k) {
            pan[static_cast<std::size_t>(k)] = steps_.read(p.fixturePanChannel, k);
            if (p.fixtureTiltChannel > 0)
                tilt[static_cast<std::size_t>(k)] = steps_.read(p.fixtureTiltChannel, k);
        }
    }
    const int32_t shift = desk_.shapeStepShift;
    if (shift == 0 || m < 1)
        return;
    const int32_t mode = desk_.dmxPilotMode;
    // group starts at 1 and is raised before the test, so start moves on after each
    // shapeFixtureOffset fixtures, or after every fixture when that is 0 or 1.
    int32_t start = 1, group = 1;
    for (int32_t f : flagged) {
        const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(f));
        if (start > m)
            start = 1;
        ++group;
        const std::vector<int32_t>& pan = panPath[p.fixtureType];
        const std::vector<int32_t>& tilt = tiltPath[p.fixtureType];
        for (int32_t k = 1; k <= m; ++k) {
            // Even the first fixture reads one step ahead: start 1 and k = 1 give step 2, and the
            // last step wraps round to step 1.
            int32_t i = start + k;
            if (i > m)
                i -= m;
            // A start far beyond the path still reads within it.
            i = (i - 1) % m + 1;
            if (mode == 1 || mode == 3)
                steps_.store(p.fixturePanChannel, k, pan[static_cast<std::size_t>(i)]);
            if ((mode == 2 || mode == 3) && p.fixtureTiltChannel > 0)
                steps_.store(p.fixtureTiltChannel, k, tilt[static_cast<std::size_t>(i)]);
        }
        if (group > desk_.shapeFixtureOffset) {
            // With 8 steps, a shift of 3 and an offset of 1 the fixtures start at 1, 4 and 7; the
            // next start, 10, is past the end and goes back to 1.
            start = start < m ? start + shift : start + shift - m;
            group = 1;
        }
    }
}

void VezOdivaChase::dmxPilotShapeRotate()
{
    ShowState& show = steps_.show();
    const int32_t m = steps_.stepCount();
    int32_t counter = 0;
    float panAngle = 0.0f, tiltAngle = 0.0f;
    for (int32_t f = 1; f <= show.fixtureCount; ++f) {
        const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(f));
        if (p.fixturePanChannel == 0 || !at(show.dmxPilotChannel, p.fixturePanChannel))
            continue;
        // The first block keeps angle 0. With an offset of 2, a pan step of 10 degrees and
        // fixtures 1 to 5 all taking part, 1 and 2 stay as they are, 3 and 4 turn by 30 degrees
        // and 5 by 50. Fixtures skipped above don't count towards a block.
        if (counter == desk_.shapeFixtureOffset) {
            panAngle = static_cast<float>(desk_.panRotationStep / 180.0 * kPi * f);
            tiltAngle = static_cast<float>(desk_.tiltRotationStep / 180.0 * kPi * f);
            counter = 0;
        }
        ++counter;
        // Every step computed before any is written; buffers sized by the steps.
        std::vector<int32_t> pan(static_cast<std::size_t>(m) + 1), tilt(static_cast<std::size_t>(m) + 1);
        for (int32_t s = 1; s <= m; ++s) {
            const auto pv = static_cast<int16_t>(steps_.read(p.fixturePanChannel, s));
            // Without a tilt channel the pan turns about a tilt at the centre.
            const auto tv = static_cast<int16_t>(p.fixtureTiltChannel > 0 ? steps_.read(p.fixtureTiltChannel, s) : 128);
            // Pan uses panAngle and tilt uses tiltAngle, both from the unrotated pair. Turning can
            // carry a corner position out of the channel's range, hence the clamp.
            pan[static_cast<std::size_t>(s)] = std::clamp<int32_t>(rotatePointX(pv, tv, 128, panAngle), 0, 255);
            tilt[static_cast<std::size_t>(s)] = std::clamp<int32_t>(rotatePointY(pv, tv, 128, tiltAngle), 0, 255);
        }
        for (int32_t s = 1; s <= m; ++s) {
            steps_.store(p.fixturePanChannel, s, pan[static_cast<std::size_t>(s)]);
            if (p.fixtureTiltChannel > 0)
                steps_.store(p.fixtureTiltChannel, s, tilt[static_cast<std::size_t>(s)]);
        }
    }
}

} // namespace brillor
