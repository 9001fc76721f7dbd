// The DMX input, record and output windows driven as an operator drives them.
#include "engine/output/DmxInputProfile.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/DeskScalars.h"
#include "engine/show/ShowState.h"
#include "support/RecordingEventRunner.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/output/Dmxrecord.h"
#include "ui/output/frmDmxInput.h"
#include "ui/output/frmDmxOutDisplay.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

// The window comes last because its services refer to the members above it. The constructor body
// fills the shortcut names after the window is already built, so the window has to read them when
// a chooser opens, not at construction. Slot 2 stays blank on purpose, between two used ones.
struct InputWindow : ::testing::Test {
    InputWindow()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.masterShortcutFiles[1] = "Intro.ASQ";
        show.masterShortcutFiles[3] = "Finale.ASQ";
    }
    TempDir folder;
    ShowState show;
    ScriptedPrompter prompter;
    RecordingEventRunner runner;
    frmDmxInput window{DmxInputWindowServices{show, prompter, folder.path(), nullptr, runner}};
};

TEST_F(InputWindow, ANumberCellTakesOnlyLevelsOneTo512AsTheyAreTyped)
{
    window.clickCell(0, 2);
    ASSERT_TRUE(window.editor()->isVisibleTo(&window));
    // The text is checked after each key: "6" and "60" are taken into the cell, while "600" is
    // above 512 and refused. The cell keeps the last good value, the editor is emptied, and just
    // one message appears.
    QTest::keyClicks(window.editor(), "600");
    EXPECT_EQ(window.grid()->item(0, 2)->text(), "60");
    EXPECT_EQ(window.editor()->text(), "");
    EXPECT_THAT(prompter.messages(), ElementsAre("Please enter numberical value above 0 or below 512"));
}

TEST_F(InputWindow, EnterMovesRightAndInTheLastCellAppendsARow)
{
    window.clickCell(0, 3);
    // From column 3 Enter goes to column 4, the last one. The next Enter has nowhere to go in row
    // 0, so it adds row 1 and starts at its column 0.
    QTest::keyClick(window.editor(), Qt::Key_Return);
    EXPECT_EQ(window.grid()->currentColumn(), 4);
    QTest::keyClick(window.editor(), Qt::Key_Return);
    EXPECT_EQ(window.grid()->rowCount(), 2);
    EXPECT_EQ(window.grid()->currentRow(), 1);
    EXPECT_EQ(window.grid()->currentColumn(), 0);
    EXPECT_TRUE(window.chooser()->isVisibleTo(&window)); // the type chooser of the new row
}

TEST_F(InputWindow, TheFirstRowCannotBeRemovedButLaterOnesCan)
{
    window.clkAddEvent();
    // Removal acts on the grid's current row, so the test sets that row before each call. The
    // refused attempt must leave both rows in place.
    window.grid()->setCurrentCell(0, 1);
    window.clkRemoveEvent();
    EXPECT_THAT(prompter.messages(), ElementsAre(" First Row cannot be removed"));
    EXPECT_EQ(window.grid()->rowCount(), 2);
    window.grid()->setCurrentCell(1, 1);
    window.clkRemoveEvent();
    EXPECT_EQ(window.grid()->rowCount(), 1);
}

TEST_F(InputWindow, ChoosingASequenceSetsThresholdAndPlayback)
{
    window.clickCell(0, 0);
    // Emitted by hand because Qt sends textActivated only for a choice made by the user, not when
    // a program changes the index.
    emit window.chooser()->textActivated("Sequence Shortcut");
    EXPECT_EQ(window.grid()->item(0, 0)->text(), "Sequence Shortcut");
    EXPECT_EQ(window.grid()->horizontalHeaderItem(2)->text(), "Threshold");
    window.clickCell(0, 1);
    // Slots 1 and 3 are filled and slot 2 is blank, so Finale.ASQ moves up to entry 1 of the
    // chooser.
    ASSERT_EQ(window.chooser()->count(), 2); // the blank shortcut slots are left out
    EXPECT_EQ(window.chooser()->itemText(1), "Finale.ASQ");
    emit window.chooser()->textActivated("Finale.ASQ");
    EXPECT_EQ(window.grid()->item(0, 1)->text(), "Finale.ASQ");
    // Choosing the file also fills in a threshold of 128 and playback 1, so the row is complete
    // without further typing.
    EXPECT_EQ(window.grid()->item(0, 2)->text(), "128");
    EXPECT_EQ(window.grid()->item(0, 4)->text(), "1");
    EXPECT_FALSE(window.chooser()->isVisibleTo(&window));
    // A patch row shows the patch titles.
    window.clickCell(0, 0);
    emit window.chooser()->textActivated("Patch 1 To 1");
    // The column titles follow the type of the row being edited, so the same header changes when
    // this row turns from a sequence into a patch.
    EXPECT_EQ(window.grid()->horizontalHeaderItem(4)->text(), "Input Start");
}

