// Group submasters on a page of fake playbacks: the group fader, the mode switch, the next
// button and GO.
#include "PressFixture.h"
#include "RecordingGroupSubmasterPanel.h"

#include "engine/buttons/GroupSubmasters.h"
#include "FakeGroupSubmastersPort.h"
#include "engine/core/IniFile.h"
#include "engine/mainwindow/PlaybackOperations.h"

namespace brillor::test {
namespace {

// Group 1 holds a, b and c in the first row (b 1200 right of a, c 1300 right of b) and d
// under a; e lies outside every group.
class GroupSubmastersTest : public PressFixture {
protected:
    // groups is handed the fixture's own model, press engine and registry beside its operations
    // and window port, so whatever a test changes there is what the submaster code works on.
    GroupSubmastersTest() : ops(registry), groups(model, press, registry, ops, windows)
    {
        // Next-button and fader changes reach the recording panel through this pointer, which lets
        // a test compare the panel with the model.
        model.submasters = &panel;
        windows.groups = &groups;
    }
    // The files and settings must be on disk before showPage, because positions and groups come
    // from the load. The log is emptied last so that a test sees only the calls it caused itself.
    void SetUp() override
    {
        addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ", "d.ASQ", "e.ASQ"});
        addFiles("Page 2", {"x.ASQ"});
        const auto settings = page("Page 1") / "pageSetting.ini";
        // The group's rectangle runs from 500 to 3500 downwards and from 0 to 5000 across. Buttons
        // a to d lie inside it, and e with its left edge at 9000 does not.
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"top", "500"}, {"left", "0"}, {"width", "5000"}, {"height", "3000"}, {"name", "Front"}})
            writeIniString(settings, "1", key, value);
        place("a", 585, 30);
        place("b", 585, 1230);
        place("c", 585, 2530);
        place("d", 1785, 30);
        place("e", 585, 9000, 0);
        showPage();
        log->clear();
    }
    void place(const std::string& name, int top, int left, int group = 1)
    {
        const auto settings = page("Page 1") / "pageSetting.ini";
        // The keys are crossed: "x" holds the top and "y" the left. Swapping them would turn the
        // rows of the group into columns and break the next-button order.
        writeIniString(settings, name, "x", std::to_string(top));
        writeIniString(settings, name, "y", std::to_string(left));
        writeIniString(settings, name, "group", std::to_string(group));
    }
    std::string setting(const std::string& section, const std::string& key)
    {
        // Reads the file and not the model, with an empty text for a missing key, so a test can
        // tell a value that was never stored from a stored "0".
        return readIniString(page("Page 1") / "pageSetting.ini", section, key, "");
    }
    // The list counts from 0 while groups count from 1, so group 1 is entry 0. The entry is a
    // button index, comparable with indexOf.
    int32_t next() const { return model.groupNextButton.at(0); }
    // Starts the button stacked (nothing else is released).
    void start(const std::string& name) { click(name, 100, 700); }

    // Members are built in the order they are declared, so ops and windows must stand before
    // groups, whose constructor takes both.
    PlaybackOperations ops;
    FakeGroupSubmastersPort windows;
    GroupSubmasters groups;
    RecordingGroupSubmasterPanel panel;
};

TEST(GroupSubmasterSpeeds, FaderPositionsGiveTheFadeTimeSliderPositions)
{
    struct Case {
        int32_t v, sequence, member;
    };
    // The sequence column fits 5000 * (1 - v/100) squared, cut to a whole number: 25 gives 2812.5
    // and so 2812. It stops at 11, since at 96 the square would give 8. The member column runs the
    // other way, rising roughly with the square of v: 344 at 25 and four times that, 1378, at 50.
    // It has the same floor of 11.
    for (const Case c : {Case{0, 5000, 11}, Case{4, 4608, 11}, Case{25, 2812, 344}, Case{50, 1250, 1378},
                         Case{75, 312, 3100}, Case{95, 12, 4974}, Case{96, 11, 5080}, Case{100, 11, 5512}}) {
        EXPECT_EQ(GroupSubmasters::speedForSequence(c.v), c.sequence) << c.v;
        EXPECT_EQ(GroupSubmasters::speedForMultiMember(c.v), c.member) << c.v;
    }
    // The grey is 2.5 for each fader step, and a half goes to the even neighbour: 1 gives 2.5 and
    // so 2, 3 gives 7.5 and so 8. Plain rounding up would give 3 for the first.
    EXPECT_EQ(GroupSubmasters::faderGrey(1), 2);
    EXPECT_EQ(GroupSubmasters::faderGrey(3), 8);
    EXPECT_EQ(GroupSubmasters::faderGrey(100), 250);
}

