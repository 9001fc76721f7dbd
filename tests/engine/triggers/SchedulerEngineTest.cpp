/*
 * Runs the scheduler engine against a fake grid, fake players and recorded actions, with the time
 * passed in by hand. A test fills the grid, calls start, and then reads from tickAt which actions
 * that tick caused. Ticks look for due rows from the selected row on, while executeEvent and
 * callTheTrigger run rows directly. The fired flags, the selected row, the relative start tick and
 * timerOn carry the state from one call to the next. Failures are expected in the status text and
 * the log, not as exceptions.
 */
#include "SchedulerFakes.h"

#include "engine/triggers/ScheduleFile.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kChase = "Demo\\Page 2\\Colour Chase.asq";
constexpr const char* kFade = "Demo\\Page 2\\Dimmer Fade.asq";
constexpr const char* kSweep = "Demo\\Page 2\\Pan Tilt Sweep.asq";

// Holds nothing of its own and only gives these tests their suite name; the engine, grid and
// players come from the rig.
class SchedulerEngineTest : public SchedulerRig {};

TEST_F(SchedulerEngineTest, RelativeRowsDueTogetherRunOnePerTickInGridOrder)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}},
          {{"Sequence Button", kFade, "Relative Time", "00:00:00.00"}},
          {{"Sequence Button", kSweep, "Relative Time", "00:00:05.00"}}});
    engine.start(at(1000));
    EXPECT_EQ(engine.status, "No Events Active");
    // Both rows with start 0 are due here, but a relative row that acts ends the tick, so the
    // second waits for the next one.
    EXPECT_THAT(tickAt(1000), ElementsAre(std::string("press ") + kChase));
    EXPECT_THAT(tickAt(1033), ElementsAre(std::string("press ") + kFade));
    EXPECT_THAT(tickAt(1066), IsEmpty());
    EXPECT_THAT(tickAt(5999), IsEmpty());
    // Five seconds after the start at 1000. At 5999 only 4999 ms have passed, and the row must
    // still wait.
    EXPECT_THAT(tickAt(6000), ElementsAre(std::string("press ") + kSweep));
    EXPECT_EQ(engine.status, "Event 3 Active");
    EXPECT_EQ(grid.rowSel, 3);
    // The row field trails the selection by one: row 3 has just run, so rowSel is 3 and row is 2.
    EXPECT_EQ(grid.row, 2);
    EXPECT_THAT(tickAt(9000), IsEmpty()); // the end: nothing further is due
}

TEST_F(SchedulerEngineTest, AShortStartIsDueAtOnceAndAnEmptyOneNever)
{
    // Neither text converts to milliseconds, so the engine has to tell empty from short by itself.
    rows({{{"Sequence Button", kChase, "Relative Time", ""}}, {{"Sequence Button", kFade, "Relative Time", "5"}}});
    engine.start(at(0));
    // The empty Start is never due; the short one is due at once.
    EXPECT_THAT(tickAt(0), ElementsAre(std::string("press ") + kFade));
}

TEST_F(SchedulerEngineTest, TimeOfDayRowsTwoSystemTimeRowsRunInOneTickAndDaysMustMatch)
{
    rows({{{"Sequence Button", kChase, "System Time", "10:00:00.00"}},
          {{"Sequence Button", kFade, "System Time", "11:00:00.00"}},
          {{"Sequence Button", kSweep, "System Time", "13:00:00.00"}}});
    engine.start(at(0));
    // The second argument is the time of day in seconds. At noon 10:00 and 11:00 have both passed
    // and run together, unlike relative rows, while 13:00 waits.
    EXPECT_THAT(tickAt(33, 12 * 3600),
                ElementsAre(std::string("press ") + kChase, std::string("press ") + kFade));
    EXPECT_THAT(tickAt(66, 13 * 3600), ElementsAre(std::string("press ") + kSweep));

    rows({{{"Stop All Playbacks", "Not Applicable", "System Day/Time", "09:00:00.00"}},
          {{"Sequence Button", kFade, "System Day/Time", "09:00:00.00"}}});
    grid.setCell(1, kColDay, "Tuesday");
    // Day names match by case, so this one converts to 0 and equals no day number, not even
    // Monday's 2.
    grid.setCell(2, kColDay, "monday"); // misspelled: never
    engine.start(at(0));
    EXPECT_THAT(tickAt(33, 10 * 3600, 2), IsEmpty());         // Monday
    EXPECT_THAT(tickAt(66, 8 * 3600, 3), IsEmpty());          // Tuesday, too early
    // All eight calls come from row 1, on the exact second of its start. The count also shows that
    // row 2 added nothing.
    EXPECT_EQ(tickAt(99, 9 * 3600, 3).size(), 8u);            // stopchase 1..8
    EXPECT_THAT(tickAt(132, 10 * 3600, 2), IsEmpty());
}

