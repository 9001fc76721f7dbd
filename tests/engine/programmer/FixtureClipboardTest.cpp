// Fixture scene and sequence copy and paste on the real playbacks: two heads of one type,
// a par of another.
#include "ProgrammerBench.h"

#include "engine/programmer/FixtureClipboard.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Copies fixture 1 through the clipboard and pastes onto a fixture of the same or another type,
// then reads levels, owners, stored steps and preset events back from the real playbacks.
// Selecting a fixture before each copy or paste decides the source and the target. The bench also
// stands in for the desk's step commands and logs them, since a scene paste ends with a step
// forward and back. A sequence paste asks a question first, so its answer must be queued before
// the click.
struct ClipboardShow : ProgrammerBench, DeskStepPort {
    // Fixtures are numbered in the order they are placed. For fixture 2, starting at 11, this puts
    // pan on 12, tilt on 13 and red on 14, the channels the tests read.
    ClipboardShow()
    {
        type(1, "Head", {"dimmer", "pan", "tilt", "red"});
        type(2, "Par", {"dimmer"});
        place(1, 1);  // fixture 1: 1..4
        place(1, 11); // fixture 2: 11..14
        place(2, 21); // fixture 3: 21
    }
    // The clipboard is told the type and the start channel, not the fixture's index, so both must
    // be set together. Tests clear the type alone to mean that nothing is selected.
    void select(int32_t f)
    {
        const PlacedFixture& p = ctx.show.fixtures[static_cast<std::size_t>(f)];
        ctx.mainState.selectedFixtureType = p.fixtureType;
        ctx.desk.selectedFixtureStart = p.fixtureStartChannel;
    }
    // Steps 1..steps of playback n with value (10 * step + offset) on the channels from start.
    void fillSteps(int32_t n, int32_t start, int32_t channels, int32_t steps)
    {
        ctx.playbackOperations.setMaxStepsValue(n, steps);
        // Each value names its step and channel: step 2 of the third channel holds 23. The
        // remainder keeps long sequences within a byte, so 4037 becomes 197.
        for (int32_t s = 1; s <= steps; ++s)
            for (int32_t k = 1; k <= channels; ++k)
                playback(n).setStepValue(start + k - 1, s, (10 * s + k) % 256);
    }
    void addEvents(std::initializer_list<int32_t> steps)
    {
        for (int32_t s : steps) {
            clsEvent e;
            e.eventType = "color";
            e.eventStepNumber = s;
            ctx.presetEvents.eventCollection->push_back(e);
        }
    }
    // Returns the step numbers in the collection's own order, so a comparison also checks that the
    // surviving events were not reordered.
    std::vector<int32_t> eventSteps() const
    {
        std::vector<int32_t> out;
        for (const clsEvent& e : *ctx.presetEvents.eventCollection)
            out.push_back(e.eventStepNumber);
        return out;
    }

    // The desk's step commands the scene paste calls.
    void StepFoward_Click() override { calls.push_back("forward"); }
    void StepPrevious_Click() override { calls.push_back("previous"); }

    std::vector<std::string> calls;
    // Receives this bench as its step port, so the commands of a paste land in the list above.
    FixtureClipboard clip{FixtureClipboardServices{ctx.show, ctx.mainState, ctx.desk, ctx.playbackOperations, peers,
                                                   ctx.presetEvents, prompter, *this}};
};

TEST(FixtureClipboard, SceneCopyTakesTheLiveLevelsAndPastesOntoTheSameType)
{
    ClipboardShow s;
    s.fillSteps(1, 1, 4, 2);
    s.ctx.playbackOperations.setCurrentStep(1, 2);
    // Live levels 101 to 104 differ from the 21 to 24 stored in step 2, so the pasted values
    // reveal which of the two was copied.
    for (int32_t c = 1; c <= 4; ++c)
        s.ctx.show.dmxLevels[static_cast<std::size_t>(c)] = 100 + c; // moved by a fader
    s.select(1);
    s.clip.copyfixturescene_Click();
    s.addEvents({1, 2, 5});

    s.select(2);
    s.clip.pastefixturescene_Click();
    // A paste has three effects to check: the live level, the playback that owns the channel, and
    // the value stored in the current step, which is 2.
    for (int32_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(s.level(10 + k), 100 + k);
        EXPECT_EQ(s.owner(10 + k), 1);
        EXPECT_EQ(s.playback(1).stepValue(10 + k, 2), 100 + k);
    }
    EXPECT_EQ(s.eventSteps(), (std::vector<int32_t>{1, 5})) << "only the pasted step's events go";
    EXPECT_EQ(s.calls, (std::vector<std::string>{"forward", "previous"}));

    // Another type: nothing pasted, no event dropped; the step commands still run.
    s.select(3);
    s.calls.clear();
    s.clip.pastefixturescene_Click();
    s.clip.pastefixscenewopanandtilt_Click();
    EXPECT_EQ(s.level(21), 0);
    EXPECT_EQ(s.eventSteps(), (std::vector<int32_t>{1, 5}));
    // Two pastes ran but only one pair of commands was logged: the variant without pan and tilt
    // does not step.
    EXPECT_EQ(s.calls, (std::vector<std::string>{"forward", "previous"}));

    // Nothing selected: nothing copied or pasted, the scene paste still steps.
    s.ctx.mainState.selectedFixtureType = 0;
    s.calls.clear();
    s.clip.pastefixturescene_Click();
    EXPECT_EQ(s.calls, (std::vector<std::string>{"forward", "previous"}));
}

