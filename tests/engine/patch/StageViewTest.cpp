// The stage view model: where the tiles of the shown view lie, which fixture a press hits,
// how clicks, modifiers, the rubber band and dragging change the selection, the control
// wing's stepping, and how the simulation turns live levels into each tile's look.
#include "PatchBench.h"

#include "engine/core/IniFile.h"
#include "engine/patch/StageHooksRecorder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <functional>
#include <set>

namespace brillor::test {
namespace {

// A bench with n one-channel dimmers at the given stage places, laid out, in a window
// of the given size (twips).
struct StageBench : PatchBench {
    // Fixture i + 1 is patched at channel i + 1, so fixture and channel numbers agree. Hooks and
    // peers are connected before the layout and the window size, so calls made by those steps
    // already reach the recorder.
    StageBench(const std::vector<std::pair<int32_t, int32_t>>& places, int32_t w = 8790, int32_t h = 6300)
    {
        for (std::size_t i = 0; i < places.size(); ++i) {
            const int32_t f = place("D" + std::to_string(i + 1), "Dimmer", static_cast<int32_t>(i) + 1, {"dimmer"});
            fixture(f).fixtureIconLeft = places[i].first;
            fixture(f).fixtureIconTop = places[i].second;
        }
        stage.setHooks(&hooks);
        stage.setPeers(hooks.peers());
        layOutAll();
        stage.setWindowSize(w, h);
    }
    // Tiles in a row, 2000 twips apart, at scale 1.
    static StageBench row(int n)
    {
        // Lefts are 100, 2100, 4100 and so on. For the short rows used here, the window of 40000 x
        // 20000 leaves (30000, 15000) free for presses on empty stage.
        std::vector<std::pair<int32_t, int32_t>> places;
        for (int i = 0; i < n; ++i)
            places.emplace_back(100 + 2000 * i, 0);
        // Returned as a temporary, so the bench is built in its final place. The stage was given a
        // pointer to hooks, and a moved or copied bench would leave it pointing at the old
        // recorder.
        return StageBench(places, 40000, 20000);
    }
    // A left click in the middle of fixture f's tile.
    void click(int32_t f, int shift = 0, int button = 1)
    {
        // Press and release fall on one point 10 twips inside the tile's corner, so a click cannot
        // turn into a drag.
        const FixtureIcon& t = stage.icon(f);
        stage.Form_MouseDown(button, shift, t.Left + 10, t.Top + 10);
        stage.Form_MouseUp(button, shift, t.Left + 10, t.Top + 10);
    }
    std::set<int32_t> selected() const
    {
        // Asks the stage and not the tiles, because the stage takes the control wing into account:
        // while the wing steps, just the highlighted fixture counts as selected.
        std::set<int32_t> s;
        for (int32_t f = 1; f <= stage.iconCount(); ++f)
            if (stage.isSelected(f))
                s.insert(f);
        return s;
    }
    StageHooksRecorder hooks;
};

// places are stage coordinates, and shownAt holds the window positions expected from them. The
// offsets have opposite signs: topOffset is added and leftOffset subtracted, so a shift of 400 to
// the right is stored as -400.
struct PlacementCase {
    const char* what;
    std::vector<std::pair<int32_t, int32_t>> places;
    std::vector<std::pair<int32_t, int32_t>> shownAt; // Left, Top
    int32_t topOffset, leftOffset;
};

TEST(StageViewPlacement, FitsTheStageIntoTheWindowWithoutEnlarging)
{
    // Shown tops include a margin of 50, so -1200 + 1200 + 50 = 50. In the shrunk row the scale is
    // about 0.7264, which takes 8100 to 5884 and 100 to 73.
    const PlacementCase cases[] = {
        {"no fixtures", {}, {}, 0, 0},
        {"first fixture of a show", {{100, -1200}}, {{100, 50}}, 1200, 0},
        {"three in a row, shrunk to the width", {{100, 0}, {4100, 0}, {8100, 0}}, {{73, 50}, {2978, 50}, {5884, 50}},
         0, 0},
        {"a left of -300 moves all 400 right", {{-300, 0}, {1000, 0}}, {{100, 50}, {1400, 50}}, 0, -400},
        {"small stage in a big window keeps scale 1", {{500, 500}}, {{500, 550}}, 0, 0},
    };
    for (const PlacementCase& c : cases) {
        StageBench b(c.places);
        EXPECT_EQ(b.stage.stageTopOffset, c.topOffset) << c.what;
        EXPECT_EQ(b.stage.stageLeftOffset, c.leftOffset) << c.what;
        EXPECT_LE(b.stage.stageScaleX, 1.0f) << c.what;
        EXPECT_LE(b.stage.stageScaleY, 1.0f) << c.what;
        ASSERT_EQ(b.stage.iconCount(), static_cast<int32_t>(c.places.size())) << c.what; // not fixtureCount + 1
        for (std::size_t i = 0; i < c.shownAt.size(); ++i) {
            const FixtureIcon& t = b.stage.icon(static_cast<int32_t>(i) + 1);
            EXPECT_TRUE(t.Visible) << c.what;
            EXPECT_EQ(t.Left, c.shownAt[i].first) << c.what << " " << i;
            EXPECT_EQ(t.Top, c.shownAt[i].second) << c.what << " " << i;
        }
    }
}

TEST(StageViewPlacement, ViewsAreMatchedExactlyAndEmptyMeansView1)
{
    StageBench b({{100, 0}, {2100, 0}, {4100, 0}});
    b.fixture(2).fixtureView = "Truss";
    b.fixture(3).fixtureView = "truss";
    // The views were written straight into the fixtures, so the tiles are placed again to take
    // them in.
    b.stage.setFixturePosition();
    EXPECT_EQ(b.stage.currentFixtureLayer, "View 1");
    EXPECT_TRUE(b.stage.icon(1).Visible);
    EXPECT_FALSE(b.stage.icon(2).Visible);
    EXPECT_FALSE(b.stage.icon(3).Visible);
    b.stage.changeFixtureLayer("Truss");
    EXPECT_FALSE(b.stage.icon(1).Visible);
    EXPECT_TRUE(b.stage.icon(2).Visible);
    EXPECT_FALSE(b.stage.icon(3).Visible) << "view names are case-sensitive";
}

TEST(StageViewPlacement, ShowingAMatrixSelectsOnlyItsPixels)
{
    StageBench b({{100, 0}, {2100, 0}, {4100, 0}});
    for (int32_t f : {2, 3}) {
        b.fixture(f).fixtureMatrixFlag = "YesMatrix";
        b.fixture(f).fixtureMatrixName = "M";
        b.fixture(f).fixtureView = "M";
    }
    // Fixture 1 is outside the matrix. Selecting it first shows that the view change drops it.
    b.click(1);
    b.stage.changeFixtureLayer("M");
    EXPECT_TRUE(b.stage.isCurrentLayerMatrix());
    EXPECT_EQ(b.selected(), (std::set<int32_t>{2, 3}));
}

// A 3 x 2 matrix "M" of six pixels (fixtures 2..7, column-major) beside a normal fixture 1,
// in a window of 9000 x 6000 twips: the picture is 6000 x 4000 at (1500, 1000), and each
// cell is 6000 / 3 - 45 = 1955 by 4000 / 2 - 45 = 1955 twips.
struct MatrixBench : StageBench {
    MatrixBench() : StageBench({{100, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 9000, 6000)
    {
        // The inner loop runs down a column, so fixtures 2 and 3 have x 1, 4 and 5 have x 2, and 6
        // and 7 have x 3.
        int32_t f = 2;
        for (int32_t x = 1; x <= 3; ++x)
            for (int32_t y = 1; y <= 2; ++y, ++f) {
                fixture(f).fixtureMatrixFlag = "YesMatrix";
                fixture(f).fixtureMatrixName = "M";
                fixture(f).fixtureView = "M";
                fixture(f).fixtureMatrixX = x;
                fixture(f).fixtureMatrixY = y;
            }
        // Comes last, since this step sizes the picture and its cells and needs the pixels'
        // positions to be set.
        stage.changeFixtureLayer("M");
    }
};

TEST(StageMatrix, PictureAndCellsFillTwoThirdsOfTheWindow)
{
    MatrixBench b;
    const StageView::MatrixPicture& m = b.stage.pctMatrix;
    EXPECT_TRUE(m.visible);
    // Two thirds of 9000 is 6000, and the remaining 3000 is split into equal margins of 1500. The
    // height works the same way.
    EXPECT_EQ(std::vector<int32_t>({m.left, m.top, m.width, m.height}), std::vector<int32_t>({1500, 1000, 6000, 4000}));
    EXPECT_EQ(b.stage.matrixCellWidth, 1955);
    EXPECT_EQ(b.stage.matrixCellHeight, 1955);
    // Column and row count from 0 and the place is relative to the picture: 2 x (1955 + 45) = 4000
    // and 1 x 2000 = 2000.
    const StageView::CellRect c = b.stage.matrixCellRect(2, 1);
    EXPECT_EQ(std::vector<int32_t>({c.left, c.top, c.width, c.height}), std::vector<int32_t>({4000, 2000, 1955, 1955}));
    // A resize keeps the picture until the next view change sizes it again.
    b.stage.setWindowSize(12000, 9000);
    EXPECT_EQ(b.stage.pctMatrix.width, 6000);
    b.stage.changeFixtureLayer("View 1");
    EXPECT_FALSE(b.stage.pctMatrix.visible);
    b.stage.changeFixtureLayer("M");
    // Two thirds of the new 12000 is 8000, which leaves 2000 on the left.
    EXPECT_EQ(std::vector<int32_t>({b.stage.pctMatrix.left, b.stage.pctMatrix.width}), std::vector<int32_t>({2000, 8000}));
    EXPECT_EQ(b.stage.matrixCellWidth, 8000 / 3 - 45 + 1) << "2666.67 - 45 rounds to 2622";
}

TEST(StageMatrix, HitTestFindsTheCellOnlyWhileThePressIsOnThePicture)
{
    MatrixBench b;
    // The points are relative to the picture, and the pitch of 1955 + 45 = 2000 decides: (4100,
    // 2100) is column 2, row 1 counted from 0, which is fixture 7.
    struct Case {
        double x, y;
        int32_t fixture;
    } cases[] = {
        {0, 0, 2}, {1954, 1954, 2}, {1999, 100, 2} /* the gap belongs to the cell before it */,
        {2000, 0, 4}, {4100, 2100, 7}, {100, 2000, 3}, {6100, 0, 0} /* no fourth column */,
    };
    for (const Case& c : cases) {
        // This flag makes hitTestIcon read the point as a place on the picture. The loop sets it
        // by hand; in use matrixMouseDown sets it and matrixMouseUp clears it, as checked below.
        b.stage.pressedOnMatrix = true;
        EXPECT_EQ(b.stage.hitTestIcon(c.x, c.y), c.fixture) << c.x << "," << c.y;
        b.stage.pressedOnMatrix = false;
        EXPECT_EQ(b.stage.hitTestIcon(c.x, c.y), 0) << "not pressed on the picture";
    }
    // A left press on a cell selects that pixel alone, as a click on a tile would.
    EXPECT_FALSE(b.stage.matrixMouseDown(1, 0, 2100, 2100));
    // The point (2100, 2100) is column 1, row 1 counted from 0, hence fixture 5 in the selection
    // below.
    EXPECT_TRUE(b.stage.pressedOnMatrix);
    b.stage.matrixMouseUp(1, 0, 2100, 2100);
    EXPECT_FALSE(b.stage.pressedOnMatrix);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{5}));
    // The right button only asks for the matrix popup.
    EXPECT_TRUE(b.stage.matrixMouseDown(2, 0, 100, 100));
    EXPECT_EQ(b.selected(), (std::set<int32_t>{5}));
}

TEST(StageMatrix, CellsTooSmallForTheirGapsHitNothing)
{
    MatrixBench b;
    // -45 plus the gap of 45 makes a pitch of 0, and dividing a point by that would give no usable
    // column.
    b.stage.matrixCellWidth = -45; // a matrix far wider than its picture
    b.stage.pressedOnMatrix = true;
    EXPECT_EQ(b.stage.hitTestIcon(10, 10), 0);
}

TEST(StageMatrix, PopupCommandsWorkOnTheShownMatrix)
{
    MatrixBench b;
    b.stage.editMatrix();
    b.stage.deleteMatrix();
    // The deleteMatrix hook carries no name, so the main state holds it for the handler.
    EXPECT_EQ(b.stage.mainState().matrixToDelete, "M");
    // The bench's own change to the matrix view marks its layer button first.
    EXPECT_EQ(b.hooks.calls, (std::vector<std::string>{"changeButtonColors M", "editMatrix M", "deleteMatrix",
                                                        "refreshCurrentLayer"}));
}

TEST(StageWindowBorder, DoubleClickOffTheTilesOffersToSwitchTheBorder)
{
    StageBench b = StageBench::row(1);
    int placed = 0;
    const Subscription placing = b.stage.placeStageWindow.subscribe([&placed] { ++placed; });
    // doubleClick works from the last press position. Tile 1 starts at (100, 50), so (0, 0) is off
    // it.
    b.stage.startx = b.stage.starty = 0;
    // Answers are used up in order, one for each question.
    b.prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::Cancel};
    b.stage.doubleClick();
    b.stage.doubleClick();
    EXPECT_FALSE(b.stage.windowHasBorder) << "No and Cancel change nothing";
    ASSERT_EQ(b.prompter.messages().size(), 2u);
    EXPECT_EQ(b.prompter.messages()[0], " Would you like to make Fixture View Window movable/non-Movable?");
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    b.stage.doubleClick();
    EXPECT_TRUE(b.stage.windowHasBorder);
    // Gaining the border calls no hook. Giving it up below places the window once and calls
    // programmingMode twice.
    EXPECT_TRUE(b.hooks.calls.empty());
    b.prompter.messageAnswers = {MessageAnswer::Yes};
    b.stage.doubleClick();
    EXPECT_FALSE(b.stage.windowHasBorder);
    EXPECT_EQ(placed, 1) << "back to its default place";
    EXPECT_EQ(b.hooks.calls, (std::vector<std::string>{"programmingMode", "programmingMode"}));
    // A double-click on a tile edits the fixture and asks nothing.
    b.stage.startx = b.stage.icon(1).Left + 10;
    b.stage.starty = b.stage.icon(1).Top + 10;
    b.stage.doubleClick();
    // These are still the four border questions from before.
    EXPECT_EQ(b.prompter.messages().size(), 4u);
    EXPECT_TRUE(b.hooks.called("editFixtureProperties 1"));
}

TEST(StageViewPlacement, HitTestPrefersTheHigherTileAndDragsConvertBack)
{
    // A tile at 3000 cannot fit into a window 3000 high at full scale, so the vertical scale drops
    // below 1 and the conversion back has something to undo.
    StageBench b({{100, 0}, {700, 0}, {100, 3000}}, 8790, 3000); // shrunk vertically
    // Tiles 1 and 2 overlap between 700 and 1375.
    EXPECT_EQ(b.stage.hitTestIcon(800, 100), 2);
    EXPECT_EQ(b.stage.hitTestIcon(300, 100), 1);
    EXPECT_EQ(b.stage.hitTestIcon(b.stage.icon(1).Left, b.stage.icon(1).Top), 1) << "edges count";
    EXPECT_EQ(b.stage.hitTestIcon(6000, 100), 0);
    ASSERT_LT(b.stage.stageScaleY, 1.0f);
    EXPECT_EQ(b.stage.getScaledTop(), b.stage.stageScaleY);
    for (int32_t f = 1; f <= 3; ++f) {
        // Shown places are rounded to whole twips, and dividing by a scale below 1 enlarges that
        // error, hence the tolerance of 2.
        const StageTile s = b.stage.toStage(f);
        EXPECT_NEAR(s.left, b.fixture(f).fixtureIconLeft, 2) << f;
        EXPECT_NEAR(s.top, b.fixture(f).fixtureIconTop, 2) << f;
    }
}

// The click rules, starting from fixtures 2 and 3 selected.
struct ClickCase {
    const char* what;
    int32_t fixture; // 0: empty stage
    // Modifier bits as the mouse events take them: 1 is Shift, 2 is Ctrl, 4 is Alt.
    int shift;
    std::set<int32_t> after;
};

TEST(StageSelection, ClickRules)
{
    const ClickCase cases[] = {
        {"left on an unselected tile: it alone", 1, 0, {1}},
        {"left on a selected tile: it alone", 2, 0, {2}},
        {"Shift on an unselected tile adds it", 1, 1, {1, 2, 3}},
        {"Ctrl on an unselected tile adds it", 1, 2, {1, 2, 3}},
        {"Alt on a selected tile removes it", 2, 4, {3}},
        {"left on empty stage clears", 0, 0, {}},
        {"Ctrl on empty stage keeps", 0, 2, {2, 3}},
    };
    for (const ClickCase& c : cases) {
        // A new bench for each case, since a click leaves its selection behind.
        StageBench b = StageBench::row(4);
        b.click(2);
        b.click(3, 1);
        ASSERT_EQ(b.selected(), (std::set<int32_t>{2, 3})) << c.what;
        if (c.fixture > 0) {
            b.click(c.fixture, c.shift);
        } else {
            // Far to the right of tile 4, which starts at 6100, so the press hits no tile.
            b.stage.Form_MouseDown(1, c.shift, 30000, 15000);
            b.stage.Form_MouseUp(1, c.shift, 30000, 15000);
        }
        EXPECT_EQ(b.selected(), c.after) << c.what;
        // Red, 255, behind the name marks a selected tile and white an unselected one, so the
        // painted state has to agree with the set.
        for (int32_t f = 1; f <= 4; ++f)
            EXPECT_EQ(b.stage.icon(f).nameBackColor(), c.after.count(f) ? 255 : 16777215) << c.what << " " << f;
    }
}

TEST(StageSelection, RightPressSelectsAndOpensThePopupOnTheEarlierSelection)
{
    StageBench b = StageBench::row(3);
    b.click(1);
    const FixtureIcon& t = b.stage.icon(3);
    // Fixture 1 is still selected when the button goes down. By the release fixture 3 has taken
    // its place.
    b.stage.Form_MouseDown(2, 0, t.Left + 10, t.Top + 10);
    EXPECT_TRUE(b.hooks.called("showFixturePopup 0"));
    b.stage.Form_MouseUp(2, 0, t.Left + 10, t.Top + 10);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{3}));
    b.hooks.calls.clear();
    b.stage.Form_MouseDown(2, 0, 30000, 15000);
    EXPECT_TRUE(b.hooks.called("showGroupsPopup"));
}

