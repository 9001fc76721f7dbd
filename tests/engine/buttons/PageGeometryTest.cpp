// Snapping, the group hit test, the default grid and the window's heights.
#include "engine/buttons/PageGeometry.h"

#include "engine/buttons/PageButton.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

TEST(PageGeometryTest, SnapsToTheGridHalfAStepGoingUp)
{
    struct Case {
        float v;
        double grid;
        float snapped;
    };
    // A grid of 0.04 works out as a step of 58 twips. 116 + 29 = 145 lies exactly between 116 and
    // 174 and goes up, while 144 goes down. A grid of 0.2 is a step of 288, so 432, one and a half
    // steps, goes up to 576.
    const Case cases[] = {{180, 0.04, 174}, {585, 0.04, 580}, {116, 0.04, 116}, {116 + 29, 0.04, 174},
                          {116 + 28, 0.04, 116}, {0, 0.04, 0},   {400, 0.2, 288}, {432, 0.2, 576}};
    for (const Case& c : cases)
        EXPECT_EQ(PageGeometry::snapToGrid(c.v, c.grid), c.snapped) << c.v << " on " << c.grid;
}

TEST(PageGeometryTest, AGroupHoldsItsLeftAndTopEdgesAndTheLowerNumberWins)
{
    // Group 1 covers lefts 400 to 2799 and tops 500 to 3499. Group 2 starts at left 2000 and top
    // 1000, so the two overlap. Group 1's right and bottom edges, 2800 and 3500, already lie
    // outside it.
    std::vector<ButtonGroup> groups(2);
    groups[0].top = 500, groups[0].left = 400, groups[0].width = 2400, groups[0].height = 3000;
    groups[1].top = 1000, groups[1].left = 2000, groups[1].width = 2400, groups[1].height = 3000;
    struct Case {
        float x, y;
        int32_t group;
    };
    const Case cases[] = {
        {400, 500, 1},   {2799, 3499, 1}, {2800, 600, 0},  {600, 3500, 0}, {390, 490, 0},
        {390 + 10, 490 + 10, 1}, // a corner 10 twips outside joins through the +10 test
        {2500, 1500, 1},         // both groups: the lower number
        {4000, 1500, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageGeometry::findGroupAtPoint(groups, c.x, c.y), c.group) << c.x << "," << c.y;
    // 0 means no group, and an empty list gives it as well.
    EXPECT_EQ(PageGeometry::findGroupAtPoint({}, 500, 600), 0);
}

TEST(PageGeometryTest, TheDefaultGridFillsRowsBelowTheFirstRow)
{
    // A window of 8000 twips: 8000 / 1125 - 1 = 6.1 -> 6 per row.
    const int32_t perRow = PageGeometry::buttonsPerRow(8000);
    ASSERT_EQ(perRow, 6);
    // Starting one cell size left of the page's edge puts the first cell at -1125 + 1125 + 30 =
    // 30. The loop then hands on the left of the cell before, so the cells must be asked for in
    // order.
    float rowTop = kFirstRowTop, left = -kCellSize;
    std::vector<ButtonPlace> places;
    for (int32_t p = 1; p <= 7; ++p) {
        places.push_back(PageGeometry::defaultCell(p, perRow, left, rowTop));
        left = places.back().left;
    }
    EXPECT_EQ(places[0].left, 30);
    EXPECT_EQ(places[0].top, 585);
    // The fifth cell is the last of the first row, one fewer than perRow, and lies at 30 + 4620 =
    // 4650.
    EXPECT_EQ(places[4].left, 30 + 4 * 1155);
    // Cell 6 starts the second row: 1125 + 585 + 30.
    EXPECT_EQ(places[5].left, 30);
    EXPECT_EQ(places[5].top, 1740);
    EXPECT_EQ(places[6].top, 1740);
    EXPECT_EQ(places[6].left, 1185);

    // A narrow window gives at least one per row: no division by 0.
    EXPECT_EQ(PageGeometry::buttonsPerRow(1000), 1);
    rowTop = kFirstRowTop;
    // A count of 0 per row is taken as 1, so cell 2 stands two rows down: two cells of 1125 and
    // two gaps of 30 below 585, which makes 2895.
    const ButtonPlace p = PageGeometry::defaultCell(2, 0, 30, rowTop);
    EXPECT_EQ(p.top, 2 * 1125 + 585 + 60);
}

TEST(PageGeometryTest, TheWindowTogglesBetweenItsTwoHeights)
{
    const int32_t screen = 16200; // 1080 pixels at 15 twips
    EXPECT_EQ(PageGeometry::normalHeight(screen), 10125);
    EXPECT_EQ(PageGeometry::expandedHeight(screen), 13608);
    // The call changes this flag to tell which height it chose, so the same variable runs through
    // the calls below.
    bool expanded = false;
    EXPECT_EQ(PageGeometry::toggledHeight(10125, screen, expanded), 13608);
    EXPECT_TRUE(expanded);
    EXPECT_EQ(PageGeometry::toggledHeight(13608, screen, expanded), 10125);
    EXPECT_FALSE(expanded);
    // Lower than normal (after the dual view): expands.
    EXPECT_EQ(PageGeometry::toggledHeight(6000, screen, expanded), 13608);
}

} // namespace
} // namespace brillor::test

// The window's size choices survive in zel.ini; the user modes change nothing.
#include "engine/buttons/ShortcutWindowSize.h"
#include "engine/core/IniFile.h"
#include "engine/show/ZelIni.h"
#include "support/TempDir.h"

namespace brillor::test {
namespace {

TEST(ShortcutWindowSizeTest, TheSizeIconTogglesAndStoresOutsideTheUserModes)
{
    TempDir dir;
    const ZelIni settings(dir / "zel.ini");
    EXPECT_EQ(ShortcutWindowSize::height(settings, 16200), 10125);
    // In the two user modes a click gives back nothing to apply and must not write. The check
    // after the loop would fail on a single stored value, and it also shows that reading the
    // height creates no file.
    for (UserMode mode : {UserMode::UserOnly, UserMode::PlaybackOnly}) {
        EXPECT_FALSE(ShortcutWindowSize::cmdSizeUpDown_Click(settings, mode, 10125, 16200));
        EXPECT_FALSE(ShortcutWindowSize::cmdShowHideBottom_Click(settings, mode, false));
    }
    EXPECT_FALSE(std::filesystem::exists(settings.file()));

    EXPECT_EQ(ShortcutWindowSize::cmdSizeUpDown_Click(settings, UserMode::ProgrammerUser, 10125, 16200), 13608);
    EXPECT_EQ(readIniString(settings.file(), "expandShortcutWindow", "value", ""), "True");
    EXPECT_EQ(ShortcutWindowSize::height(settings, 16200), 13608); // the next start
    EXPECT_EQ(ShortcutWindowSize::cmdSizeUpDown_Click(settings, UserMode::ProgrammerUser, 13608, 16200), 10125);
    EXPECT_FALSE(ShortcutWindowSize::expanded(settings));

    // The argument is the present state and the result the new one: tools that were not hidden
    // become hidden, and that is stored.
    EXPECT_EQ(ShortcutWindowSize::cmdShowHideBottom_Click(settings, UserMode::ProgrammerUser, false), true);
    EXPECT_TRUE(ShortcutWindowSize::bottomToolsHidden(settings));
}

} // namespace
} // namespace brillor::test