// Runs both scene pastes against a channel held by a playback of higher priority. The refusal
// concerns that channel alone; the dimmer beside it still takes the copied 51.
TEST(FixtureClipboard, ARefusedChannelKeepsItsLiveLevelInBothScenePastes)
{
    for (const bool withoutPanTilt : {false, true}) {
        SCOPED_TRACE(withoutPanTilt);
        ClipboardShow s;
        for (int32_t c = 1; c <= 4; ++c)
            s.ctx.show.dmxLevels[static_cast<std::size_t>(c)] = 50 + c;
        s.select(1);
        s.clip.copyfixturescene_Click();
        // Playback 2 holds the red channel of fixture 2 at a higher priority.
        s.ctx.playbackOperations.setPlaybackPriority(2, 8, false);
        s.owner(14) = 2;
        // Differs from the 54 that the copy holds for red, so an overwrite would be noticed.
        s.ctx.show.dmxLevels[14] = 9;
        s.select(2);
        if (withoutPanTilt)
            s.clip.pastefixscenewopanandtilt_Click();
        else
            s.clip.pastefixturescene_Click();
        EXPECT_EQ(s.level(14), 9);
        EXPECT_EQ(s.owner(14), 2);
        EXPECT_EQ(s.level(11), 51);
        // The pan and tilt channels are skipped by the variant.
        EXPECT_EQ(s.level(12), withoutPanTilt ? 0 : 52);
        EXPECT_EQ(s.level(13), withoutPanTilt ? 0 : 53);
        EXPECT_TRUE(s.calls.empty() == withoutPanTilt);
    }
}

// One row of the paste table. The expected count is the larger of the old length and the last
// pasted step.
struct SequenceCase {
    const char* name;
    int32_t copiedSteps;  // steps of the source playback
    int32_t targetSteps;  // steps of the target playback before the paste
    bool yes;             // paste from the current step
    int32_t currentStep;  // of the target
    int32_t countAfter;
};

// The source is playback 1 and the target playback 2, so the copied steps cannot be confused with
// what the target already held.
TEST(FixtureClipboard, SequencePasteWritesTheCopiedStepsAtTheOffset)
{
    const SequenceCase cases[] = {
        {"No, shorter copy: the surplus steps keep their values", 3, 5, false, 1, 5},
        {"No, longer copy: nothing cut", 4, 2, false, 1, 4},
        {"Yes on step 2 inside the target", 2, 5, true, 2, 5},
        {"Yes on step 4 runs past the end", 3, 5, true, 4, 7},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardShow s;
        s.fillSteps(1, 1, 4, c.copiedSteps);
        s.select(1);
        s.clip.copyfixturesequence_Click();
        ASSERT_EQ(s.clip.copiedFixtureStepCount, c.copiedSteps);

        s.ctx.show.currentPlayback = 2;
        s.ctx.playbackOperations.setMaxStepsValue(2, c.targetSteps);
        // The filler 7 matches none of the copied dimmer values 11, 21, 31 and 41, so an untouched
        // step is recognisable.
        for (int32_t st = 1; st <= c.targetSteps; ++st)
            s.playback(2).setStepValue(11, st, 7);
        s.ctx.playbackOperations.setCurrentStep(2, c.currentStep);
        s.addEvents({1, 2, 3, 4, 5, 6, 7});
        s.prompter.messageAnswers = {c.yes ? MessageAnswer::Yes : MessageAnswer::No};
        s.select(2);
        s.clip.pastefixturesequence_Click();
        ASSERT_TRUE(s.prompter.wasAsked("Would you like to paste Sequence starting on current step?"));

        // Yes places the first copied step just after the current one. With current step 4 and 3
        // copied steps, steps 5, 6 and 7 are written and the count grows from 5 to 7.
        const int32_t offset = c.yes ? c.currentStep : 0;
        EXPECT_EQ(s.ctx.playbackOperations.getMaxSteps(2), c.countAfter);
        std::vector<int32_t> keptEvents;
        // Runs to at least 7 because there are events on seven steps, even where the sequence is
        // shorter. Events outside the pasted steps stay, including those beyond the last step: the
        // second row keeps 5, 6 and 7.
        for (int32_t st = 1; st <= std::max(c.countAfter, 7); ++st) {
            const bool pasted = st > offset && st <= offset + c.copiedSteps;
            if (st <= c.countAfter) {
                EXPECT_EQ(s.playback(2).stepValue(11, st), pasted ? 10 * (st - offset) + 1 : 7) << "step " << st;
            }
            if (!pasted && st <= 7)
                keptEvents.push_back(st);
        }
        EXPECT_EQ(s.eventSteps(), keptEvents);
        EXPECT_EQ(s.playback(2).stepValue(14, offset + 1), 14) << "the red channel, offset 4";
    }
}