// Ticks stand in for time: the simulation counts them while the button is held, and pointer moves
// leave the tiles alone until five have passed.
TEST(StageSelection, DragFollowsOnlyAfterFiveTicksAndNeverForUserOnly)
{
    for (const bool userOnly : {false, true}) {
        StageBench b = StageBench::row(3);
        if (userOnly)
            b.stage.mainState().userMode = std::string(userModeText(UserMode::UserOnly));
        b.click(1);
        // Shift on unselected tile 2 adds it: both follow the pointer.
        const int32_t left = b.stage.icon(2).Left;
        b.stage.Form_MouseDown(1, 1, left + 10, 60);
        for (int tick = 0; tick < 4; ++tick)
            b.stage.simulationTick();
        b.stage.Form_MouseMove(1, 1, left + 1010, 60);
        EXPECT_EQ(b.stage.icon(2).Left, left) << "four ticks: a click, not a drag";
        b.stage.simulationTick();
        // The pointer is now 1000 across and 500 down from the press point. The move ignored after
        // four ticks has not used up part of that distance, so fixture 1 goes from 100 to 1100.
        b.stage.Form_MouseMove(1, 1, left + 1010, 560);
        b.stage.Form_MouseUp(1, 1, left + 1010, 560);
        if (userOnly) {
            // UserOnly still lets the selection change, but the stage places and the show's
            // changed mark stay as they were.
            EXPECT_EQ(b.fixture(1).fixtureIconLeft, 100);
            EXPECT_FALSE(b.ctx.show.showChanged);
        } else {
            EXPECT_EQ(b.fixture(1).fixtureIconLeft, 1100);
            EXPECT_EQ(b.fixture(1).fixtureIconTop, 500);
            EXPECT_EQ(b.fixture(2).fixtureIconLeft, 3100) << "every selected tile moves";
            EXPECT_EQ(b.fixture(3).fixtureIconLeft, 4100);
            EXPECT_TRUE(b.ctx.show.showChanged);
        }
        EXPECT_EQ(b.selected(), (std::set<int32_t>{1, 2}));
    }
}

