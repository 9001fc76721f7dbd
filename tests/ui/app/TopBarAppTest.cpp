// The top bar's commands in the running program: the command row and its warnings, the
// Delete and Pause keys, the page buttons, the view menu, the "Enter Time" keypad of the
// desk's time boxes and the warning bar that a selection made while a playback runs shows.
#include "TestApp.h"

#include "app/EffectsTools.h"
#include "app/GroupSubmasterWindows.h"
#include "app/ProfileEditorWindows.h"
#include "app/ShellFrame.h"
#include "app/TopBarWiring.h"
#include "engine/editor/LightEditorModel.h"
#include "engine/playback/SequenceFile.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/HotKeys.h"
#include "engine/shell/ProgramWarning.h"
#include "engine/shell/TopBar.h"
#include "ui/core/WindowFactories.h"
#include "ui/buttons/frmMultiWizard.h"
#include "ui/buttons/frmPageSubmasters.h"
#include "ui/buttons/frmStartWizard.h"
#include "ui/core/SkinnedButton.h"
#include "ui/editor/Light_Editor.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/Main.h"
#include "ui/shell/frmKeyPad.h"
#include "ui/shell/frmProgramWarning.h"
#include "ui/shell/frmTop.h"
#include "ui/show/WidgetUserModeControls.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace brillor::test {
namespace {

// Adds shortcuts to the inherited running program: its context, its top bar view and a way to
// start playbacks. The tests press buttons and keys, or call the models, and then compare the
// widgets with the state behind them, so a caption that changes without its state is caught.
class TopBarApp : public DemoApp {
protected:
    Context& ctx() { return app->context(); }
    frmTop& bar() { return app->shell().view(); }
    // Loads a sequence file from Page 1 of the Demo show as playback n and checks that it runs.
    // ASSERT_TRUE returns from this helper only: a failure is recorded, but the calling test goes
    // on.
    void play(int32_t n, const char* name)
    {
        // The call gets its own copy of the number, so whatever it does with doc, the check below
        // still asks about n.
        int32_t doc = n;
        const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / name;
        ctx().playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100);
        ASSERT_TRUE(ctx().playbackOperations.getChaserFlag(n));
    }
};

TEST_F(TopBarApp, SaveWarnsThenWritesTheStatusTextEvenWhenTheDialogIsCancelled)
{
    SkinnedButton* save = bar().cmdTop(4);
    ASSERT_TRUE(save->isEnabled());
    EXPECT_EQ(save->toolTip(), "Save Current Light Show/Configuration to LOCAL File");
    QTest::mouseClick(save, Qt::LeftButton); // the save dialog answers cancelled
    ASSERT_FALSE(prompter.asked.empty());
    // Only the first question is compared, so the warning has to come before any other prompt of
    // the save.
    EXPECT_EQ(prompter.asked.front().text, TopBarCommands::kSaveWarning);
    EXPECT_TRUE(app->window().windowTitle().contains(QStringLiteral("Version:4.6.2 || Show Name: Demo")))
        << app->window().windowTitle().toStdString();
}

