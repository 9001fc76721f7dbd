// Values, commands and names written into steps by other modules.
#include "StepEditingFixture.h"

#include "engine/playback/StepValues.h"

namespace brillor::test {
namespace {

// Adds nothing to the fixture and only gives these tests their own suite name. The playbacks a and
// b, the named channels and the show context come from StepEditingFixture. The tests write steps
// through the functions other modules call, then read back the step values, the step count, the
// channel's owner and the desk's current playback.
class StepValuesTest : public StepEditingFixture {};

// The step count grows before the priority check has its say: step 9 is asked for on a four-step
// playback, the value stays 0, and the count is still 9 afterwards.
TEST_F(StepValuesTest, ValueRefusedByPriorityStillGrowsTheStepCount)
{
    numberedSteps(*a, 4, {red});
    numberedSteps(*b, 1, {parRed}); // playback 2 (priority 8) owns the par's red
    a->theSequenceFilename = "/show/Sequences/Chase.ASQ";
    context.show.currentPlayback = 1;
    updateChaserValue(*a, *peers, parRed, 9, 100, 1);
    EXPECT_EQ(a->stepValue(parRed, 9), 0);
    EXPECT_EQ(a->stepCount, 9);
    EXPECT_EQ(context.show.channelOwner[parRed], 2);
    EXPECT_EQ(context.show.currentPlayback, 2); // the desk follows the owner
    EXPECT_FALSE(a->alteredPlayback);
}

// A free channel is granted at once. The grant makes the playback its owner, puts the channel in
// the sequence and derives the live name from the file name without folder and extension.
TEST_F(StepValuesTest, GrantedValueTakesTheChannelAndMarksTheFileAltered)
{
    numberedSteps(*a, 2, {red});
    a->theSequenceFilename = "/show/Sequences/Chase.ASQ";
    // Set beforehand so that the 0 read below can only come from the grant clearing the mark.
    context.show.chaserRecordMarks[gobo] = 1;
    updateChaserValue(*a, *peers, gobo, 2, 180, 1);
    EXPECT_EQ(a->stepValue(gobo, 2), 180);
    EXPECT_EQ(context.show.channelOwner[gobo], 1);
    EXPECT_EQ(context.show.chaserRecordMarks[gobo], 0);
    EXPECT_EQ(a->channelInSequence[gobo], 1);
    EXPECT_TRUE(a->alteredPlayback);
    EXPECT_EQ(a->livePlaybackName, "Chase");
}

// Two kinds of refusal differ in the count. A bad value on a good channel still grows it, while a
// bad step, a bad channel or another playback's number leaves the three steps as they were.
TEST_F(StepValuesTest, OutOfRangeArgumentsStoreNothing)
{
    struct Case {
        int32_t channel, step, value, playback;
        int32_t expectedCount; // a step beyond the last still grows the count
    };
    for (const Case c : {Case{red, 6, 256, 1, 6}, Case{red, 7, -1, 1, 7}, Case{red, -1, 10, 1, 3},
                         Case{-3, 2, 10, 1, 3}, Case{0, 2, 10, 1, 3}, Case{2000, 2, 10, 1, 3},
                         Case{red, 8, 10, 2, 3}}) {
        SCOPED_TRACE(std::to_string(c.channel) + "/" + std::to_string(c.step) + "/" + std::to_string(c.value));
        // Each case starts from three steps again; otherwise the 6 and 7 reached by the first two
        // cases would hide whether the later ones grow the count.
        numberedSteps(*a, 3, {green});
        updateChaserValue(*a, *peers, c.channel, c.step, c.value, c.playback);
        EXPECT_EQ(a->stepCount, c.expectedCount);
        EXPECT_EQ(context.show.channelOwner[red], 0);
        // The case with step -1 is read back at step 0, since a negative step is no place to look.
        EXPECT_EQ(a->stepValue(red, std::max(c.step, 0)), 0);
    }
}

TEST_F(StepValuesTest, AColumnStoresAsOneValueAStepDoes)
{
    // A free channel, one this playback owns already and one a playback of higher priority
    // owns; values out of range and steps past the last among them.
    const std::vector<int32_t> values{40, 256, 0, -1, 90, 120};
    for (const int32_t channel : {gobo, red, parRed}) {
        SCOPED_TRACE(channel);
        struct Result {
            std::vector<int32_t> steps;
            int32_t count, owner, current, inSequence;
            bool altered;
        };
        // Runs the same values once singly and once as a column, from the same starting state.
        // From step 2 they fall on steps 2 to 7; 256 at step 3 and -1 at step 5 are to be skipped,
        // which the single run does in its own loop.
        auto run = [&](bool column) {
            numberedSteps(*a, 3, {red});
            numberedSteps(*b, 1, {parRed});
            a->theSequenceFilename = "/show/Sequences/Chase.ASQ";
            a->alteredPlayback = false;
            a->channelInSequence[gobo] = 0;
            context.show.channelOwner[gobo] = 0;
            // The parRed run ends with the desk on playback 2, the owner, so the second run has to
            // be put back to 1.
            context.show.currentPlayback = 1;
            if (column)
                updateChaserColumn(*a, *peers, channel, 2, values, 1);
            else
                for (std::size_t k = 0; k < values.size(); ++k)
                    if (values[k] >= 0 && values[k] <= 255)
                        updateChaserValue(*a, *peers, channel, 2 + static_cast<int32_t>(k), values[k], 1);
            Result r{{}, a->stepCount, context.show.channelOwner[static_cast<std::size_t>(channel)],
                     context.show.currentPlayback, a->channelInSequence[static_cast<std::size_t>(channel)],
                     a->alteredPlayback};
            // Reads one step before the column and one after its last, so a value stored one step
            // off shows up.
            for (int32_t s = 1; s <= 8; ++s)
                r.steps.push_back(a->stepValue(channel, s));
            return r;
        };
        const Result one = run(false), column = run(true);
        EXPECT_EQ(column.steps, one.steps);
        EXPECT_EQ(column.count, one.count);
        EXPECT_EQ(column.owner, one.owner);
        EXPECT_EQ(column.current, one.current);
        EXPECT_EQ(column.inSequence, one.inSequence);
        EXPECT_EQ(column.altered, one.altered);
    }
}

// Reading is not free of effects: step 7 of a five-step playback returns 0 and makes the count 7.
// Another playback's number or a negative channel or step returns 0 and leaves the count alone.
TEST_F(StepValuesTest, ReadingAStepBeyondTheLastMakesItTheLast)
{
    numberedSteps(*a, 5, {red});
    EXPECT_EQ(sendChaserValue(*a, red, 3, 1), 34);
    EXPECT_EQ(a->stepCount, 5);
    EXPECT_EQ(sendChaserValue(*a, red, 7, 1), 0);
    EXPECT_EQ(a->stepCount, 7);
    EXPECT_EQ(sendChaserValue(*a, red, 2, 2), 0); // another playback
    EXPECT_EQ(sendChaserValue(*a, -1, 2, 1), 0);
    EXPECT_EQ(sendChaserValue(*a, red, -2, 1), 0);
    EXPECT_EQ(a->stepCount, 7);
}

// The start step is included: from step 2 the sum is 24 + 34 + 44 = 102, and start step 0 takes in
// the whole sequence.
TEST_F(StepValuesTest, ChannelTotalFromAStartStep)
{
    numberedSteps(*a, 4, {red}); // 14 + 24 + 34 + 44
    EXPECT_EQ(getChaserValueTotal(*a, red, 1, 2), 24 + 34 + 44);
    EXPECT_EQ(getChaserValueTotal(*a, red, 1, 0), 116);
    EXPECT_EQ(getChaserValueTotal(*a, red, 2, 1), 0);
}

// Step 0 stands for the current step. An empty playback has none, so the live look, here blue at
// 90, is recorded as step 1 before the command is stored there.
TEST_F(StepValuesTest, CommandOfStepZeroOnAnEmptyPlaybackRecordsStepOneFirst)
{
    b->clearLoadedSequence();
    live(*b, blue, 90);
    context.show.currentPlayback = 1;
    setSceneStringLong(*b, "8,clip.mp4,2,0", 0);
    EXPECT_EQ(b->stepCount, 1);
    EXPECT_EQ(b->currentStep, 1);
    EXPECT_EQ(b->stepValue(blue, 1), 90);
    EXPECT_EQ(b->stepCommands[1], "8,clip.mp4,2,0");
    EXPECT_EQ(getSceneStringLong(*b, 0), "8,clip.mp4,2,0");
    EXPECT_EQ(context.show.currentPlayback, 2);

    setSceneStringLong(*b, "beyond", 5); // beyond the last: nothing
    EXPECT_EQ(getSceneStringLong(*b, 5), "");
}

TEST_F(StepValuesTest, NamesOfTheCurrentStepAndNoneBeyondTheLast)
{
    numberedSteps(*a, 3, {red});
    a->currentStep = 2;
    setSceneNameForPlayback(*a, 0, "Blue wash");
    setSceneNameForPlayback(*a, 4, "Beyond");
    EXPECT_EQ(getSceneNameForPlayback(*a, 2), "Blue wash");
    EXPECT_EQ(a->sceneNames[4], "");
    // Written past the setter, to show that the getter goes by the step count and not by what the
    // slot holds.
    a->sceneNames[4] = "spare";
    EXPECT_EQ(getSceneNameForPlayback(*a, 4), "");
}

} // namespace
} // namespace brillor::test