TEST_F(SchedulerEngineTest, MediaTimeRowsWaitForTheRowAboveAndThePosition)
{
    rows({{{"Start Media File", "/music/song.mp3", "Relative Time", "00:00:00.00"}},
          {{"Sequence Button", kChase, "Media Time", "00:00:05.00"}}});
    engine.start(at(0));
    // The player is paused before the new file is played on it. Starting a media file also makes
    // its position the time base for recording.
    EXPECT_THAT(tickAt(0), ElementsAre("pause player 1", "play 1 /music/song.mp3"));
    EXPECT_EQ(engine.mediaPlayerInUse, 1);
    EXPECT_EQ(engine.recordTimeBase, "Media Time");
    players.pos[1] = 4.9;
    EXPECT_THAT(tickAt(33), IsEmpty());
    // The position may equal the target: 4.9 was too early and 5.0 is enough.
    players.pos[1] = 5.0;
    EXPECT_THAT(tickAt(66), ElementsAre(std::string("press ") + kChase));
}

TEST_F(SchedulerEngineTest, AMediaTimeRowOnRowOneCountsTheHeaderAsFired)
{
    // A media row needs the row above it to have fired. Above row 1 is only the header, so unless
    // row 0 counted as fired this row could never run.
    rows({{{"Sequence Button", kChase, "Media Time", "00:00:00.00"}}});
    engine.start(at(0));
    EXPECT_THAT(tickAt(0), ElementsAre(std::string("press ") + kChase));
}

TEST_F(SchedulerEngineTest, APlaylistRowRunsWhenThePlayerInUseFinishes)
{
    rows({{{"Start Media File", "/a.mp3", "Relative Time", "00:00:00.00"}},
          {{"Start Media File", "/b.mp3", "Media Playlist", ""}}});
    engine.start(at(0));
    tickAt(0);
    EXPECT_THAT(tickAt(33), IsEmpty()); // player 1 plays
    // A playlist row has no start time; it waits for the player in use to leave the playing state.
    // Player 1 is then free and is taken again.
    players.state[1] = 0;
    EXPECT_THAT(tickAt(66), ElementsAre("pause player 1", "play 1 /b.mp3"));
    EXPECT_TRUE(engine.rowFired(2));
}

TEST_F(SchedulerEngineTest, BusyPlayersLeaveAMediaRowUnfired)
{
    rows({{{"Start Media File", "/a.mp3", "Relative Time", "00:00:00.00"}}});
    // With both players busy the row must stay unfired, since a fired row would not be tried again
    // once a player is free.
    players.state[1] = players.state[2] = 3;
    engine.start(at(0));
    EXPECT_THAT(tickAt(0), IsEmpty());
    EXPECT_FALSE(engine.rowFired(1));
    players.state[2] = 1;
    EXPECT_THAT(tickAt(33), ElementsAre("pause player 2", "play 2 /a.mp3"));
}

TEST_F(SchedulerEngineTest, ALoopRowRestartsTheScheduleAfterADay)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}}, {{"Loop", "Not Applicable", "Loop", ""}}});
    engine.start(at(0));
    tickAt(0);
    // 86'400'000 ms is exactly one day. The loop row needs more than that, so it acts one
    // millisecond later.
    EXPECT_THAT(tickAt(86'400'000), IsEmpty());
    const Calls restart = tickAt(86'400'001);
    // The restart goes through stop, which counts down from 8, whereas a Stop All Playbacks row
    // counts up from 1. Row 1 is not pressed in this tick, only made ready to run again.
    EXPECT_EQ(restart.size(), 8u); // Stop: stopchase 8..1
    EXPECT_EQ(restart.front(), "stopchase 8");
    EXPECT_TRUE(engine.scheduleRunning);
    EXPECT_FALSE(engine.rowFired(1));
}