TEST_F(TopBarApp, ThePatchMenuOpensTheProfileEditorEmptyOrNarrowed)
{
    // Menu entries are found by object name, not by caption. A renamed action gives null, which
    // the assertions below catch before it is used.
    QAction* editFixture = bar().clkPatchMenu()->findChild<QAction*>(QStringLiteral("clkEditFixture"));
    QAction* createProfile = bar().clkPatchMenu()->findChild<QAction*>(QStringLiteral("clkCreateNewProfile"));
    ASSERT_NE(editFixture, nullptr);
    ASSERT_NE(createProfile, nullptr);
    ASSERT_TRUE(editFixture->isEnabled());
    ASSERT_TRUE(createProfile->isEnabled());

    // A profile in the editor first: "Edit Fixture" starts an empty one for editing.
    ASSERT_NE(app->windows().open("profile-editor"), nullptr);
    // The editor must hold a name at this point, or the empty name expected after the trigger
    // would prove nothing.
    ASSERT_FALSE(app->profileEditor().editor()->model().nameText().empty());
    editFixture->trigger();
    // The editor is fetched again after each command, so the test does not depend on the same
    // window object being kept.
    Light_Editor* editor = app->profileEditor().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->model().nameText(), "");
    EXPECT_EQ(editor->model().channelCountText(), "");
    // The width tells the two commands apart: both leave the name empty, but this one keeps the
    // full width and the other narrows the window.
    EXPECT_EQ(editor->model().windowWidth, LightEditorModel::kWindowWidth);

    // "Create New Fixture Profile" clears it too and hides the library panel.
    editor->close();
    QApplication::processEvents();
    createProfile->trigger();
    editor = app->profileEditor().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->model().nameText(), "");
    EXPECT_EQ(editor->model().windowWidth, LightEditorModel::kNarrowWidth);
}

TEST_F(TopBarApp, TheLockBarsTheCommandsAndThePatchMenuStaysWhole)
{
    QAction* editFixture = bar().clkPatchMenu()->findChild<QAction*>(QStringLiteral("clkEditFixture"));
    ASSERT_NE(editFixture, nullptr);
    QAction* deleteView = bar().ClkLayerMenu()->findChild<QAction*>(QStringLiteral("clkDeleterLayer"));
    ASSERT_NE(deleteView, nullptr);
    WidgetUserModeControls locks;
    // The argument reads as "enabled": false locks and true unlocks. The widgets are checked only
    // after applyLock has carried the setting to the window.
    locks.disableSaveMenu(false);
    locks.applyLock(app->window());
    EXPECT_FALSE(bar().cmdTop(2)->isEnabled());
    EXPECT_FALSE(bar().pageButton(5)->isEnabled()) << "Button Wizard";
    EXPECT_FALSE(deleteView->isEnabled());
    locks.disableSaveMenu(true);
    locks.applyLock(app->window());
    EXPECT_TRUE(bar().cmdTop(2)->isEnabled());
    EXPECT_TRUE(deleteView->isEnabled());
    // The patch menu is opened and closed once, so that its entries are checked as they stand
    // after a popup.
    bar().popupPatchMenu();
    bar().clkPatchMenu()->close();
    EXPECT_TRUE(editFixture->isEnabled());
    EXPECT_TRUE(bar().clkPatchMenu()->findChild<QAction*>(QStringLiteral("clkPatch"))->isEnabled());
}

TEST_F(TopBarApp, DeleteTwiceBlacksOutAndRestoresBothButtons)
{
    SkinnedButton* panelBlackout = app->groupSubmasters().view().cmdBlackOut();
    // 46 is the key code of Delete. The first press must show in three places that have to agree:
    // the program's blackout flag, the top bar button and the group submaster panel.
    app->hotKeys().Keyshortcuts(46, 0);
    EXPECT_TRUE(ctx().mainState.grandBlackout);
    EXPECT_EQ(bar().cmdBlackOut()->themeColour(), 0x000000);
    EXPECT_EQ(bar().cmdBlackOut()->text(), "BLACKOUT");
    EXPECT_TRUE(app->groupSubmasters().panel().blackedOut);
    app->hotKeys().Keyshortcuts(46, 0);
    EXPECT_FALSE(ctx().mainState.grandBlackout);
    // The second press brings back the white button without a caption, so the black colour and the
    // text "BLACKOUT" belong to the blackout state alone.
    EXPECT_EQ(bar().cmdBlackOut()->themeColour(), 0xFFFFFF);
    EXPECT_EQ(bar().cmdBlackOut()->text(), "");
    EXPECT_FALSE(app->groupSubmasters().panel().blackedOut);
    (void)panelBlackout;
}

