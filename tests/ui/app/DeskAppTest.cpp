// The programming desk in the running program: docked under the playback windows, its
// clicks reach the current playback, its clear question keeps the preset events on Cancel,
// and keys typed in the main window reach the hot keys once per press; REC OVER records
// over the current step and REC + ADD adds one.
#include "TestApp.h"
#include "app/BrillorApp.h"

#include "engine/Context.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/SequenceFile.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/HotKeys.h"
#include "engine/show/ProgramFolder.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"
#include "ui/core/SkinnedButton.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/Main.h"
#include "ui/playback/frmPlayBackControl.h"
#include "ui/playback/ShortcutPanel.h"
#include "ui/programmer/sequenceProperties.h"
#include "app/SaveSequenceWindows.h"
#include "ui/show/DialogConfirmWindow.h"
#include "ui/patch/StageViewWindow.h"
#include "engine/playback/MovingPartsPace.h"
#include "engine/playback/Playback.h"

#include <QProgressBar>
#include <QTableView>
#include <QTimer>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

#include <functional>
#include <vector>

namespace brillor::test {
namespace {

class DeskApp : public DemoApp {
protected:
    Context& ctx() { return app->context(); }
    void play(int32_t n, const char* name)
    {
        int32_t doc = n;
        const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / name;
        ctx().playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100);
        ASSERT_TRUE(ctx().playbackOperations.getChaserFlag(n));
    }

};

TEST_F(DeskApp, TheStripsControlsFollowItsSizeAndTheStepNumberKeepsItsOwnFont)
{
    Main& desk = app->desk();
    ASSERT_TRUE(desk.isVisible());
    // Twice the design size: "Playback Dimmer" (9690, 1425, 1800 x 225 twips, 6 points).
    desk.resize(2 * Main::kDesignWidth / 15, 2 * Main::kDesignHeight / 15);
    EXPECT_EQ(desk.lblPlaybackDimmer->geometry(), QRect(1292, 190, 240, 30));
    EXPECT_EQ(desk.lblPlaybackDimmer->font().pointSize(), 12);
    EXPECT_EQ(desk.stepNumber->font().pointSize(), stepNumberFontSize(desk.stepNumber->text().toStdString()))
        << "the step number's size follows its digits, not the strip";
}

TEST_F(DeskApp, TheStripIsDockedUnderThePlaybackWindowsAndItsClicksReachThePlayback)
{
    Main& desk = app->desk();
    ASSERT_TRUE(desk.isVisible());
    EXPECT_EQ(desk.window(), &app->window());
    const QRect area = app->window().mdiArea()->geometry();
    EXPECT_GE(desk.mapTo(&app->window(), QPoint(0, 0)).y(), area.bottom());
    EXPECT_EQ(desk.button(DeskButton::BTON)->toolTip(), "Play Loaded Sequence On Current Playback");
    EXPECT_EQ(desk.cmdBPM->text(), "Static\nSnapshot"); // dressed at start-up

    play(1, "Dimmer Fade.ASQ");
    ctx().show.currentPlayback = 1;
    QTest::mouseClick(desk.button(DeskButton::BT_OFf), Qt::LeftButton);
    EXPECT_FALSE(ctx().playbackOperations.getChaserFlag(1));
    QTest::mouseClick(desk.button(DeskButton::BTON), Qt::LeftButton);
    EXPECT_TRUE(ctx().playbackOperations.getChaserFlag(1));

    // Lock mode: the first button with Shift.
    QTest::mouseClick(desk.cmdAllPlaybacks, Qt::LeftButton);
    EXPECT_NE(ctx().playbackOperations.reportPlayBackPriority(1), 10);
    QTest::mouseClick(desk.cmdAllPlaybacks, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(ctx().playbackOperations.reportPlayBackPriority(1), 10);
    // The strip shows it locked once the playback has drawn its step.
    ctx().playbackRegistry.UpdateMainDisplay();
    desk.refreshFromModel();
    EXPECT_FALSE(desk.button(DeskButton::BT_OFf)->isEnabled());
    EXPECT_EQ(ctx().mainState.deskStrip.lockedText, "LOCKED");
    EXPECT_TRUE(desk.cmdOveride->isEnabled());

    // The dimmer slider moves the playback's dimmer.
    desk.sldrDimmer->setValue(40);
    EXPECT_EQ(ctx().playbackOperations.getDimmerValue(1), 40);
    EXPECT_EQ(desk.lblPlaybackDimmer->text(), "Playback Dimmer: 40%");
}

TEST_F(DeskApp, SelectorChoosesByPlaybackNumber)
{
    Main& desk = app->desk();
    ctx().playbackRegistry.clkAddPlaybackControl(25, false, true, false);
    // The drop-down fills when it is pressed.
    QTest::mousePress(desk.cmdOveride, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(desk.cmdOveride, Qt::LeftButton, {}, QPoint(2, 2));
    const auto& items = desk.cmdOveride->items();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().data.toInt(), 25);
    emit desk.cmdOveride->itemChosen(static_cast<int>(items.size()) - 1);
    EXPECT_EQ(ctx().show.currentPlayback, 25);
}

TEST_F(DeskApp, CancellingTheClearQuestionKeepsThePresetEvents)
{
    clsEvent e;
    e.eventType = "Colour";
    e.setEventFixtureNumbers("1");
    ctx().presetEvents.eventCollection->push_back(e);
    app->desk().desk().clearsequence_Click();
    auto* confirm = app->window().findChild<DialogConfirmWindow*>();
    ASSERT_TRUE(confirm && confirm->isVisible());
    QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(ctx().presetEvents.eventCollection->size(), 1u);

    app->desk().desk().clearsequence_Click();
    QTest::mouseClick(confirm->okButton(), Qt::LeftButton);
    EXPECT_TRUE(ctx().presetEvents.eventCollection->empty());
}

TEST_F(DeskApp, KeysOfTheMainWindowReachTheHotKeysOnceAndNotWhileTheSceneIsNamed)
{
    play(1, "Dimmer Fade.ASQ");
    QWidget& window = app->window();
    // A held space bar as X11 sends it: press, then auto-repeated release and press pairs.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&window, &down);
    EXPECT_TRUE(app->hotKeys().strobeKeyHeld());
    QKeyEvent repeatedUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
    QApplication::sendEvent(&window, &repeatedUp);
    EXPECT_TRUE(app->hotKeys().strobeKeyHeld()); // the repeat's release is dropped
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&window, &up);
    EXPECT_FALSE(app->hotKeys().strobeKeyHeld());

    // Shift+Escape released: CLEAR ALL.
    QTest::keyRelease(&window, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(ctx().playbackOperations.getChaserFlag(1));

    // Delete is the blackout key: the Edit menu's "Remove Scene" acts only while it is open.
    play(2, "Dimmer Fade.ASQ");
    ctx().show.currentPlayback = 2;
    const int32_t steps = ctx().playbackOperations.getMaxSteps(2);
    QTest::keyClick(&window, Qt::Key_Delete);
    EXPECT_TRUE(app->desk().desk().returnGrandBlackoutState());
    EXPECT_EQ(ctx().playbackOperations.getMaxSteps(2), steps);

    // While the scene name is typed, the strip keeps its keys.
    app->desk().desk().editingSceneName = true;
    QTest::keyPress(app->desk().txtSequenceDetails, Qt::Key_Space);
    EXPECT_FALSE(app->hotKeys().strobeKeyHeld());
}

TEST_F(DeskApp, PlaybackWindowKeysAndTheDesksSaveReachTheirTargets)
{
    play(1, "Dimmer Fade.ASQ");
    auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(1)->widget());
    ASSERT_NE(control, nullptr);
    // Each key reaches the hot keys once: Delete toggles the top bar's blackout once.
    int blackouts = 0;
    const bool blackBefore = app->desk().desk().returnGrandBlackoutState();
    QTest::keyClick(control->cmdGo(), Qt::Key_Delete);
    if (app->desk().desk().returnGrandBlackoutState() != blackBefore)
        ++blackouts;
    EXPECT_EQ(blackouts, 1);
    QTest::keyClick(control->cmdGo(), Qt::Key_Delete); // and back
    // Shift+Escape released in the playback window: CLEAR ALL.
    QTest::keyRelease(control->cmdGo(), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_FALSE(ctx().playbackOperations.getChaserFlag(1));

    // The desk's Save opens the Save Sequence Button dialog with the strip's override box.
    play(1, "Dimmer Fade.ASQ");
    ctx().show.currentPlayback = 1;
    app->desk().desk().useFadetime = true;
    app->desk().desk().cmdSaveChanges_Click();
    sequenceProperties* dialog = app->saveSequence().dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(app->desk().desk().useFadetime) << "the save unticks the strip's box";
}

TEST_F(DeskApp, ClearInTheCurrentPlaybacksWindowLetsTheDeskReleaseItsChannels)
{
    driveOutputByHand();
    play(1, "Colour Chase.ASQ");
    play(2, "Dimmer Fade.ASQ");
    ShowState& show = ctx().show;
    auto owned = [&show](int16_t playback) {
        for (int32_t c = 1; c <= show.channelCount; ++c)
            if (show.channelOwner[static_cast<std::size_t>(c)] == playback)
                return static_cast<std::size_t>(c);
        return std::size_t{0};
    };
    auto clear = [this](int32_t position) {
        auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(position)->widget());
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control->findChild<QPushButton*>(QStringLiteral("cmdClear")), Qt::LeftButton);
    };
    // Clear in a window that is not the current playback's: the desk keeps out of it.
    show.currentPlayback = 1;
    const std::size_t second = owned(2);
    ASSERT_NE(second, 0u);
    show.lastSentLevels[second] = 7;
    clear(2);
    EXPECT_EQ(show.lastSentLevels[second], 7);
    // Clear in the current playback's window: its channels are sent again.
    const std::size_t first = owned(1);
    ASSERT_NE(first, 0u);
    show.lastSentLevels[first] = 7;
    clear(1);
    EXPECT_EQ(show.lastSentLevels[first], 1000);
    EXPECT_FALSE(ctx().playbackOperations.getChaserFlag(1));
}

