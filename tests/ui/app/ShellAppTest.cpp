// The top bar in the running program: start-up ends in playback mode with the clock, the
// bar's buttons switch the screens, a view button shows its view, "Playback Only" locks
// programming, and two screens with dual view on start in the dual arrangement.
#include "TestApp.h"

#include "app/ButtonPageWindows.h"
#include "app/ShellFrame.h"
#include "engine/core/IniFile.h"
#include "engine/patch/StageView.h"
#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/shell/frmMonitor.h"
#include "ui/shell/frmTop.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace brillor::test {
namespace {

using ShellAppTest = DemoApp;

// Looks through the window's top-level menus and their direct entries; submenus are not entered.
// Both texts must match exactly, including any mnemonic ampersand. A missing entry gives nullptr,
// so callers assert on the result before triggering it.
QAction* menuAction(QMainWindow& window, const QString& menu, const QString& entry)
{
    for (QAction* top : window.menuBar()->actions())
        if (top->text() == menu && top->menu())
            for (QAction* a : top->menu()->actions())
                if (a->text() == entry)
                    return a;
    return nullptr;
}

// The fixture's SetUp has already built and started the program, so the body only reads the state
// start-up left behind.
TEST_F(ShellAppTest, StartEndsInPlaybackModeWithTheClock)
{
    TopBar& bar = app->topBar();
    frmTop& view = app->shell().view();
    EXPECT_FALSE(bar.programingMode);
    EXPECT_EQ(view.parentWidget(), app->window().centralWidget());
    EXPECT_TRUE(app->buttonPageWindows().frame()->isVisible());
    EXPECT_FALSE(app->stageWindow()->frame()->isVisible());
    EXPECT_TRUE(view.lblDateTime()->isVisible());
    // Only the form is checked: a two-digit hour, so "03:00 AM" matches and "3:00 AM" does not.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d (AM|PM)$").match(view.lblDateTime()->text()).hasMatch())
        << view.lblDateTime()->text().toStdString();
    EXPECT_EQ(view.cmdPlaybackMode()->themeColour(), TopBar::kShownColour);
    EXPECT_TRUE(view.pageButton(0)->isVisible());
    EXPECT_FALSE(view.cmdLayers(0)->isVisible());
    EXPECT_FALSE(view.cmdBlackOut()->isVisible()); // the skin hides it
    // The palette and the windows under the bar read its height.
    EXPECT_EQ(bar.barHeight(), 1245);
    // The bar keeps its height in units of 15 to a pixel, the widget in pixels: 1245 / 15 = 83.
    EXPECT_EQ(view.height(), 83);
}

// The steps build on each other: the view buttons are hidden in playback mode, so the switch to
// programming must come before any click on them.
TEST_F(ShellAppTest, TheBarSwitchesToProgrammingAndAViewButtonShowsItsView)
{
    frmTop& view = app->shell().view();
    QTest::mouseClick(view.cmdProgramingMode(), Qt::LeftButton);
    TopBar& bar = app->topBar();
    EXPECT_TRUE(bar.programingMode);
    EXPECT_TRUE(app->stageWindow()->frame()->isVisible());
    EXPECT_FALSE(app->buttonPageWindows().frame()->isVisible());
    EXPECT_FALSE(view.lblDateTime()->isVisible());
    EXPECT_FALSE(view.pageButton(0)->isVisible());
    ASSERT_TRUE(view.cmdLayers(1)->isVisible());
    EXPECT_EQ(view.cmdLayers(0)->text(), "View 1");
    EXPECT_EQ(view.cmdLayers(1)->text(), "Wash");
    EXPECT_EQ(view.cmdLayers(2)->text(), "Spots");
    EXPECT_EQ(view.cmdLayers(3)->text(), "Wall"); // the demo's pixel matrix
    // The demo's four views fill buttons 0 to 3; a button with no view to show stays hidden.
    EXPECT_FALSE(view.cmdLayers(4)->isVisible());

    // One click has to reach the stage's current view, the bar's index and the colours of both the
    // old and the new button.
    QTest::mouseClick(view.cmdLayers(2), Qt::LeftButton);
    EXPECT_EQ(app->stage().currentFixtureLayer, "Spots");
    EXPECT_EQ(bar.currentLayerIndex, 2);
    EXPECT_EQ(view.cmdLayers(2)->themeColour(), TopBar::kShownColour);
    EXPECT_EQ(view.cmdLayers(1)->themeColour(), TopBar::kLayerColour);

    // The stage's own change of view marks the button of that name.
    app->stage().changeFixtureLayer("Wash");
    // No button is clicked here: the stage is given the name "Wash", and the highlight must move
    // from button 2 to button 1 to follow it.
    EXPECT_EQ(view.cmdLayers(1)->themeColour(), TopBar::kShownColour);
    EXPECT_EQ(view.cmdLayers(2)->themeColour(), TopBar::kLayerColour);

    // Back to playback through the interim "Pages" menu.
    QAction* playback = menuAction(app->window(), QStringLiteral("Pages"), QStringLiteral("Playback Mode"));
    // Stops the test on a missing entry, since the trigger below would go through a null pointer.
    ASSERT_NE(playback, nullptr);
    playback->trigger();
    EXPECT_FALSE(bar.programingMode);
    EXPECT_TRUE(app->buttonPageWindows().frame()->isVisible());
    EXPECT_FALSE(app->stageWindow()->frame()->isVisible());
    EXPECT_FALSE(view.cmdLayers(1)->isVisible());
    EXPECT_TRUE(view.lblDateTime()->isVisible());
}

// The program is in playback mode when the lock is set, so the test shows that programming can't
// be entered, not that a running programming mode is left.
TEST_F(ShellAppTest, PlaybackOnlyDisablesTheProgrammingButton)
{
    Context& ctx = app->context();
    app->topBar().setProgrammingModeEnabled(false);
    frmTop& view = app->shell().view();
    EXPECT_FALSE(view.cmdProgramingMode()->isEnabled());
    // Every other caller is refused too: the stage's hooks, the show's hooks.
    QAction* programming = menuAction(app->window(), QStringLiteral("Pages"), QStringLiteral("Programming Mode"));
    ASSERT_NE(programming, nullptr);
    programming->trigger();
    // The menu entry does not pass through the bar's button, so a disabled button alone would not
    // prove the lock; the mode and the stage window must both be unchanged.
    EXPECT_FALSE(app->topBar().programingMode);
    EXPECT_FALSE(app->stageWindow()->frame()->isVisible());
    (void)ctx;
}

TEST_F(ShellAppTest, CommandButtonsAreWired)
{
    frmTop& view = app->shell().view();
    EXPECT_EQ(view.cmdTop(1)->text(), "Tools");
    EXPECT_EQ(view.cmdTop(8)->text(), "Settings");
    EXPECT_TRUE(view.cmdTop(1)->isEnabled());
    EXPECT_EQ(view.cmdTop(1)->toolTip(), "Tools");
    EXPECT_TRUE(view.cmdTop(6)->isEnabled()) << "the 3D view's window is registered";
    EXPECT_EQ(view.cmdTop(6)->toolTip(), "3D Viewer");
    // The index in parentheses is part of the object name, which lets findChild pick out one
    // button of a numbered group.
    EXPECT_EQ(view.cmdTop(1)->objectName(), "cmdTop(1)");
    EXPECT_EQ(view.objectName(), "frmTop");
}

TEST_F(ShellAppTest, TheSmokeNamesShowTheirScreens)
{
    // Opening by name acts on the running program: "top-bar" also switches to programming and
    // "playback-mode" switches back, so the order of these calls matters.
    ASSERT_NE(app->windows().open("top-bar"), nullptr);
    EXPECT_TRUE(app->topBar().programingMode);
    EXPECT_EQ(app->shell().view().cmdLayers(1)->text(), "Wash");
    ASSERT_NE(app->windows().open("playback-mode"), nullptr);
    EXPECT_FALSE(app->topBar().programingMode);
    EXPECT_TRUE(app->shell().view().lblDateTime()->isVisible());
    QWidget* chooser = app->windows().open("monitor-chooser");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->windowTitle(), "Virtual Desktop");
    EXPECT_NE(chooser->findChild<QWidget*>(QStringLiteral("cmdMonitor(0)")), nullptr);
    chooser->close();
}