TEST_F(InputWindow, AChosenSequenceShowsItsTotalTimeAndAnUnreadableOneStillCounts)
{
    // The tooltip is the sum of the steps' fade times: 1.5 + 2.0 + 0.25 = 3.75.
    SequenceData sequence;
    sequence.resize(1, 3);
    sequence.steps[0].stepFadeTime = 1.5f;
    sequence.steps[1].stepFadeTime = 2.0f;
    sequence.steps[2].stepFadeTime = 0.25f;
    std::filesystem::create_directories(folder / "Sequences");
    ASSERT_EQ(SequenceFile::write(folder / "Sequences" / "Intro.ASQ", sequence), "");
    writeFileBytes(folder / "Sequences" / "Finale.ASQ", "damaged");

    // The row needs the sequence type first, since that is what makes column 1 offer sequence
    // files.
    window.setRows({{"Sequence Shortcut", "", "", "", ""}});
    window.clickCell(0, 1);
    emit window.chooser()->textActivated("Intro.ASQ");
    EXPECT_EQ(window.grid()->item(0, 1)->toolTip(), "3.75 secs");
    window.clickCell(0, 1);
    emit window.chooser()->textActivated("Finale.ASQ");
    EXPECT_EQ(window.grid()->item(0, 1)->text(), "Finale.ASQ");
    // The tooltip still held the time of Intro.ASQ, so it must be cleared and not just left unset.
    // The unreadable file is still accepted as the choice, with no message.
    EXPECT_EQ(window.grid()->item(0, 1)->toolTip(), "");
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(InputWindow, ProfilesRoundTripAndADamagedOneLeavesTheGrid)
{
    const std::vector<DmxInputRow> rows{{"Submaster", "Not Applicable", "1", "7", "3"},
                                        {"Patch 1 To 1", "Not Applicable", "1", "10", "101"}};
    window.setRows(rows);
    // Set before saving, clearing and loading, so that the last check shows none of them resets
    // it.
    show.sequenceChanged = true;
    const auto file = folder / "desk.ADI";
    prompter.fileAnswers.push_back(file.string());
    window.clkSaveDmxInputProfile();
    EXPECT_EQ(show.lastDialogPath, file.string());
    // Each row takes 358 bytes, so two rows make 716.
    EXPECT_EQ(readFileBytes(file).size(), 2u * 358u);

    window.clkClearAll();
    EXPECT_EQ(window.grid()->rowCount(), 1);
    window.loadDmxInputProfile(file.string());
    EXPECT_EQ(window.rows(), rows);

    // 500 bytes hold the first row whole and 142 bytes of the second. The load is refused as a
    // whole: the grid keeps its rows instead of showing the one that could be read.
    writeFileBytes(folder / "bad.ADI", readFileBytes(file).substr(0, 500));
    window.loadDmxInputProfile((folder / "bad.ADI").string());
    EXPECT_EQ(window.rows(), rows);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_THAT(prompter.messages()[0], ::testing::HasSubstr("could not be loaded"));

    // Cancelling either dialog changes nothing.
    show.lastDialogPath = "kept";
    // The only queued file answer was used by the first save, so this dialog comes back cancelled;
    // the empty path on the next line stands for a cancelled load.
    window.clkSaveDmxInputProfile();
    window.loadDmxInputProfile({});
    EXPECT_EQ(show.lastDialogPath, "kept");
    EXPECT_EQ(prompter.messages().size(), 1u);
    // A recorded sequence still waits to be saved.
    EXPECT_TRUE(show.sequenceChanged);
}

TEST_F(InputWindow, StartAndStopColourTheButtonAndRunTheTick)
{
    window.setRows({{"Patch 1 To 1", "", "1", "2", "40"}});
    window.cmdActivate();
    EXPECT_TRUE(window.inputOn());
    // The button still reads "Start DMX Input" while the input is on, so the state shows in its
    // backColour property.
    EXPECT_EQ(window.activateButton()->text(), "Start DMX Input");
    EXPECT_EQ(window.activateButton()->property("backColour").toInt(), 0x000000FF);
    // The level is put straight into the session and the tick called by hand, so neither a device
    // nor a running timer is needed. Input 2 is one past the row's 1 and lands one past its 40, on
    // channel 41.
    window.session()->dispatch.inputLevels[2] = 99;
    window.tmrDmxInputTick();
    EXPECT_EQ(show.dmxLevels[41], 99);
    window.cmdActivate();
    EXPECT_FALSE(window.inputOn());
    EXPECT_EQ(window.activateButton()->property("backColour").toInt(), 0x00E0E0E0);
}

TEST(DmxOutputWindow, ShowsTheLevelsAndScrollsThroughEveryUniverse)
{
    ShowState show;
    show.channelCount = 2 * 512;
    show.redimForMoreUniverses(show.channelCount);
    frmDmxOutDisplay window(show);
    EXPECT_EQ(window.windowTitle(), "DMX Output");
    EXPECT_EQ(window.width(), 8550 / 15);
    EXPECT_EQ(window.height(), (105 + 7 * 400 + 800) / 15);
    // The window shows 100 channels at a time, so the last scroll position for 1024 channels is
    // 1024 - 100 = 924.
    EXPECT_EQ(window.vscrDmxChannels()->maximum(), 924);
    show.dmxLevels[5] = 255;
    window.refreshLevels();
    // Cells count from 0 and channels from 1, so channel 5 is in cell 4. Scrolled to 924, cell 99
    // shows 924 + 99 + 1 = 1024.
    EXPECT_EQ(window.model().shownLevel(4), 255);
    window.vscrDmxChannels()->setValue(924);
    EXPECT_EQ(window.model().channelOf(99), 1024);
    // A show grown to 64 universes scrolls to its last channel.
    show.channelCount = 64 * 512;
    show.redimForMoreUniverses(show.channelCount);
    // The refresh also takes in the new channel count: 64 * 512 = 32768 channels, less the 100
    // shown, give 32668.
    window.refreshLevels();
    EXPECT_EQ(window.vscrDmxChannels()->maximum(), 32668);
}

// Every level is drawn in the gap above its own number box: none of its strokes reaches
// into a number box, its own or the one of the row above.
TEST(DmxOutputWindow, LevelsStayClearOfTheNumberBoxes)
{
    ShowState show;
    show.channelCount = 512;
    show.redimForMoreUniverses(show.channelCount);
    for (int c = 1; c <= 100; ++c)
        show.dmxLevels[static_cast<std::size_t>(c)] = 188; // wide digits, drawn in every cell
    frmDmxOutDisplay window(show);
    window.refreshLevels();
    // grab renders the widget into a picture without the window having to be shown on a screen.
    const QImage picture = window.grab().toImage();
    // The light grey of the levels, smoothed towards the dark grey background (the boxes'
    // white and green are never an even grey between the two).
    auto levelStroke = [&picture](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return c.red() == c.green() && c.green() == c.blue() && c.red() > 0x50 && c.red() <= 0xC0;
    };
    std::vector<bool> drawn(DmxMonitorModel::kCells, false);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (!levelStroke(x, y))
                continue;
            for (int i = 0; i < DmxMonitorModel::kCells; ++i) {
                ASSERT_FALSE(window.numberRect(i).contains(x, y))
                    << "level stroke at " << x << "," << y << " inside the number box of cell " << i;
                // Notes which cells have at least one stroke in their level area. Without this a
                // window that drew no levels at all would pass the check above.
                if (window.levelRect(i).contains(x, y))
                    drawn[static_cast<std::size_t>(i)] = true;
            }
        }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), DmxMonitorModel::kCells) << "every level is drawn";
}

