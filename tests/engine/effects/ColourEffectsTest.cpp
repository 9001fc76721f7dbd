// The colour waves and the channel chases written into the current playback.

#include "ColourRig.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using Values = std::vector<int32_t>;

// Entry 0 belongs to no step: the wave's vector is indexed by step number, so steps 1 to 11 sit at
// entries 1 to 11. The vector must hold at least 12 entries.
Values firstEleven(const Values& v) { return Values(v.begin() + 1, v.begin() + 12); }

TEST(WaveValues, SineCosineMultipliersAndRanges)
{
    // With 20 steps the angle grows by 360 / 20 = 18 degrees a step, and the value is min + (max -
    // min) x |sin| or |cos|. For 200/50, step 2 gives 50 + 150 x 0.309 = 96; for 50/200 the span
    // is negative and step 2 gives 200 - 46 = 154. The multiplier scales the angle: x2 has 36
    // degrees at step 2, hence 150.
    struct Case {
        int32_t max, min, mult;
        bool sine;
        Values first11;
    } cases[] = {
        {255, 0, 1, true, {0, 79, 150, 206, 243, 255, 243, 206, 150, 79, 0}},
        {255, 0, 1, false, {255, 243, 206, 150, 79, 0, 79, 150, 206, 243, 255}},
        {255, 0, 2, true, {0, 150, 243, 243, 150, 0, 150, 243, 243, 150, 0}},
        {255, 0, 3, true, {0, 206, 243, 79, 150, 255, 150, 79, 243, 206, 0}},
        {200, 50, 1, true, {50, 96, 138, 171, 193, 200, 193, 171, 138, 96, 50}},
        // A maximum below the minimum runs downward from the minimum, within 0..255.
        {50, 200, 1, true, {200, 154, 112, 79, 57, 50, 57, 79, 112, 154, 200}},
    };
    for (const Case& c : cases) {
        const Values v = waveValues(20, c.max, c.min, c.mult, c.sine);
        EXPECT_EQ(firstEleven(v), c.first11) << c.max << "/" << c.min << " x" << c.mult;
        // Steps 12..20 repeat steps 2..10.
        for (int s = 12; s <= 20; ++s)
            EXPECT_EQ(v[static_cast<std::size_t>(s)], v[static_cast<std::size_t>(s - 10)]) << s;
    }
    // 360 / 48 is 7.5, but the angle moves in whole degrees, 8 a step. Step 46 stands at 45 x 8 =
    // 360, so steps 47 and 48 lie past the full turn and keep 0.
    const Values v48 = waveValues(48, 255, 0, 1, true);
    EXPECT_EQ(waveStepsReached(48), 46);
    EXPECT_EQ(v48[47], 0);
    EXPECT_EQ(v48[48], 0);
    EXPECT_EQ(waveStepsReached(720), 720); // a degree step of 0 takes every value at angle 0
}

class ColourEffectsTest : public ::testing::Test {
protected:
    ColourRig rig;
};

// A stepEnd of 0 makes createFX choose 20 itself and store it in the model as well as in the
// playback. Both dimmers, on channels 1 and 11, get the same wave with no offset between them.
TEST_F(ColourEffectsTest, CreateFxOnAFunctionWithAnEmptyStepRangeWrites20Steps)
{
    rig.add(ColourRig::Dim, 2, 1);
    rig.selectAll();
    rig.model.stepEnd = 0;
    rig.model.useSine = true;
    rig.fx.createFX(255, 0, 1, 1, "dimmer");
    EXPECT_EQ(rig.model.stepEnd, 20);
    EXPECT_EQ(rig.playback(1).stepCount, 20);
    for (int32_t c : {1, 11})
        EXPECT_EQ(rig.column(c, 1, 6), (Values{0, 79, 150, 206, 243, 255})) << c;
}

TEST_F(ColourEffectsTest, CreateFxCutsALongerPlaybackAndFillsTheUnreachedSteps)
{
    rig.add(ColourRig::Dim, 1, 1);
    rig.selectAll();
    rig.stepsOf(1, 40);
    // The end of the step range decides the playback's length: 40 steps become 20.
    rig.model.stepEnd = 20;
    rig.fx.createFX(255, 0, 1, 1, "dimmer");
    EXPECT_EQ(rig.playback(1).stepCount, 20);

    rig.stepsOf(1, 48);
    rig.model.stepEnd = 48;
    rig.model.useSine = true;
    rig.fx.createFX(255, 0, 1, 1, "dimmer");
    // 46 values reach the steps; 47 and 48 are written 0.
    EXPECT_EQ(rig.value(1, 1, 46), 0);
    // Step 45 is the last step before the full turn: 44 x 8 = 352 degrees, and 255 x |sin 352| =
    // 35.
    EXPECT_EQ(rig.value(1, 1, 45), 35); // 352 degrees
    EXPECT_EQ(rig.column(1, 47, 48), (Values{0, 0}));
}