TEST(StageSelection, RubberBandRulesAndModifiers)
{
    // Tiles 1275 x 960; press at (5000, 1000), pointer at (2000, 3000).
    StageBench b = StageBench::row(4);
    // These places replace the laid out ones. The band spans 2000 to 5000 across and 1000 to 3000
    // down: tile 1 lies inside it, tile 2 reaches from 1000 to 2275 and is cut by its left edge,
    // and tile 3 starts below it at 3500. Partial cover is enough to select.
    const std::vector<std::pair<int32_t, int32_t>> at{{3000, 2000}, {1000, 2000}, {3000, 3500}, {5000, -200}};
    for (std::size_t i = 0; i < at.size(); ++i) {
        b.stage.icon(static_cast<int32_t>(i) + 1).Left = at[i].first;
        b.stage.icon(static_cast<int32_t>(i) + 1).Top = at[i].second;
    }
    b.stage.Form_MouseDown(1, 0, 5000, 1000);
    ASSERT_TRUE(b.stage.rubberBandActive);
    // The pointer ends left of the press, so the band has to work when it is drawn backwards as
    // well.
    b.stage.Form_MouseMove(1, 0, 2000, 3000);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{1, 2})) << "on the press line: outside";
    EXPECT_TRUE(b.stage.rubberBandMulti);
    EXPECT_TRUE(b.stage.rubberBandShown());
}