TEST_F(SchedulerEngineTest, AfterADayOfRelativeTimeEveryRowCanRunAgain)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}}});
    engine.start(at(0));
    tickAt(0);
    // Here the display tick, not the schedule tick, ends the day: it moves the relative start to
    // the present and clears the fired flags, so a start of 0 is due again.
    engine.displayTick(at(86'400'000));
    EXPECT_EQ(engine.relativeStartTick(), 86'400'000);
    grid.rowSel = 0; // a click above, as the end of a schedule needs
    EXPECT_THAT(tickAt(86'400'033), ElementsAre(std::string("press ") + kChase));
}

TEST_F(SchedulerEngineTest, TheWalkBeginsAtTheSelectedRow)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}},
          {{"Sequence Button", kFade, "Relative Time", "00:00:00.00"}}});
    // Row 1 is due as well, but it lies above the selection and is passed by.
    grid.rowSel = 2;
    engine.start(at(0));
    EXPECT_THAT(tickAt(0), ElementsAre(std::string("press ") + kFade));
    EXPECT_THAT(tickAt(33), IsEmpty());
}

TEST_F(SchedulerEngineTest, RowsWithoutAnActionFireAndTheWalkGoesOn)
{
    rows({{{"", "", "Relative Time", "00:00:00.00"}}, {{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}}});
    engine.start(at(0));
    // Row 1 has no event type. It is marked as fired without using up the tick, so row 2 still
    // runs in the same one.
    EXPECT_THAT(tickAt(0), ElementsAre(std::string("press ") + kChase));
    EXPECT_TRUE(engine.rowFired(1));
}

TEST_F(SchedulerEngineTest, MissingAndEscapingButtonFilesFireWithoutAPress)
{
    rows({{{"Sequence Button", "Demo\\Page 2\\Gone.asq", "Manual", ""}},
          {{"Sequence Button", "..\\..\\etc\\passwd", "Manual", ""}},
          {{"Multi Button", "Demo\\Page 2\\Both.mul", "Manual", ""}}});
    engine.start(at(0));
    // A file that does not exist is passed over without a log entry; the path that climbs out of
    // the Sequences folder in row 2 is the one that gets logged. Both rows count as fired, so they
    // are not tried again, but neither becomes the active event.
    engine.executeEvent(1, at(0));
    engine.executeEvent(2, at(0));
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_TRUE(engine.rowFired(1) && engine.rowFired(2));
    EXPECT_EQ(engine.status, "No Events Active");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("outside the Sequences folder"), std::string::npos);
    engine.executeEvent(3, at(0));
    // The multi button receives the bare file name, without its folders.
    EXPECT_THAT(calls, ElementsAre("multi Both.mul"));
    EXPECT_EQ(engine.status, "Event 3 Active");
}

TEST_F(SchedulerEngineTest, PlaybackRowsActOnTheNamedPlaybackOrAllOfThem)
{
    // An empty playback or \"N/A\" names no playback, so no call is made, yet the row still fires
    // and becomes active. \"All Playbacks\" works down from 8 to 1.
    const struct {
        const char* type;
        const char* playback;
        Calls expected;
    } cases[] = {
        {"Stop Playback", "4", {"stop 4"}},
        {"Stop Playback", "All Playbacks", {"stop 8", "stop 7", "stop 6", "stop 5", "stop 4", "stop 3", "stop 2", "stop 1"}},
        {"Pause Playback", "12", {"timer 12"}},
        {"Blackout Playback", "2", {"black 2"}},
        {"Restore Blackout", "2", {"restore 2"}},
        {"Blackout Playback", "", {}},
        {"Stop Playback", "N/A", {}},
        {"Strobe All", "", {"strobe down"}},
        {"Strobe All Off", "", {"strobe up"}},
        {"Pause All Chasers", "", {"pause all chasers"}},
        {"Set Volume Level", "", {"volume 40"}},
    };
    for (const auto& c : cases) {
        // The \"40\" stands in Event to Execute, where the volume row reads its level; the other
        // types here ignore it.
        rows({{{c.type, "40", "Manual", ""}}});
        grid.setCell(1, kColPlayback, c.playback);
        calls.clear();
        engine.executeEvent(1, at(0));
        EXPECT_EQ(calls, c.expected) << c.type << " / " << c.playback;
        EXPECT_TRUE(engine.rowFired(1)) << c.type;
        EXPECT_EQ(engine.status, "Event 1 Active");
    }
}

