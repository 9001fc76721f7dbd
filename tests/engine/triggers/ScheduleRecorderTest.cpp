/*
 * Checks that button presses made in record mode are appended to the schedule grid as rows. The
 * recorder works on the rig's engine and actions: the engine supplies record mode, the time base
 * and the clock text, and the current playback fills the playback column. A tick must come between
 * switching record mode on and recording, because the tick brings the clock up to date. With
 * record mode off the grid stays untouched.
 */
#include "SchedulerFakes.h"

#include "engine/triggers/ScheduleRecorder.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

class ScheduleRecorderTest : public SchedulerRig {
protected:
    // Built after the base class, so the engine and actions it is given already exist.
    ScheduleRecorder recorder{engine, actions};
};

TEST_F(ScheduleRecorderTest, RecordModeOffRecordsNothing)
{
    rows({{{"Sequence Button", "Demo\\Page 2\\Colour Chase.asq", "Relative Time", "00:00:00.00"}}});
    recorder.recordEvent("Demo\\Page 2\\Dimmer Fade.ASQ", "Sequence Button");
    recorder.recordEvent("", "Strobe All");
    EXPECT_EQ(grid.rowCount(), 1);
}

TEST_F(ScheduleRecorderTest, APressTwoAndAHalfSecondsInIsStampedWithTheClockAsShown)
{
    rows({{{"", "", "", ""}}});
    // Cleared after the rows are set, so the check at the end cannot pass on a flag left by the
    // setup.
    grid.scheduleChanged = false;
    engine.setRecordMode(true, at(10'000));
    engine.tick(at(12'500)); // the record clock
    // The playback current at the moment of the press goes into the new row as text, here \"4\".
    current = 4;
    recorder.recordEvent("Demo\\Page 2\\Dimmer Fade.ASQ", "Sequence Button");
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.rowCells(2), (ScheduleCells{"Sequence Button", "Demo\\Page 2\\Dimmer Fade.ASQ", "Relative Time", "",
                                               "00:00:02.50", "", "4"}));
    EXPECT_TRUE(grid.scheduleChanged);
}

TEST_F(ScheduleRecorderTest, AfterAMediaFileTheMediaPositionStampsTheRows)
{
    rows({{{"Start Media File", "/song.mp3", "Relative Time", "00:00:00.00"}}});
    engine.setRecordMode(true, at(0)); // runs row 1: the media file starts
    EXPECT_EQ(engine.recordTimeBase, "Media Time");
    // 83.47 seconds is 1 minute 23.47. The relative clock would read one second at the next tick,
    // so the stamp shows which source was used.
    players.pos[1] = 83.47;
    engine.tick(at(1'000));
    recorder.recordEvent("Demo\\Page 2\\Colour Chase.ASQ", "Sequence Button");
    EXPECT_EQ(grid.cell(2, kColTrigger), "Media Time");
    EXPECT_EQ(grid.cell(2, kColStart), "00:01:23.47");
}

TEST_F(ScheduleRecorderTest, StrobeAllPressedAndReleasedGivesTwoRowsWithoutFiles)
{
    engine.setRecordMode(true, at(0));
    // The file name is passed on purpose: a strobe row must leave Event to Execute empty.
    recorder.recordEvent("ignored", "Strobe All");
    recorder.recordEvent("", "Strobe All Off");
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(2, kColEventType), "Strobe All");
    EXPECT_EQ(grid.cell(2, kColEventToExecute), "");
    EXPECT_EQ(grid.cell(3, kColEventType), "Strobe All Off");
}

TEST_F(ScheduleRecorderTest, AHeaderOnlyGridGetsARowAndKeepsItsHeader)
{
    // Row 0 is the header and is not counted by rowCount, so the first recorded row becomes row 1.
    grid.setRows({});
    engine.setRecordMode(true, at(0));
    recorder.recordEvent("Demo\\Page 2\\Colour Chase.ASQ", "Sequence Button");
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(0, kColEventType), "Event Type");
    EXPECT_EQ(grid.cell(1, kColEventType), "Sequence Button");
}

TEST_F(ScheduleRecorderTest, StartAndStopLeaveRecordMode)
{
    engine.setRecordMode(true, at(0));
    engine.start(at(100));
    EXPECT_FALSE(engine.myRecordMode);
    engine.setRecordMode(true, at(200));
    engine.stop(at(300));
    EXPECT_FALSE(engine.myRecordMode);
}

} // namespace
} // namespace brillor::test