TEST(StageSelection, BandOverOneKeepsMultiAndCtrlBandAdds)
{
    StageBench b = StageBench::row(4); // tiles at Left 100, 2100, 4100, 6100; Top 50
    // Over tile 1 alone.
    b.stage.Form_MouseDown(1, 0, 30000, 15000);
    b.stage.Form_MouseUp(1, 0, 30000, 15000);
    // From 50 to 1500 the band takes in tile 1, which spans 100 to 1375, and stops short of tile 2
    // at 2100.
    b.stage.Form_MouseDown(1, 0, 50, 20);
    b.stage.Form_MouseMove(1, 0, 1500, 1200);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{1}));
    EXPECT_FALSE(b.stage.rubberBandMulti);
    b.stage.Form_MouseUp(1, 0, 1500, 1200);
    // Ctrl band over 3 and 4 adds them.
    b.stage.Form_MouseDown(1, 2, 4000, 20);
    // 4000 to 7500 covers tiles 3 and 4, and Ctrl keeps tile 1 from the earlier band.
    b.stage.Form_MouseMove(1, 2, 7500, 1200);
    b.stage.Form_MouseUp(1, 2, 7500, 1200);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{1, 3, 4}));
    EXPECT_TRUE(b.stage.rubberBandMulti);
    // While multi, a plain click adds instead of replacing.
    b.click(2);
    // click passes no modifier here, so it is rubberBandMulti, left set by the last band, that
    // keeps the others selected.
    EXPECT_EQ(b.selected(), (std::set<int32_t>{1, 2, 3, 4}));
}

TEST(StageSelection, ResetAndPublishThroughTheHooks)
{
    StageBench b = StageBench::row(8);
    b.click(7);
    b.click(3, 2);
    // The order is ascending although 7 was clicked first, with a blank before and a comma after
    // each number. isFixtureInList reads lists of this form.
    EXPECT_EQ(b.stage.returnFixtureSelectList(), " 3, 7,");
    EXPECT_EQ(b.stage.returnSelectCount(), 2);
    EXPECT_EQ(b.stage.returnFirstFixture(), 3);
    EXPECT_EQ(b.stage.mainState().selectedFixture, 3) << "the globals end on the lowest";
    EXPECT_EQ(b.stage.desk().selectedFixtureStart, 3);
    EXPECT_TRUE(b.hooks.called("Strobe Selected"));
    b.hooks.calls.clear();
    b.stage.Form_MouseDown(1, 0, 0, 0);
    b.stage.Form_MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(b.selected().empty());
    EXPECT_EQ(b.stage.returnFixtureSelectList(), "");
    // List rows count from 0, so fixtures 3 and 7 are rows 2 and 6, and the trailing 0 deselects
    // them.
    EXPECT_TRUE(b.hooks.called("selectListRow 2 0"));
    EXPECT_TRUE(b.hooks.called("selectListRow 6 0"));
    EXPECT_TRUE(b.hooks.called("Strobe All"));
    EXPECT_FALSE(b.hooks.called("showProgramWarning"));
    // Publish with a playback running: the warning, unless a caller set editWasCalled.
    b.hooks.playbackRunning = true;
    b.stage.selectIcon(5, true);
    // The release publishes what selectIcon has set, and with a playback running that raises the
    // warning.
    b.stage.Form_MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(b.hooks.called("showProgramWarning"));
    EXPECT_EQ(b.stage.mainState().selectedFixture, 5);
}

