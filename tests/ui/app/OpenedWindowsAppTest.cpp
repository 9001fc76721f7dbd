// Windows the operator opens in the running program come up in front, inside the work area,
// at their own size, and leave the control that opened them, the top bar, the page tabs and
// the first buttons in reach.
#include "TestApp.h"

#include "ui/triggers/AudioTriggerWindow.h"
#include "app/ButtonPageWindows.h"
#include "app/MasterWindows.h"
#include "app/ProfileEditorWindows.h"
#include "app/VisualizerWindows.h"
#include "engine/buttons/ButtonPages.h"
#include "ui/buttons/MasterFader.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/editor/Light_Editor.h"
#include "ui/shell/frmTop.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/visualizer/orvixVisualizerForm.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace brillor::test {
namespace {

class OpenedWindowsApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        QCoreApplication::processEvents();
    }
    frmSequenceShortcuts& pages() { return app->buttonPageWindows().window(); }
    static QRect globalRect(const QWidget& w) { return QRect(w.mapToGlobal(QPoint()), w.size()); }
    QWidget* topBar() { return app->window().findChild<QWidget*>(QStringLiteral("frmTop")); }
    QAction* tool(const char* name)
    {
        QMenu* tools = app->window().menuBar()->findChild<QMenu*>("toolsMenu");
        return tools ? tools->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    }
    // A top-level window whose frame lies on the screen's available area, in front and active.
    // A window larger than the area (the offscreen screen is small) keeps its title bar on it.
    // Activation needs a window system: the offscreen platform never activates a window.
    static void expectInFront(QWidget& window)
    {
        const QRect area = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        const bool fits = frame.width() <= area.width() && frame.height() <= area.height();
        EXPECT_TRUE(fits ? area.contains(frame) : area.intersects(frame) && frame.top() >= area.top())
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 2000))
                << window.windowTitle().toStdString() << " is not the active window";
        }
    }
};

// The top bar's "3D": the view at its own size, below the bar whose buttons stay in reach.
TEST_F(OpenedWindowsApp, TheThreeDViewOpensClearOfTheTopBar)
{
    QWidget* bar = topBar();
    ASSERT_NE(bar, nullptr);
    auto* button = bar->findChild<SkinnedButton*>(QStringLiteral("cmdTop(6)"));
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->text(), QStringLiteral("3D"));
    QTest::mouseClick(button, Qt::LeftButton);
    orvixVisualizerForm* view = app->visualizer().window();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(view->size(), QSize(twipsToPixels(8850), twipsToPixels(8145)));
    EXPECT_FALSE(view->frameGeometry().intersects(globalRect(*bar))) << "over the top bar's buttons";
    expectInFront(*view);
}

// Tools ▸ Master Dimmer: the Grand Master at its own size, off the page tabs and the first
// buttons, in front.
TEST_F(OpenedWindowsApp, TheGrandMasterOpensOffTheTabsAndTheFirstButtons)
{
    QAction* item = tool("lblMaster");
    ASSERT_NE(item, nullptr);
    item->trigger();
    MasterFader* fader = app->masters().grandMasterWindow();
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(fader->isVisible());
    EXPECT_GE(fader->width(), twipsToPixels(1755));
    EXPECT_GE(fader->height(), twipsToPixels(4860));
    const QRect frame = fader->frameGeometry();
    EXPECT_FALSE(frame.intersects(globalRect(*pages().pageTabs().front()))) << "over the page tabs";
    EXPECT_FALSE(frame.intersects(globalRect(*pages().cell(1)))) << "over the first button";
    EXPECT_FALSE(frame.intersects(globalRect(*topBar()))) << "over the top bar";
    expectInFront(*fader);
}

// The Audio Trigger comes up on the line under the pages: the tabs and the buttons stay in
// reach, and it lies whole in the work area, in front of the windows there.
TEST_F(OpenedWindowsApp, TheAudioTriggerOpensUnderThePages)
{
    QWidget* opened = app->windows().open("audio-trigger");
    ASSERT_NE(opened, nullptr);
    QMdiSubWindow* frame = app->audioTrigger().frame();
    ASSERT_EQ(opened, frame);
    ASSERT_TRUE(frame->isVisible());
    const QRect at = globalRect(*frame);
    for (SkinnedButton* tab : pages().pageTabs()) {
        if (tab->isVisible()) {
            EXPECT_FALSE(at.intersects(globalRect(*tab))) << tab->text().toStdString() << " is covered";
        }
    }
    EXPECT_FALSE(at.intersects(globalRect(*pages().cell(1)))) << "over the first button";
    QWidget* viewport = app->window().mdiArea()->viewport();
    EXPECT_TRUE(viewport->rect().contains(frame->geometry()));
    QWidget* reached = viewport->childAt(frame->geometry().center());
    EXPECT_TRUE(reached == frame || frame->isAncestorOf(reached)) << "in front of the windows of the work area";
}

// The top bar's Patch ▸ Edit Fixture, then the editor's Save Fixture: the window manager
// raises the main window whenever one of its file boxes closes; the editor belongs to the
// main window and so stays in front of it, active.
TEST_F(OpenedWindowsApp, TheFixtureEditorStaysInFrontOfTheMainWindow)
{
    auto* bar = qobject_cast<frmTop*>(topBar());
    ASSERT_NE(bar, nullptr);
    QAction* edit = bar->clkPatchMenu()->findChild<QAction*>(QStringLiteral("clkEditFixture"));
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    Light_Editor* editor = app->profileEditor().editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    ASSERT_NE(editor->windowHandle(), nullptr);
    EXPECT_EQ(editor->windowHandle()->transientParent(), app->window().windowHandle());
    expectInFront(*editor);

    app->window().activateWindow(); // as the closing save box leaves it
    prompter.fileAnswers = {std::nullopt};
    editor->Save_Fixture_Click();
    expectInFront(*editor);
}

// The editor's Save Fixture refuses the names of the program's own copies, which the start-up
// tidy removes or moves, and says why.
TEST_F(OpenedWindowsApp, SaveFixtureRefusesTheNamesOfTheProgramsOwnCopies)
{
    auto* bar = qobject_cast<frmTop*>(topBar());
    ASSERT_NE(bar, nullptr);
    bar->clkPatchMenu()->findChild<QAction*>(QStringLiteral("clkEditFixture"))->trigger();
    Light_Editor* editor = app->profileEditor().editor();
    ASSERT_NE(editor, nullptr);
    const std::filesystem::path chosen = home / "Fixtures" / "Spot.new~";
    prompter.asked.clear();
    prompter.fileAnswers = {chosen.string()};
    editor->Save_Fixture_Click();
    ASSERT_EQ(prompter.messages().size(), 1u);
    // The typed name keeps its ".new~" and takes the profile's extension; its folder would
    // still bear the kept name.
    EXPECT_NE(prompter.messages()[0].find("\"Spot.new~.FIX\" cannot name a fixture profile"), std::string::npos)
        << prompter.messages()[0];
    EXPECT_FALSE(std::filesystem::exists(chosen));
    EXPECT_FALSE(std::filesystem::exists(home / "Fixtures" / "Spot.new~.FIX"));
}

} // namespace
} // namespace brillor::test