TEST_F(GroupSubmastersTest, TheFaderDimsOnlyTheGroupsRunningButtonsOfThePageShownAndIsStored)
{
    start("a"); // playback 1, group 1
    start("e"); // playback 2, no group
    // A button of group 1 on another page runs on playback 3.
    clsSequence other;
    other.myPage = "Page 2";
    other.myButtonGroup = "1";
    other.myPlayback = 3;
    // The entry is put in by hand because x is not on the page shown. It carries the same group
    // number as a, so the page alone must keep playback 3 out of the log.
    model.shortcutCollection.add("x", other);
    log->clear();

    // One move does four things: it dims the running playbacks, stores the level, moves the
    // panel's fader and updates faderValue. No writeSoon_ hook is set here, so the level is in the
    // file as soon as the call returns.
    groups.sldrDimmer_Scroll(1, 40);
    EXPECT_EQ(*log, (CallLog{"1:dimmer 40"}));
    EXPECT_EQ(setting("1", "SubMaster"), "40");
    EXPECT_EQ(panel.faders[1], 40) << "the panel's fader shows the move";
    EXPECT_EQ(groups.faderValue(1), 40);

    // The panel's fader at the value the page shows: applied once only.
    log->clear();
    // The fader already stands at 40, so no playback is called. The 55 that follows differs and
    // goes through.
    groups.adjustCurrentPageGroup("1", 40);
    EXPECT_TRUE(log->empty());
    groups.adjustCurrentPageGroup("1", 55);
    EXPECT_EQ(*log, (CallLog{"1:dimmer 55"}));
    // Group numbers off the page do nothing.
    log->clear();
    groups.adjustCurrentPageGroup("7", 10);
    groups.adjustCurrentPageGroup("", 10);
    groups.sldrDimmer_Scroll(0, 10);
    EXPECT_TRUE(log->empty());
}

TEST_F(GroupSubmastersTest, ARightClickSwitchesTheModeAndTheFaderThenSetsTheSpeed)
{
    start("a");
    // Written after the page was loaded, so the 30 expected below has to be picked up from the
    // file when the mode changes.
    writeIniString(page("Page 1") / "pageSetting.ini", "1", "SubSpeed", "30");
    log->clear();
    groups.cmdFaderMode_MouseUp(1, 1);
    EXPECT_EQ(groups.faderMode(1), "Dimmer") << "the left button does nothing";

    // The second argument is the mouse button: 2 switches, while the 1 tried before it does not.
    groups.cmdFaderMode_MouseUp(1, 2);
    EXPECT_EQ(groups.faderMode(1), "Speed");
    EXPECT_EQ(setting("1", "Mode"), "Speed");
    EXPECT_EQ(groups.faderValue(1), 30) << "the stored SubSpeed";
    EXPECT_EQ(panel.faders[1], 30);
    EXPECT_TRUE(log->empty()) << "the running sequences wait for the fader";

    groups.sldrDimmer_Scroll(1, 0);
    // The order matters: the sequence's own times are switched off before the slider is set.
    // Position 0 gives 5000, the slow end of the speed table.
    EXPECT_EQ(*log, (CallLog{"1:seqTimes off", "1:fadeSlider 5000"}));
    EXPECT_EQ(setting("1", "SubSpeed"), "0");
    // Each mode stores under its own key, SubSpeed or SubMaster, so switching back and forth loses
    // neither level.
    EXPECT_EQ(setting("1", "SubMaster"), "") << "the Dimmer level is left alone";

    groups.cmdFaderMode_MouseUp(1, 2);
    EXPECT_EQ(groups.faderMode(1), "Dimmer");
    EXPECT_EQ(groups.faderValue(1), 100) << "no SubMaster stored: 100";
}

