// The playback window in the running program on the demo show: the smoke window
// "playback", its grid and shortcut buttons, and the desk's "Advanced" menu.
#include "engine/programmer/ToolWindowMenu.h"
#include "TestApp.h"

#include "engine/playback/Playback.h"
#include "engine/show/ProgramFolder.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/ShortcutPanel.h"
#include "ui/playback/frmPlayBackControl.h"
#include "ui/programmer/PrefrencesMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brillor::test {
namespace {

class PlaybackWindowApp : public DemoApp {
protected:

};

TEST_F(PlaybackWindowApp, SmokeWindowShowsTheColourChaseWithGridAndShortcuts)
{
    Context& ctx = app->context();
    EXPECT_EQ(ctx.show.masterShortcutFiles[2], "Demo\\Page 1\\Colour Chase.ASQ");
    auto* frame = qobject_cast<QMdiSubWindow*>(app->windows().open("playback"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(app->window().mdiArea()->activeSubWindow(), frame);
    auto* view = qobject_cast<frmPlayBackControl*>(frame->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->playback().myPlaybackNumber, 1);
    EXPECT_EQ(ctx.show.currentPlayback, 1);
    EXPECT_EQ(frame->windowTitle(), "  Playback #: 1 : Colour Chase");
    EXPECT_EQ(view->msfgSequenceDetail()->model()->rowCount(), 4);
    EXPECT_EQ(view->msfgSequenceDetail()->model()->index(0, 1).data().toString().trimmed(), "[1] Red");
    // Playback 1's panel lists the demo sequence saved for it.
    ShortcutPanel* panel = view->frmShorstcuts();
    ASSERT_EQ(panel->buttons().size(), 1u);
    EXPECT_EQ(panel->buttons()[0]->toolTip(), "Demo\\Page 1\\Colour Chase.ASQ");
    EXPECT_EQ(panel->model().buttons()[0].backColour, ShortcutPanelModel::kBlue);
    EXPECT_TRUE(view->showsRunningIcon());
    EXPECT_THAT(prompter.messages(), ::testing::IsEmpty());
}

TEST_F(PlaybackWindowApp, AdvancedMenuStandsInTheMenuBarWithItsWindows)
{
    QMenu* advanced = app->window().menuBar()->findChild<QMenu*>("Prefrences");
    ASSERT_NE(advanced, nullptr);
    EXPECT_EQ(advanced, &app->advancedMenu());
    EXPECT_TRUE(app->advancedMenu().item("clkViewDmxOutWindow")->isEnabled());
    // Every item opens a window the program has.
    emit app->advancedMenu().aboutToShow();
    for (const ToolWindowItem& i : kToolWindowItems) {
        QAction* action = app->advancedMenu().item(i.objectName);
        ASSERT_NE(action, nullptr) << i.objectName;
        EXPECT_TRUE(action->isEnabled()) << i.objectName;
        EXPECT_TRUE(app->windows().contains(i.window)) << i.objectName;
    }
    EXPECT_TRUE(app->advancedMenu().item("clkRGBEditor")->isEnabled());

    std::vector<std::string> listed;
    const Subscription listHeard = app->advancedMenu().playbackListFilled.subscribe(
        [&](const std::vector<std::string>& captions) { listed = captions; });
    app->advancedMenu().Prefrences_Click();
    EXPECT_EQ(listed.size(), 8u); // playbacks 1 to 8 are shown from start-up
}

} // namespace
} // namespace brillor::test