TEST(StageSelection, PageDownStepsThroughTheSelectionAndEndsIt)
{
    StageBench b = StageBench::row(10);
    b.click(2);
    b.click(5, 2);
    b.click(9, 2);
    // Collects the highlighted tiles themselves, to compare with what the stage reports as
    // selected.
    const auto wing = [&] {
        std::set<int32_t> s;
        for (int32_t f = 1; f <= 10; ++f)
            if (b.stage.icon(f).isWingHighLight())
                s.insert(f);
        return s;
    };
    for (const int32_t expected : {2, 5, 9}) {
        // 34 is the key code of Page Down and 33 that of Page Up. Each press hands the highlight
        // to the next fixture of the selection, which is remembered meanwhile.
        b.stage.Form_KeyUp(34, 0);
        EXPECT_TRUE(b.stage.mainState().brillorControlWing);
        EXPECT_EQ(wing(), (std::set<int32_t>{expected}));
        EXPECT_EQ(b.selected(), (std::set<int32_t>{expected})) << "the wing fixture alone reads selected";
        // callchange makes the next tick refresh tiles even where no level moved, so it has to be
        // raised on each step.
        EXPECT_TRUE(b.stage.callchange);
    }
    // The press after the last fixture ends the stepping and brings back the full selection.
    b.stage.Form_KeyUp(34, 0);
    EXPECT_TRUE(wing().empty());
    EXPECT_EQ(b.selected(), (std::set<int32_t>{2, 5, 9}));
    // Page Up from 2 stays on 2.
    b.stage.Form_KeyUp(34, 0);
    b.stage.Form_KeyUp(33, 0);
    EXPECT_EQ(wing(), (std::set<int32_t>{2}));
}

// Simulation: a fixture type with the given roles and value ranges, placed at channel 1.
struct Range {
    int channel; // 1-based within the type
    // Row in the type's range table, counted from 1. Where the bounds of gobo ranges overlap, the
    // higher slot wins.
    int slot;
    std::string text;
    int16_t from, too;
};

struct SimBench : PatchBench {
    SimBench(const std::vector<std::string>& roles, const std::vector<Range>& ranges)
    {
        stage.setHooks(&hooks);
        stage.setPeers(hooks.peers());
        place("F", "T", 1, roles);
        ClsFixture& type = ctx.show.fixtureTypeSlot(1);
        for (const Range& r : ranges) {
            // A channel's ranges lie one column above its own number, so channel 1 fills column 2.
            type.setProperties(r.slot, r.channel + 1, r.text);
            type.setFrom(r.slot, r.channel + 1, r.from);
            type.setToo(r.slot, r.channel + 1, r.too);
        }
        // Gobo pictures are looked for in the images folder under this one.
        stage.programFolder = dir.path();
        layOutAll();
        // One tick before the test sets a level, so that later ticks start from a tile and role
        // words already read once.
        stage.simulationTick();
    }
    // The fixture starts at channel 1, so a channel within the type is also its index in
    // dmxLevels.
    void level(int channel, int32_t value) { ctx.show.dmxLevels[static_cast<std::size_t>(channel)] = value; }
    const FixtureIcon& tile() { return stage.icon(1); }
    StageHooksRecorder hooks;
};

TEST(StageSimulation, ShutterDimmerColourAndGobo)
{
    {
        SimBench b({"pan"}, {});
        b.level(1, 10);
        b.stage.simulationTick();
        EXPECT_TRUE(b.tile().shutterOpen()) << "no shutter channel opens";
    }
    {
        SimBench b({"shutter", "dimmer"}, {});
        ASSERT_EQ(b.fixture(1).fixtureShutterChannel, 1);
        // 128 of 255 is 50.2 percent, shown as 50%.
        b.level(2, 128);
        b.stage.simulationTick();
        EXPECT_FALSE(b.tile().shutterOpen()) << "shutter at 0 closes";
        EXPECT_EQ(b.tile().intensityText(), "50%");
        b.level(1, 1);
        b.stage.simulationTick();
        EXPECT_TRUE(b.tile().shutterOpen());
        for (const auto& [level, text] : std::vector<std::pair<int, std::string>>{{0, "0%"}, {255, "100%"}}) {
            b.level(2, level);
            b.stage.simulationTick();
            EXPECT_EQ(b.tile().intensityText(), text);
        }
    }
    {
        // A range text that is a number is taken as the colour itself, and 255 is red. A word such
        // as Red is no number and leaves the tile as it was.
        SimBench b({"color"}, {{1, 1, "255", 0, 99}, {1, 2, "Red", 100, 200}});
        b.level(1, 50);
        b.stage.simulationTick();
        EXPECT_EQ(b.tile().GetColor(), 255);
        b.level(1, 150);
        b.stage.simulationTick();
        EXPECT_EQ(b.tile().GetColor(), 255) << "a colour name leaves the colour";
    }
    {
        // Level 150 is inside slots 1 and 2, and 252 is inside slots 2 and 3. At 252 slot 3 wins
        // and its path leaves images, so the tile goes empty and does not fall back to slot 2's
        // picture.
        SimBench b({"gobo"}, {{1, 1, "a.bmp", 0, 200}, {1, 2, "b.bmp", 100, 255}, {1, 3, "../c.bmp", 250, 255}});
        std::filesystem::create_directories(b.dir.path() / "images");
        for (const char* name : {"a.bmp", "b.bmp"})
            std::ofstream(b.dir.path() / "images" / name) << "x";
        // The file does exist beside images, so the empty gobo comes from the path and not from a
        // missing file.
        std::ofstream(b.dir.path() / "c.bmp") << "x";
        b.level(1, 150);
        b.stage.simulationTick();
        EXPECT_EQ(b.tile().gobo().filename(), "b.bmp") << "the later slot wins";
        b.level(1, 252);
        b.stage.simulationTick();
        EXPECT_TRUE(b.tile().gobo().empty()) << "a path out of images shows no gobo";
    }
}