TEST_F(DeskApp, NewPlaybackAfterClearAllShowsAnEmptyStepGrid)
{
    play(1, "Colour Chase.ASQ");
    ctx().show.currentPlayback = 1;
    auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(1)->widget());
    ASSERT_NE(control, nullptr);
    control->refresh();
    ASSERT_EQ(control->msfgSequenceDetail()->model()->rowCount(), 4);

    Main& desk = app->desk();
    QTest::mouseClick(desk.button(DeskButton::cmdCreateNew2), Qt::LeftButton); // CLEAR ALL
    QTest::mouseClick(desk.button(DeskButton::cmdCreateNew0), Qt::LeftButton); // NEW Playback
    ASSERT_EQ(ctx().show.currentPlayback, 1) << "the first hidden window is the new playback";
    control->refresh();
    EXPECT_EQ(ctx().playbackOperations.getMaxSteps(1), 0);
    EXPECT_EQ(control->msfgSequenceDetail()->model()->rowCount(), 0) << "the chase's steps are gone";
    desk.refreshFromModel();
    EXPECT_EQ(desk.stepNumber->text(), "0:0");
    EXPECT_EQ(desk.cmdAllPlaybacks->text(), "New Sequence");
}

TEST_F(DeskApp, RecordOnANewPlaybackKeepsStepOneAndRecPlusAddAddsTheNext)
{
    Main& desk = app->desk();
    QTest::mouseClick(desk.button(DeskButton::cmdCreateNew0), Qt::LeftButton); // NEW Playback
    const int32_t pb = ctx().show.currentPlayback;
    PlaybackOperations& ops = ctx().playbackOperations;
    ASSERT_EQ(ops.getMaxSteps(pb), 0);

    // The button's own face tells the operator that it records over, not on.
    SkinnedButton* over = desk.button(DeskButton::bt_store);
    EXPECT_EQ(over->text(), "REC OVER");
    EXPECT_EQ(over->toolTip(), "Record Over current scene");
    EXPECT_EQ(desk.button(DeskButton::cmdRecordAndAddScene)->text(), "REC + ADD");

    QTest::mouseClick(over, Qt::LeftButton);
    QTest::mouseClick(over, Qt::LeftButton);
    EXPECT_EQ(ops.getMaxSteps(pb), 1) << "recorded over step 1 again";
    desk.refreshFromModel();
    EXPECT_EQ(desk.stepNumber->text(), "1:1");
    QTest::mouseClick(desk.button(DeskButton::cmdRecordAndAddScene), Qt::LeftButton);
    EXPECT_EQ(ops.getMaxSteps(pb), 2) << "a step added after the last";
    desk.refreshFromModel();
    EXPECT_EQ(desk.stepNumber->text(), "2:2");
}

