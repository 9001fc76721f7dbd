/*
 * Pins the arithmetic of a scrolling grid of 100 level cells. Cell i shows channel scroll + i + 1,
 * so the scroll value decides which part of the show's level table is on view. The model keeps the
 * levels it last took from the show, and a refresh compares against them to report changed cells.
 */
#include "engine/output/DmxMonitorModel.h"
#include "engine/show/ShowState.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

// The level tables are indexed by channel from 1, so they must be sized before a test writes to
// them: 64 universes make index 32768 valid.
ShowState showOf(int32_t universes)
{
    ShowState show;
    show.channelCount = 512 * universes;
    show.redimForMoreUniverses(show.channelCount);
    return show;
}

TEST(DmxMonitorModel, CellsRunThirteenToARowInEightRows)
{
    const DmxMonitorModel model;
    const auto& cells = model.cells();
    EXPECT_EQ(cells[0].levelLeft, 155);
    EXPECT_EQ(cells[0].levelTop, 105);
    EXPECT_EQ(cells[0].numberLeft, 105);
    EXPECT_EQ(cells[0].numberTop, 250);
    // Columns are 625 apart and rows 400.
    EXPECT_EQ(cells[12].levelLeft, 155 + 12 * 625);
    EXPECT_EQ(cells[12].levelTop, 105);
    EXPECT_EQ(cells[13].levelLeft, 130); // the second row starts further left
    EXPECT_EQ(cells[13].levelTop, 505);
    EXPECT_EQ(cells[13].numberLeft, 125);
    EXPECT_EQ(cells[13].numberTop, 650);
    EXPECT_EQ(cells[14].levelLeft, 755);
    EXPECT_EQ(cells[14].numberLeft, 705);
    EXPECT_EQ(cells[91].levelLeft, 130);
    // Cell 99 is 7 * 13 + 8, the ninth cell of the last, unfilled row.
    EXPECT_EQ(cells[99].levelTop, 105 + 7 * 400); // the eighth row
    EXPECT_EQ(model.windowHeight(), 105 + 7 * 400 + 800);
    for (const auto& c : cells)
        EXPECT_LE(c.levelLeft, DmxMonitorModel::kWindowWidth - 500);
}

TEST(DmxMonitorModel, TheScrollRangeCoversEveryChannelOfEveryUniverse)
{
    // 512 channels less the 100 on view; with no channels the result stops at 0 instead of -100.
    EXPECT_EQ(DmxMonitorModel::scrollMaximum(512), 412);
    EXPECT_EQ(DmxMonitorModel::scrollMaximum(64 * 512), 32668);
    EXPECT_EQ(DmxMonitorModel::scrollMaximum(0), 0);
    ShowState show = showOf(64);
    show.dmxLevels[32768] = 255;
    DmxMonitorModel model;
    // Scrolling clamps the position and takes the levels at once, with no refresh in between.
    model.scrollTo(40000, show);
    EXPECT_EQ(model.scrollValue(), 32668);
    EXPECT_EQ(model.channelOf(99), 32768);
    EXPECT_EQ(model.shownLevel(99), 255);
    model.scrollTo(-5, show);
    EXPECT_EQ(model.channelOf(0), 1);
}

TEST(DmxMonitorModel, ARefreshShowsTheLiveLevelsAndReportsOnlyChangedCells)
{
    ShowState show = showOf(1);
    show.invertChannel[3] = 1; // the monitor shows the level before inversion
    DmxMonitorModel model;
    EXPECT_EQ(model.refresh(show).count(), 100u); // the first refresh paints every cell
    show.dmxLevels[3] = 255;
    show.dmxLevels[100] = 17;
    show.dmxLevels[101] = 9; // not shown at scroll 0
    const auto changed = model.refresh(show);
    EXPECT_EQ(changed.count(), 2u);
    EXPECT_TRUE(changed.test(2));
    EXPECT_TRUE(changed.test(99));
    EXPECT_EQ(model.shownLevel(2), 255);
    EXPECT_EQ(model.refresh(show).count(), 0u);
    model.scrollTo(1, show);
    EXPECT_EQ(model.shownLevel(99), 9);
}

} // namespace
} // namespace brillor
