/*
 * Drives the scheduler window's model as an operator would, with clicks, list choices, typed
 * times, dropped files and row commands, and checks what reaches the grid, the prompter and the
 * engine. A click on a cell picks the editor from the column, and the choice or time that follows
 * is written into that cell. Answers to file and message boxes must be queued before the call that
 * asks; a file box with no answer queued counts as cancelled. `grid.scheduleChanged` runs through
 * most tests: edits set it, saving clears it, and tests reset it where they need to see which step
 * set it.
 */
#include "SchedulerFakes.h"

#include "engine/triggers/ScheduleFile.h"
#include "engine/triggers/SchedulerWindowModel.h"
#include "engine/core/ReservedNames.h"
#include "support/ScriptedPrompter.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

class SchedulerWindowModelTest : public SchedulerRig {
protected:
    SchedulerWindowModelTest()
    {
        grid.setRows({});
        grid.addRow();
        // Cleared last, so that building the one empty row does not count as an edit.
        grid.scheduleChanged = false;
    }

    // The pages the window reads.
    struct Pages : SchedulerPagesPort {
        // Keeps a reference to the fixture, so a test that changes `page` changes what the next
        // call returns.
        explicit Pages(SchedulerWindowModelTest& t) : t(t) {}
        std::filesystem::path programFolder() const override { return t.home.path(); }
        std::string showName() const override { return "Demo"; }
        std::string currentPage() const override { return t.page; }
        std::vector<std::string> pageFiles(const std::string& pattern) const override
        {
            if (pattern == "*.mul")
                return {"Both.mul"};
            // The blank name stands among the real ones to check that the model leaves it out of
            // its list.
            return t.page == "Page 2" ? std::vector<std::string>{"Colour Chase.asq", " ", "Dimmer Fade.asq"}
                                      : std::vector<std::string>{"Solo.asq"};
        }
        bool makeRoomForButton(const std::filesystem::path&) override { return true; }
        void addNewButton(const std::string& name) override { t.newButtons.push_back(name); }
        void refreshPage() override { ++t.pageRefreshes; }
        SchedulerWindowModelTest& t;
    };

    std::string page = "Page 2";
    std::vector<std::string> newButtons;
    int pageRefreshes = 0;
    ScriptedPrompter prompter;
    Pages pages{*this};
    // Built from `prompter` and `pages`, so it has to stay declared after them.
    SchedulerWindowModel model{engine, prompter, pages};
};

TEST_F(SchedulerWindowModelTest, EventTypeOffersTheVocabularyAndSetsPlaybackOne)
{
    model.cellClicked(1, kColEventType, at(0));
    EXPECT_EQ(model.editor, SchedulerWindowModel::Editor::List);
    EXPECT_EQ(model.listEntries.size(), 14u);
    EXPECT_EQ(model.listEntries[1], "Sequence Button");
    // The click alone fills in the playback, before anything is chosen from the list.
    EXPECT_EQ(grid.cell(1, kColPlayback), "1");
    model.listChosen("Sequence Button");
    EXPECT_EQ(grid.cell(1, kColEventType), "Sequence Button");
    EXPECT_EQ(model.editor, SchedulerWindowModel::Editor::None);
    EXPECT_TRUE(grid.scheduleChanged);
}

TEST_F(SchedulerWindowModelTest, ButtonRowsListThePageAndTakeATriggerDefault)
{
    grid.addRow();
    grid.setCell(1, kColEventType, "Sequence Button");
    grid.setCell(2, kColEventType, "Multi Button");
    model.cellClicked(1, kColEventToExecute, at(0));
    // The first entry is the list's own empty one; the page's blank name is gone. The others are
    // show, page and file joined with backslashes.
    EXPECT_THAT(model.listEntries,
                ElementsAre("", "Demo\\Page 2\\Colour Chase.asq", "Demo\\Page 2\\Dimmer Fade.asq"));
    // Row 1 has no row above to take a trigger from, so it gets this default.
    EXPECT_EQ(grid.cell(1, kColTrigger), "Relative Time");
    grid.setCell(1, kColTrigger, "Manual");
    model.cellClicked(2, kColEventToExecute, at(0));
    EXPECT_THAT(model.listEntries, ElementsAre("", "Demo\\Page 2\\Both.mul"));
    EXPECT_EQ(grid.cell(2, kColTrigger), "Manual"); // the row above's
    EXPECT_EQ(grid.cell(2, kColPlayback), "N/A");
}

TEST_F(SchedulerWindowModelTest, APageChangeReloadsTheListWithoutTheEmptyEntry)
{
    // No click comes first here, so the row the list is meant for is set by hand.
    grid.row = 1;
    page = "Page 1";
    model.listButtonsForCurrentPage();
    EXPECT_THAT(model.listEntries, ElementsAre("Demo\\Page 1\\Solo.asq"));
    EXPECT_EQ(grid.cell(1, kColPlayback), "1");
}

