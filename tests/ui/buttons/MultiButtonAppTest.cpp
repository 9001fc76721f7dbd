// Multi buttons and the auto-pilot in the running program on the demo show: the button
// wizard's multi route from the Pages menu to a placed multi that starts and fades its
// members, the demo's auto-pilot "Tour" on its panel, the desk's "Save Multi", and the
// smoke names of the wizards.
#include "../app/TestApp.h"
#include "app/BrillorApp.h"
#include "engine/triggers/AudioTriggerModel.h"
#include "ui/triggers/AudioTriggerTimers.h"
#include "app/ButtonPageWindows.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/MultiButtonFile.h"
#include "engine/playback/SequenceFile.h"
#include "ui/buttons/AutoPilotPanel.h"
#include "ui/buttons/TapSyncPanel.h"
#include "ui/buttons/frmAutoPilotWizard.h"
#include "ui/buttons/frmMultiWizard.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/buttons/frmStartWizard.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/Main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Drives the button wizards and the auto-pilot through their real widgets and checks the outcome
// in the page model, the playback registry and the files written to the page folder. SetUp must
// see the button pages loaded first, because the helpers look cells up by name in the model of the
// page on show. A test then presses cells with stackPress, which a wizard records or the page
// plays, and asks loadedPlayback and running what became of the playbacks. Since those helpers
// look things up afresh at every call, they follow page changes and newly saved buttons.
class MultiButtonApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        QCoreApplication::processEvents();
    }
    frmSequenceShortcuts& view() { return app->buttonPageWindows().window(); }
    ButtonPages& pages() { return app->buttonPages(); }
    ButtonPageModel& model() { return pages().model; }
    ButtonCell* cellOf(const std::string& name) { return view().cell(model().getButtonIndex(name)); }
    std::filesystem::path page(const std::string& name) const
    {
        return SequenceFile::pageFolder(home.path(), "Demo", name);
    }
    // Gives the playback number holding the button's sequence, or 0 when the file is not loaded.
    // The registry is asked with a show-relative key using backslashes, such as Demo\Page 1\Colour
    // Chase.ASQ, not with the full path that page() builds.
    int32_t loadedPlayback(const std::string& pageName, const std::string& button)
    {
        int32_t pb = 0;
        return app->context().playbackRegistry.returnIfFilenameIsLoaded("Demo\\" + pageName + "\\" + button + ".ASQ", pb)
                   ? pb
                   : 0;
    }
    // The test for pb > 0 comes first, so 0 from loadedPlayback counts as not running and first()
    // is not dereferenced for it.
    bool running(int32_t pb) { return pb > 0 && app->context().playbackRegistry.first(pb)->getTimerStatus(); }
    // Finds an open window by object name. Hidden ones are skipped, so a non-null result also
    // proves the window is showing; a visible window of that name but another class gives null.
    template <class W> W* topLevel(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return qobject_cast<W*>(w);
        return nullptr;
    }
    QAction* pagesAction(const char* text)
    {
        for (QAction* a : app->window().menuBar()->actions())
            if (a->text() == "Pages")
                for (QAction* item : a->menu()->actions())
                    if (item->text() == QLatin1String(text))
                        return item;
        return nullptr;
    }
    // Lower half away from the corners: a stack press (for a multi: at 400 twips or lower).
    void stackPress(ButtonCell* cell)
    {
        // The position is given in twips and converted to pixels: y = 700 lies below the 400 at
        // which a multi's stack zone begins, and x = 600 stays clear of the left corners.
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(twipsToPixels(600), twipsToPixels(700)));
        QCoreApplication::processEvents();
    }
};

