// The auto-pilot on a fake clock: recording, inserting and deleting steps, the two modes
// with their boxes, stepping by time and by beats, a step on another page, the list click
// with "Save Changes", and the run's order.
#include "MultiFixture.h"

#include "engine/core/IniFile.h"

namespace brillor::test {
namespace {

// Drives the auto-pilot against a page of five sequence buttons and a second page with one. Time
// stands still in nowMs until a test moves it, and no timer runs by itself: a test advances nowMs
// and then calls tmrLapse_Timer, or sends beats through recieveBeat.
class AutoPilotTest : public MultiFixture {
protected:
    void SetUp() override
    {
        addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ", "d.ASQ", "e.ASQ"});
        addFiles("Page 2", {"far.ASQ"});
        showPage();
        // Drops what showing the page wrote, so that a test starts with an empty log.
        log->clear();
    }
    std::vector<std::string> lines() const { return autoPilot.lstSequences.lines; }
    // Names of the buttons that started, in order.
    std::vector<std::string> started;
    // Puts a wrapper in front of the press hook. It has to pass the press on to autoPilot, or
    // steps could no longer be recorded while a test listens. Call it before the auto-pilot is
    // started, otherwise the first step's start is missing from the list. The press on the
    // auto-pilot button itself does not show up there.
    void recordStarts()
    {
        peers.recordAutoPilotPress_ = [this](int32_t i, int32_t stack) {
            started.push_back(model.button(i).name);
            autoPilot.recordAutoPilotPress(i, stack);
        };
    }
    // Ticks every 250 ms until the step changes or the limit passes; answers the time.
    int64_t tickUntilStepChanges(int64_t limitMs)
    {
        const int32_t step = autoPilot.autoPilotStep;
        const int64_t end = nowMs + limitMs;
        while (nowMs < end && autoPilot.autoPilotStep == step) {
            // The clock moves before the tick, so the time answered is that of the tick which
            // changed the step. Running into the limit is not reported: the caller sees it from
            // the time or the step.
            nowMs += 250;
            autoPilot.tmrLapse_Timer(nowMs);
        }
        return nowMs;
    }
    // The height of the click decides the kind of step: y 100 lies in the release zone, y 700 in
    // the stack zone. Time or beats come from the mode and boxes as they stand when recording
    // begins.
    void record(const std::vector<std::pair<std::string, float>>& presses)
    {
        autoPilot.createNewAutoPilot(true);
        for (const auto& [name, y] : presses)
            click(name, 100, y);
        autoPilot.createNewAutoPilot(false);
    }
};

// A step keeps the value of the mode in force at its press and zero for the other. Switching the
// mode during a recording therefore changes later steps and leaves the earlier ones alone.
TEST_F(AutoPilotTest, RecordingTakesTheModesValueAndThePressZone)
{
    autoPilot.txtBeats = "16";
    // False selects beats, so the 16 in the beat box goes into step 1 and its time stays 0.
    autoPilot.selectAutoPilotMode(false);
    autoPilot.createNewAutoPilot(true);
    click("a", 100, 100); // release zone
    autoPilot.txtTime = "2.5";
    autoPilot.cmdTime_Click();
    click("b", 100, 700); // stack zone
    autoPilot.createNewAutoPilot(false);
    click("c", 100, 700);

    ASSERT_EQ(autoPilot.autoPilotCollection.size(), 2u) << "presses after recording add nothing";
    const clsSequence& beats = autoPilot.autoPilotCollection[0];
    EXPECT_TRUE(beats.beatBool);
    EXPECT_EQ(beats.theBeat, 16);
    EXPECT_FALSE(beats.timeBool);
    EXPECT_EQ(beats.theTime, 0);
    const clsSequence& time = autoPilot.autoPilotCollection[1];
    EXPECT_TRUE(time.timeBool);
    EXPECT_EQ(time.theTime, 2.5f);
    EXPECT_FALSE(time.beatBool);
    EXPECT_EQ(time.myPage, "Page 1");
    EXPECT_EQ(lines(), (std::vector<std::string>{"a  Release: True", "b  Release: False"}));
}

TEST_F(AutoPilotTest, InsertGoesAfterTheSelectedStepOrAtTheEndAndAlwaysReleases)
{
    record({{"a", 100}, {"b", 100}, {"c", 100}, {"d", 100}});
    // List rows count from 0 and steps from 1: row 1 is "b", and the new step lands between "b"
    // and "c".
    autoPilot.lstSequences.selected = 1; // step 2
    autoPilot.clkInsertAutoEvent_Click();
    EXPECT_EQ(prompter.messages().back(), "Press The Button On the Pages Above to Insert NOW");
    // In a recording this height would give "Release: False"; an inserted step ignores the zone.
    click("e", 100, 700); // a stack press
    EXPECT_EQ(lines(), (std::vector<std::string>{"a  Release: True", "b  Release: True", "e  Release: True",
                                                 "c  Release: True", "d  Release: True"}));
    EXPECT_FALSE(autoPilot.recordingAutoPilot);
    EXPECT_FALSE(autoPilot.insertingAutoPilotEvent);

    // With row -1 nothing is selected, and the step is appended as the sixth.
    autoPilot.lstSequences.selected = -1;
    autoPilot.clkInsertAutoEvent_Click();
    click("e", 100, 100);
    ASSERT_EQ(autoPilot.autoPilotCollection.size(), 6u);
    EXPECT_EQ(autoPilot.autoPilotCollection.back().theName, "e");
    click("a", 100, 100);
    EXPECT_EQ(autoPilot.autoPilotCollection.size(), 6u) << "only one press is inserted";
}

TEST_F(AutoPilotTest, DeleteRemovesTheSelectedStepAndNoneSelectedRemovesNothing)
{
    record({{"a", 100}, {"b", 100}, {"c", 100}, {"d", 100}, {"e", 100}});
    // A current step is not a selection: with step 4 current and no row selected, the delete takes
    // nothing.
    autoPilot.autoPilotStep = 4;
    autoPilot.clkDeleteAutoEvent_Click();
    EXPECT_EQ(autoPilot.autoPilotCollection.size(), 5u);
    // Row 2 is the third step, "c". After its removal "d" moves up to index 2 and the current step
    // goes back to 1.
    autoPilot.lstSequences.selected = 2;
    autoPilot.clkDeleteAutoEvent_Click();
    EXPECT_EQ(lines(), (std::vector<std::string>{"a  Release: True", "b  Release: True", "d  Release: True",
                                                 "e  Release: True"}));
    EXPECT_EQ(autoPilot.autoPilotCollection.size(), 4u);
    EXPECT_EQ(autoPilot.autoPilotCollection[2].theName, "d");
    EXPECT_EQ(autoPilot.autoPilotStep, 1);
}

TEST_F(AutoPilotTest, TheBoxesTakeTheirLeadingNumber)
{
    const struct {
        // Text after the number is ignored and a blank before it is skipped. Without a number, or
        // with one too large for a double such as 1e999, the answer is 0 and not infinity.
        const char* text;
        double value;
    } cases[] = {{"abc", 0}, {"", 0}, {"12abc", 12}, {"2.5", 2.5}, {" 7", 7}, {"1e999", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AutoPilot::boxNumber(c.text), c.value) << c.text;

    writeButton("Page 1", "tour.ATO", {member("Page 1", "a", true, 0, 4), member("Page 1", "b", true, 0, 4)});
    showPage();
    click("tour", 100, 100);
    // Set after the click, because starting the auto-pilot fills the box from its first step, here
    // with 4 beats.
    autoPilot.txtBeats = "abc";
    nowMs += 250;
    autoPilot.tmrLapse_Timer(nowMs); // no number: no beats to wait for
    EXPECT_EQ(autoPilot.autoPilotStep, 2);
}

// Times are in minutes, so 0.5 is 30000 ms. The third argument of member is the release flag,
// which makes "b" a stack step.
TEST_F(AutoPilotTest, AHalfMinuteStepChangesThirtySecondsLaterWithinATick)
{
    writeButton("Page 1", "tour.ATO",
                {member("Page 1", "a", true, 0.5f), member("Page 1", "b", false, 0.5f), member("Page 1", "c", true, 0.5f)});
    showPage();
    recordStarts();
    const int64_t start = nowMs;
    click("tour", 100, 100);
    EXPECT_EQ(model.button(indexOf("tour")).tag, "auto on");
    EXPECT_EQ(autoPilot.cmdStartCaption, "Stop");
    EXPECT_EQ(lines(), (std::vector<std::string>{"a  Release: True", "b  Release: False", "c  Release: True"}));
    EXPECT_EQ(autoPilot.autoPilotStep, 1);
    // Shifts the ticks off the round times: they fall at start + 257, 507 and so on. The tick at
    // 29757 is too early and the one at 30007 is the first past the half minute, hence the 250 ms
    // of play in the limits.
    nowMs += 7; // ticks come at their own pace
    const int64_t second = tickUntilStepChanges(60000);
    EXPECT_GE(second, start + 30000);
    EXPECT_LE(second, start + 30000 + 250);
    const int64_t third = tickUntilStepChanges(60000);
    EXPECT_GE(third, second + 30000) << "a stack step restarts the clock too";
    EXPECT_LE(third, second + 30000 + 250);
    // From step 3 the run wraps to 1, then goes on to 2.
    tickUntilStepChanges(60000);
    tickUntilStepChanges(60000);
    EXPECT_EQ(autoPilot.autoPilotStep, 2);
    ASSERT_EQ(started.size(), 5u);
    EXPECT_EQ(started, (std::vector<std::string>{"a", "b", "c", "a", "b"})) << "1, 2, 3, 1, 2";
    // The selected row follows the step, one lower because rows count from 0.
    EXPECT_EQ(autoPilot.lstSequences.selected, 1);
}

TEST_F(AutoPilotTest, TheBeatCaptionCountsToItsStepAndTheNextTickSteps)
{
    writeButton("Page 1", "tour.ATO", {member("Page 1", "a", true, 0, 32), member("Page 1", "b", true, 0, 32)});
    showPage();
    click("tour", 100, 100);
    // Step 1 has a time of 0 and 32 beats, so starting it switches to beat mode and loads its
    // count into the box.
    EXPECT_FALSE(autoPilot.timeMode);
    EXPECT_EQ(autoPilot.txtBeats, "32");
    for (int32_t beat = 1; beat <= 32; ++beat) {
        autoPilot.recieveBeat(nowMs);
        EXPECT_EQ(autoPilot.cmdBeatsCaption, "Beats:" + std::to_string(beat));
    }
    // The 32nd beat completes the count but leaves the step alone; the tick that follows changes
    // it and sets the count back to 0.
    EXPECT_EQ(autoPilot.autoPilotStep, 1);
    autoPilot.tmrLapse_Timer(nowMs + 250);
    EXPECT_EQ(autoPilot.autoPilotStep, 2);
    EXPECT_EQ(autoPilot.beatCount, 0);

    // One beat more before the tick: the beat steps itself and the timer waits a second.
    for (int32_t beat = 1; beat <= 33; ++beat)
        autoPilot.recieveBeat(nowMs);
    // Step 2 was current and the list has two steps, so the 33rd beat wraps to step 1.
    EXPECT_EQ(autoPilot.autoPilotStep, 1);
    EXPECT_EQ(autoPilot.cmdBeatsCaption, "Beats:0");
    EXPECT_EQ(autoPilot.tmrLapseIntervalMs, 1000);
}

TEST_F(AutoPilotTest, AStepOnAnotherPageShowsThatPageAndPressesItsButton)
{
    writeButton("Page 1", "tour.ATO", {member("Page 1", "a", true, 1), member("Page 2", "far", true, 1)});
    showPage();
    click("tour", 100, 100);
    EXPECT_EQ(model.currentPage, "Page 1");
    // One minute in a single jump: one late tick is enough to make the step due.
    nowMs += 60000;
    autoPilot.tmrLapse_Timer(nowMs);
    EXPECT_EQ(model.currentPage, "Page 2");
    EXPECT_GT(playbackOf("Page 2", "far"), 0);
    EXPECT_EQ(model.run.runningAutoPilotName, "tour") << "the auto-pilot of another page keeps running";
}

TEST_F(AutoPilotTest, AListClickPressesItsStepAndSaveChangesKeepsStepping)
{
    writeButton("Page 1", "tour.ATO",
                {member("Page 1", "a", true, 1), member("Page 1", "b", true, 1), member("Page 1", "c", true, 1)});
    showPage();
    recordStarts();
    click("tour", 100, 100);
    // The left button on row 2 goes straight to step 3 and presses its button, without waiting for
    // the clock. The answer is false because no menu is wanted.
    EXPECT_FALSE(autoPilot.lstSequences_MouseUp(1, 2, nowMs));
    EXPECT_EQ(autoPilot.autoPilotStep, 3);
    EXPECT_EQ(started.back(), "c");
    EXPECT_EQ(autoPilot.cmdStartCaption, "Save Changes");
    // One click on the spinner adds half a minute, from 1 to 1.5. The change belongs to the
    // current step.
    autoPilot.udTimeClick(1); // 1.5 minutes for step 3
    // What this button does depends on its caption: "Save Changes" writes the file and lets the
    // run go on, "Start" begins at step 1. That is why the same call is made twice here with
    // different results.
    autoPilot.cmdStart_Click(nowMs);
    EXPECT_EQ(autoPilot.cmdStartCaption, "Start");
    EXPECT_TRUE(autoPilot.stepping());
    // Read back from disk, so the new time is known to be in the file and not just in memory.
    const auto saved = MultiButtonFile::load(page("Page 1") / "tour.ATO", false);
    ASSERT_EQ(saved.members.size(), 3u);
    EXPECT_EQ(saved.members[2].theTime, 1.5f);
    EXPECT_FALSE(placement.flashButton) << "a save over the running auto-pilot parks nothing";

    autoPilot.cmdStart_Click(nowMs);
    EXPECT_EQ(autoPilot.cmdStartCaption, "Stop");
    EXPECT_EQ(autoPilot.autoPilotStep, 1) << "the next click starts again at step 1";

    EXPECT_TRUE(autoPilot.lstSequences_MouseUp(2, 0, nowMs)) << "the right button opens the menu";
}

TEST_F(AutoPilotTest, APressOnTheRunningAutoPilotStopsItAndTheSequencesRunOn)
{
    writeButton("Page 1", "tour.ATO", {member("Page 1", "a", true, 1)});
    showPage();
    click("tour", 100, 100);
    ASSERT_TRUE(model.shortcutCollection.contains("a"));
    // The second press ends the stepping, empties the list and clears the running name, but does
    // not release "a", which step 1 had started.
    click("tour", 100, 100);
    EXPECT_EQ(model.button(indexOf("tour")).tag, "auto off");
    EXPECT_FALSE(autoPilot.stepping());
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(model.run.runningAutoPilotName.empty());
    EXPECT_TRUE(model.shortcutCollection.contains("a"));
}

} // namespace
} // namespace brillor::test
