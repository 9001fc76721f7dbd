// The Fixture List and the Groups menu in the whole program on the demo show: the rows
// follow the stage, the list takes no selection from the mouse, a right press pops the
// Groups menu, the locate toggle, and where the window's place is kept.
#include "ui/app/TestApp.h"

#include "engine/patch/StageView.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/show/ProgramFolder.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/core/SkinnedButton.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/core/Twips.h"
#include "engine/show/ShowManager.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/FixtureListWindow.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/GroupsMenuView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/HotKeys.h"
#include "ui/programmer/Main.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace brillor::test {
namespace {

// Drives the Fixture List window, the stage and the Groups menu of a running demo program with
// simulated mouse and key events, then checks the widgets, the show data and the placement file.
// Set-up keeps pointers to the two windows, and the tests act on one of them and read the result
// from the other or from the engine state behind both. Rows count from 0 and fixtures from 1, so
// row r belongs to fixture r + 1. Tests that reload or unload the list fetch its pointer again
// before they go on using it. The placement test needs no program, since it calls static functions
// with plain rectangles.
class FixtureListAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so without this
        // check the lines below would run on a program that may not have started.
        if (HasFatalFailure())
            return;
        driveOutputByHand();
        QCoreApplication::processEvents();
        list = app->fixtureListWindow();
        ASSERT_NE(list, nullptr) << "start-up loads the Fixture List";
        // The row rectangles and the simulated clicks depend on a window that is laid out and on
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        stage = app->stageWindow();
    }
    // Asks the items one by one and returns 0-based rows in a set, so tests can compare without
    // caring in which order the rows were selected. Fixtures 2 and 4 on the stage come back as {1,
    // 3}.
    std::set<int> selectedRows() const
    {
        std::set<int> rows;
        for (int r = 0; r < list->list()->count(); ++r)
            if (list->list()->item(r)->isSelected())
                rows.insert(r);
        return rows;
    }
    // The point is in viewport coordinates, which is why the mouse events that use it go to the
    // list's viewport and not to the list itself.
    QPoint rowPoint(int row) const { return list->list()->visualItemRect(list->list()->item(row)).center(); }
    // Opens the file afresh on each call, so it shows what has been written up to that moment. If
    // the file does not exist the result is an empty string, and a search in it finds nothing.
    std::string placements() const
    {
        std::ifstream in(config.path() / "windows.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    FixtureListWindow* list = nullptr;
    StageViewWindow* stage = nullptr;
};

TEST_F(FixtureListAppTest, RowsFollowTheStageAndTheMouseSelectsNothingInTheList)
{
    const ShowState& show = app->context().show;
    ASSERT_EQ(list->list()->count(), show.fixtureCount);
    // The fixtures table is read from index 1, hence r + 1 for row r.
    for (int r = 0; r < show.fixtureCount; ++r)
        EXPECT_EQ(list->list()->item(r)->text().toStdString(), show.fixtures[static_cast<std::size_t>(r + 1)].fixtureNames);
    EXPECT_TRUE(app->windows().contains("fixture-list"));

    QTest::mouseClick(stage, Qt::LeftButton, {}, stage->tileRect(2).center());
    // Control adds to the selection, so fixtures 2 and 4 are both selected and rows 1 and 3 must
    // follow.
    QTest::mouseClick(stage, Qt::LeftButton, Qt::ControlModifier, stage->tileRect(4).center());
    EXPECT_EQ(selectedRows(), (std::set<int>{1, 3}));

    // In an ordinary extended-selection list this click and the Shift click after it would select
    // rows 0 to 6. The unchanged set shows that the list ignores both.
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, rowPoint(0));
    QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(6));
    EXPECT_EQ(selectedRows(), (std::set<int>{1, 3}));
    // The stage writes its selection with a space before and a comma after each fixture number.
    EXPECT_EQ(app->stage().returnFixtureSelectList(), " 2, 4,");
    EXPECT_EQ(list->list()->focusPolicy(), Qt::NoFocus);

    // The point lies two pixels in from the left and bottom edges, clear of the tiles. A plain
    // left click there empties the selection, and the list has to follow.
    QTest::mouseClick(stage, Qt::LeftButton, {}, QPoint(2, stage->height() - 2));
    EXPECT_TRUE(selectedRows().empty());
}