TEST_F(MultiButtonApp, TheButtonWizardMakesAMultiThatStartsAndFadesItsMembers)
{
    QAction* wizard = pagesAction("Button Wizard");
    ASSERT_NE(wizard, nullptr);
    wizard->trigger();
    auto* task = topLevel<frmStartWizard>("frmStartWizard");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->windowTitle(), "Task");
    // Type 1 is the multi route: Start then has to bring up frmMultiWizard.
    task->optWizardType(1)->setChecked(true);
    QTest::mouseClick(task->cmdStart(), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* multi = topLevel<frmMultiWizard>("frmMultiWizard");
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->txtFileName()->text(), frmMultiWizard::kPlaceholder);

    // With the wizard open, these presses both collect the members and load their playbacks, which
    // is why the playback numbers can be read straight afterwards.
    stackPress(cellOf("Colour Chase"));
    stackPress(cellOf("Dimmer Fade"));
    const int32_t chase = loadedPlayback("Page 1", "Colour Chase"), fade = loadedPlayback("Page 1", "Dimmer Fade");
    ASSERT_GT(chase, 0);
    ASSERT_GT(fade, 0);
    // The box still holds the placeholder, so it is clicked before typing; the saved file must be
    // named Both and nothing more.
    QTest::mouseClick(multi->txtFileName(), Qt::LeftButton);
    QTest::keyClicks(multi->txtFileName(), "Both");
    QTest::mouseClick(multi->cmdNext(), Qt::LeftButton);
    QCoreApplication::processEvents();

    ASSERT_TRUE(std::filesystem::exists(page("Page 1") / "Both.MUL"));
    EXPECT_EQ(MultiButtonFile::load(page("Page 1") / "Both.MUL", true).members.size(), 2u);
    EXPECT_TRUE(pages().placement.flashButton) << "the new multi flashes in the New Button Area";
    ASSERT_GT(model().getButtonIndex("Both"), 0);
    EXPECT_TRUE(prompter.messages().empty());

    // Placed by a click on the free page; then the members are released.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(view().width() / 2, view().height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(pages().placement.flashButton);
    pages().releasePage();
    // Release may take a while, hence up to 20 seconds. Both members must have stopped before the
    // multi is pressed, or the running checks below would pass without the multi having started
    // anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !running(chase) && !running(fade); }, 20000));

    stackPress(cellOf("Both"));
    const int32_t index = model().getButtonIndex("Both");
    EXPECT_EQ(model().button(index).tag, "multi on");
    for (const char* member : {"Colour Chase", "Dimmer Fade"})
        EXPECT_TRUE(running(loadedPlayback("Page 1", member))) << member;
    EXPECT_TRUE(model().shortcutCollection.contains("Colour Chase"));

    // A second press on the same cell switches the multi off. Its members leave shortcutCollection
    // at once, yet their playbacks are still loaded, marked to stop and clear when the fade ends.
    stackPress(cellOf("Both"));
    EXPECT_EQ(model().button(index).tag, "multi off");
    for (const char* member : {"Colour Chase", "Dimmer Fade"}) {
        const int32_t pb = loadedPlayback("Page 1", member);
        ASSERT_GT(pb, 0) << member;
        EXPECT_TRUE(app->context().playbackRegistry.first(pb)->stopAndClearAfterFadeOut()) << member << " fades out";
        EXPECT_FALSE(model().shortcutCollection.contains(member));
    }
}

TEST_F(MultiButtonApp, TheAutoPilotSmokeViewShowsTourStepping)
{
    // Opening the window by this name does more than show the panel: it turns to Page 2 and starts
    // Tour, so the button already reads Stop.
    app->windows().open("auto-pilot");
    QCoreApplication::processEvents();
    AutoPilotPanel* panel = view().autoPilotPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(model().currentPage, "Page 2");
    EXPECT_EQ(panel->lstSequences()->count(), 3);
    EXPECT_EQ(panel->lstSequences()->item(0)->text(), "Wash Chase  Release: True");
    EXPECT_EQ(panel->cmdStart()->text(), "Stop");
    // 255 is 0x0000FF, the value that marks the chosen unit red; the wizard test below expects the
    // same colour on its Time button.
    EXPECT_EQ(panel->cmdTime()->themeColour(), 255) << "the steps last minutes";
    EXPECT_EQ(panel->txtTime()->text(), "1");
    EXPECT_TRUE(view().lapseTimerActive());
    EXPECT_GT(loadedPlayback("Page 2", "Wash Chase"), 0) << "step 1 pressed at once";
    EXPECT_EQ(model().button(model().getButtonIndex("Tour")).tag, "auto on");

    // Stop from the panel: the timer ends, the steps stay listed.
    QTest::mouseClick(panel->cmdStart(), Qt::LeftButton);
    EXPECT_EQ(panel->cmdStart()->text(), "Start");
    EXPECT_FALSE(view().lapseTimerActive());
    EXPECT_EQ(panel->lstSequences()->count(), 3);

    // A tap sets the tempo and starts the metronome; its beats count for the auto-pilot.
    QTest::mouseClick(view().tapSyncPanel()->cmdTap(), Qt::LeftButton);
    EXPECT_EQ(panel->cmdBeats()->text(), "Beats");
    AudioTriggerTimers& timers = app->audioTriggerTimers();
    ASSERT_TRUE(timers.metronomeTimer().isActive());
    // The real timer is stopped so that only the loop below delivers ticks. With the tempo set to
    // 120 as well, the count does not depend on how fast the test runs: nine ticks must give
    // exactly one beat.
    timers.metronomeTimer().stop();
    app->audioTriggerModel().detector().hsldrTempo_Change(120);
    for (int tick = 0; tick < 9; ++tick)
        timers.metronomeTick();
    EXPECT_EQ(panel->cmdBeats()->text(), "Beats:1");
}