TEST_F(DeskApp, TimeBoxesTakeOnlyNumbersUpToAThousand)
{
    play(1, "Dimmer Fade.ASQ");
    ctx().show.currentPlayback = 1;
    QTest::mouseClick(app->desk().button(DeskButton::BT_OFf), Qt::LeftButton);
    Main& desk = app->desk();
    auto type = [&desk](int box, const char* text) {
        QLineEdit* b = desk.txtfadeTime[static_cast<std::size_t>(box)];
        b->setFocus();
        b->selectAll();
        if (*text)
            QTest::keyClicks(b, text);
        else
            QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClick(b, Qt::Key_Return);
        return b->text().toStdString();
    };
    // Refused entries: the box shows its value again and the operator is told.
    const std::string before = desk.txtfadeTime[0]->text().toStdString();
    for (const char* text : {"abc", "1e9", "-2", "1.2.3", ""}) {
        prompter.asked.clear();
        EXPECT_EQ(type(0, text), before) << text;
        EXPECT_THAT(prompter.messages(), ::testing::ElementsAre("Not a numerical Value, Please Try Again")) << text;
        EXPECT_EQ(ctx().mainState.txtfadeTime[0], before) << text;
    }
    // Numbers beyond a thousand stop there.
    prompter.asked.clear();
    EXPECT_EQ(type(0, "99999"), "1000");
    EXPECT_EQ(type(4, "10000000000000000000"), "1000");
    EXPECT_EQ(type(2, "2.345"), "2.35");
    EXPECT_EQ(type(5, "x"), "0");
    EXPECT_EQ(type(5, "2"), "2");
    EXPECT_EQ(prompter.messages().size(), 1u); // the "x" alone
    // While a text the box refuses stands in it, the box keeps its value from before.
    const std::string fadeDown = ctx().mainState.txtfadeTime[1];
    desk.txtfadeTime[1]->setFocus();
    desk.txtfadeTime[1]->selectAll();
    QTest::keyClicks(desk.txtfadeTime[1], "7x");
    EXPECT_EQ(ctx().mainState.txtfadeTime[1], fadeDown);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason); // left: refused and told
    QApplication::sendEvent(desk.txtfadeTime[1], &leave);
    EXPECT_EQ(desk.txtfadeTime[1]->text().toStdString(), fadeDown);
    EXPECT_EQ(prompter.messages().size(), 2u);

    // REC OVER takes what the boxes hold into step 1 (the playback is stopped).
    auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(1)->widget());
    ASSERT_NE(control, nullptr);
    const Playback& p = control->playback();
    ASSERT_EQ(p.currentStep, 0);
    QTest::mouseClick(desk.button(DeskButton::bt_store), Qt::LeftButton);
    const std::size_t s = 1;
    EXPECT_FLOAT_EQ(p.fadeUpTimes[s], 1000.0f);
    EXPECT_FLOAT_EQ(p.followTimes[s], 1000.0f);
    EXPECT_FLOAT_EQ(p.delayUpTimes[s], 2.35f);
}