TEST(DmxRecordWindow, TypedChannelsOffsetsAndTheRecordButton)
{
    DeskScalars desk;
    desk.dmxRecordStartChannel = 1;
    desk.dmxRecordStopChannel = 512;
    ScriptedPrompter prompter;
    Dmxrecord window(desk, 512, nullptr, prompter);
    EXPECT_EQ(window.startBox()->text(), "1");
    // Channels 1 to 512 fill the whole universe, so the range cannot be moved and only the entry
    // without an offset is left.
    EXPECT_EQ(window.offsetList()->count(), 1);

    // Clearing from the program brings up no message, unlike the backspace typed into the start
    // box on the next lines.
    window.stopBox()->clear();
    QTest::keyClicks(window.stopBox(), "30");
    QTest::keyClicks(window.startBox(), "\b20"); // "" then "2" then "20"
    EXPECT_EQ(desk.dmxRecordStartChannel, 20);
    EXPECT_EQ(desk.dmxRecordStopChannel, 30);
    // The range 20 to 30 can move down by 19, to start at 1, or up by 482, to end at 512. With the
    // entry for no offset that makes 502.
    EXPECT_EQ(window.offsetList()->count(), 1 + 19 + 482);
    // The emptied start box asked for a valid number.
    EXPECT_THAT(prompter.messages(), ElementsAre("Please Enter a valid Channel Number"));
    // Row 0 is no offset and the downward ones follow, so row 19 is the furthest down: 20 - 19 =
    // 1.
    window.offsetList()->setCurrentRow(19);
    EXPECT_EQ(window.startWithOffsetLabel()->text(), "1");

    window.command1();
    EXPECT_TRUE(window.recording());
    EXPECT_EQ(window.recordButton()->text(), "Stop Recording");
    // Typing a channel while recording ends the recording.
    QTest::keyClicks(window.stopBox(), "x");
    EXPECT_FALSE(window.recording());
    EXPECT_EQ(window.recordButton()->text(), "Start Recording");
    EXPECT_EQ(prompter.messages().size(), 2u); // the letter was refused
    // The refused letter ends the recording all the same, but the last valid stop channel is kept.
    EXPECT_EQ(desk.dmxRecordStopChannel, 30);
}

} // namespace
} // namespace brillor::test