TEST(StageSimulation, GoboPictureFollowsItsRangeTextAndAProfileEdit)
{
    // d.bmp is not written until the end of the test, so level 220 shows nothing at first.
    SimBench b({"gobo"}, {{1, 1, "a.bmp", 0, 99}, {1, 2, "b.bmp", 100, 199}, {1, 3, "d.bmp", 200, 255}});
    std::filesystem::create_directories(b.dir.path() / "images");
    for (const char* name : {"a.bmp", "b.bmp"})
        std::ofstream(b.dir.path() / "images" / name) << "x";
    // Levels moving within and across ranges: each range shows its own picture.
    for (const auto& [level, shown] : std::vector<std::pair<int, std::string>>{
             {10, "a.bmp"}, {20, "a.bmp"}, {150, "b.bmp"}, {160, "b.bmp"}, {30, "a.bmp"}, {220, ""}, {120, "b.bmp"}}) {
        b.level(1, level);
        b.stage.simulationTick();
        EXPECT_EQ(b.tile().gobo().filename().string(), shown) << "level " << level;
    }
    // The profile's range now names another picture: the next level change shows it.
    b.ctx.show.fixtureTypeSlot(1).setProperties(2, 2, "a.bmp");
    // Still inside slot 2's 100 to 199, so the new picture comes from the edited text and not from
    // a change of range.
    b.level(1, 130);
    b.stage.simulationTick();
    EXPECT_EQ(b.tile().gobo().filename(), "a.bmp");
    // A picture that was missing shows once the profile is saved again.
    std::ofstream(b.dir.path() / "images" / "d.bmp") << "x";
    // Stands for the saved profile. After it d.bmp is looked for again, although it was missing at
    // level 220.
    b.stage.refreshIcons();
    b.level(1, 230);
    b.stage.simulationTick();
    EXPECT_EQ(b.tile().gobo().filename(), "d.bmp");
}

// A profile edited while the show runs: the ranges of a colour channel as the type holds
// them at the next move decide the tile's colour.
TEST(StageSimulation, AColourRangeEditedInTheProfileReachesTheTileAtTheNextMove)
{
    struct Case {
        const char* what;
        // Runs after a first tick has read the ranges, so a stale copy of them would show up as a
        // wrong colour.
        std::function<void(ClsFixture&)> edit;
        int level;
        int32_t colour;
    };
    // Each case starts with 255 at 0 to 99 and 65280 at 100 to 200. In the bounds case level 60
    // passes from slot 1, now ending at 40, to slot 2, now starting at 41. A blank first text puts
    // slot 2 out of reach, so 150 finds no range and the tile keeps its 255.
    const std::vector<Case> cases = {
        {"nothing edited", [](ClsFixture&) {}, 150, 65280},
        {"a range's text", [](ClsFixture& t) { t.setProperties(1, 2, "16711680"); }, 60, 16711680},
        {"a range's bounds", [](ClsFixture& t) { t.setToo(1, 2, 40); t.setFrom(2, 2, 41); }, 60, 65280},
        {"a range added after the last",
         [](ClsFixture& t) { t.setProperties(3, 2, "16776960"); t.setFrom(3, 2, 201); t.setToo(3, 2, 255); }, 230,
         16776960},
        {"the first range's text blanked, which ends the list", [](ClsFixture& t) { t.setProperties(1, 2, ""); },
         150, 255},
    };
    for (const Case& c : cases) {
        SimBench b({"color"}, {{1, 1, "255", 0, 99}, {1, 2, "65280", 100, 200}});
        b.level(1, 50);
        b.stage.simulationTick();
        ASSERT_EQ(b.tile().GetColor(), 255) << c.what;
        c.edit(b.ctx.show.fixtureTypeSlot(1));
        b.level(1, c.level);
        b.stage.simulationTick();
        EXPECT_EQ(b.tile().GetColor(), c.colour) << c.what;
    }
}

TEST(StageSimulation, MixerColourFollowsEveryTickAndBrokenFixturesAreSkipped)
{
    SimBench b({"red", "green", "blue"}, {});
    ASSERT_TRUE(b.fixture(1).fixtureHasColorMixer);
    const int32_t red = b.ctx.show.fixtureTypeSlot(1).redChannel;
    // The mixed colour arrives as one number in the text kept for the red channel, not from the
    // three levels. 65280 is full green.
    b.ctx.show.channelValueText[static_cast<std::size_t>(1 + red)] = "65280";
    b.stage.simulationTick();
    EXPECT_EQ(b.tile().GetColor(), 65280) << "without any level change";

    // A fixture without a type before another: the later one still follows.
    b.place("G", "Dim", 10, {"dimmer"});
    b.place("H", "Dim", 11, {"dimmer"});
    b.layOutAll();
    // The fixture without a type sits between two good ones, so the tick has to pass over it and
    // go on to fixture 3.
    b.fixture(2).fixtureType = 0;
    std::vector<std::string>& logged = b.hooks.logged;
    logged.clear();
    b.level(11, 255);
    // Two ticks, since the fault is still there on the second and must not be logged again.
    b.stage.simulationTick();
    b.stage.simulationTick();
    EXPECT_EQ(b.stage.icon(3).intensityText(), "100%");
    EXPECT_EQ(b.ctx.show.simulationPreviousLevels[11], 255) << "the copy is not frozen";
    EXPECT_EQ(logged.size(), 1u) << "logged once";
}