// The flag is set after start-up, so this covers where the status text goes; the console layout is
// tested by ShellConsoleTest, which sets the flag before the start.
TEST_F(ShellAppTest, ConsoleModePrintsTheStatusOnTheBar)
{
    app->context().mainState.oneConsole = true;
    app->window().showStatusText("Loading Fixtures");
    EXPECT_EQ(app->shell().view().statusLabel()->text(), "Loading Fixtures");
}

TEST_F(ShellAppTest, PickScreenToOutputOpensTheMonitorChooser)
{
    QWidget* preferences = app->windows().open("preferences");
    ASSERT_NE(preferences, nullptr);
    auto* pick = preferences->findChild<QPushButton*>(QStringLiteral("cmdPickScreen"));
    ASSERT_NE(pick, nullptr);
    bool chooserShown = false;
    // Queued before the click because the click does not return until the chooser is closed. The
    // timer fires in the chooser's own event loop and works it from there, while the locals
    // captured by reference are still alive.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<frmMonitor*>(w); d && d->isVisible()) {
                // Set only once a visible chooser is found, so a click that opens nothing fails at
                // the assertion after it.
                chooserShown = true;
                EXPECT_EQ(d->windowTitle(), "Virtual Desktop");
                d->chkFullScreen()->click();
                QTest::mouseClick(d->cmdMonitor(0), Qt::LeftButton);
                // OK comes last: it ends the chooser, so the full-screen tick and the monitor must
                // be set by then.
                QTest::mouseClick(d->ok(), Qt::LeftButton);
                return;
            }
    });
    pick->click();
    ASSERT_TRUE(chooserShown);
    // "Playback Fullscreen" on monitor 1: the output covers the whole primary screen.
    auto* width = preferences->findChild<QLineEdit*>(QStringLiteral("txtWidth"));
    ASSERT_NE(width, nullptr);
    // Text that is not a number converts to 0 and fails the comparison as well.
    EXPECT_EQ(width->text().toInt(), QGuiApplication::primaryScreen()->geometry().width());
    preferences->close();
}