TEST_F(FixtureListAppTest, KeysOnTheListReachTheHotKeysOnceAndSelectNothing)
{
    // Delete toggles the top bar's blackout once.
    int blackouts = 0;
    const bool blackBefore = app->desk().desk().returnGrandBlackoutState();
    QTest::keyClick(list->list(), Qt::Key_Delete);
    // Comparing the state before and after also catches a key that is delivered twice: two toggles
    // would cancel out and leave the count at 0.
    if (app->desk().desk().returnGrandBlackoutState() != blackBefore)
        ++blackouts;
    EXPECT_EQ(blackouts, 1);
    // Down would move the current row in a list that handles its own keys; here it must leave the
    // rows unselected.
    QTest::keyClick(list->list(), Qt::Key_Down);
    EXPECT_TRUE(selectedRows().empty());
    QTest::keyClick(list->list(), Qt::Key_Delete); // and back
}

TEST_F(FixtureListAppTest, RightPressOnTheListOrTheEmptyStagePopsTheGroupsMenu)
{
    ShowExtras& x = app->context().show.extras;
    // Start-up built the menu from the demo show's groups.
    const GroupsMenu& menu = app->selection().groups;
    ASSERT_GT(menu.items().size(), 1u);
    EXPECT_EQ(menu.items()[1].caption, x.groupNames[static_cast<std::size_t>(menu.items()[1].index)]);
    // Empties the demo's own groups so that the popups below contain just the two groups defined
    // next.
    for (int g = 1; g <= kShowGroups; ++g)
        x.groupMembers[static_cast<std::size_t>(g)].clear();
    x.groupNames[1] = "Pars";
    x.groupMembers[1] = "5,6,";
    x.groupNames[2] = "Dimmers";
    x.groupMembers[2] = "1,2,";
    // Rebuilds the menu's items from the changed group data, because the ones made at start-up
    // still describe the demo's groups.
    app->selection().groups.loadsyncmem();

    std::vector<std::string> shown;
    std::string pick;
    // Stands in for the operator at the popup: it gets the filled menu, notes its texts with " *"
    // after a checked one, and returns the action whose text equals pick, or null if there is
    // none. It holds pick and shown by reference, so the test can change the choice between
    // presses without installing the hook again.
    app->groupsMenuView().choice = [&](QMenu& menu) -> QAction* {
        shown.clear();
        QAction* chosen = nullptr;
        for (QAction* a : menu.actions()) {
            shown.push_back(a->text().toStdString() + (a->isChecked() ? " *" : ""));
            if (a->text().toStdString() == pick)
                chosen = a;
        }
        return chosen;
    };

    pick = "Pars";
    QTest::mousePress(list->list()->viewport(), Qt::RightButton, {}, rowPoint(0));
    EXPECT_EQ(shown, (std::vector<std::string>{"Deselect All Groups ", "Pars", "Dimmers"}));
    EXPECT_EQ(app->stage().returnFixtureSelectList(), " 5, 6,");
    // Members "5,6," select fixtures 5 and 6, which are rows 4 and 5.
    EXPECT_EQ(selectedRows(), (std::set<int>{4, 5}));

    pick = "Dimmers";
    QTest::mousePress(list, Qt::RightButton, {}, QPoint(1, 1)); // the window around the list
    // The group picked before is now checked. Picking another one replaces the selection instead
    // of adding to it, so fixtures 5 and 6 drop out.
    EXPECT_EQ(shown, (std::vector<std::string>{"Deselect All Groups ", "Pars *", "Dimmers"}));
    EXPECT_EQ(app->stage().returnFixtureSelectList(), " 1, 2,");

    // On the empty stage the menu pops once the press has been handled.
    shown.clear();
    pick = "Deselect All Groups ";
    QTest::mousePress(stage, Qt::RightButton, {}, QPoint(2, stage->height() - 2));
    QTest::mouseRelease(stage, Qt::RightButton, {}, QPoint(2, stage->height() - 2));
    QCoreApplication::processEvents();
    // The record was emptied before the press, so three entries prove that the menu popped again
    // on the stage.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(app->stage().returnFixtureSelectList(), "");
}