TEST_F(ColourEffectsTest, RgbAndCmyNamesWriteTheColourMixingChannelsOnly)
{
    rig.add(ColourRig::Rgbw, 1, 1);  // red 1, green 2, blue 3, white 4
    rig.add(ColourRig::Cmy, 1, 11);  // dimmer 11, cyan 12, magenta 13, yellow 14
    rig.selectAll();
    rig.model.stepEnd = 20;
    rig.model.useSine = true;
    for (const char* name : {"RGB", "CMY"}) {
        // The playback goes back to no steps before each name, so the second pass has to build its
        // steps anew.
        rig.stepsOf(1, 0);
        rig.fx.createFX(255, 0, 1, 1, name);
        for (int32_t c : {1, 2, 3, 12, 13, 14})
            EXPECT_EQ(rig.column(c, 1, 3), (Values{0, 79, 150})) << name << " " << c;
        // White (4) and the wash's dimmer (11) are on selected fixtures but mix no colour, so they
        // stay at 0 under both names. Either name reaches the channels of both fixtures, red,
        // green and blue as well as cyan, magenta and yellow.
        EXPECT_EQ(rig.column(4, 1, 3), (Values{0, 0, 0})) << name;
        EXPECT_EQ(rig.column(11, 1, 3), (Values{0, 0, 0})) << name;
    }
}

TEST_F(ColourEffectsTest, TheRgbBranchLeavesAChannelAHigherPlaybackHoldsToItsOwner)
{
    rig.add(ColourRig::Rgbw, 1, 1);
    rig.selectAll();
    rig.model.stepEnd = 20;
    // Playback 2 outranks playback 1, which receives the wave. Channel 1 is held by playback 2
    // beforehand and must stay with it, while channel 2, which nobody holds, goes to playback 1.
    rig.context.playbackRegistry.first(2)->setPriority(9);
    rig.live(1, 0, 2);
    rig.fx.createFX(255, 0, 1, 1, "RGB");
    EXPECT_EQ(rig.owner(1), 2);
    EXPECT_EQ(rig.owner(2), 1);
}

// The menu entry writes nothing into the playback by itself: it sets the wave function and the
// multiplier and opens the dialog, whose OK button runs the effect with slider X as the maximum
// and slider Y as the minimum. With 200 and 0 over 20 steps the cosine gives 200, 200 x cos 18 =
// 190 and 200 x cos 36 = 162.
TEST_F(ColourEffectsTest, TheFxMenuOpensTheDialogInValueModeAndItsOkWritesTheWave)
{
    rig.add(ColourRig::Rgbw, 1, 1);
    rig.selectAll();
    int shown = 0;
    rig.generatorPort.dialogShown = [&shown] { ++shown; };
    rig.model.Combo1 = "RGB";
    rig.model.stepEnd = 20;
    rig.fx.fxMenu("CoSine Wave");
    FxPropertiesModel& dialog = rig.model.dialog;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialog.caption, "FX Properties");
    EXPECT_EQ(dialog.lblX, "Max Value");
    dialog.setSliderX(200);
    dialog.setSliderY(0);
    ASSERT_TRUE(dialog.okButton_Click());
    EXPECT_EQ(rig.column(1, 1, 3), (Values{200, 190, 162}));
    EXPECT_EQ(rig.column(4, 1, 3), (Values{0, 0, 0})); // white is no colour-mixing role
    EXPECT_TRUE(rig.steps.running());

    // The sine or cosine choice outlives the dialog, so this entry changes the multiplier and
    // leaves useSine as the cosine entry set it.
    rig.fx.fxMenu("Wave 2"); // keeps the cosine, three times the angle
    EXPECT_EQ(dialog.multiplyer, 3);
    EXPECT_FALSE(rig.model.useSine);
}

class ChaseTest : public ColourEffectsTest {
protected:
    // No step range: the shift leaves the written pattern as it is.
    void noShift()
    {
        rig.model.stepStart = 21;
        rig.model.stepEnd = 20;
    }
};

TEST_F(ChaseTest, PeriodIsTheNumberOfSelectedFixtures)
{
    // The low value fills the pattern and the high one falls on the second step of each period, so
    // four fixtures have 90 at steps 2 and 6. One fixture makes a period of one step, which has no
    // second step, and the high value does not appear.
    struct Case {
        int32_t fixtures;
        Values first8;
    } cases[] = {
        {1, {10, 10, 10, 10, 10, 10, 10, 10}},
        {2, {10, 90, 10, 90, 10, 90, 10, 90}},
        {4, {10, 90, 10, 10, 10, 90, 10, 10}},
    };
    for (const Case& c : cases) {
        // A new rig for each case, because added fixtures and the selection pile up in a rig and
        // would lengthen the next period.
        ColourRig fresh;
        fresh.add(ColourRig::Dim, c.fixtures, 1);
        fresh.selectAll();
        fresh.stepsOf(1, 20);
        fresh.model.stepStart = 21;
        fresh.model.stepEnd = 20;
        fresh.fx.createFxChase(10, 90, "dimmer", 1, 1, false);
        for (int32_t i = 0; i < c.fixtures; ++i)
            EXPECT_EQ(fresh.column(1 + 10 * i, 1, 8), c.first8) << c.fixtures << " fixtures, #" << i;
    }
}