// Doesn't use the DemoApp fixture, whose SetUp starts the program before a test body could write
// the setting to zel.ini.
TEST(ShellConsoleTest, ConsoleModeHasATallerBarAndNoMenuBar)
{
    TempDir home, config;
    ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
    writeIniString(home.path() / "zel.ini", "InterfaceType", "oneConsole", "True");
    ScriptedPrompter prompter;
    NoShutdown computer;
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    // The options keep the address of the prompter and of the computer, and the device factory
    // captures the interfaces by reference. All of them are declared before the program so that
    // they outlive it.
    BrillorApp app(testAppOptions(
        home.path(), config.path(), prompter, computer,
        [&] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
        [] { return std::make_unique<QuietSocket>(); }));
    ASSERT_EQ(app.start(), StartUpResult::Running);
    const TopBar& bar = app.topBar();
    EXPECT_TRUE(bar.console());
    const double screenHeight = QGuiApplication::primaryScreen()->size().height() * 15.0;
    // With a screen 800 pixels high, the height is 12000 units, the bar 1680 and the mode part
    // 0.42 of that, 705.6.
    EXPECT_DOUBLE_EQ(bar.barHeight(), 0.14 * screenHeight);
    EXPECT_DOUBLE_EQ(bar.geometry().modeHeight, 0.42 * bar.barHeight());
    EXPECT_FALSE(app.window().menuBar()->isVisible());
    EXPECT_TRUE(app.window().windowFlags().testFlag(Qt::FramelessWindowHint));
    // The status texts go to the bar, not to the title.
    app.window().showStatusText("Scanning");
    EXPECT_EQ(app.shell().view().statusLabel()->text(), "Scanning");
    app.closeProgram();
}