TEST_F(DeskApp, TheStageCommandLineRefusesWhatItCannotDo)
{
    ShowState& show = ctx().show;
    auto* box = app->stageWindow()->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    ASSERT_NE(box, nullptr);
    auto enter = [box](const char* text) {
        box->setText(text);
        QTest::keyRelease(box, Qt::Key_Return);
        return box->text().toStdString();
    };
    // Fixture 5 is the first RGB par, on channels 11 to 13.
    prompter.asked.clear();
    EXPECT_EQ(enter("5 @ 300"), "5 @ 300");
    EXPECT_THAT(prompter.messages(), ::testing::ElementsAre("Levels go from 0 to 100, Please Try Again"));
    EXPECT_EQ(show.dmxLevels[11], 0);
    EXPECT_EQ(enter("5 @ abc"), "5 @ abc");
    EXPECT_EQ(prompter.messages().size(), 2u);
    EXPECT_EQ(show.dmxLevels[11], 0);
    EXPECT_EQ(enter("5 @ 50"), "");
    EXPECT_EQ(show.dmxLevels[11], 127);
}

TEST_F(DeskApp, AChaseStartedFromItsShortcutAfterClearAllLightsThePars)
{
    ShowState& show = ctx().show;
    // Levels typed on the command line, then CLEAR ALL.
    auto* box = app->stageWindow()->findChild<QLineEdit*>(QStringLiteral("txtCommandLine"));
    ASSERT_NE(box, nullptr);
    box->setText("5 thru 8 @ 100");
    QTest::keyRelease(box, Qt::Key_Return);
    ASSERT_EQ(show.dmxLevels[11], 255);
    QTest::mouseClick(app->desk().button(DeskButton::cmdCreateNew2), Qt::LeftButton);
    EXPECT_EQ(show.channelOwner[11], 0) << "the typed levels went with the clear";

    // The colour chase from its button on playback 1: the pars follow its steps.
    auto* control = qobject_cast<frmPlayBackControl*>(app->window().playbackView(1)->widget());
    ASSERT_NE(control, nullptr);
    const auto& buttons = control->frmShorstcuts()->buttons();
    ASSERT_FALSE(buttons.empty());
    ASSERT_EQ(buttons[0]->toolTip().toStdString(), "Demo\\Page 1\\Colour Chase.ASQ");
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    ASSERT_TRUE(ctx().playbackOperations.getChaserFlag(1));
    EXPECT_EQ(ctx().playbackOperations.getDimmerValue(1), 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return show.dmxLevels[11] + show.dmxLevels[12] + show.dmxLevels[13] > 0; }, 3000))
        << "the chase runs dark";
}