// Fixture 3 is a par, so even an answer of Yes must leave the step count, its channel and the
// events as they were.
TEST(FixtureClipboard, SequencePasteOntoAnotherTypeChangesNothing)
{
    ClipboardShow s;
    s.fillSteps(1, 1, 4, 3);
    s.select(1);
    s.clip.copyfixturesequence_Click();
    s.addEvents({1, 2});
    s.prompter.messageAnswers = {MessageAnswer::Yes};
    s.select(3);
    s.clip.pastefixturesequence_Click();
    EXPECT_EQ(s.ctx.playbackOperations.getMaxSteps(1), 3);
    EXPECT_EQ(s.playback(1).stepValue(21, 1), 0);
    EXPECT_EQ(s.eventSteps(), (std::vector<int32_t>{1, 2}));

    // Nothing selected: no question at all.
    s.ctx.mainState.selectedFixtureType = 0;
    // Emptied first, because the earlier paste may have left its question in the list.
    s.prompter.asked.clear();
    s.clip.pastefixseqwopanandtilt_Click();
    EXPECT_TRUE(s.prompter.asked.empty());
}

// Checks the first and last corner of a large copy, so a fixed limit on channels or steps would
// fail here. The type has no pan or tilt, so the variant that skips them still has to paste all 37
// channels.
TEST(FixtureClipboard, ThirtySevenChannelsAndFourHundredSteps)
{
    ClipboardShow s;
    s.type(3, "Wide", std::vector<std::string>(37, "dimmer"));
    const int32_t a = s.place(3, 101);
    const int32_t b = s.place(3, 201);
    s.fillSteps(1, 101, 37, 400);
    s.select(a);
    s.clip.copyfixturesequence_Click();
    // No keeps the offset at 0; the paste then fits the existing 400 steps exactly and the count
    // must not grow.
    s.prompter.messageAnswers = {MessageAnswer::No};
    s.select(b);
    s.clip.pastefixseqwopanandtilt_Click();
    EXPECT_EQ(s.playback(1).stepValue(237, 400), (10 * 400 + 37) % 256);
    EXPECT_EQ(s.playback(1).stepValue(201, 1), 11);
    EXPECT_EQ(s.ctx.playbackOperations.getMaxSteps(1), 400);
}

// Channels 12 and 13 were never filled, so 0 means they were skipped. Red behind them still gets
// 24, which shows that skipping does not shift the later channels.
TEST(FixtureClipboard, SequencePasteWithoutPanTiltSkipsTheirSteps)
{
    ClipboardShow s;
    s.fillSteps(1, 1, 4, 2);
    s.select(1);
    s.clip.copyfixturesequence_Click();
    s.prompter.messageAnswers = {MessageAnswer::No};
    s.select(2);
    s.clip.pastefixseqwopanandtilt_Click();
    EXPECT_EQ(s.playback(1).stepValue(11, 2), 21);
    EXPECT_EQ(s.playback(1).stepValue(12, 2), 0);
    EXPECT_EQ(s.playback(1).stepValue(13, 2), 0);
    EXPECT_EQ(s.playback(1).stepValue(14, 2), 24);
}

} // namespace
} // namespace brillor::test
