// Where the program's windows open on the demo show: inside the screen's work area, below
// the main window's menus, and a closed stage comes back from a menu.
#include "engine/shell/TopBar.h"
#include "TestApp.h"

#include "app/ButtonPageWindows.h"
#include "app/GroupSubmasterWindows.h"
#include "app/SchedulerWiring.h"
#include "app/ShellFrame.h"
#include "engine/Context.h"
#include "engine/core/IniFile.h"
#include "ui/palettes/ColorPickerView.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/shell/frmTop.h"
#include "engine/core/WindowPlacement.h"

#include "ui/core/ProgramIcon.h"
#include "ui/core/WidgetPrompter.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/show/ProgressDialog.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/core/SkinnedButton.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>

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

// The programming screen as the operator sees it: where each large window stands and
// whether it shows, and what is in front where the stage's command line is.
std::map<std::string, std::string> programmingScreen(BrillorApp& app)
{
    std::map<std::string, std::string> seen;
    auto note = [&seen](const char* name, const QWidget* w) {
        const QRect g = w->geometry();
        seen[name] = (w->isVisible() ? "shown at " : "hidden at ") + std::to_string(g.x()) + "," +
                     std::to_string(g.y()) + " " + std::to_string(g.width()) + "x" + std::to_string(g.height());
    };
    note("stage", app.stageWindow()->frame());
    note("palette", app.window().mdiArea()->findChild<QMdiSubWindow*>(QStringLiteral("frmPalettesFrame")));
    note("pages", app.buttonPageWindows().frame());
    note("group submasters", app.groupSubmasters().frame());
    note("desk", &app.desk());
    const QLineEdit* line = app.stageWindow()->commandLine();
    note("command line", line);
    const QWidget* front = app.window().childAt(line->mapTo(&app.window(), line->rect().center()));
    while (front && front != line && !qobject_cast<const QMdiSubWindow*>(front))
        front = front->parentWidget();
    const QMdiSubWindow* active = app.window().mdiArea()->activeSubWindow();
    seen["active window"] = active ? active->objectName().toStdString() + " " + active->windowTitle().toStdString() : "none";
    seen["in front of the command line"] =
        front == line ? "the command line" : front ? front->objectName().toStdString() : "nothing";
    return seen;
}

// Load Show switches to programming mode and applies the skin, which shows the group
// submasters: the screen comes up as the Programming Mode button leaves it after a start,
// and what the operator types into the command line reaches it.
TEST_F(WindowPlacementApp, AShowLoadedOnTheProgrammingScreenLeavesItAsAfterAStart)
{
    // The start's note (Art-Net found) answered, as the operator answers it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    QCoreApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            box->accept();
    app->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->window()));
    frmTop& bar = app->shell().view();
    QTest::mouseClick(bar.cmdProgramingMode(), Qt::LeftButton);
    const std::map<std::string, std::string> started = programmingScreen(*app);
    ASSERT_EQ(started.at("in front of the command line"), "the command line");

    // Load, then the demo in the dialog.
    prompter.fileAnswers = {(home.path() / "Configurations" / "Demo.ACF").string()};
    QTest::mouseClick(bar.cmdTop(3), Qt::LeftButton);
    ASSERT_TRUE(prompter.fileAnswers.empty()) << "the load asked for its show";
    QCoreApplication::processEvents();
    EXPECT_TRUE(app->topBar().programingMode);
    EXPECT_EQ(programmingScreen(*app), started);
    // Another program in front for a moment, then this one again: the work area raises its
    // active window, which is the stage's as after a start.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    app->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app->window()));
    EXPECT_EQ(programmingScreen(*app).at("in front of the command line"), "the command line");

    // A click where the command line shows, then the operator's keys, as the system hands
    // them to the main window.
    QWindow* window = app->window().windowHandle();
    ASSERT_NE(window, nullptr);
    QLineEdit* line = app->stageWindow()->commandLine();
    QTest::mouseClick(window, Qt::LeftButton, {}, line->mapTo(&app->window(), line->rect().center()));
    for (const char key : std::string("5 thru 8 @ 100"))
        QTest::keyClick(window, key);
    EXPECT_EQ(line->text().toStdString(), "5 thru 8 @ 100");
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(app->context().show.dmxLevels[11], 255) << "the first RGB par at full";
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

// Windows that open over the work area leave the controls the operator works with next
// free: the top bar's buttons, the palette's colour bar, the stage view.
TEST_F(WindowPlacementApp, ThePlaybackSubMasterPanelOpensClearOfTheTopBar)
{
    QWidget* panel = app->windows().open("playback-submasters");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    const QWidget& bar = app->shell().view();
    ASSERT_TRUE(bar.isVisible());
    const QRect barGlobal(bar.mapToGlobal(QPoint()), bar.size());
    EXPECT_FALSE(panel->frameGeometry().intersects(barGlobal))
        << text(panel->frameGeometry()) << " over the top bar at " << text(barGlobal);
    const QWidget* viewport = app->window().mdiArea()->viewport();
    EXPECT_GE(panel->frameGeometry().top(), viewport->mapToGlobal(QPoint()).y()) << "in the work area";
}