// Whether the playback is running decides both its length and its start. A stopped one of 5 steps
// is brought to 20 and started; a running one keeps its 5 steps and its position, so a chase can
// be laid over a show without a jump.
TEST_F(ChaseTest, AStoppedPlaybackGrowsTo20AndStartsARunningOneIsLeftAlone)
{
    rig.add(ColourRig::Dim, 3, 1);
    rig.selectAll();
    rig.stepsOf(1, 5);
    noShift();
    rig.fx.createFxChase(0, 255, "dimmer", 1, 1, false);
    EXPECT_EQ(rig.playback(1).stepCount, 20);
    EXPECT_TRUE(rig.steps.running());

    ColourRig running;
    running.add(ColourRig::Dim, 3, 1);
    running.selectAll();
    running.stepsOf(1, 5);
    running.steps.startFromCurrent();
    // Part way through: a restart would take it back to its first step.
    running.playback(1).currentStep = 3;
    // The empty range fits this playback's 5 steps: a start of 6 lies behind the end of 5.
    running.model.stepStart = 6;
    running.model.stepEnd = 5;
    running.fx.createFxChase(0, 255, "dimmer", 1, 1, false);
    EXPECT_EQ(running.playback(1).stepCount, 5);
    EXPECT_EQ(running.playback(1).currentStep, 3);
    EXPECT_TRUE(running.steps.running());
}

TEST_F(ChaseTest, AFixtureWithoutTheFunctionIsUntouched)
{
    rig.add(ColourRig::Dim, 2, 1);
    rig.add(ColourRig::Rgbw, 1, 21);
    rig.selectAll();
    rig.stepsOf(1, 20);
    noShift();
    // The RGBW par has no dimmer and gets no values, yet it counts towards the period. With a
    // period of two, step 4 would hold 90 instead of 10.
    rig.fx.createFxChase(10, 90, "dimmer", 1, 1, false);
    for (int32_t c = 21; c <= 24; ++c)
        EXPECT_EQ(rig.column(c, 1, 4), (Values{0, 0, 0, 0})) << c;
    // Three selected fixtures make the period.
    EXPECT_EQ(rig.column(1, 1, 4), (Values{10, 90, 10, 10}));
}

// Unlike createFxChase, the panel's chase writes its two values at the first two steps of each
// period and 0 at the rest, so four fixtures give 30, 100, 0, 0. A named value becomes the lower
// bound of its range: "Half" covers 100 to 199 and gives 100.
TEST_F(ChaseTest, CreateChaseTakesASliderNumberAndANamedValuePerFixture)
{
    rig.add(ColourRig::Dim, 4, 1);
    rig.selectAll();
    rig.stepsOf(1, 8);
    noShift();
    EfxPanel& panel = rig.fx.panel;
    panel.channelText = "dimmer";
    panel.sldrLowValue_Scroll(30); // Value 1 a number, its box disabled
    panel.value2.text = "Half";    // Value 2 a name of the dimmer's ranges
    rig.fx.createChannelChase();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(rig.column(1 + 10 * i, 1, 8), (Values{30, 100, 0, 0, 30, 100, 0, 0})) << i;
    EXPECT_TRUE(rig.steps.running());
    // Names are matched without regard to case or surrounding blanks, and "Open" gives its lower
    // bound, 200. A channel the fixture lacks gives 0.
    EXPECT_EQ(rig.fx.valueForRangeName(1, " OPEN ", "dimmer"), 200);
    EXPECT_EQ(rig.fx.valueForRangeName(1, "", "dimmer"), 0);
    EXPECT_EQ(rig.fx.valueForRangeName(1, "Open", "pan"), 0);
}

TEST_F(ChaseTest, TheShiftMovesThePulseAcrossTheFixtures)
{
    rig.add(ColourRig::Dim, 4, 1);
    rig.selectAll();
    rig.stepsOf(1, 20);
    rig.model.stepStart = 1;
    rig.model.stepEnd = 20;
    rig.fx.createFxChase(0, 255, "dimmer", 1, 1, false);
    // Each fixture's pulse sits one step further than the one before.
    std::vector<int32_t> pulse;
    for (int32_t i = 0; i < 4; ++i) {
        const Values v = rig.column(1 + 10 * i, 1, 4);
        // The index counts from 0 at step 1. Four fixtures make a period of four steps, so the
        // first four steps hold one pulse of each fixture.
        pulse.push_back(static_cast<int32_t>(std::find(v.begin(), v.end(), 255) - v.begin()));
    }
    // Adding 4 keeps the remainder from going negative when the pulse wraps round: indices 0 and
    // then 3 give (0 - 3 + 4) % 4 = 1.
    for (int32_t i = 1; i < 4; ++i)
        EXPECT_EQ((pulse[static_cast<std::size_t>(i - 1)] - pulse[static_cast<std::size_t>(i)] + 4) % 4, 1) << i;
}

} // namespace
} // namespace brillor::test