TEST_F(SchedulerWindowModelTest, PickedSchedulesAndMediaFilesMarkTheScheduleChanged)
{
    grid.setCell(1, kColEventType, "Load Schedule");
    // `setCell` marks the schedule changed, so the flag is reset to see the effect of the click
    // alone.
    grid.scheduleChanged = false;
    model.cellClicked(1, kColEventToExecute, at(0)); // cancelled
    EXPECT_EQ(grid.cell(1, kColEventToExecute), "");
    EXPECT_FALSE(grid.scheduleChanged);
    prompter.fileAnswers.push_back("/shows/Other.ASC");
    model.cellClicked(1, kColEventToExecute, at(0));
    EXPECT_EQ(grid.cell(1, kColEventToExecute), "/shows/Other.ASC");
    EXPECT_TRUE(grid.scheduleChanged);

    grid.setCell(1, kColEventType, "Start Media File");
    players.length = 61.4;
    prompter.fileAnswers.push_back("/music/song.mp3");
    model.cellClicked(1, kColEventToExecute, at(0));
    // 61.4 s is shown as whole seconds: 61 is 1 minute and 1 second.
    EXPECT_EQ(grid.cell(1, kColLength), "01:01");
    EXPECT_EQ(grid.cell(1, kColPlayback), "1");
    // Minutes are not carried into hours: 3725 = 62 * 60 + 5.
    EXPECT_EQ(SchedulerWindowModel::mediaLength(3725), "62:05");
}

TEST_F(SchedulerWindowModelTest, TheTimeFieldRoundTripsAndRefusesImpossibleTimes)
{
    grid.setCell(1, kColStart, "12:34:56.78");
    model.cellClicked(1, kColStart, at(0));
    EXPECT_EQ(model.editor, SchedulerWindowModel::Editor::Time);
    EXPECT_EQ(model.timeText, "12:34:56.78");
    model.timeEdited("12:34:56.78");
    EXPECT_EQ(grid.cell(1, kColStart), "12:34:56.78");
    // Hour 25 and minute 61 are both out of range; each edit is dropped whole and the cell keeps
    // its last valid time.
    model.timeEdited("25:00:00.00");
    model.timeEdited("00:61:00.00");
    EXPECT_EQ(grid.cell(1, kColStart), "12:34:56.78");
    model.timeEdited("00:01:02.03");
    EXPECT_EQ(grid.cell(1, kColStart), "00:01:02.03");
    model.timeDelete();
    // Deleting a time writes zero rather than emptying the cell.
    EXPECT_EQ(grid.cell(1, kColStart), "00:00:00.00");
    // Queued for the question `timeEnter` asks; with Yes it adds a row, so the count goes from 1
    // to 2.
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    model.timeEnter();
    EXPECT_EQ(grid.rowCount(), 2);
}

TEST_F(SchedulerWindowModelTest, RowCommands)
{
    // Remove on row 1 is refused and still marks the schedule changed.
    grid.rowSel = 1;
    model.removeEvent();
    EXPECT_TRUE(prompter.wasAsked(" First Row cannot be removed"));
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_TRUE(grid.scheduleChanged);
    // Insert below the current row.
    grid.setCell(1, kColEventType, "Loop");
    model.addEvent();
    grid.setCell(2, kColEventType, "Manual");
    // Inserting goes by `row`, while removing goes by `rowSel`, so each is set before its own
    // command.
    grid.row = 1;
    model.insertEvent();
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(2, kColEventType), "");
    // The former row 2 has moved down to make room for the empty one.
    EXPECT_EQ(grid.cell(3, kColEventType), "Manual");
    grid.rowSel = 3;
    model.removeEvent();
    EXPECT_EQ(grid.rowCount(), 2);
    // Clear on five rows: the header and one empty row.
    model.addEvent();
    model.addEvent();
    model.addEvent();
    grid.scheduleChanged = false;
    model.clearScheduler();
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.cell(1, kColEventType), "");
    // Row 0 is not counted by `rowCount`. The blank at the end belongs to the header's text.
    EXPECT_EQ(grid.cell(0, kColEventToExecute), "Event To Execute ");
    EXPECT_TRUE(grid.scheduleChanged);
}

TEST_F(SchedulerWindowModelTest, AWaveThenAnMp3DroppedGivesOneMediaRowAtTwo)
{
    grid.addRow();
    grid.setCell(1, kColEventType, "first");
    grid.setCell(2, kColEventType, "second");
    grid.scheduleChanged = false;
    model.filesDropped({"/music/intro.wav", "/music/song.MP3"});
    ASSERT_EQ(grid.rowCount(), 3);
    // Two files went in but the count rose only from 2 to 3, and the row holds the second file.
    // Its capital extension is accepted, and "second" moves down to row 3.
    EXPECT_EQ(grid.rowCells(2), (ScheduleCells{"Start Media File", "/music/song.MP3", "Media Playlist", "", "", "", ""}));
    EXPECT_EQ(grid.cell(3, kColEventType), "second");
    EXPECT_TRUE(grid.scheduleChanged);
    model.filesDropped({"/music/a.mp3"});
    // Row 1 was given only an event type, so its trigger and start time come from the drops.
    EXPECT_EQ(grid.cell(1, kColTrigger), "Relative Time");
    EXPECT_EQ(grid.cell(1, kColStart), "00:00:00.00");
}