TEST_F(WindowPlacementApp, AFirstShownPlaybackWindowLeavesThePalettesColourBarFree)
{
    app->topBar().programmingMode(); // the palette opens on its colour tab
    QMdiSubWindow* palette = app->window().mdiArea()->findChild<QMdiSubWindow*>(QStringLiteral("frmPalettesFrame"));
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->isVisible());
    auto* palettes = dynamic_cast<frmPalettes*>(palette->widget());
    ASSERT_NE(palettes, nullptr);
    QWidget* colourBar = palettes->colorPicker();
    ASSERT_NE(colourBar, nullptr);
    ASSERT_TRUE(colourBar->isVisible());
    const QRect bar(colourBar->mapTo(app->window().mdiArea()->viewport(), QPoint()), colourBar->size());

    // REC + ADD on the desk records into playback 1, whose window shows for the first time.
    app->context().playbackOperations.pressRecord(1, true);
    QMdiSubWindow* view = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QMdiSubWindow* sub : app->window().mdiArea()->subWindowList())
                if (sub->objectName() == QLatin1String("PlaybackView") && sub->isVisible())
                    view = sub;
            return view != nullptr;
        },
        3000));
    // Brought forward, as the desk's playback selector does, it stands over the palette.
    app->window().bringPlaybackViewForward(view);
    const QObjectList& stack = view->parentWidget()->children();
    ASSERT_GT(stack.indexOf(view), stack.indexOf(palette)) << "in front of the palette";
    EXPECT_FALSE(view->geometry().intersects(bar)) << text(view->geometry()) << " over the colour bar at " << text(bar);
}

TEST_F(WindowPlacementApp, TheSchedulerLeavesTheStageFree)
{
    const QRect area(QPoint(), app->window().mdiArea()->viewport()->size());
    QWidget* stage = app->stageWindow()->frame();
    // Docked under the pages, then the programming screen brings the stage up.
    QWidget* scheduler = app->windows().open("scheduler-window");
    ASSERT_NE(scheduler, nullptr);
    app->topBar().programmingMode();
    ASSERT_TRUE(stage->isVisible());
    ASSERT_TRUE(scheduler->isVisible());
    EXPECT_FALSE(scheduler->geometry().intersects(stage->geometry()))
        << text(scheduler->geometry()) << " over the stage at " << text(stage->geometry());
    EXPECT_TRUE(area.contains(scheduler->geometry())) << text(scheduler->geometry());

    // Opened afresh on the programming screen.
    app->scheduler().view().unload();
    scheduler = app->windows().open("scheduler-window");
    ASSERT_NE(scheduler, nullptr);
    EXPECT_FALSE(scheduler->geometry().intersects(stage->geometry()))
        << text(scheduler->geometry()) << " over the stage at " << text(stage->geometry());
}

// Places in windows.ini that the operator never gave: a main window squeezed by a run on a
// display that was going away (or on none) is not taken at the next start, and while a
// screen goes, nothing is stored.
class StoredPlacesApp : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), ""); }
    void TearDown() override
    {
        app.reset();
        holdPlacementStoring(false);
    }
    // The program made: its main window has taken its stored place.
    void make()
    {
        app = std::make_unique<BrillorApp>(testAppOptions(
            home.path(), config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); }));
    }
    void start()
    {
        make();
        ASSERT_EQ(app->start(), StartUpResult::Running);
    }
    std::filesystem::path store() const { return config.path() / "windows.ini"; }

    TempDir home;
    TempDir config;
    ScriptedPrompter prompter;
    NoShutdown computer;
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    std::unique_ptr<BrillorApp> app;
};

TEST_F(StoredPlacesApp, AMainWindowStoredSmallerThanItIsUsedAtIsNotTaken)
{
    // Squeezed well below the desk's width by a run on a display going away: the window
    // keeps the size it is made with.
    writeIniString(store(), "Startup", "frmPlayBackManager", "0,0,7500,6000");
    make();
    EXPECT_NE(app->window().size(), QSize(500, 400));
    ASSERT_EQ(app->start(), StartUpResult::Running);

    // A size the window is used at is taken as it was stored: the desk's width and room for
    // the pages above it, or the whole screen when that is smaller.
    app.reset();
    const QSize usable = QSize(936, 600).boundedTo(QGuiApplication::primaryScreen()->availableGeometry().size());
    writeIniString(store(), "Startup", "frmPlayBackManager",
                   "45,0," + std::to_string(15 * usable.width()) + "," + std::to_string(15 * usable.height()));
    make();
    EXPECT_EQ(app->window().size(), usable);
    EXPECT_EQ(app->window().pos(), QPoint(3, 0));
}

TEST_F(StoredPlacesApp, NothingIsStoredWhileAScreenGoes)
{
    writeIniString(store(), "Startup", "frmPlayBackManager", "45,0,16500,10500");
    start();
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    Q_EMIT qApp->screenRemoved(screen);
    // The system squeezes the windows onto what is left; then the program goes.
    app->window().showNormal();
    app->window().setGeometry(0, 0, 796, 796);
    app.reset();
    EXPECT_EQ(readIniString(store(), "Startup", "frmPlayBackManager", ""), "45,0,16500,10500");

    // With a screen back, places are stored again.
    Q_EMIT qApp->screenAdded(screen);
    start();
    app->window().showNormal();
    app->window().setGeometry(20, 30, 1000, 700);
    app.reset();
    EXPECT_NE(readIniString(store(), "Startup", "frmPlayBackManager", ""), "45,0,16500,10500");
}

} // namespace
} // namespace brillor::test