TEST_F(MultiButtonApp, TheDesksSaveMultiSavesEveryVisiblePlaybackAsHiddenMembers)
{
    Context& ctx = app->context();
    for (int32_t doc : {1, 2}) {
        // A separate copy goes into the call, so doc still holds the expected number for the
        // comparison.
        int32_t n = doc;
        const char* file = doc == 1 ? "Colour Chase.ASQ" : "Dimmer Fade.ASQ";
        ASSERT_EQ(ctx.playbackRegistry.loadSequenceInDoc(n, (page("Page 1") / file).string(), true, 0, 100), doc);
        // Save Multi gathers the visible playbacks, so both are shown explicitly before the desk
        // button is clicked.
        ctx.playbackRegistry.first(doc)->setVisible(true);
    }
    app->desk().cmdSaveMulti->click();
    auto* multi = topLevel<frmMultiWizard>("frmMultiWizard");
    // If no wizard appears, the last message the program showed is printed as the likely reason.
    ASSERT_NE(multi, nullptr) << (prompter.messages().empty() ? "" : prompter.messages().back());
    EXPECT_EQ(multi->title()->text(), "Multi From all Playbacks");
    QTest::mouseClick(multi->txtFileName(), Qt::LeftButton);
    QTest::keyClicks(multi->txtFileName(), "Looks");
    // Return in the name box saves just as a click on Next does in the wizard route above.
    QTest::keyClick(multi->txtFileName(), Qt::Key_Return);
    QCoreApplication::processEvents();
    const auto saved = MultiButtonFile::load(page("Page 1") / "Looks.MUL", true);
    // At least two, not exactly two: the test only vouches for the playbacks it loaded itself.
    ASSERT_GE(saved.members.size(), 2u);
    for (const clsSequence& m : saved.members) {
        EXPECT_EQ(m.mySequenceType, 99);
        // Passes for an empty page name and for one made up only of spaces, as both give npos.
        EXPECT_EQ(m.myPage.find_first_not_of(' '), std::string::npos) << "a hidden member has no page";
    }
}

TEST_F(MultiButtonApp, TheAutoPilotWizardRecordsOnPageTwoAndSavesOnPageThree)
{
    auto* wizard = qobject_cast<frmAutoPilotWizard*>(app->windows().open("auto-pilot-wizard"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->wizardStep(), 1);
    EXPECT_EQ(wizard->cmdTime()->themeColour(), 0x0000FF) << "Time marked red";
    EXPECT_FALSE(wizard->cmdBeats()->isEnabled());
    EXPECT_TRUE(pages().autoPilot.timeMode) << "copied into the panel";
    wizard->txtTime()->setText("5");
    EXPECT_EQ(pages().autoPilot.txtTime, "5");
    // Next moves from the time settings to recording; from here until the following Next, each
    // pressed button becomes a step.
    QTest::mouseClick(wizard->cmdNext(), Qt::LeftButton);
    EXPECT_TRUE(pages().autoPilot.recordingAutoPilot);
    stackPress(cellOf("Colour Chase"));
    stackPress(cellOf("Dimmer Fade"));
    QTest::mouseClick(wizard->cmdNext(), Qt::LeftButton);
    EXPECT_FALSE(pages().autoPilot.recordingAutoPilot);
    EXPECT_EQ(wizard->cmdNext()->text(), "Save");
    // Saving without a name only brings up the message. The wizard keeps its two recorded steps,
    // so typing a name and pressing the same button again completes the save.
    QTest::mouseClick(wizard->cmdNext(), Qt::LeftButton);
    EXPECT_EQ(prompter.messages().back(), "Enter Name for Auto Pilot Button");
    QTest::mouseClick(wizard->txtFileName(), Qt::LeftButton);
    QTest::keyClicks(wizard->txtFileName(), "Walk");
    QTest::mouseClick(wizard->cmdNext(), Qt::LeftButton);
    const auto saved = MultiButtonFile::load(page("Page 1") / "Walk.ATO", false);
    ASSERT_EQ(saved.members.size(), 2u);
    EXPECT_TRUE(saved.members[0].timeBool);
    // The text 5 typed on the first step reaches every layer: the panel's txtTime, then the
    // recorded step as 5.0, which a float holds exactly, so plain equality is enough.
    EXPECT_EQ(saved.members[0].theTime, 5.0f);
    EXPECT_FALSE(saved.members[0].releaseActive) << "pressed in the stack zone";
    EXPECT_TRUE(pages().placement.flashButton);
}

TEST_F(MultiButtonApp, TheWizardsHaveSmokeNames)
{
    for (const char* name : {"start-wizard", "multi-wizard", "auto-pilot-wizard", "auto-pilot"}) {
        // The windows are opened one after another without closing the earlier ones, so each name
        // must also work while the others are up.
        QWidget* w = app->windows().open(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->isVisible()) << name;
    }
}

} // namespace
} // namespace brillor::test