TEST_F(TopBarApp, MasterPauseTogglesEveryPlayback)
{
    play(1, "Dimmer Fade.ASQ");
    play(2, "Dimmer Fade.ASQ");
    // Playback 2 is paused first so that the two start in opposite states. The button flips each
    // one: running and paused become paused and running. A plain "pause all" would leave playback
    // 2 paused and fail here.
    ctx().playbackRegistry.first(2)->setTimerStatus(); // paused
    ASSERT_FALSE(ctx().playbackOperations.getChaserFlag(2));
    SkinnedButton* pause = bar().pageButton(6);
    ASSERT_TRUE(pause->isVisible());
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_FALSE(ctx().playbackOperations.getChaserFlag(1));
    EXPECT_TRUE(ctx().playbackOperations.getChaserFlag(2));
    // The Pause key does the same.
    app->hotKeys().Keyshortcuts(19, 0);
    // The second toggle returns to the state before the click: 1 runs and 2 is paused.
    EXPECT_TRUE(ctx().playbackOperations.getChaserFlag(1));
    EXPECT_FALSE(ctx().playbackOperations.getChaserFlag(2));
}

TEST_F(TopBarApp, ARightClickOnAViewOpensItsMenuWhoseAddMarksTheShowChanged)
{
    app->topBar().programmingMode();
    SkinnedButton* wash = bar().cmdLayers(1);
    ASSERT_TRUE(wash->isVisible());
    // Cleared here so that the flag expected at the end can only have been set by the steps that
    // follow.
    ctx().show.showChanged = false;
    QTest::mouseClick(wash, Qt::RightButton);
    // The right click also selects the view: the top bar's index and the stage's layer both move
    // to "Wash".
    EXPECT_EQ(app->topBar().currentLayerIndex, 1);
    EXPECT_EQ(app->stage().currentFixtureLayer, "Wash");
    // The menu may appear only after the event loop has run, so its visibility is polled instead
    // of read once.
    QTRY_VERIFY(bar().ClkLayerMenu()->isVisible());
    bar().ClkLayerMenu()->close();
    const QList<QAction*> entries = bar().ClkLayerMenu()->actions();
    // The count is asserted before the first entry is used. The entry is then triggered directly,
    // with the popup already closed.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0)->text(), "Add View");
    entries.at(0)->trigger();
    // The demo's views end with the matrix "Wall": the new view comes after it.
    EXPECT_EQ(bar().cmdLayers(3)->text(), "Wall");
    ASSERT_TRUE(bar().cmdLayers(4)->isVisible());
    EXPECT_EQ(bar().cmdLayers(4)->text(), "View 2");
    EXPECT_TRUE(ctx().show.showChanged);
}

TEST_F(TopBarApp, TheDesksFadeUpBoxOpensTheKeypadWhichWritesBothBoxesAndThePlayback)
{
    play(1, "Dimmer Fade.ASQ");
    ctx().show.currentPlayback = 1;
    Main& desk = app->desk();
    QTest::mouseClick(desk.txtfadeTime[0], Qt::LeftButton);
    // The keypad is asked for only after the click that opens it, and checked for null before use.
    frmKeyPad* pad = app->topBarWiring().keyPad();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->windowTitle(), "Enter Time");
    QTest::keyClick(pad, Qt::Key_5); // the main block's digit: not the keypad's
    EXPECT_EQ(pad->text()->text(), "");
    QTest::keyClick(pad, Qt::Key_2, Qt::KeypadModifier);
    QTest::keyClick(pad, Qt::Key_Period, Qt::KeypadModifier);
    // Together with the "2" and the point, these digits make 2.346. The third decimal is there to
    // show rounding: cutting it off would give 2.34, while the boxes must show 2.35.
    for (Qt::Key k : {Qt::Key_3, Qt::Key_4, Qt::Key_6})
        QTest::keyClick(pad, k, Qt::KeypadModifier);
    // The keypad itself keeps all three decimals; the two-decimal value appears once Return has
    // accepted the entry.
    EXPECT_EQ(pad->text()->text(), "2.346");
    QTest::keyClick(pad, Qt::Key_Return);
    EXPECT_FALSE(pad->isVisible());
    // Only the first box was clicked, yet both must take the time, in the state and in the desk's
    // own field.
    EXPECT_EQ(ctx().mainState.txtfadeTime[0], "2.35");
    EXPECT_EQ(ctx().mainState.txtfadeTime[1], "2.35");
    EXPECT_EQ(desk.txtfadeTime[1]->text(), "2.35");
    // The cast to a reference throws if the registered window is not this adapter, so a wrong type
    // fails the test instead of reading a wrong object.
    const Playback& p = dynamic_cast<PlaybackWindowAdapter&>(*ctx().playbackRegistry.first(1)).playback();
    // 2.35 has no exact binary form, so the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(p.fadeUpTimes[1], 2.35f) << "a running playback takes it on all its steps";
}