TEST_F(SchedulerWindowModelTest, SavingWritesTheGridAndANewFileBecomesAButton)
{
    grid.setCell(1, kColEventType, "Stop All Playbacks");
    const auto file = home.path() / "Night.ASC";
    prompter.fileAnswers.push_back(file.string());
    EXPECT_TRUE(model.saveSchedule());
    EXPECT_FALSE(grid.scheduleChanged);
    // The button takes the file's name without folder or extension.
    EXPECT_THAT(newButtons, ElementsAre("Night"));
    // Record 0 is grid row 1, as the header is not among the loaded records.
    EXPECT_EQ(loadSchedule(file)[0].eventType, "Stop All Playbacks");
    // The same path again, but the file now exists.
    prompter.fileAnswers.push_back(file.string());
    EXPECT_TRUE(model.saveSchedule());
    EXPECT_EQ(newButtons.size(), 1u); // overwriting adds no button
    // A cancelled box saves nothing.
    grid.setCell(1, kColEventType, "Manual");
    EXPECT_FALSE(model.saveSchedule());
    // The grid already says "Manual", so the old text shows that the file was not touched.
    EXPECT_EQ(loadSchedule(file)[0].eventType, "Stop All Playbacks");
}

// A schedule typed with a name as the program names its own temporary files is written with
// its extension, a file the start's tidy leaves, and its button takes the typed name. The
// name of a hidden temporary file, with its leading point, is refused: the open dialogs hide it.
TEST_F(SchedulerWindowModelTest, ANameLikeTheProgramsOwnFilesIsWrittenWithItsExtension)
{
    grid.setCell(1, kColEventType, "Stop All Playbacks");
    prompter.fileAnswers.push_back((home.path() / ".Night.abc123.tmp").string());
    EXPECT_FALSE(model.saveSchedule());
    // The refusal is told to the operator in one message.
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(home.path() / ".Night.abc123.tmp.ASC"));
    for (const char* name : {"Night.new~", "Night.Old~"}) {
        // Drops the messages of the round before, so that the check below sees this save alone.
        prompter.asked.clear();
        prompter.fileAnswers.push_back((home.path() / name).string());
        EXPECT_TRUE(model.saveSchedule()) << name;
        EXPECT_TRUE(prompter.messages().empty()) << name;
        // The extension is added to the whole typed name and replaces no part of it: "Night.new~"
        // becomes "Night.new~.ASC".
        const std::filesystem::path file = home.path() / (std::string(name) + ".ASC");
        EXPECT_FALSE(isReservedFileName(file.filename().string())) << name;
        EXPECT_EQ(loadSchedule(file)[0].eventType, "Stop All Playbacks") << name;
        EXPECT_FALSE(std::filesystem::exists(home.path() / name)) << name;
    }
    // Two buttons for three attempts: the refused name added none.
    EXPECT_THAT(newButtons, ElementsAre("Night.new~", "Night.Old~"));
}

TEST_F(SchedulerWindowModelTest, UnloadAsksToSaveAChangedSchedule)
{
    // Nothing has changed yet, so no question may come.
    model.unload();
    EXPECT_TRUE(prompter.asked.empty());
    grid.setCell(1, kColEventType, "Manual");
    prompter.messageAnswers.push_back(MessageAnswer::No);
    model.unload();
    EXPECT_TRUE(prompter.wasAsked("Changes have been made to the schedule, Would you like to save them?"));
    // Answering No also clears the flag, so the dropped changes are not asked about again.
    EXPECT_FALSE(grid.scheduleChanged);
}

TEST_F(SchedulerWindowModelTest, ARunningScheduleRunsTheClickedRowAndOpensNoEditor)
{
    grid.setCell(1, kColEventType, "Sequence Button");
    grid.setCell(1, kColEventToExecute, "Demo\\Page 2\\Colour Chase.asq");
    engine.start(at(0));
    model.cellClicked(1, kColTrigger, at(10));
    // `calls` was not cleared after the start, so this also shows that the start itself pressed
    // nothing and that the click ran the row once.
    EXPECT_THAT(calls, ElementsAre("press Demo\\Page 2\\Colour Chase.asq"));
    EXPECT_EQ(model.editor, SchedulerWindowModel::Editor::None);
}

TEST_F(SchedulerWindowModelTest, TheRecordButtonRunsRowOneAndStartsTheRecordClock)
{
    grid.setCell(1, kColEventType, "Sequence Button");
    grid.setCell(1, kColEventToExecute, "Demo\\Page 2\\Colour Chase.asq");
    model.toggleRecord(at(5'000));
    EXPECT_TRUE(engine.myRecordMode);
    // The tick of the press becomes zero on the relative clock, the point recorded times count
    // from: with a start at 1000, an event at 2500 is written as 1.50 s.
    EXPECT_EQ(engine.relativeStartTick(), 5'000);
    EXPECT_THAT(calls, ElementsAre("press Demo\\Page 2\\Colour Chase.asq"));
    model.toggleRecord(at(6'000));
    EXPECT_FALSE(engine.myRecordMode);
}

} // namespace
} // namespace brillor::test
