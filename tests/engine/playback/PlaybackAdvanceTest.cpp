// Which step follows which, and when the engine stops by itself.
#include "PlaybackTestSupport.h"

using namespace brillor;
using namespace brillor::test;

namespace {

// Checks step order at two levels. The table cases set the step state directly and call
// advanceStep once, so current step, queued step and grid click can be combined freely. The
// remaining tests go through start and tick, where an advance comes when the fade has run its
// ticks, and look at what stops the playback, whether the step's command ran and when levels
// change.
struct AdvanceCase {
    const char* name;
    int32_t stepCount;
    int32_t current;
    std::map<int32_t, int32_t> nextScenes;
    bool gridClicked;
    int32_t nextBefore;
    int32_t expectCurrent, expectNext;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the struct's raw bytes.
void PrintTo(const AdvanceCase& c, std::ostream* os) { *os << c.name; }

// The last four columns are grid click, next step before, and expected current and next. An
// advance in range takes the queued step and then looks up that step's own jump: with 1 to 2 and 2
// to 4, step 1 moves to 2 and queues 4. A grid click in mid-sequence keeps the current step, but
// on last step 4 it gives 0, or with a jump to 2 gives 2 and queues 3.
const AdvanceCase advanceCases[] = {
    {"InOrder", 4, 1, {}, false, 2, 2, 3},
    {"FromNothingToStepOne", 4, 0, {}, false, 1, 1, 2},
    {"JumpToLastStep", 4, 2, {{2, 4}}, false, 4, 4, 1},
    {"LastStepWraps", 4, 4, {}, false, 1, 1, 2},
    {"LastStepJumps", 4, 4, {{4, 3}}, false, 3, 3, 4},
    {"NextOfJumpTargetFollowsItsJump", 4, 1, {{1, 2}, {2, 4}}, false, 2, 2, 4},
    {"NextSceneAboveStepCountIsIgnored", 4, 1, {{1, 9}}, false, 2, 2, 3},
    {"NegativeNextSceneIsIgnored", 4, 1, {{1, -3}}, false, 2, 2, 3},
    {"OneStepStays", 1, 1, {}, false, 1, 1, 1},
    {"GridClickKeepsStep", 4, 2, {}, true, 3, 2, 1},
    {"GridClickKeepsNextWhenJumpIsOutOfRange", 4, 2, {{2, 7}}, true, 3, 2, 3},
    {"GridClickOnLastStepWithoutJump", 4, 4, {}, true, 1, 0, 1},
    {"GridClickOnLastStepWithJump", 4, 4, {{4, 2}}, true, 1, 2, 3},
    {"BeyondLastStepStays", 4, 6, {}, false, 2, 6, 2},
    {"BackBelowStepZeroRecovers", 4, -1, {}, false, 0, 0, 1},
};

class PlaybackAdvance : public PlaybackFixture, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(PlaybackAdvance, NewCurrentAndNextStep)
{
    const AdvanceCase& ac = GetParam();
    auto p = makePlayback(1);
    p->setMaxSequenceSteps(ac.stepCount);
    for (auto [step, next] : ac.nextScenes)
        p->nextScene[step] = next;
    p->currentStep = ac.current;
    p->nextStep = ac.nextBefore;
    p->stepGridClicked = ac.gridClicked;
    p->advanceStep(false);
    EXPECT_EQ(p->currentStep, ac.expectCurrent);
    EXPECT_EQ(p->nextStep, ac.expectNext);
    // The step before the advance is recorded even when a grid click keeps the playback on it.
    EXPECT_EQ(p->previousStep, ac.current);
    // A click counts for one advance only.
    EXPECT_FALSE(p->stepGridClicked);
    EXPECT_TRUE(host.logs.empty());
}

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PlaybackAdvance, ::testing::ValuesIn(advanceCases),
                         [](const auto& info) { return std::string(info.param.name); });

class PlaybackStops : public PlaybackFixture {
protected:
    // Returns the playback loaded but not started, so a test can still change waitForGo or autoGo
    // first.
    std::unique_ptr<Playback> threeSteps()
    {
        patch(1, "dimmer");
        auto p = makePlayback(1);
        // Fade 0.05 s = one tick at 20/s, so every tick advances one step.
        const StepTiming quick{0.05f, 0.05f, 0, 0, 0};
        loadSteps(*p, {{{1, 10}}, {{1, 20}}, {{1, 30}}}, {quick, quick, quick});
        p->stepCommands[2] = " 1,Other.ASQ,2,0 ";
        return p;
    }
};

TEST_F(PlaybackStops, AutoTriggerRunsOnAndWraps)
{
    auto p = threeSteps();
    start(*p);
    std::vector<int> steps;
    for (int i = 0; i < 4; ++i) {
        p->tick();
        steps.push_back(p->currentStep);
    }
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_TRUE(p->isRunning);
    EXPECT_EQ(level(1), 20);
    // The command of step 2 ran each time step 2 started, trimmed.
    EXPECT_EQ(host.commands, (std::vector<std::string>{"1,Other.ASQ,2,0", "1,Other.ASQ,2,0"}));
}

TEST_F(PlaybackStops, WaitForGoStopsAfterTheStepsCommandRan)
{
    auto p = threeSteps();
    // The flag belongs to the step being entered: the advance to step 2 completes, then the
    // playback stops there.
    p->waitForGo[2] = 1;
    start(*p);
    p->tick();
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_FALSE(p->isRunning);
    EXPECT_TRUE(p->returnCurrentAutoGO());
    EXPECT_EQ(host.commands.size(), 1u);
    p->tick(); // stopped: nothing moves
    EXPECT_EQ(p->currentStep, 2);
}

TEST_F(PlaybackStops, PlayTriggerStopsBeforeTheStepCommand)
{
    auto p = threeSteps();
    p->autoGo = false;
    start(*p);
    // A stopped playback's tick moves nothing, so the running state is forced here to reach the
    // advance with autoGo off.
    p->isRunning = true;
    p->tick();
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_FALSE(p->isRunning);
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(PlaybackStops, SingleStepStopsAfterOneAdvance)
{
    auto p = threeSteps();
    start(*p);
    p->singleStep = true;
    p->tick();
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_FALSE(p->isRunning);
}

TEST_F(PlaybackStops, ManualCrossfadeHoldsTheTick)
{
    auto p = threeSteps();
    start(*p);
    p->manualCrossfadeActive = true;
    p->tick();
    EXPECT_EQ(p->currentStep, 1);
    EXPECT_EQ(p->fadeUpCount, 0);
}

TEST_F(PlaybackStops, WithoutMotionFadeValuesJumpAtTheAdvance)
{
    patch(1, "dimmer");
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}}, {{1, 200}}}, {{1.0f, 0, 0, 0, 0}});
    p->useMotionfade = false;
    start(*p);
    // One second is 20 ticks. A fade would add 10 per tick, but 19 ticks must leave 0 and the
    // twentieth brings 200.
    for (int t = 1; t < 20; ++t) {
        p->tick();
        ASSERT_EQ(level(1), 0) << t;
    }
    p->tick();
    EXPECT_EQ(p->currentStep, 2);
    EXPECT_EQ(level(1), 200);
}

TEST_F(PlaybackStops, ChannelWithoutFadeFlagJumpsAtTheAdvance)
{
    // Here the channel's own flag is off while useMotionfade stays untouched, so either one alone
    // prevents the fade.
    patch(1, "gobo", /*fade*/ false);
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 0}}, {{1, 200}}}, {{1.0f, 0, 0, 0, 0}});
    start(*p);
    for (int t = 1; t < 20; ++t) {
        p->tick();
        ASSERT_EQ(level(1), 0) << t;
    }
    p->tick();
    EXPECT_EQ(level(1), 200);
}

} // namespace