TEST_F(TopBarApp, ASelectionWhileAPlaybackRunsShowsTheWarningWhoseBlindButtonOpensABlindPlayback)
{
    app->topBar().programmingMode();
    play(1, "Dimmer Fade.ASQ");
    ctx().show.currentPlayback = 1;
    // Starts from an empty selection, so the icon picked next is a fresh one.
    clickEmptyStage(app->stage());
    app->stage().selectIcon(1, true);
    // The mouse release completes the selection, as on the stage. The warning is looked for only
    // after both calls.
    app->stage().Form_MouseUp(1, 0, 0, 0);
    frmProgramWarning* warning = app->topBarWiring().programWarningView();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isVisible());
    // The bar has to cover the desk's rectangle exactly.
    EXPECT_EQ(warning->geometry(), app->desk().geometry());
    EXPECT_TRUE(warning->lblPlaybackWarning()->text().startsWith("Playback(s) is currently running : Dimmer Fade : "))
        << warning->lblPlaybackWarning()->text().toStdString();
    QTest::mouseClick(warning->cmdCreateBlind(), Qt::LeftButton);
    // From here on the model is asked and not the view pointer, because the view can be gone once
    // the warning is taken away.
    EXPECT_FALSE(app->topBarWiring().programWarning().shown());
    // The blind button must move the current playback off 1, and the new current one must be
    // blind.
    EXPECT_NE(ctx().show.currentPlayback, 1);
    EXPECT_TRUE(ctx().playbackOperations.returnIfPlaybackIsBlind(ctx().show.currentPlayback));
}

// The warning bar speaks of programming: the Playback screen takes it away from over the
// desk, and back in Programming Mode a selection while the playback runs shows it again.
TEST_F(TopBarApp, ThePlaybackScreenTakesTheWarningBarAway)
{
    app->topBar().programmingMode();
    play(1, "Dimmer Fade.ASQ");
    ctx().show.currentPlayback = 1;
    ProgramWarning& warning = app->topBarWiring().programWarning();
    // The second round proves that a warning once taken away can come back. The trace names the
    // round in a failure message.
    for (const char* round : {"first", "again"}) {
        SCOPED_TRACE(round);
        clickEmptyStage(app->stage());
        app->stage().selectIcon(1, true);
        app->stage().Form_MouseUp(1, 0, 0, 0);
        ASSERT_TRUE(warning.shown());
        ASSERT_NE(app->topBarWiring().programWarningView(), nullptr);
        EXPECT_TRUE(app->topBarWiring().programWarningView()->isVisible());

        app->topBar().playbackMode();
        // Lets pending events run before the view is expected to be gone.
        QCoreApplication::processEvents();
        EXPECT_FALSE(warning.shown());
        EXPECT_EQ(app->topBarWiring().programWarningView(), nullptr) << "the bar stands on the Playback screen";
        EXPECT_TRUE(ctx().playbackOperations.getChaserFlag(1)) << "the playback it warned of stops";
        // Goes back to programming, where the next round's selection has to raise the warning
        // again.
        app->topBar().programmingMode();
    }
}