TEST_F(SchedulerEngineTest, StopAllPlaybacksLeavesPlaybackEightCurrentAndStopRestoresIt)
{
    rows({{{"Stop All Playbacks", "Not Applicable", "Manual", ""}}});
    engine.executeEvent(1, at(0));
    EXPECT_EQ(calls.front(), "stopchase 1");
    EXPECT_EQ(calls.back(), "stopchase 8");
    EXPECT_EQ(current, 8);
    // Set away from 8 so that the check after stop can tell a restored playback from one left at
    // the end of the walk.
    current = 5;
    engine.stop(at(0));
    EXPECT_EQ(current, 5);
    EXPECT_EQ(engine.status, "All Events Stopped");
    EXPECT_FALSE(engine.relativetimego);
    EXPECT_FALSE(engine.scheduleRunning);
}

TEST_F(SchedulerEngineTest, ALoadScheduleRowWalksTheNewScheduleFromItsTop)
{
    const auto other = home.path() / "Other.ASC";
    ScheduleRowRecord first{"Sequence Button", kSweep, "Relative Time", "00:00:00.00", "", "1", ""};
    // The file must exist before the row runs, because the load happens inside the tick.
    ASSERT_EQ(saveSchedule(other, {first}), "");
    rows({{{"Load Schedule", "", "Relative Time", "00:00:00.00"}}});
    grid.setCell(1, kColEventToExecute, other.string());
    engine.start(at(0));
    // This tick only swaps the grid. The selection goes back to 0, so the next tick walks the new
    // rows from the top.
    tickAt(0);
    EXPECT_EQ(engine.currentScheduleFile, other);
    EXPECT_EQ(grid.rowSel, 0);
    EXPECT_EQ(grid.cell(1, kColEventToExecute), kSweep);
    EXPECT_THAT(tickAt(33), ElementsAre(std::string("press ") + kSweep));
}

TEST_F(SchedulerEngineTest, AnEmptyOrDamagedLoadScheduleRowIsLoggedAndPassedOver)
{
    const auto bad = home.path() / "Bad.ASC";
    // Five bytes are less than one record, so decoding refuses the file.
    std::ofstream(bad) << "short";
    rows({{{"Load Schedule", "", "Relative Time", "00:00:00.00"}},
          {{"Load Schedule", "", "Relative Time", "00:00:00.00"}},
          {{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}}});
    grid.setCell(2, kColEventToExecute, bad.string());
    engine.start(at(0));
    // Each failing load row uses up a tick of its own, one for the empty name and one for the
    // damaged file, so the button row comes third.
    tickAt(0);
    tickAt(33);
    EXPECT_EQ(logged.size(), 2u);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_THAT(tickAt(66), ElementsAre(std::string("press ") + kChase));
}