TEST_F(GroupSubmastersTest, AMultiMemberInAGroupEndsWithTheMultiSpeed)
{
    // The multi button itself must belong to group 1 as well as its member, since the group's
    // fader is what sets the multi's speed.
    writeIniString(page("Page 1") / "pageSetting.ini", "Show", "group", "1");
    clsSequence member;
    member.myPage = "Page 1";
    member.myButtonGroup = "1";
    member.myPlayback = 3;
    member.myMulti = "Show";
    model.shortcutCollection.add("m", member);
    // The running name ends in a blank while the member's myMulti does not. The two must still
    // count as the same multi, or the second pair of calls would not come.
    model.run.runningMultiNames = {"Show "};
    groups.cmdFaderMode_MouseUp(1, 2);
    log->clear();
    groups.sldrDimmer_Scroll(1, 25);
    // The playback gets both speeds in turn, first the plain sequence's 2812 and then the member's
    // 344. The last one holds, so reversing the two passes would leave the wrong speed.
    EXPECT_EQ(*log, (CallLog{"3:seqTimes off", "3:fadeSlider 2812", "3:seqTimes off", "3:fadeSlider 344"}));
}

TEST_F(GroupSubmastersTest, MovesAreKeptUntilTheDragEnds)
{
    int32_t asked = 0;
    // The hook only counts the requests and writes nothing, so the moves stay pending until the
    // mouse is let go.
    windows.writeSoon_ = [&] { ++asked; };
    groups.sldrDimmer_Scroll(1, 20);
    groups.sldrDimmer_Scroll(1, 30);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(setting("1", "SubMaster"), "");
    groups.sldrDimmer_MouseUp(1);
    // One write with the last position: the 20 passed on the way is never stored.
    EXPECT_EQ(setting("1", "SubMaster"), "30");
    EXPECT_FALSE(groups.writePending());
}

TEST_F(GroupSubmastersTest, NextAndPreviousFollowRowsWrapForwardButNotBack)
{
    const int32_t a = indexOf("a"), b = indexOf("b"), c = indexOf("c"), d = indexOf("d");
    EXPECT_EQ(next(), a) << "the group's top-left button after the load";
    EXPECT_EQ(panel.nextSequence[1], "a");
    EXPECT_FALSE(groups.frameInset(1));

    EXPECT_EQ(groups.highlightNextButtonInGroup("1"), "b") << "1200 apart: neighbours";
    EXPECT_TRUE(groups.frameInset(1));
    // Going forward, c is skipped: it lies 1300 right of b, more than a neighbour may be, so the
    // search drops to d at the left of the next row.
    EXPECT_EQ(groups.highlightNextButtonInGroup("1"), "d") << "1300 apart: on to the next row";
    EXPECT_EQ(next(), d);
    EXPECT_EQ(groups.highlightNextButtonInGroup("1"), "a") << "the last button wraps to the top-left one";
    EXPECT_EQ(next(), a);
    EXPECT_FALSE(groups.frameInset(1)) << "on the button itself";

    // No wrap back: the frame stays; the answer is the button the last move settled on.
    EXPECT_EQ(groups.highlightPreviousButtonInGroup("1"), "d");
    EXPECT_EQ(next(), a);
    // Set by hand, because stepping forward from b does not reach c.
    model.groupNextButton[0] = c;
    EXPECT_EQ(groups.highlightPreviousButtonInGroup("1"), "b") << "1300 apart are neighbours going back";
    model.groupNextButton[0] = d;
    // From d at the left of its row, going back climbs to the row above and takes its rightmost
    // button, c, although the forward path passes c by.
    EXPECT_EQ(groups.highlightPreviousButtonInGroup("1"), "c") << "the row above, at its right end";
    EXPECT_EQ(next(), c);
    EXPECT_EQ(groups.highlightPreviousButtonInGroup("1"), "b");
    EXPECT_EQ(next(), b);

    // Groups off the page and a stale next button.
    EXPECT_EQ(groups.highlightNextButtonInGroup("2"), "");
    EXPECT_EQ(groups.highlightPreviousButtonInGroup("0"), "");
    EXPECT_EQ(groups.returnButtonIndexForGroup(5), 0);
    // An index that matches no button falls back to the first one, a, and the step is made from
    // there, which gives b.
    model.groupNextButton[0] = 999;
    EXPECT_EQ(groups.highlightNextButtonInGroup("1"), "b") << "starts again from the first button";
}