// The simulation reads what each channel does from the type's role words and passes over
// fixtures whose levels stayed: an edited word, a type replaced in its slot, or a change
// on the last channel alone must still reach the tile at the next tick.
TEST(StageSimulation, RoleWordEditsAndLoneChannelChangesReachTheTile)
{
    struct Case {
        const char* what;
        std::function<void(SimBench&)> change; // before level(3, 255) and a tick
        std::string intensity;
    };
    // The text shows whether channel 3 was taken as the dimmer: level 255 then gives 100%, and
    // with another word there the tile stays at 0%.
    const std::vector<Case> cases = {
        {"a dimmer on the last channel, nothing else moving", [](SimBench&) {}, "100%"},
        {"the last channel's word edited to pan",
         [](SimBench& b) { b.ctx.show.fixtureTypeSlot(1).setChannel_prop(3, "pan"); }, "0%"},
        {"a pan channel edited to a blank-padded dimmer",
         [](SimBench& b) {
             b.ctx.show.fixtureTypeSlot(1).setChannel_prop(3, "pan");
             b.level(3, 1);
             b.stage.simulationTick(); // the pan word read and the level seen
             b.ctx.show.fixtureTypeSlot(1).setChannel_prop(3, " dimmer  ");
         },
         "100%"},
        {"the type replaced in its slot by one whose last channel is tilt",
         [](SimBench& b) {
             // A copy with one word changed takes over the slot, so what was remembered for the
             // old type object must not be used for the new one.
             auto other = std::make_shared<ClsFixture>(b.ctx.show.fixtureTypeSlot(1));
             other->setChannel_prop(3, "tilt");
             b.ctx.show.fixtureTypes[1] = other;
         },
         "0%"},
    };
    for (const Case& c : cases) {
        SimBench b({"pan", "tilt", "dimmer"}, {});
        // The two other channels move now and then hold still, so the last tick sees a change on
        // channel 3 alone.
        b.level(1, 40);
        b.level(2, 40);
        b.stage.simulationTick(); // every role word read once
        c.change(b);
        b.level(3, 255);
        b.stage.simulationTick();
        EXPECT_EQ(b.tile().intensityText(), c.intensity) << c.what;
    }
}

// A fixture whose channels run past the end of the levels follows the ones that exist.
TEST(StageSimulation, AFixtureAtTheEndOfTheLevelsFollowsItsChannelsThatExist)
{
    PatchBench b;
    // dmxLevels is indexed by channel number, so the last channel is its size less one.
    const auto last = static_cast<int32_t>(b.ctx.show.dmxLevels.size()) - 1;
    b.place("A", "T", last, {"dimmer"});
    ClsFixture& type = b.ctx.show.fixtureTypeSlot(1);
    type.ChannelsUsed = 2; // its pan channel would lie past the last level
    type.setChannel_prop(2, "pan");
    b.layOutAll();
    b.stage.simulationTick();
    b.ctx.show.dmxLevels[static_cast<std::size_t>(last)] = 255;
    b.stage.simulationTick();
    EXPECT_EQ(b.stage.icon(1).intensityText(), "100%");
}

TEST(StageSimulation, WaitsForTheTilesAndCountsHeldTicks)
{
    PatchBench b;
    b.place("A", "T", 1, {"dimmer"});
    b.place("B", "T", 2, {"dimmer"});
    b.ctx.show.dmxLevels[1] = 9;
    b.stage.simulationTick(); // no tiles yet
    // A tick without tiles must not copy the levels, or the change to 9 would be used up before a
    // tile could show it.
    EXPECT_EQ(b.ctx.show.simulationPreviousLevels[1], 0);
    b.layOutAll();
    b.stage.mouseHeld = true;
    // One tick does both jobs: it takes in the level and counts the held button, the count that
    // lets a drag begin at five.
    b.stage.simulationTick();
    EXPECT_EQ(b.ctx.show.simulationPreviousLevels[1], 9);
    EXPECT_EQ(b.stage.heldTicks, 1);
    // 9 of 255 is 3.5 percent, rounded up to 4.
    EXPECT_EQ(b.stage.icon(1).intensityText(), "4%");
    // callchange refreshes a tile whose level did not change.
    b.stage.icon(1).changeDimmerValue(0);
    // Without this the level of 9 would count as unchanged, and the tile would stay at the 0 just
    // set by hand.
    b.stage.callchange = true;
    b.stage.simulationTick();
    EXPECT_EQ(b.stage.icon(1).intensityText(), "4%");
}

TEST(StageIconSize, WheelStepsRestoreClampsAndStores)
{
    StageBench b = StageBench::row(2);
    b.stage.settingsFile = b.dir.path() / "zel.ini";
    // Reads the file anew on each call, with an empty default so that a size that was not written
    // shows up.
    const auto stored = [&] { return readIniString(b.stage.settingsFile, "FixtureLayout", "Size", ""); };
    // The wheel: towards the user lowers by 5 down to 50, away raises by 5 up to 99.
    const struct {
        // A step that would pass 99 is not taken at all: 95 stays 95, while 94 reaches 99. At the
        // lower end 50 stays 50.
        int32_t from, rotation, to;
    } wheel[] = {{50, -120, 50}, {55, -120, 50}, {90, 120, 95}, {95, 120, 95}, {94, 120, 99}};
    for (const auto& w : wheel) {
        b.stage.setIconSize(w.from);
        b.stage.mouseWheel(0, w.rotation, 0, 0);
        EXPECT_EQ(b.stage.iconSize(), w.to) << w.from << " " << w.rotation;
        EXPECT_EQ(stored(), std::to_string(w.to));
    }
    // The last wheel case left the size at 99, and 1262.55 rounds to 1263.
    EXPECT_EQ(b.stage.icon(1).Width, 1263) << "tiles follow the size: 1245 x 0.99 + 30";
    // Restored on activation; 50 goes by way of 55, 300 is clamped to 100.
    for (const auto& [text, size] : std::vector<std::pair<std::string, int32_t>>{{"50", 50}, {"300", 100}, {"70", 70}}) {
        writeIniString(b.stage.settingsFile, "FixtureLayout", "Size", text);
        b.stage.restoreIconSize();
        EXPECT_EQ(b.stage.iconSize(), size) << text;
    }
}

TEST(StageIconSize, NameBackColourRefusesRedAndBlackAndIgnoresCancel)
{
    StageBench b = StageBench::row(2);
    b.stage.settingsFile = b.dir.path() / "zel.ini";
    // The second argument tells whether the choice was confirmed.
    b.stage.changeTextBackground(0x00FF00, false);
    EXPECT_EQ(b.stage.desk().fixtureWindowBackColor, 16777215) << "cancelled: nothing";
    b.stage.changeTextBackground(0x00FF00, true);
    EXPECT_EQ(b.stage.desk().fixtureWindowBackColor, 0x00FF00);
    EXPECT_EQ(b.stage.icon(2).nameBackColor(), 0x00FF00);
    EXPECT_EQ(readIniString(b.stage.settingsFile, "Fixture Window", "BackColor", ""), "65280");
    // Red already marks the names of selected tiles. On a refusal the desk's colour goes to white,
    // while the tiles and the stored setting stay at 65280.
    for (const int32_t refused : {255, 0}) {
        b.stage.changeTextBackground(refused, true);
        EXPECT_EQ(b.stage.desk().fixtureWindowBackColor, 16777215) << refused;
        EXPECT_EQ(b.stage.icon(2).nameBackColor(), 0x00FF00) << "tiles keep their colour";
        EXPECT_EQ(readIniString(b.stage.settingsFile, "Fixture Window", "BackColor", ""), "65280");
    }
    EXPECT_EQ(b.prompter.messages().size(), 1u) << "only red is reported";
}