// The strip has no timer of its own: the output tick redraws it, at most every
// MovingPartsPace::kEveryMs, and only when something it shows changed, so an idle program
// does not wake or redraw for it.
TEST_F(DeskApp, TheStripFollowsTheTickAndRedrawsOnlyWhenWhatItShowsChanged)
{
    Main& desk = app->desk();
    ASSERT_TRUE(desk.isVisible());
    for (const QTimer* timer : desk.findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive()) << "a timer of the strip wakes the idle program";

    // With the output timer running, the running chase's step and bars reach the strip.
    play(1, "Colour Chase.ASQ");
    ctx().show.currentPlayback = 1;
    QTest::mouseClick(desk.button(DeskButton::BTON), Qt::LeftButton);
    const auto drawn = [&desk] {
        QString text = desk.stepNumber->text();
        for (const QProgressBar* bar : desk.pBar)
            text += QLatin1Char(' ') + QString::number(bar->value());
        return text;
    };
    const QString started = drawn();
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn() != started; }, 10000))
        << "the tick carries the running chase to the strip";

    QTest::mouseClick(desk.button(DeskButton::cmdCreateNew2), Qt::LeftButton); // CLEAR ALL
    driveOutputByHand();
    int64_t at = 1'000'000;
    desk.tickRefresh(at);
    desk.tickRefresh(at += MovingPartsPace::kEveryMs);
    EXPECT_FALSE(desk.tickRedrew()) << "nothing it shows changed";

    // A level the strip shows moves (the wing's dimmer fader writes the model).
    desk.desk().dimmer = 40;
    desk.tickRefresh(at += MovingPartsPace::kEveryMs / 2);
    EXPECT_FALSE(desk.tickRedrew()) << "within the pace the strip waits";
    EXPECT_NE(desk.sldrDimmer->value(), 40);
    desk.tickRefresh(at += MovingPartsPace::kEveryMs / 2);
    EXPECT_TRUE(desk.tickRedrew());
    EXPECT_EQ(desk.sldrDimmer->value(), 40);
    desk.tickRefresh(at += MovingPartsPace::kEveryMs);
    EXPECT_FALSE(desk.tickRedrew()) << "drawn once, it rests again";

    // While the operator holds a slider the tick leaves its place alone but keeps drawing, so
    // the slider shows the model again as soon as it is let go.
    desk.sldrDimmer->setSliderDown(true);
    desk.desk().dimmer = 70;
    desk.tickRefresh(at += MovingPartsPace::kEveryMs);
    EXPECT_TRUE(desk.tickRedrew());
    EXPECT_EQ(desk.sldrDimmer->value(), 40) << "the held slider stays where the operator has it";
    desk.tickRefresh(at += MovingPartsPace::kEveryMs);
    EXPECT_TRUE(desk.tickRedrew()) << "a held slider keeps the strip drawing";
    desk.sldrDimmer->setSliderDown(false);
    desk.tickRefresh(at += MovingPartsPace::kEveryMs);
    EXPECT_EQ(desk.sldrDimmer->value(), 70);
    desk.tickRefresh(at += MovingPartsPace::kEveryMs);
    EXPECT_FALSE(desk.tickRedrew());

    // Hidden, the strip is left alone; it catches up when it shows.
    desk.hide();
    desk.desk().dimmer = 55;
    desk.tickRefresh(at += MovingPartsPace::kEveryMs);
    EXPECT_FALSE(desk.tickRedrew());
    desk.show();
    EXPECT_EQ(desk.sldrDimmer->value(), 55);
}

