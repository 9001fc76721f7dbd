// The schedule beside the operator's own doings: the rows the recorder appends wait for the
// replay, and the end of a pause lets go only of what still stands as the pause froze it.
#include "SchedulerFakes.h"

#include "engine/triggers/ScheduleRecorder.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kChase = "Demo\\Page 2\\Colour Chase.asq";
constexpr const char* kFade = "Demo\\Page 2\\Dimmer Fade.asq";

class SchedulerOperatorTest : public SchedulerRig {
protected:
    ScheduleRecorder recorder{engine, actions};
    // Every call of the trigger ticks from..until, one tick each 33 ms.
    Calls ticksFrom(int64_t from, int64_t until)
    {
        Calls all;
        for (int64_t ms = from; ms <= until; ms += 33)
            for (std::string& call : tickAt(ms))
                all.push_back(std::move(call));
        return all;
    }
    // The operator's press of Dimmer Fade with record on, 1.5 s into the recording.
    void recordAFadePress()
    {
        engine.setRecordMode(true, at(1000));
        // The clock as shown: the record clock's while stopped, the display tick's while running.
        engine.tick(at(2500));
        engine.displayTick(at(2500));
        recorder.recordEvent(kFade, "Sequence Button");
        ASSERT_EQ(grid.rowCount(), 3);
        ASSERT_EQ(grid.cell(3, kColStart), "00:00:01.50");
    }
    const std::string pressFade = std::string("press ") + kFade;
};

// A row recorded along a running schedule is due at once on its clock, yet the run that
// records it passes it over, recording or not; whatever begins the next run replays it at
// its time: Stop and Start, a Start alone, a row's restart of relative time.
TEST_F(SchedulerOperatorTest, ARecordedRowWaitsForTheNextRun)
{
    struct Case {
        const char* what;
        std::function<void()> nextRun; // at 10 s
        int64_t dueAt;                 // the recorded row on the next run's clock
    };
    const std::vector<Case> cases = {
        {"Stop, then Start",
         [&] {
             engine.stop(at(10'000));
             engine.start(at(10'000));
         },
         11'500},
        {"Start", [&] { engine.start(at(10'000)); }, 11'500},
        {"a Restart Relative Time row", [&] { grid.setCell(2, kColStart, "00:00:09.00"); }, 11'500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}},
              {{"Restart Relative Time", "", "Relative Time", "01:00:00.00"}}});
        engine.start(at(0));
        EXPECT_THAT(tickAt(0), ElementsAre(std::string("press ") + kChase));
        recordAFadePress();
        EXPECT_THAT(ticksFrom(2533, 5000), Not(Contains(pressFade))) << "run while it is recorded";
        engine.setRecordMode(false, at(5000));
        EXPECT_THAT(ticksFrom(5033, 9000), Not(Contains(pressFade))) << "run in the run that recorded it";

        c.nextRun();
        EXPECT_THAT(ticksFrom(10'000, c.dueAt - 33), Not(Contains(pressFade))) << "replayed before its time";
        EXPECT_THAT(ticksFrom(c.dueAt, c.dueAt + 100), Contains(pressFade));
        EXPECT_EQ(grid.cell(3, kColStart), "00:00:01.50");
        engine.stop(at(20'000));
    }
}

// A press recorded while no schedule runs adds a row the next Start replays at its time.
TEST_F(SchedulerOperatorTest, ARowRecordedWhileStoppedIsReplayedByTheStart)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}},
          {{"", "", "", ""}}});
    recordAFadePress();
    EXPECT_THAT(ticksFrom(2533, 4000), IsEmpty());
    engine.start(at(5000));
    EXPECT_THAT(ticksFrom(5000, 6467), Not(Contains(pressFade)));
    EXPECT_THAT(ticksFrom(6500, 6600), Contains(pressFade));
}

// The end of a pause toggles a playback it froze only while that playback still stands
// paused with the sequence it ran then: resumed meanwhile it runs on, stopped it stays so,
// and holding another sequence it is not the pause's; untouched, it goes on again.
TEST_F(SchedulerOperatorTest, TheEndOfAPauseLetsGoOnlyOfWhatStillStandsAsItFroze)
{
    std::map<int32_t, std::string> loaded = {{2, "chase 2"}, {9, "chase 9"}};
    actions.loadedSequence_ = [&](int32_t p) { return loaded.contains(p) ? loaded[p] : std::string(); };
    struct Case {
        const char* what;
        std::function<void()> meanwhile; // done to playback 2
        Calls atTheEnd;
    };
    const std::vector<Case> cases = {
        {"untouched", [] {}, {"setPause 2", "setPause 9"}},
        {"resumed", [&] { actions.setPause_(2); }, {"setPause 9"}},
        {"stopped", [&] { loaded.erase(2); }, {"setPause 9"}},
        {"another sequence, paused", [&] { loaded[2] = "other"; }, {"setPause 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loaded = {{2, "chase 2"}, {9, "chase 9"}};
        paused.clear();
        engine.start(at(0));
        engine.pauseSchedule();
        c.meanwhile();
        calls.clear();
        engine.pauseSchedule();
        EXPECT_EQ(calls, c.atTheEnd);
        EXPECT_FALSE(engine.paused());
        EXPECT_TRUE(actions.chaserRunning(9));
        engine.stop(at(1000));
    }
}

} // namespace
} // namespace brillor::test
