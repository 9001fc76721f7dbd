// The press engine: where a press lands, a sequence button's start and stop on the
// playbacks, stacking and releasing a group, the lock, the scene list and the press mode.
#include "PressFixture.h"

#include "engine/buttons/PressZones.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"
#include "support/RecordingSaveCalls.h"

#include <algorithm>

namespace brillor::test {
namespace {

// One press and what it should decide. The index and tag tell what kind of cell was pressed,
// button is the mouse button, x and y are twips inside the cell, and stack is compared only for
// the actions that use it.
struct ZoneCase {
    const char* what;
    int32_t index;
    const char* tag;
    int32_t button;
    float x, y;
    const char* mode;
    bool running;
    PressAction action;
    bool stack;
};

TEST(PressZonesTest, ACellsCornersHalvesAndThePagesModeDecideThePress)
{
    // The limits are tested from both sides. The scene-list corner holds x 16 to 399 and y 766 to
    // 1094, and the lock corner x 751 to 1079; both need a running button. Elsewhere a sequence
    // stacks from y 501 down, while a multi already stacks at 450. A Stack or Release page
    // overrides y for buttons but not for cell 0.
    const ZoneCase cases[] = {
        {"scene-list corner of a running button", 1, "on", 1, 16, 766, "Default", true, PressAction::SceneList, false},
        {"x 15 is outside the scene-list corner", 1, "on", 1, 15, 800, "Default", true, PressAction::Toggle, true},
        {"x 400 is outside it", 1, "on", 1, 400, 800, "Default", true, PressAction::Toggle, true},
        {"y 765 is outside it", 1, "on", 1, 100, 765, "Default", true, PressAction::Toggle, true},
        {"y 1095 is outside it", 1, "on", 1, 100, 1095, "Default", true, PressAction::Toggle, true},
        {"an off button has no scene list", 1, "off", 1, 100, 800, "Default", false, PressAction::Toggle, true},
        {"lock corner", 1, "on", 1, 751, 1079, "Default", true, PressAction::Lock, false},
        {"x 750 is outside the lock corner", 1, "on", 1, 750, 900, "Default", true, PressAction::Toggle, true},
        {"x 1080 is outside it", 1, "on", 1, 1080, 900, "Default", true, PressAction::Toggle, true},
        {"the lock corner of a stopped button toggles", 1, "off", 1, 900, 900, "Default", false, PressAction::Toggle,
         true},
        {"y 500 releases", 1, "off", 1, 100, 500, "Default", false, PressAction::Toggle, false},
        {"y 501 stacks", 1, "off", 1, 100, 501, "Default", false, PressAction::Toggle, true},
        {"a Stack page stacks at the top", 1, "off", 1, 100, 0, "Stack", false, PressAction::Toggle, true},
        {"a Release page releases at the bottom", 1, "off", 1, 100, 1000, "Release", false, PressAction::Toggle,
         false},
        {"an unknown mode takes y", 1, "off", 1, 100, 600, "", false, PressAction::Toggle, true},
        {"a multi at 450 stacks", 2, "multi off", 1, 100, 450, "Default", false, PressAction::Multi, true},
        {"a multi at 399 releases", 2, "multi off", 1, 100, 399, "Default", false, PressAction::Multi, false},
        {"a sequence at 450 releases", 1, "off", 1, 100, 450, "Default", false, PressAction::Toggle, false},
        {"cell 0 on a Stack page takes the raw y: release", 0, "off", 1, 100, 100, "Stack", false,
         PressAction::ReleaseAll, false},
        {"cell 0 on a Release page: the wizard", 0, "off", 1, 100, 700, "Release", false, PressAction::CreateButton,
         false},
        {"the right button never toggles", 1, "off", 2, 100, 700, "Default", false, PressAction::ContextMenu, false},
        {"the right button on a multi", 2, "multi on", 2, 100, 700, "Default", false, PressAction::ContextMenu, false},
        {"a timeline", 3, "timeline off", 1, 100, 700, "Default", false, PressAction::Timeline, false},
        {"an auto-pilot", 4, "auto on", 1, 100, 100, "Default", false, PressAction::AutoPilot, false},
        {"a middle button does nothing", 1, "off", 4, 100, 100, "Default", false, PressAction::None, false},
    };
    for (const ZoneCase& c : cases) {
        const PressDecision d = decidePress(c.index, c.tag, c.button, c.x, c.y, c.mode, c.running, false);
        EXPECT_EQ(d.action, c.action) << c.what;
        // The other actions neither stack nor release a group, so their stack value is left
        // unchecked.
        if (c.action == PressAction::Toggle || c.action == PressAction::Multi) {
            EXPECT_EQ(d.stack, c.stack) << c.what;
        }
    }
    // The last argument tells whether a button is being moved. The same press on cell 0 would
    // otherwise release the page.
    EXPECT_EQ(decidePress(0, "off", 1, 100, 100, "Default", false, true).action, PressAction::None)
        << "cell 0 waits while a button moves";
    // The page's mode works by replacing y: a Stack page gives 501, just past the limit of 500,
    // and a Release page gives 0. The usual comparison with y then decides.
    EXPECT_EQ(decidePress(1, "off", 1, 0, 300, "Stack", false, false).effectiveY, 501);
    EXPECT_EQ(decidePress(1, "off", 1, 0, 300, "Release", false, false).effectiveY, 0);
    EXPECT_EQ(nextPressMode("Default"), "Release");
    EXPECT_EQ(nextPressMode("Release"), "Stack");
    EXPECT_EQ(nextPressMode("Stack"), "Default");
    // A mode outside the three starts the cycle at "Default".
    EXPECT_EQ(nextPressMode("Default Mode"), "Default");
    EXPECT_EQ(pressModeCaption("Stack"), "Stack Mode");
}

// Shows a page of four buttons, two of them grouped, with the call log emptied. Playbacks are
// taken in the order of the presses, so the tests can name the first button pressed as playback 1,
// the next as 2.
class PressEngineTest : public PressFixture {
protected:
    void SetUp() override
    {
        // a and b in group 1 (dimmer 60), c and d without a group.
        addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ", "d.ASQ"});
        const auto settings = page("Page 1") / "pageSetting.ini";
        writeIniString(settings, "1", "top", "500");
        writeIniString(settings, "1", "left", "0");
        // On the default grid the first three buttons have the lefts 30, 1185 and 2340. A right
        // edge at 2300 therefore takes in a and b and leaves out c and d.
        writeIniString(settings, "1", "width", "2300");
        writeIniString(settings, "1", "height", "1300");
        writeIniString(settings, "1", "SubMaster", "60");
        showPage();
        // Some tests compare the whole log, so it must hold nothing from before the press.
        log->clear();
    }
};

TEST_F(PressEngineTest, AClickStartsTheButtonHiddenAtItsGroupsLevelAndASecondFadesItOut)
{
    // At x 100, y 700 a stopped button starts and stacks. That point also lies above the
    // scene-list corner, which begins at y 766, so it is a plain press on a running button too.
    click("a", 100, 700);
    FakePlaybackWindow& w = window(1);
    EXPECT_EQ(w.sequenceFile, (page("Page 1") / "a.ASQ").string());
    EXPECT_TRUE(called("1:dimmer 60")) << "the group's submaster level";
    EXPECT_TRUE(w.running);
    EXPECT_FALSE(w.visible);
    EXPECT_EQ(model.button(indexOf("a")).tag, "on");
    EXPECT_TRUE(model.shortcutCollection.contains("a"));
    EXPECT_EQ(model.shortcutCollection.find("a")->myButtonGroup, "1");
    EXPECT_EQ(stored("a", "Page 1"), "on");
    EXPECT_EQ(show.currentPlayback, 1);
    EXPECT_EQ(model.groupNextButton, std::vector<int32_t>{indexOf("a")});

    click("c", 100, 700);
    EXPECT_TRUE(called("2:dimmer 100")) << "no group: full level";

    log->clear();
    // 7 is neither the ordinary priority 5 nor the lock's 10, so the "priority 5" below shows that
    // stopping a button puts its priority back.
    w.priority = 7;
    click("a", 100, 100);
    // The whole log is compared, so the order counts as well: the fade starts first, then come the
    // priority and the take-over, and the window is hidden last.
    EXPECT_EQ(*log, (CallLog{"1:fadeOut real", "1:priority 5", "1:takeOver", "1:hide"}));
    EXPECT_EQ(model.button(indexOf("a")).tag, "on") << "on until the fade-done refresh";
    EXPECT_TRUE(model.button(indexOf("a")).fadingOut);
    EXPECT_FALSE(model.shortcutCollection.contains("a"));
    // The stored state goes off at once, while the tag on the page waits for the end of the fade.
    // During a fade the two differ.
    EXPECT_EQ(stored("a", "Page 1"), "off");
}

TEST_F(PressEngineTest, APressMidFadeFinishesTheFadeAndStartsAgain)
{
    click("a", 100, 700);
    click("a", 100, 100);
    // Sets the moment in which a fade is under way and the playback no longer counts as running,
    // although the button's tag still reads "on".
    fadingToClear(1);
    window(1).running = false;
    log->clear();
    // The tag alone would make this press look like another stop. The press has to notice the
    // fade, end it and start the button again, which clears fadingOut and puts the button back
    // among the running ones.
    click("a", 100, 700);
    EXPECT_TRUE(called("1:stopFadeout"));
    EXPECT_EQ(model.button(indexOf("a")).tag, "on");
    EXPECT_TRUE(model.shortcutCollection.contains("a"));
    EXPECT_FALSE(model.button(indexOf("a")).fadingOut);
}

TEST_F(PressEngineTest, AReleasePressFadesOutItsOwnGroupOnlyAndALockedButtonSurvives)
{
    // a, c and d take playbacks 1, 2 and 3, so b's press further down gets 4. The numbers in the
    // checks follow from this order.
    click("a", 100, 700);
    click("c", 100, 700);
    click("d", 100, 700);
    log->clear();
    // y 100 is in the releasing upper part, so b first fades out the running buttons of its own
    // group and then starts.
    click("b", 100, 100); // group 1: a goes, c and d stay
    EXPECT_TRUE(called("1:fadeOut real"));
    EXPECT_FALSE(called("2:fadeOut real"));
    EXPECT_FALSE(called("3:fadeOut real"));
    EXPECT_FALSE(model.shortcutCollection.contains("a"));
    EXPECT_TRUE(model.shortcutCollection.contains("b"));

    log->clear();
    // The lock is nothing but the playback's priority of 10, so setting it here has the same
    // effect on a release as a press in the lock corner.
    window(3).priority = 10; // d locked
    // The index names the button whose group is released, and the button itself is not spared: c's
    // own playback 2 fades out.
    release.releaseAllOnPage(indexOf("c")); // ungrouped with ungrouped
    EXPECT_TRUE(called("2:fadeOut real"));
    EXPECT_FALSE(called("3:fadeOut real"));
    EXPECT_FALSE(called("4:fadeOut real")) << "b is in group 1";

    log->clear();
    // -1 stands for no particular button and drops the group test, so b in group 1 goes too.
    release.releaseAllOnPage(-1);
    EXPECT_FALSE(called("3:fadeOut real")) << "a locked button survives even -1";
    EXPECT_TRUE(called("4:fadeOut real"));
}

TEST_F(PressEngineTest, APressThatReleasesAGroupAndStartsAButtonWritesTheStateFileOnce)
{
    click("a", 100, 700);
    click("c", 100, 700);
    // Counted after the first two presses, so that the difference belongs to b's press alone.
    const int64_t before = context.store.writes();
    click("b", 100, 100); // a off, b on
    // Two buttons change state in this press, yet the file is written once. A write for each
    // change would give before + 2.
    EXPECT_EQ(context.store.writes(), before + 1);
    EXPECT_EQ(stored("a", "Page 1"), "off");
    EXPECT_EQ(stored("b", "Page 1"), "on");
    EXPECT_EQ(stored("c", "Page 1"), "on");
}

// A press must not wait for the disk: the state file is replaced whole through a temporary
// file and a rename, with no flush of the file or its folder.
TEST_F(PressEngineTest, APressReplacesTheStateFileWholeWithoutWaitingForTheDisk)
{
    // Pressed before the recorder is in place, so its own save is not counted, and the state it
    // stored must survive the replacement of the file.
    click("a", 100, 700);
    test::RecordingSaveCalls calls;
    {
        // The recorder is in use only inside this block; the steps are read after it has been
        // taken out again.
        UseSaveCalls recording(calls);
        click("c", 100, 700);
    }
    const std::vector<test::SaveStep> steps = calls.steps();
    // Without any recorded steps the two counts of 0 below would prove nothing.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(std::count(steps.begin(), steps.end(), test::SaveStep::Rename), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), test::SaveStep::Sync), 0);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), test::SaveStep::SyncFolder), 0);
    EXPECT_EQ(stored("a", "Page 1"), "on");
    EXPECT_EQ(stored("c", "Page 1"), "on");
}

TEST_F(PressEngineTest, TheLockCornerLocksAtPriorityTenAndUnlocksAtFiveStoringEach)
{
    click("c", 100, 700);
    log->clear();
    // 900, 900 is in the lock corner, which works only because the press before has started c.
    click("c", 900, 900);
    // Locking raises the priority of the running playback and takes over with it. There is no
    // load, go or fade in the log, so the show on stage is not disturbed.
    EXPECT_EQ(*log, (CallLog{"1:refresh", "1:priority 10", "1:takeOver"}));
    EXPECT_TRUE(model.button(indexOf("c")).locked);
    EXPECT_EQ(stored("c", "Locked"), "True");
    EXPECT_TRUE(window(1).running);

    // No press stops it: a box for the operator's click, a log line for a timer.
    click("c", 100, 100);
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{"Button is Locked Please Unlock to Release"});
    // The source of the press decides how the refusal is told. A timer has nobody to close a box,
    // so the number of messages stays at 1 and the text goes to the log and the status line
    // instead.
    click("c", 100, 100, PressSource::Timer);
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Button is Locked Please Unlock to Release"), 1);
    EXPECT_EQ(statusLine, "Button is Locked Please Unlock to Release");
    EXPECT_TRUE(window(1).running);