TEST_F(GroupSubmastersTest, GoStartsTheNextButtonAsAReleasePressWithTheGroupsCrossfade)
{
    start("b");
    // Looked up before GO, while b is still on, because GO is about to fade it out.
    const int32_t pbB = model.getButtonPlayback("b");
    model.groupNextButton[0] = indexOf("a");
    log->clear();

    // GO takes the next button and not the one running, so a is loaded with the crossfade and b,
    // being in the same group, is released. The time of 2.5 lands in the playback's timeUp, and
    // the override flag makes it count.
    groups.pressGoFromSubmaster(1, 1, 2.5f, 0);
    EXPECT_EQ(model.button(indexOf("a")).tag, "on");
    const int32_t pbA = model.getButtonPlayback("a");
    ASSERT_GT(pbA, 0);
    EXPECT_TRUE(called(std::to_string(pbA) + ":load " + (page("Page 1") / "a.ASQ").string() + " crossfade 1"));
    EXPECT_FLOAT_EQ(window(pbA).timeUp, 2.5f);
    EXPECT_TRUE(window(pbA).overRideTimes);
    EXPECT_TRUE(called(std::to_string(pbB) + ":fadeOut real")) << "a release press: the group's b fades out";
    EXPECT_FALSE(press.buttonHeld);
}

TEST_F(GroupSubmastersTest, GoWithoutATimeSwitchesTheOverrideOff)
{
    model.groupNextButton[0] = indexOf("a");
    // With both values 0 the override is switched off explicitly, so a time left from an earlier
    // GO cannot stay in force.
    groups.pressGoFromSubmaster(1, 0, 0, 0);
    const int32_t pb = model.getButtonPlayback("a");
    ASSERT_GT(pb, 0);
    EXPECT_TRUE(called(std::to_string(pb) + ":override off"));
    EXPECT_FALSE(window(pb).overRideTimes);
}

TEST_F(GroupSubmastersTest, GoOnARunningButtonStepsItOnUnlessItHasOneStep)
{
    start("a");
    const int32_t pb = model.getButtonPlayback("a");
    model.groupNextButton[0] = indexOf("a");
    // With a single step there is nowhere to go on to, so GO leaves the button running as it is.
    window(pb).steps = 1;
    log->clear();
    groups.pressGoFromSubmaster(1, 1, 2, 0);
    EXPECT_FALSE(called(std::to_string(pb) + ":fadeFromCurrentOveride 2"));
    EXPECT_EQ(model.button(indexOf("a")).tag, "on");

    window(pb).steps = 3;
    window(pb).nextStep = 2;
    // The log was not emptied in between. The check above found no such call, so the one found
    // below comes from this second GO.
    groups.pressGoFromSubmaster(1, 1, 2, 0);
    EXPECT_TRUE(called(std::to_string(pb) + ":fadeFromCurrentOveride 2"));
    EXPECT_FLOAT_EQ(window(pb).timeUp, 2.0f);
    EXPECT_TRUE(window(pb).overRideTimes);
    EXPECT_EQ(model.button(indexOf("a")).tag, "on");
}

TEST_F(GroupSubmastersTest, GoDuringAFadeOutEndsItAndStartsAgain)
{
    start("a");
    click("a", 100, 100); // fades out
    // A fading button is still loaded on its playback, and this lookup goes by what is loaded.
    const int32_t pb = context.loadedPlayback(indexOf("a"));
    ASSERT_GT(pb, 0);
    fadingToClear(pb);
    // The fake is now in its fade to clear but no longer running. GO must end that fade first and
    // then start the button anew, which puts it back into the running collection.
    window(pb).running = false;
    model.groupNextButton[0] = indexOf("a");
    log->clear();
    groups.pressGoFromSubmaster(1, 0, 0, 0);
    EXPECT_TRUE(called(std::to_string(pb) + ":stopFadeout"));
    EXPECT_TRUE(model.shortcutCollection.contains("a"));
    // Off the page's groups: nothing.
    log->clear();
    groups.pressGoFromSubmaster(3, 1, 1, 0);
    groups.pressGoFromSubmaster(-1, 1, 1, 0);
    EXPECT_TRUE(log->empty());
}

} // namespace
} // namespace brillor::test