// The desk's PAUSE shows what the current playback does: red while the chase its press
// paused stands paused (and the chase stands still), the look of the desk's other buttons
// once it runs again (the second press, PLAY), once it is stopped, and once Load Show took it
// away; a later load and the next show's chase leave it so.
TEST_F(DeskApp, PauseIsLitOnlyWhileTheChaseItPausedStandsPaused)
{
    Main& desk = app->desk();
    SkinnedButton* pause = desk.button(DeskButton::cmdPause);
    const int32_t rest = desk.button(DeskButton::StepFoward)->themeColour();
    ASSERT_NE(rest, kDeskRed);
    ASSERT_EQ(pause->themeColour(), rest);
    const auto shown = [&] {
        desk.refreshFromModel();
        return pause->themeColour();
    };
    const auto press = [&](DeskButton b) { QTest::mouseClick(desk.button(b), Qt::LeftButton); };
    play(1, "Colour Chase.ASQ");
    ctx().show.currentPlayback = 1;

    struct Case {
        const char* ending;
        std::function<void()> end;
    };
    const std::vector<Case> cases = {
        {"the second press", [&] { press(DeskButton::cmdPause); }},
        {"PLAY", [&] { press(DeskButton::BTON); }},
        {"STOP", [&] { press(DeskButton::BT_OFf); }},
        {"Load Show",
         [&] {
             prompter.fileAnswers = {(home.path() / "Configurations" / "Demo.ACF").string()};
             app->window().findChild<QAction*>(QStringLiteral("LOADCONFIG"))->trigger();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        if (!ctx().playbackOperations.getChaserFlag(1))
            press(DeskButton::BTON);
        ASSERT_TRUE(ctx().playbackOperations.getChaserFlag(1));
        press(DeskButton::cmdPause);
        EXPECT_FALSE(ctx().playbackOperations.getChaserFlag(1));
        EXPECT_EQ(shown(), kDeskRed);
        c.end();
        EXPECT_EQ(shown(), rest) << "PAUSE lit after " << c.ending;
    }
    // Later loads and the next show's chase leave it unlit.
    ASSERT_EQ(ctx().show.currentConfiguration(), "Demo");
    prompter.fileAnswers = {(home.path() / "Configurations" / "Demo.ACF").string()};
    app->window().findChild<QAction*>(QStringLiteral("LOADCONFIG"))->trigger();
    EXPECT_EQ(shown(), rest);
    play(1, "Colour Chase.ASQ");
    ctx().show.currentPlayback = 1;
    EXPECT_EQ(shown(), rest);
}

} // namespace
} // namespace brillor::test