    // The same corner unlocks: the priority goes back to 5, at which a release can stop the button
    // again.
    click("c", 900, 900);
    EXPECT_EQ(window(1).priority, 5);
    EXPECT_EQ(stored("c", "Locked"), "False");
}

TEST_F(PressEngineTest, AMissingFileStartsNothingNotEvenOnAnEarlierPressesPlayback)
{
    click("a", 100, 700);
    // Guards the point of the test: there must be a playback left over from a's press that a
    // failed start could wrongly act on.
    ASSERT_EQ(press.lastLoadedPlayback, 1);
    // The file goes after the page was shown, so the button is still there to be pressed.
    std::filesystem::remove(page("Page 1") / "c.ASQ");
    log->clear();
    click("c", 100, 700);
    // 0 means that nothing was loaded. If the 1 from a's press remained, the start would carry on
    // with a's running playback.
    EXPECT_EQ(press.lastLoadedPlayback, 0);
    EXPECT_TRUE(log->empty()) << "no playback is touched";
    EXPECT_EQ(model.button(indexOf("c")).tag, "off");
    EXPECT_FALSE(model.shortcutCollection.contains("c"));
    EXPECT_EQ(stored("c", "Page 1"), "off");
    EXPECT_TRUE(prompter.messages().empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("\"c\" could not be started"), std::string::npos);

    // A playback that refuses the file: the same.
    window(2).loadAccepted = false;
    click("d", 100, 700);
    EXPECT_EQ(model.button(indexOf("d")).tag, "off");
    EXPECT_FALSE(model.shortcutCollection.contains("d"));
}

TEST_F(PressEngineTest, CtrlKeepsThePlaybacksFadeFromCurrentAndARightClickOpensTheMenu)
{
    // -1 because 0 is a real index, that of cell 0.
    int32_t menuFor = -1;
    port.showContextMenu_ = [&](int32_t index) { menuFor = index; };
    // The last argument is the shift state of the press, and 2 is Ctrl. It reaches the playback as
    // the crossfade value of the load.
    click("a", 100, 700, PressSource::Mouse, 2);
    EXPECT_TRUE(called("1:load " + (page("Page 1") / "a.ASQ").string() + " crossfade 2"));
    // Mouse button 2 is the right one. It opens the menu for the pressed cell and starts nothing,
    // so c stays off.
    press.cmdSequence_MouseUp(indexOf("c"), 2, 0, 100, 700);
    EXPECT_EQ(menuFor, indexOf("c"));
    EXPECT_EQ(model.button(indexOf("c")).tag, "off");
}

TEST_F(PressEngineTest, TheSceneListCornerListsTheStepsAndAChoiceFadesToIt)
{
    click("a", 100, 700);
    FakePlaybackWindow& w = window(1);
    w.steps = 3;
    w.currentStep = 2;
    // The blank at the end must be gone in the caption. The other steps get no name here and show
    // as "Scene" with their number.
    w.setSceneNameForPlayback(1, "Intro ");
    int32_t shownFor = 0;
    port.showSceneList_ = [&](int32_t index) { shownFor = index; };
    // Set to another playback, so that the check below shows the corner making a's playback the
    // current one.
    show.currentPlayback = 4;
    click("a", 100, 800);
    EXPECT_EQ(shownFor, indexOf("a"));
    EXPECT_EQ(show.currentPlayback, 1);
    // Three steps and the GO/PAUSE entry at the end. Entry 0 is step 1, so the check mark for the
    // current step 2 is on entry 1.
    ASSERT_EQ(press.sceneList.size(), 4u);
    EXPECT_EQ(press.sceneList[0].caption, "Intro");
    EXPECT_EQ(press.sceneList[1].caption, "Scene 2");
    EXPECT_TRUE(press.sceneList[1].checked);
    EXPECT_EQ(press.sceneList[3].caption, "GO/PAUSE");
    EXPECT_EQ(model.button(indexOf("a")).tag, "on") << "the corner toggles nothing";
    log->clear();
    // The choice counts from 1, unlike the positions in sceneList: 3 is the third step, not
    // GO/PAUSE. The playback fades to that step and is then triggered.
    press.cmdSceneList_DropdownItemClick(3);
    EXPECT_TRUE(called("1:fadeFromCurrentOveride 3"));
    EXPECT_TRUE(called("1:trigger 0"));
}

TEST_F(PressEngineTest, ThePressModeCyclesAndIsStoredForThePage)
{
    press.cmdLockorStack_Click();
    EXPECT_EQ(model.pagePressMode, "Release");
    EXPECT_EQ(readIniString(page("Page 1") / "pageSetting.ini", "ReleaseorStack", "value", ""), "Release");
    click("a", 100, 700);
    // On a Default page y 900 would stack b beside a. Here it releases a, which shares group 1
    // with it.
    click("b", 100, 900);
    EXPECT_TRUE(called("1:fadeOut real")) << "a Release page releases wherever it is pressed";
    // Two more presses go from Release through Stack back to Default, which closes the cycle.
    press.cmdLockorStack_Click();
    press.cmdLockorStack_Click();
    EXPECT_EQ(model.pagePressMode, "Default");
}

TEST_F(PressEngineTest, ABumpButtonPlaysWhileHeld)
{
    // Written after the page was shown and without showing it again, so the press has to find the
    // setting by itself.
    writeIniString(page("Page 1") / "pageSetting.ini", "c", "bump", "True");
    // A bump button starts on the mouse-down and fades out on the mouse-up; the tag is checked
    // between the two while the button is held.
    press.cmdSequence_MouseDown(indexOf("c"), 1, 0, 100, 100);
    EXPECT_EQ(model.button(indexOf("c")).tag, "on");
    press.cmdSequence_MouseUp(indexOf("c"), 1, 0, 100, 100);
    EXPECT_TRUE(called("1:fadeOut real"));
    // Already on (latched by a shortcut): the mouse-down leaves it, the mouse-up releases it.
    window(1).fadeOutClears = true;
    click("c", 100, 700, PressSource::Keyboard);
    log->clear();
    press.cmdSequence_MouseDown(indexOf("c"), 1, 0, 100, 100);
    // An empty log shows that the mouse-down sent nothing to the playback. Starting the button
    // once more would have loaded its file again.
    EXPECT_TRUE(log->empty());
}

TEST_F(PressEngineTest, TheSchedulerPressesAButtonByItsFileAndRecordsPresses)
{
    // The file is given in another case than on the page. The button is still found, and the press
    // is recorded with the button's own spelling.
    release.processSequenceButtonFromScheduler("Demo\\Page 1\\C.asq");
    EXPECT_EQ(model.button(indexOf("c")).tag, "on");
    EXPECT_EQ(scheduler.recorded.back(), "Sequence Button|Demo\\Page 1\\c.ASQ");
    // The scheduler's press is a toggle, so the same file named twice starts the button and then
    // stops it.
    release.processSequenceButtonFromScheduler("Demo\\Page 1\\c.ASQ");
    EXPECT_TRUE(model.button(indexOf("c")).fadingOut) << "a running button is stopped";
    const std::size_t before = log->size();
    release.processSequenceButtonFromScheduler("Demo\\Page 1\\none.ASQ");
    EXPECT_EQ(log->size(), before) << "a file not on the page presses nothing";
}

TEST_F(PressEngineTest, CellZeroReleasesThePageOrOpensTheWizard)
{
    bool wizard = false;
    port.openStartWizard_ = [&] { wizard = true; };
    // One button from group 1 and one without a group, so that releasing only a single group would
    // leave one of them running.
    click("a", 100, 700);
    click("c", 100, 700);
    log->clear();
    press.cmdSequence_MouseUp(0, 1, 0, 100, 100);
    EXPECT_TRUE(called("1:fadeOut real"));
    EXPECT_TRUE(called("2:fadeOut real"));
    // Checked before the second press, as the upper part of cell 0 must release without opening
    // the wizard.
    EXPECT_FALSE(wizard);
    press.cmdSequence_MouseUp(0, 1, 0, 100, 700);
    EXPECT_TRUE(wizard);
}

} // namespace
} // namespace brillor::test
