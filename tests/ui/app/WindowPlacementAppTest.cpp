// Where the program's windows open on the demo show: inside the screen's work area, below
// the main window's menus, and a closed stage comes back from a menu.
#include "engine/shell/TopBar.h"
#include "TestApp.h"

#include "ui/core/ProgramIcon.h"
#include "ui/core/WidgetPrompter.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/show/ProgressDialog.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

class WindowPlacementApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->window().showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->window()));
    }
    // The screen's available area below the main window's menu bar.
    QRect belowTheMenus() const
    {
        QRect area = app->window().screen()->availableGeometry();
        const QMenuBar* bar = app->window().menuBar();
        area.setTop(bar->mapToGlobal(QPoint(0, bar->height())).y());
        return area;
    }
    static std::string text(const QRect& r)
    {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
};

TEST_F(WindowPlacementApp, ToolWindowsOpenInsideTheWorkAreaBelowTheMenus)
{
    const QRect area = belowTheMenus();
    ASSERT_GT(area.top(), app->window().geometry().top());
    // From --open's names and from the Advanced menu, as the operator opens them.
    for (const char* name : {"dmx-monitor", "patch-list", "fixture-properties", "sequence-wizard"}) {
        QWidget* w = app->windows().open(name);
        ASSERT_NE(w, nullptr) << name;
        ASSERT_TRUE(w->isWindow()) << name;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << name;
        EXPECT_TRUE(area.contains(w->frameGeometry())) << name << " at " << text(w->frameGeometry()) << " outside "
                                                       << text(area);
        w->close();
    }
    for (const char* item : {"clkViewDmxOutWindow", "clkPatchList"}) {
        app->advancedMenu().item(item)->trigger();
        QWidget* w = QApplication::activeWindow();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top != &app->window() && top->windowType() == Qt::Tool)
                w = top;
        ASSERT_NE(w, nullptr) << item;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w)) << item;
        EXPECT_TRUE(area.contains(w->frameGeometry())) << item << " at " << text(w->frameGeometry());
        w->close();
    }
}

TEST_F(WindowPlacementApp, AStoredPlaceOffTheScreenOpensOnIt)
{
    // Where a larger screen, or a window dragged up, left it last time.
    QWidget* monitor = app->windows().open("dmx-monitor");
    ASSERT_NE(monitor, nullptr);
    monitor->hide();
    const QRect screen = app->window().screen()->availableGeometry();
    monitor->move(screen.right() - 20, screen.top() - 200);
    monitor->resize(screen.width() + 300, 200);
    monitor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor));
    EXPECT_TRUE(belowTheMenus().contains(monitor->frameGeometry())) << text(monitor->frameGeometry());
}

TEST_F(WindowPlacementApp, ClosingTheStageWithItsCloseButtonLeavesAMenuItemThatBringsItBack)
{
    app->topBar().programmingMode(); // the stage is the programming screen's
    StageViewWindow* stage = app->stageWindow();
    auto* frame = qobject_cast<QMdiSubWindow*>(stage->frame());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->isVisible());
    frame->close();
    ASSERT_FALSE(frame->isVisible());

    auto* fixture = app->window().menuBar()->findChild<QMenu*>(QStringLiteral("mnuFixture"));
    ASSERT_NE(fixture, nullptr);
    QAction* reopen = nullptr;
    for (QAction* a : fixture->actions())
        if (a->text() == QStringLiteral("Fixture Layout Viewer"))
            reopen = a;
    ASSERT_NE(reopen, nullptr);
    reopen->trigger();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(app->window().mdiArea()->activeSubWindow(), frame);
    auto* commandLine = stage->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    ASSERT_NE(commandLine, nullptr);
    EXPECT_TRUE(commandLine->isVisible()) << "the command line comes back with the stage";
}

// A patch commit's message comes while its Progress box (kept on top of the main window) is
// still up: the message box must come in front of it, or the commit looks hung.
TEST_F(WindowPlacementApp, AMessageDuringAPatchProgressOpensInFrontOfTheProgressBox)
{
    PatchWindowsOnDesk& patch = app->patchWindows();
    patch.showProgress("Patching Fixtures", 100);
    patch.setProgressValue(58);
    QWidget* progress = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<ProgressDialog*>(top) && top->isVisible())
            progress = top;
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    WidgetPrompter widgets(&app->window());
    Prompter& prompter = widgets;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        EXPECT_EQ(box->text(), QStringLiteral("2 Generic RGBW Par(s) loaded"));
        // In the same band as the progress box and shown after it: in front of it.
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(progress->isVisible());
        box->accept();
    });
    // Nothing may leave the test waiting on a box it could not find.
    QTimer::singleShot(3000, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    prompter.message("2 Generic RGBW Par(s) loaded");
    EXPECT_TRUE(seen);
    patch.closeProgress();
}

TEST_F(WindowPlacementApp, EveryTitleBarShowsTheProgramIcon)
{
    const QImage program = programIcon().pixmap(32).toImage();
    auto showsProgramIcon = [&program](const QWidget* w) {
        return !w->windowIcon().isNull() && w->windowIcon().pixmap(32).toImage() == program;
    };
    EXPECT_TRUE(showsProgramIcon(&app->window()));
    EXPECT_TRUE(showsProgramIcon(app->stageWindow()->frame())) << "the stage's frame";
    for (const char* name : {"dmxtiming", "dmx-monitor", "patch-list"}) {
        QWidget* w = app->windows().open(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(showsProgramIcon(w)) << name;
    }
}

} // namespace
} // namespace brillor::test