// Runs inside a child process whose offscreen platform has two screens (see the next test).
TEST(ShellTwoScreensTest, DualViewStartsInTheDualArrangement)
{
    // An ordinary run has no such variable and skips here; the parent test sets it along with the
    // two-screen platform.
    if (qEnvironmentVariableIsEmpty("BRILLOR_TWO_SCREENS"))
        GTEST_SKIP() << "runs in the child process of StartsInTheDualArrangementOnTwoScreens";
    // Confirms that the screen file was taken up; the position checks below mean nothing on a
    // single screen.
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    TempDir home, config;
    ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
    writeIniString(home.path() / "zel.ini", "DualView", "Enabled", "True");
    ScriptedPrompter prompter;
    NoShutdown computer;
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    BrillorApp app(testAppOptions(
        home.path(), config.path(), prompter, computer,
        [&] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
        [] { return std::make_unique<QuietSocket>(); }));
    ASSERT_EQ(app.start(), StartUpResult::Running);
    TopBar& bar = app.topBar();
    EXPECT_TRUE(bar.programingMode);
    EXPECT_TRUE(bar.dualViewMode);
    EXPECT_FALSE(bar.playbackButtonEnabled);
    EXPECT_TRUE(bar.pageButtonsTopRow);
    // The page buttons stand in the top row, right of the programming button, which is
    // shown; "Playback Mode" is disabled.
    frmTop& view = app.shell().view();
    EXPECT_EQ(view.pageButton(0)->y(), 0);
    EXPECT_TRUE(view.pageButton(0)->isVisible());
    // In Qt, right() is the last pixel inside the button, so a greater x means that the two do not
    // overlap.
    EXPECT_GT(view.pageButton(0)->x(), view.cmdProgramingMode()->geometry().right());
    EXPECT_FALSE(view.cmdPlaybackMode()->isEnabled());
    EXPECT_EQ(view.cmdProgramingMode()->themeColour(), TopBar::kShownColour);
    EXPECT_TRUE(app.buttonPageWindows().frame()->isVisible());
    EXPECT_TRUE(app.stageWindow()->frame()->isVisible());
    // The page window stands on the second screen, right of the primary's 1024 pixels.
    const QPoint pages = app.buttonPageWindows().frame()->mapToGlobal(QPoint());
    EXPECT_GE(pages.x(), 1024);
    // Only the left edge is compared: the first screen covers x 0 to 1023, and the second begins
    // at 1024.
    EXPECT_LT(app.stageWindow()->frame()->mapToGlobal(QPoint()).x(), 1024);
    app.closeProgram();
}

// The platform and its screens are fixed when the application object is created, so this process
// can't gain a second screen; the test program runs itself again with another environment.
TEST(ShellTwoScreensTest, StartsInTheDualArrangementOnTwoScreens)
{
    // Keeps a child from starting further children if it is ever run without the filter.
    if (!qEnvironmentVariableIsEmpty("BRILLOR_TWO_SCREENS"))
        GTEST_SKIP();
    TempDir dir;
    const auto config = dir / "screens.json";
    // The right screen begins at x 1024, exactly where the left one ends. Equal DPI values and a
    // ratio of 1 keep layout pixels and screen pixels the same, which the checks against 1024 rely
    // on.
    writeFileBytes(config, R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false, "screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 1024, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + QString::fromStdString(config.string()));
    env.insert(QStringLiteral("BRILLOR_TWO_SCREENS"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ShellTwoScreensTest.DualViewStartsInTheDualArrangement")});
    // Waits up to two minutes; a child that fails to start also gives false.
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // The exit code is 0 for a skipped test or a filter that matches nothing too; the "1 test"
    // line proves that the child's test really ran and passed.
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

} // namespace
} // namespace brillor::test