TEST_F(SchedulerEngineTest, SteppingWrapsSkipsToRowOneForARestartAndJumpsRelativeTime)
{
    rows({{{"Sequence Button", kChase, "Manual", ""}},
          {{"Sequence Button", kFade, "Relative Time", "00:01:00.00"}},
          {{"Restart Relative Time", "Not Applicable", "Manual", ""}}});
    // A beat's call changes nothing.
    engine.callTheTrigger(false, 1, at(0));
    EXPECT_THAT(calls, IsEmpty());
    // Stopped: a relative row runs at once.
    grid.rowSel = 1;
    // From row 1 one step forward lands on row 2. Its start of one minute is ignored because the
    // schedule is not running.
    engine.callTheTrigger(true, 1, at(0));
    EXPECT_THAT(calls, ElementsAre(std::string("press ") + kFade));
    EXPECT_EQ(grid.rowSel, 2);
    // Onto the restart row: row 1 instead.
    calls.clear();
    engine.callTheTrigger(true, 1, at(0));
    EXPECT_THAT(calls, ElementsAre(std::string("press ") + kChase));
    // Forward past the last row wraps to row 1.
    grid.rowSel = 3;
    calls.clear();
    engine.callTheTrigger(true, 1, at(0));
    EXPECT_THAT(calls, ElementsAre(std::string("press ") + kChase));
    // Back from row 1 lands on the header and does nothing; from the header it is an error.
    calls.clear();
    // The wrap above left row 1 selected, so this step ends on row 0. Stepping back does not wrap
    // to the last row.
    engine.callTheTrigger(true, -1, at(0));
    EXPECT_THAT(calls, IsEmpty());
    grid.rowSel = 0;
    engine.callTheTrigger(true, -1, at(0));
    EXPECT_NE(engine.status.find("Error in CalletheTrigger"), std::string::npos);

    // Running: stepping onto a relative row moves relative time to its start.
    grid.rowSel = 1;
    engine.start(at(10'000));
    calls.clear();
    engine.callTheTrigger(true, 1, at(20'000));
    EXPECT_THAT(calls, IsEmpty());
    // Row 2 starts at 60'000 ms, so relative time is set to have begun at 20'000 - 60'000 =
    // -40'000. The step itself presses nothing; the next tick finds the row due.
    EXPECT_EQ(engine.relativeStartTick(), 20'000 - 60'000);
    EXPECT_THAT(tickAt(20'033), ElementsAre(std::string("press ") + kFade));
}

TEST_F(SchedulerEngineTest, PauseFreezesRunningPlaybacksAndPlayingMediaAndResumes)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:01.00"}}});
    engine.start(at(0));
    // Player 2 is the only one set to playing, so it is the only one paused and later resumed.
    players.state[2] = 3;
    engine.pauseSchedule();
    EXPECT_THAT(calls, ElementsAre("setPause 2", "setPause 9", "pause player 2"));
    EXPECT_FALSE(engine.timerOn);
    EXPECT_THAT(tickAt(5'000), IsEmpty());
    calls.clear();
    // The same call resumes. The playbacks get the same setPause call both times, so it has to act
    // as a toggle, while the player gets a separate resume.
    engine.pauseSchedule();
    EXPECT_THAT(calls, ElementsAre("setPause 2", "setPause 9", "resume player 2"));
    // Relative time went on: the row is due right after the resume.
    EXPECT_THAT(tickAt(5'033), ElementsAre(std::string("press ") + kChase));
}

TEST_F(SchedulerEngineTest, APauseThatFailsIsToldAndKeepsWhatItPaused)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:01.00"}}});
    engine.start(at(0));
    // Keeps the rig's recording callback, so that playback 2 still shows up in the calls while
    // playback 9 throws.
    const auto pause = actions.setPause_;
    actions.setPause_ = [&](int32_t p) {
        if (p == 9)
            throw std::runtime_error("playback 9 is gone");
        pause(p);
    };
    engine.pauseSchedule();
    EXPECT_EQ(engine.status, "Error Pausing Schedule:playback 9 is gone");
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), engine.status);
    // Playback 2 was paused before the failure and is not released again. The timer stays off too,
    // so the schedule counts as paused.
    EXPECT_THAT(calls, ElementsAre("setPause 2"));
    EXPECT_FALSE(engine.timerOn);
}

TEST_F(SchedulerEngineTest, StartAfterStopDuringAPauseRunsTheSchedule)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}}});
    engine.start(at(0));
    engine.pauseSchedule();
    engine.stop(at(100));
    // The pause had switched the timer off. Unless start switches it on again, the schedule would
    // look started while its ticks did nothing.
    engine.start(at(200));
    EXPECT_TRUE(engine.timerOn);
    EXPECT_EQ(engine.startColour, kSchedulerGreen);
    EXPECT_THAT(tickAt(233), ElementsAre(std::string("press ") + kChase));
}

TEST_F(SchedulerEngineTest, ARowThatFailsStopsTheEvaluationWithoutABox)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}},
          {{"Sequence Button", kFade, "Relative Time", "00:00:00.00"}}});
    // The exception must be caught inside the tick; its text ends up at the end of the status.
    actions.pressSequenceButton_ = [](const std::string&) { throw std::runtime_error("page gone"); };
    engine.start(at(0));
    tickAt(0);
    EXPECT_EQ(engine.status, "Execute Event:  Problem found in schedule page gone");
    EXPECT_FALSE(engine.timerOn);
    EXPECT_FALSE(engine.relativetimego);
    ASSERT_EQ(logged.size(), 1u);
    // Row 2 is due as well, but the failure switched the timer off, so no later tick reaches it
    // until the schedule is started again.
    EXPECT_THAT(tickAt(33), IsEmpty());
}

