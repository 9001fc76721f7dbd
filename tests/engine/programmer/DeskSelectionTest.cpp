/*
 * Tests how the fixture list, the stage and the desk's selected-fixture globals are kept in step,
 * both when list rows are picked and when the current playback's channels choose the fixtures.
 * Each test builds its own bench, so no state carries over from one to the next. Rows count from 0
 * and fixtures from 1: row 2 is fixture 3. A stage click marks the matching row as well, so a test
 * that needs a clean list has to clear it before calling `listselect`.
 */
#include "SelectionBench.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brillor::test {
namespace {

TEST(ListSelect, WithoutTheListsMouseNothingHappens)
{
    SelectionBench b;
    b.click(2);
    b.cmd.fixtureList.setRowSelected(0, true);
    b.cmd.selection.listselect(false, 3);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{2})); // not even the stage's reset
    // Row 1 comes from the click on fixture 2 and row 0 from the line that set it; row 3 never
    // joins, because the false flag ends the call before anything changes.
    EXPECT_EQ(b.rows(), (std::set<int32_t>{0, 1}));
    EXPECT_EQ(b.ctx.mainState.selectedFixture, 2);
}

TEST(ListSelect, SelectedRowsReachTheStageAndTheGlobalsEndOnTheLowest)
{
    SelectionBench b;
    b.click(3); // the stage's own selection goes
    for (int32_t row : {1, 3})
        b.cmd.fixtureList.setRowSelected(row, true);
    b.cmd.selection.listselect(true, 2);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{2, 3, 4}));
    EXPECT_EQ(b.rows(), (std::set<int32_t>{1, 2, 3}));
    EXPECT_EQ(b.ctx.mainState.selectedFixture, 2);
    EXPECT_EQ(b.ctx.mainState.selectedFixtureType, b.fixture(2).fixtureType);
    EXPECT_EQ(b.ctx.desk.selectedFixtureStart, 201);
    EXPECT_EQ(b.stage.icon(2).nameBackColor(), 255);
    EXPECT_EQ(b.stage.icon(1).nameBackColor(), b.ctx.desk.fixtureWindowBackColor);
    EXPECT_GE(b.refreshes, 1);
}

TEST(ListSelect, PaletteButtonSelectsOnlyItsFixture)
{
    SelectionBench b;
    b.click(1);
    b.click(4, 2);
    b.cmd.fixtureList.clearSelection(); // the palette button clears the rows first
    b.cmd.selection.listselect(true, 2);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{3}));
    EXPECT_EQ(b.rows(), (std::set<int32_t>{2}));
    EXPECT_EQ(b.ctx.desk.selectedFixtureStart, 513);
}

TEST(ListSelect, RowWhoseTextDiffersFromTheTrimmedNameIsSkipped)
{
    SelectionBench b;
    b.fixture(2).fixtureNames = " Par ";
    b.cmd.fixtureList.load(b.ctx.show); // the row shows the name with its blanks
    b.cmd.selection.listselect(true, 1);
    EXPECT_TRUE(b.selected().empty());
    EXPECT_EQ(b.ctx.mainState.selectedFixture, 0);
}

TEST(ListSelect, InLocateModeTheLowestSelectedStaysLocated)
{
    SelectionBench b;
    b.cmd.fixtureList.findFixtureMode = true;
    b.level(105) = 11;
    b.level(305) = 12;
    b.cmd.fixtureList.setRowSelected(0, true);
    b.cmd.fixtureList.setRowSelected(3, true);
    // -1 names no row, so only rows 0 and 3 count. Fixture 4 is located first and gives way when
    // fixture 1 follows, so 305 returns to 12 while 105 stays at 200.
    b.cmd.selection.listselect(true, -1);
    EXPECT_EQ(b.cmd.locate.lastLocatedFixture(), 1);
    EXPECT_EQ(b.level(105), 200);
    EXPECT_EQ(b.level(305), 12); // located first, then put back
    EXPECT_FALSE(b.marked(305));
}

TEST(CurrentChaserFixtures, OwnedChannelsSelectTheirFixturesAndShowTheLastOnesView)
{
    SelectionBench b;
    b.fixture(4).fixtureView = "Balcony";
    b.ctx.show.currentPlayback = 3;
    for (int32_t c : {106, 306, 307})
        b.ctx.show.channelOwner[static_cast<std::size_t>(c)] = 3;
    // Channel 201 is fixture 2's but belongs to playback 2, not to the current 3, so fixture 2
    // drops out although it was clicked.
    b.ctx.show.channelOwner[201] = 2;
    b.click(2);
    bool warned = false;
    b.hooks.onPlayBackRunning = [] { return true; };
    b.hooks.onShowProgramWarning = [&] { warned = true; };
    b.cmd.selection.selectCurrentChaserActiveFixtures();
    EXPECT_EQ(b.selected(), (std::set<int32_t>{1, 4}));
    EXPECT_EQ(b.rows(), (std::set<int32_t>{0, 3}));
    EXPECT_EQ(b.stage.currentFixtureLayer, "Balcony");
    EXPECT_FALSE(warned);
    EXPECT_FALSE(b.stage.editWasCalled);
}

TEST(CurrentChaserFixtures, NoOwnedChannelOnlyClearsTheSelection)
{
    SelectionBench b;
    b.click(2);
    const std::string view = b.stage.currentFixtureLayer;
    b.cmd.selection.selectCurrentChaserActiveFixtures();
    EXPECT_TRUE(b.selected().empty());
    EXPECT_EQ(b.stage.currentFixtureLayer, view);
}

TEST(CurrentChaserFixtures, AFailureIsShownAndTheWarningIsNotSilencedForGood)
{
    SelectionBench b;
    b.ctx.show.channelOwner[106] = b.ctx.show.currentPlayback;
    // The thrown text brings its own leading blank, since the message is joined straight after the
    // colon.
    b.hooks.onRefreshButtons = [] { throw std::runtime_error(" palette gone"); };
    b.cmd.selection.selectCurrentChaserActiveFixtures();
    EXPECT_TRUE(b.prompter.wasAsked("error Selecting Fixtures from Sequence File: palette gone"));
    EXPECT_FALSE(b.stage.editWasCalled);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST(ListSelect, ATileInTheStagesCornerIsNotPickedUpByTheReset)
{
    SelectionBench b;
    b.stage.icon(1).Left = 0; // dragged into the corner
    b.stage.icon(1).Top = 0;
    // Proves that the corner really hits fixture 1; without it the test would pass even if the
    // tile had never been there.
    ASSERT_EQ(b.stage.hitTestIcon(0, 0), 1);
    b.cmd.selection.listselect(true, 2);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{3}));
}

} // namespace
} // namespace brillor::test
