// The playback window in the running program on the demo show: the smoke window
// "playback", its grid and shortcut buttons, and the desk's "Advanced" menu.
#include "engine/programmer/ToolWindowMenu.h"
#include "TestApp.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/playback/Playback.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/DeskController.h"
#include "engine/show/ProgramFolder.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/playback/ShortcutPanel.h"
#include "ui/playback/frmPlayBackControl.h"
#include "ui/programmer/Main.h"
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

#include <algorithm>
#include <string>
#include <vector>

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

namespace brillor::test {
namespace {

// Every caption a playback shows: its window's title, its frame's, and its entry in the
// desk's list of playbacks.
std::vector<std::string> captionsOf(BrillorApp& app, QMdiSubWindow& frame, int32_t playback)
{
    app.window().syncPlaybackViews();
    auto* view = qobject_cast<frmPlayBackControl*>(frame.widget());
    view->refresh();
    std::vector<std::string> captions = {frame.windowTitle().toStdString(), view->windowTitle().toStdString()};
    for (const DeskListItem& item : app.desk().desk().playbackSelectorItems())
        if (item.number == playback)
            captions.push_back(item.caption);
    return captions;
}

// The open "Playback : 2" window of a sweep the operator has looked at: after Load Show it,
// its frame and the desk's list name none of the closed show's sequences; the next sequence
// loaded there is named again, and a Stop, which keeps the sequence, keeps its name.
TEST_F(PlaybackWindowApp, TheClosedShowsSequenceNameLeavesThePlaybackWindow)
{
    Context& ctx = app->context();
    const auto load = [&](const char* file) {
        int32_t doc = 2;
        const auto path = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / file;
        ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(doc, path.string(), false, kCrossFadeFromFile, 100), 2);
    };
    const auto naming = [&](const std::vector<std::string>& captions, const char* name) {
        return std::count_if(captions.begin(), captions.end(),
                             [&](const std::string& c) { return c.find(name) != std::string::npos; });
    };
    load("Pan Tilt Sweep.ASQ");
    auto* frame = qobject_cast<QMdiSubWindow*>(app->windows().open("playback2"));
    ASSERT_NE(frame, nullptr);
    auto* view = qobject_cast<frmPlayBackControl*>(frame->widget());
    ASSERT_NE(view, nullptr);
    view->activate(); // looked at: its own caption names the sweep
    const auto before = captionsOf(*app, *frame, 2);
    ASSERT_EQ(naming(before, "Pan Tilt Sweep"), 3) << ::testing::PrintToString(before);

    // A Stop keeps the sequence loaded, and its name.
    ctx.playbackOperations.stopLoadedSequence(2);
    EXPECT_EQ(captionsOf(*app, *frame, 2), before);

    prompter.fileAnswers = {(home.path() / "Configurations" / "Demo.ACF").string()};
    app->window().findChild<QAction*>(QStringLiteral("LOADCONFIG"))->trigger();
    ASSERT_EQ(ctx.show.currentConfiguration(), "Demo");
    const auto after = captionsOf(*app, *frame, 2);
    EXPECT_EQ(naming(after, "Pan Tilt Sweep"), 0) << ::testing::PrintToString(after);
    EXPECT_EQ(naming(after, "2"), 3) << "the window goes by its number: " << ::testing::PrintToString(after);

    load("Colour Chase.ASQ");
    view->activate();
    const auto next = captionsOf(*app, *frame, 2);
    EXPECT_EQ(naming(next, "Colour Chase"), 3) << ::testing::PrintToString(next);
}

} // namespace
} // namespace brillor::test