TEST(StageIcons, RefreshLoadsTheTypesNewPictureAndKeepsTheOldOneWhenTheFileIsMissing)
{
    StageBench b = StageBench::row(2);
    b.stage.programFolder = b.dir.path();
    std::filesystem::create_directories(b.dir.path() / "images");
    std::ofstream(b.dir.path() / "images" / "spot.png") << "picture";
    ASSERT_TRUE(b.stage.icon(1).picture.empty()) << "no picture before the type has one";
    const uint64_t generation = b.stage.pictureGeneration();
    const uint64_t revision = b.stage.icon(1).revision;

    b.ctx.show.fixtureTypeSlot(1).iconpath = "Spot.PNG"; // letter case forgiven
    b.windows.refreshIcons(); // as the patch commit asks for it
    EXPECT_EQ(b.stage.icon(1).picture.filename(), "spot.png");
    EXPECT_EQ(b.stage.icon(2).picture.filename(), "spot.png") << "every tile of the type";
    EXPECT_GT(b.stage.icon(1).revision, revision) << "the tile is painted again";
    EXPECT_GT(b.stage.pictureGeneration(), generation) << "decoded pictures are read again";

    // A missing file, a path that climbs out of images and an empty name each leave the earlier
    // picture in place.
    for (const char* refused : {"missing.png", "..\\spot.png", ""}) {
        b.ctx.show.fixtureTypeSlot(1).iconpath = refused;
        // Straight to the stage this time. Above, the same request went through windows and
        // reached the same tiles.
        b.stage.refreshIcons();
        EXPECT_EQ(b.stage.icon(1).picture.filename(), "spot.png") << refused;
    }
}

TEST(StageIcons, FindFixtureProfileSearchesTheMakersFoldersInNameOrder)
{
    StageBench b = StageBench::row(1);
    TempDir program;
    b.stage.programFolder = program.path();
    EXPECT_EQ(b.stage.findFixtureProfile("Spot 250"), std::filesystem::path()) << "no Fixtures folder";
    const auto fixtures = program.path() / "Fixtures";
    for (const auto& maker : {"Beta", "Acme", "Zeta"})
        std::filesystem::create_directories(fixtures / maker);
    std::ofstream(fixtures / "Beta" / "spot 250.fix") << "x";
    std::ofstream(fixtures / "Acme" / "Spot 250.FIX") << "x";
    std::ofstream(fixtures / "Acme" / "Spot 250.fix.bak") << "x";
    std::ofstream(fixtures / "Loose.fix") << "x";
    std::filesystem::create_directories(fixtures / "Zeta" / "wash.fix"); // a folder, not a profile

    // Acme and Beta both hold a match once letter case is ignored. Acme comes first by name,
    // though Beta was created first. The .bak file does not end in .fix and is passed over.
    EXPECT_EQ(b.stage.findFixtureProfile("SPOT 250"), fixtures / "Acme" / "Spot 250.FIX");
    EXPECT_EQ(b.stage.findFixtureProfile("Loose"), std::filesystem::path()) << "files in Fixtures itself";
    EXPECT_EQ(b.stage.findFixtureProfile("wash"), std::filesystem::path());
    // The whole name before .fix has to match, and a beginning is not enough.
    EXPECT_EQ(b.stage.findFixtureProfile("Spot"), std::filesystem::path());
}

TEST(FixtureIconTile, SelectionUnderTheWingAndLayout)
{
    FixtureIcon t;
    t.setSelected(true, true);
    // The argument says whether the control wing is in use. If it is, a selected tile counts only
    // while it carries the highlight itself.
    EXPECT_TRUE(t.isSelected(false));
    EXPECT_FALSE(t.isSelected(true)) << "another tile holds the wing";
    t.setWingHighLight(true);
    EXPECT_TRUE(t.isSelected(true));
    // From here on the tile stands for a matrix pixel, so the two calls below must leave its level
    // and colour alone.
    t.placeInMatrixPixelMode();
    t.changeDimmerValue(200);
    t.changeColor(255);
    EXPECT_EQ(t.dimmerLevel(), 0) << "a matrix pixel ignores live output";
    EXPECT_NE(t.GetColor(), 255);

    FixtureIcon s;
    s.setFixtureName("Spot", "3");
    EXPECT_EQ(s.caption, "3-Spot");
    s.setShutterState(false);
    // The gobo is kept while the closed shutter hides it, so opening the shutter is enough to show
    // it.
    s.changeGobo("/g.bmp", true);
    EXPECT_FALSE(s.goboShown()) << "hidden while closed";
    s.setShutterState(true);
    EXPECT_TRUE(s.goboShown());

    // Half scale gives 1245 x 0.5 = 622.5 in height and 10 more in width. A compact tile keeps its
    // labels at size 7, where scaling 6.75 down would give about 3.
    const TileLayout half = FixtureIcon::tileLayout(0.5, 0.5);
    EXPECT_TRUE(half.compact);
    EXPECT_DOUBLE_EQ(half.height, 622.5);
    EXPECT_DOUBLE_EQ(half.width, 632.5);
    EXPECT_EQ(half.intensity.fontSize, 7);
    EXPECT_EQ(half.name.fontSize, 7) << "every label of a compact tile";
    EXPECT_EQ(FixtureIcon::tileLayout(1, 1).intensity.fontSize, 7);
    EXPECT_EQ(FixtureIcon::tileLayout(2, 2).intensity.fontSize, 14) << "6.75 doubled";
    EXPECT_DOUBLE_EQ(FixtureIcon::tileLayout(0.75, 0.75).colour.width, 555 * 0.75);
}

} // namespace
} // namespace brillor::test
