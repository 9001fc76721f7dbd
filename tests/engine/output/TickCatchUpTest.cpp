// Ticks that a late timer makes up in a batch move the show exactly as the same ticks run
// on time: the demo's sequences run once on time and once under random stalls, and the
// levels after every batch match the on-time run at the same tick.
#include "support/DemoShow.h"
#include "support/OutputFakes.h"

#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/output/TickSchedule.h"
#include "engine/playback/SequenceFile.h"
#include "engine/Context.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowManager.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <random>

namespace brillor::test {
namespace {

using ::testing::IsEmpty;

// The demo show with its three sequences running on playbacks 1 to 3.
struct DemoRun : DemoShow {
    DemoRun()
    {
        EXPECT_EQ(open(), "");
        const auto page = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1");
        for (const char* name : {"Dimmer Fade.ASQ", "Colour Chase.ASQ", "Pan Tilt Sweep.ASQ"}) {
            int32_t doc = 0;
            EXPECT_GE(ctx.playbackRegistry.loadSequenceInDoc(doc, (page / name).string(), false, kCrossFadeFromFile, 100),
                      1)
                << name;
        }
        EXPECT_THAT(prompter.messages(), IsEmpty());
        outputs.artNet = &artNet;
        ctx.outputLoop.setOutputs(&outputs);
    }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    FakeArtNet artNet{log};
    FakeOutputs outputs;
};

TEST(TickCatchUpTest, ABatchGivesTheLevelsOfTheSameTicksRunOnTime)
{
    constexpr int32_t kInterval = 25;
    constexpr uint64_t kTicks = 200;
    constexpr uint64_t kMargin = 60; // a last batch may run past the 200th tick

    // On time: the levels after every tick.
    DemoRun onTime;
    std::vector<std::vector<int32_t>> levels(1); // index: engine tick
    for (uint64_t t = 1; t <= kTicks + kMargin; ++t) {
        onTime.ctx.outputLoop.tick(static_cast<int64_t>(t) * kInterval);
        levels.push_back(onTime.ctx.show.dmxLevels);
    }
    // The run moves: something changed between the first and the last tick.
    ASSERT_NE(levels[1], levels[kTicks]);

    // Stalled: the timer fires late by random amounts, up to 40 intervals.
    DemoRun stalled;
    TickSchedule schedule;
    const TickSchedule::Nanos t0 = std::chrono::hours(3);
    schedule.start(t0, kInterval);
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> stallMs(kInterval, 40 * kInterval);
    int batches = 0;
    int multiTickBatches = 0;
    while (stalled.ctx.outputLoop.outputTicks() < kTicks) {
        const int extraMs = percent(random) < 25 ? stallMs(random) : percent(random) % (kInterval / 2);
        const TickSchedule::Nanos now = schedule.nextDue() + std::chrono::milliseconds(extraMs);
        const TickSchedule::Due due = schedule.onTimer(now);
        ASSERT_FALSE(due.reanchored);
        ASSERT_GE(due.ticks, 1);
        stalled.ctx.outputLoop.tickBatch(due.ticks, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        ++batches;
        multiTickBatches += due.ticks > 1;
        const uint64_t tick = stalled.ctx.outputLoop.outputTicks();
        ASSERT_LE(tick, kTicks + kMargin);
        ASSERT_EQ(stalled.ctx.show.dmxLevels, levels[tick]) << "after tick " << tick;
        // The frame handed on is the batch's last tick's.
        ASSERT_EQ(stalled.artNet.frames.back(), std::vector<uint8_t>(levels[tick].begin() + 1, levels[tick].end()))
            << "after tick " << tick;
    }
    EXPECT_GT(multiTickBatches, 5);
    EXPECT_EQ(static_cast<int>(stalled.artNet.frames.size()), batches); // one frame per batch
    EXPECT_LT(batches, static_cast<int>(kTicks));
    EXPECT_EQ(schedule.caughtUpTicks(), static_cast<int64_t>(stalled.ctx.outputLoop.outputTicks()) - batches);
}

} // namespace
} // namespace brillor::test