TEST_F(FixtureListAppTest, LocateToggleLocatesTheCurrentRowOnlyWhenThereIsOne)
{
    SkinnedButton* locate = list->locateButton();
    ShowState& show = app->context().show;
    // A full copy of the levels, so that the check below covers all channels and not just one
    // dimmer.
    const std::vector<int32_t> before = show.dmxLevels;

    QTest::mouseClick(locate, Qt::LeftButton);
    EXPECT_EQ(locate->themeColour(), 0x0000FF);
    EXPECT_EQ(locate->text().toStdString(), "Select one Fixture Above");
    EXPECT_EQ(show.dmxLevels, before) << "no current row: nothing is located";
    EXPECT_EQ(app->selection().locate.lastLocatedFixture(), 0);
    QTest::mouseClick(locate, Qt::LeftButton);
    EXPECT_EQ(locate->themeColour(), 0x404040);
    EXPECT_EQ(locate->text().toStdString(), "Locate Fixture");

    // Fixture 1 (a dimmer) selected on the stage is the current row.
    QTest::mouseClick(stage, Qt::LeftButton, {}, stage->tileRect(1).center());
    // The channel is used as an index into the level table, so it has to be above 0 before the
    // test goes on.
    const int32_t dimmer = show.fixtures[1].fixtureDimmerChannel;
    ASSERT_GT(dimmer, 0);
    // A level that is neither 0 nor 255 lets the test tell the located value from the restored
    // one: 40 goes to 255 on locating and back to 40 when another fixture is located.
    show.dmxLevels[static_cast<std::size_t>(dimmer)] = 40;
    QTest::mouseClick(locate, Qt::LeftButton);
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(dimmer)], 255);
    EXPECT_NE(show.chaserRecordMarks[static_cast<std::size_t>(dimmer)], 0);
    // In locate mode a click on a tile locates that fixture and puts the first one back.
    QTest::mouseClick(stage, Qt::LeftButton, {}, stage->tileRect(2).center());
    EXPECT_EQ(app->selection().locate.lastLocatedFixture(), 2);
    EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(dimmer)], 40);
    QTest::mouseClick(locate, Qt::LeftButton);
    EXPECT_EQ(app->selection().locate.lastLocatedFixture(), 0);
    EXPECT_EQ(locate->text().toStdString(), "Locate Fixture");
}

TEST_F(FixtureListAppTest, ReloadRebuildsTheRowsAndKeepsThePlaceUnlessOffScreen)
{
    QWidget* frame = list->frame();
    frame->move(twipsToPixels(45000), twipsToPixels(45000));
    // Raising this signal makes the program reload the list. The frame has been moved far off the
    // screen, and such a place must not reach windows.ini.
    app->context().show.fixturesListed.raise();
    EXPECT_EQ(placements().find("fixtureList"), std::string::npos);

    list = app->fixtureListWindow();
    ASSERT_NE(list, nullptr);
    list->frame()->move(20, 30);
    // Set directly, without a click on the button, so that the reload has something to turn off.
    app->selection().fixtureList.findFixtureMode = true;
    app->context().show.fixturesListed.raise();
    EXPECT_NE(placements().find("fixtureList"), std::string::npos);
    list = app->fixtureListWindow();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(app->selection().fixtureList.findFixtureMode) << "a reload turns locate mode off";
    EXPECT_EQ(list->locateButton()->text().toStdString(), "Locate Fixture");
    EXPECT_EQ(list->list()->count(), app->context().show.fixtureCount);
}

TEST_F(FixtureListAppTest, ClearingTheShowUnloadsTheListAndLoadingAShowBringsItBack)
{
    // Clearing saves the show empty: a copy of the demo is loaded afterwards.
    const auto copy = home.path() / "Configurations" / "Copy.ACF";
    std::filesystem::copy_file(home.path() / "Configurations" / "Demo.ACF", copy);
    // The answer has to be queued before clearShow, which asks for confirmation while it runs.
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    app->showManager().clearShow();
    EXPECT_EQ(app->fixtureListWindow(), nullptr);
    EXPECT_EQ(app->selection().groups.items().size(), 1u) << "only \"Deselect All Groups \" is left";

    app->showManager().loadTheConfiguration(false, copy.string());
    list = app->fixtureListWindow();
    ASSERT_NE(list, nullptr);
    // Loading ends in programming mode, whose switch puts the list away until it is opened.
    EXPECT_EQ(app->windows().open("fixture-list"), list->frame());
    EXPECT_TRUE(list->frame()->isVisible());
    // The demo show holds 41 fixtures, and the copy was made while it was still full.
    EXPECT_EQ(list->list()->count(), 41);
    EXPECT_GT(app->selection().groups.items().size(), 1u);
}

TEST(FixtureListPlacement, BelowTheStageFromTheMiddleOfItsWidth)
{
    const QRect r = FixtureListWindow::placement(QRect(300, 600, 9000, 6000), QSize(19200, 14400));
    // Worked out, the window starts at x 4800, half the stage's width in from its left edge, and
    // at y 6672, 72 below its bottom edge. Its width is a quarter of 19200 less 60, which is 4740.
    EXPECT_EQ(r, QRect(300 + 4500, 600 + 6000 + 72, 19200 / 4 - 60, 1728));
    // The list itself is 144 lower than the 1728 of the window around it.
    EXPECT_EQ(FixtureListWindow::listHeight(QSize(19200, 14400)), 1584);
}

} // namespace
} // namespace brillor::test