TEST_F(SchedulerEngineTest, GridsPastAThousandRowsRunToTheirEnd)
{
    // Rows without an action do not end a tick, so a single tick has to walk 2999 of them before
    // it reaches the button in the last row.
    std::vector<ScheduleRowRecord> many(3000, ScheduleRowRecord{"", "", "Relative Time", "00:00:00.00", "", "", ""});
    many.back() = ScheduleRowRecord{"Sequence Button", kChase, "Relative Time", "00:00:00.00", "", "1", ""};
    grid.setRows(many);
    engine.start(at(0));
    EXPECT_THAT(tickAt(0), ElementsAre(std::string("press ") + kChase));
    EXPECT_TRUE(engine.rowFired(3000));
}

TEST_F(SchedulerEngineTest, MidiTimeRowsFollowTheTimeCode)
{
    rows({{{"Sequence Button", kChase, "MIDI Time", "00:01:10.20"}}});
    int32_t opened = -1;
    // Replaces the rig's callback to catch the device number that the engine passes on.
    actions.openTimeCodeInput_ = [&](int32_t device) { opened = device; };
    engine.setTimeCodeInput(true, 1);
    EXPECT_EQ(opened, 1);
    // The grid is locked while time code is on, and stop below has to unlock it.
    EXPECT_FALSE(grid.enabled);
    EXPECT_EQ(engine.relativeCaption, "MTC/SMPTE:");
    EXPECT_EQ(engine.relativeToolTip, "MIDI TIME CODE");
    // One second past the row's time, but frame 05 is below the row's 20, so it does not run.
    // 10.25 below meets both parts.
    engine.receiveTimeCode("00:01:11.05", "SMPTE 25");
    EXPECT_EQ(engine.timeFormatText, "SMPTE 25");
    EXPECT_THAT(tickAt(0), IsEmpty());
    engine.receiveTimeCode("00:01:10.25", "SMPTE 25");
    EXPECT_THAT(tickAt(33), ElementsAre(std::string("press ") + kChase));
    engine.stop(at(66));
    EXPECT_FALSE(engine.timeCodeOn());
    EXPECT_TRUE(grid.enabled);
    EXPECT_EQ(engine.relativeCaption, "Relative Time:");
    EXPECT_EQ(engine.relativeToolTip, "Time From the start of 'play'");
}

TEST_F(SchedulerEngineTest, ADamagedFileLeavesGridAndTimerAsTheyWere)
{
    rows({{{"Sequence Button", kChase, "Relative Time", "00:00:00.00"}}});
    const auto bad = home.path() / "Bad.ASC";
    ScheduleRowRecord one{"Manual", "", "", "", "", "", ""};
    std::string bytes = encodeSchedule({one, one, one});
    // Byte 356 is the low byte of the count in the first record, right after the text fields. The
    // high byte stays 0, so the file claims nine rows and holds three.
    bytes[356] = 9; // the count names nine rows
    std::ofstream(bad, std::ios::binary) << bytes;
    // Switches the timer off first, so the check below would notice a failed load that turned it
    // back on.
    engine.pauseSchedule();
    // A non-empty result is the error text. The damage has to be found before the grid is touched,
    // or the old rows would be lost.
    EXPECT_NE(engine.loadschedule(bad), "");
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(1, kColEventToExecute), kChase);
    EXPECT_FALSE(engine.timerOn);
    EXPECT_TRUE(engine.currentScheduleFile.empty());
}

} // namespace
} // namespace brillor::test