// The stage's own models answer it in the running program: the strobe-all caption follows
// its selection and the top bar marks the view it shows.
TEST_F(TopBarApp, TheStageReachesTheStrobeCaptionAndTheLayerButtons)
{
    app->topBar().programmingMode();
    StageView& stage = app->stage();
    // A reference to the model's own string, so each check below reads the current caption without
    // fetching it again.
    const std::string& caption = app->effects().strobe().caption;
    clickEmptyStage(stage);
    EXPECT_EQ(caption, "Strobe All");
    stage.selectIcon(1, true);
    stage.Form_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(caption, "Strobe Selected");
    clickEmptyStage(stage);
    EXPECT_EQ(caption, "Strobe All");

    // The change is made on the stage, not on a top bar button, so the colours show that the stage
    // reports back: entry 1, "Wash", is marked and entry 0 has the ordinary colour.
    stage.changeFixtureLayer("Wash");
    EXPECT_EQ(app->topBar().layers[1].colour, TopBar::kShownColour);
    EXPECT_EQ(app->topBar().layers[0].colour, TopBar::kLayerColour);
}

TEST_F(TopBarApp, TheSmokeNamesShowTheirWindows)
{
    QWidget* pad = app->windows().open("keypad");
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(pad->windowTitle(), "Enter Time");
    QWidget* menu = app->windows().open("layer-menu");
    ASSERT_NE(menu, nullptr);
    // Opening the menu by this name also brings the stage to "Wash", as the right click on that
    // view does.
    EXPECT_EQ(app->stage().currentFixtureLayer, "Wash");
    QTRY_VERIFY(menu->isVisible());
    static_cast<QMenu*>(menu)->close();
    // No playback was started and no fixture selected in this test, so the name alone must bring
    // up the bar.
    ASSERT_NE(app->windows().open("program-warning"), nullptr);
    frmProgramWarning* warning = app->topBarWiring().programWarningView();
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isVisible());
}

TEST_F(TopBarApp, ButtonWizardOpensTheTaskWindowAndAnAllPlaybacksNameMustNameASequence)
{
    SkinnedButton* wizard = bar().pageButton(5);
    ASSERT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->text(), "Button Wizard");
    QTest::mouseClick(wizard, Qt::LeftButton);
    frmStartWizard* task = nullptr;
    frmMultiWizard* multi = nullptr;
    // Looks through the visible top-level windows for the two wizards. Both pointers are reset
    // first, so a window closed since the last call is not reported again.
    auto find = [&] {
        task = nullptr;
        multi = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* t = qobject_cast<frmStartWizard*>(w))
                task = t;
            if (auto* m = qobject_cast<frmMultiWizard*>(w))
                multi = m;
        }
    };
    find();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->windowTitle(), "Task");
    task->close();

    // The all-playbacks multi: a name that cannot name a sequence file saves nothing.
    for (int32_t n : {1, 2}) {
        play(n, n == 1 ? "Colour Chase.ASQ" : "Dimmer Fade.ASQ");
        ctx().playbackRegistry.first(n)->setVisible(true);
    }
    app->desk().cmdSaveMulti->click();
    find();
    ASSERT_NE(multi, nullptr);
    QTest::mouseClick(multi->txtFileName(), Qt::LeftButton);
    // The typed text is ..\x, with a single backslash. It must bring up a message and leave no
    // file behind, either under that literal name in the page folder or as x one folder up.
    QTest::keyClicks(multi->txtFileName(), "..\\x");
    QTest::mouseClick(multi->cmdNext(), Qt::LeftButton);
    ASSERT_FALSE(prompter.messages().empty());
    const auto pageFolder = SequenceFile::pageFolder(home.path(), "Demo", "Page 1");
    EXPECT_FALSE(std::filesystem::exists(pageFolder / "..\\x.MUL"));
    EXPECT_FALSE(std::filesystem::exists(pageFolder.parent_path() / "x 1.ASQ"));
    EXPECT_FALSE(std::filesystem::exists(pageFolder / "..\\x 1.ASQ"));
}

} // namespace
} // namespace brillor::test
