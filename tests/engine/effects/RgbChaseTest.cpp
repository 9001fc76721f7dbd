// The RGB chase: colours into the colour roles, the phase shift, the fill-in, the step count.

#include "ColourRig.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using Values = std::vector<int32_t>;

constexpr int32_t rgb(int32_t r, int32_t g, int32_t b) { return r + 256 * g + 65536 * b; }
constexpr int32_t kRed = rgb(255, 0, 0), kGreen = rgb(0, 255, 0), kBlue = rgb(0, 0, 255);

class RgbChaseTest : public ::testing::Test {
protected:
    ColourRig rig;
};

TEST(ChaseColour, ListRepeatsWithoutEnd)
{
    const std::vector<int32_t> list{kRed, kGreen, kBlue};
    EXPECT_EQ(chaseColourAt(list, 1).red, 255);
    EXPECT_EQ(chaseColourAt(list, 5).green, 255);
    EXPECT_EQ(chaseColourAt(list, 300).blue, 255);
    EXPECT_EQ(chaseColourAt({}, 7).red, 0);
    const ChaseColour yellow = chaseColourAt({rgb(255, 255, 0)}, 1);
    EXPECT_EQ(yellow.white(), 0);
    EXPECT_EQ(yellow.amber(), 255);
}

TEST_F(RgbChaseTest, AnEmptyListWritesBlackAndFullCmy)
{
    rig.add(ColourRig::Rgbw, 1, 1);
    rig.add(ColourRig::Cmy, 1, 11);
    rig.selectAll();
    ASSERT_TRUE(rig.rgb.createRGBChase(1, {}, 6, 0, 0));
    for (int32_t c : {1, 2, 3, 4})
        EXPECT_EQ(rig.column(c, 1, 6), Values(6, 0)) << c;
    for (int32_t c : {12, 13, 14})
        EXPECT_EQ(rig.column(c, 1, 6), Values(6, 255)) << c;
}

TEST_F(RgbChaseTest, ThreeColoursOver20StepsShiftedOneStepAhead)
{
    rig.add(ColourRig::Rgbw, 2, 1);
    rig.selectAll();
    ASSERT_TRUE(rig.rgb.createRGBChase(1, {kRed, kGreen, kBlue}, 20, 0, 0));
    // Generated 1, 2, 3, 1, ... (step 19 colour 1, step 20 colour 2); every fixture one step ahead.
    for (int32_t base : {1, 11}) {
        EXPECT_EQ(rig.column(base + 1, 1, 3), (Values{255, 0, 0})) << base; // green: colour 2 first
        EXPECT_EQ(rig.value(1, base, 18), 255) << base;                     // generated 19: red
        EXPECT_EQ(rig.value(1, base + 1, 19), 255) << base;                 // generated 20: green
        EXPECT_EQ(rig.value(1, base, 20), 255) << base;                     // wraps to generated 1
    }
    EXPECT_EQ(rig.playback(1).stepCount, 20);
    EXPECT_TRUE(rig.steps.running());
}

TEST_F(RgbChaseTest, YellowOnRgbwAndCmy)
{
    rig.add(ColourRig::Rgbw, 1, 1);
    rig.add(ColourRig::Cmy, 1, 11);
    rig.selectAll();
    ASSERT_TRUE(rig.rgb.createRGBChase(1, {rgb(255, 255, 0)}, 4, 0, 0));
    EXPECT_EQ(rig.column(1, 1, 4), Values(4, 255));
    EXPECT_EQ(rig.column(4, 1, 4), Values(4, 0)); // white = the smallest component
    EXPECT_EQ(rig.column(12, 1, 1), Values{0});
    EXPECT_EQ(rig.column(13, 1, 1), Values{0});
    EXPECT_EQ(rig.column(14, 1, 1), Values{255});
    EXPECT_EQ(rig.column(11, 1, 4), Values(4, 0)); // the dimmer is no colour role
}

// Writes a ramp 1..n into red of every fixture, shifts it and answers each fixture's step 1,
// which holds ramp entry shift + 1.
Values shiftsOf(int32_t fixtures, int32_t n, int32_t phase, int32_t offset)
{
    ColourRig rig;
    rig.add(ColourRig::Rgbw, fixtures, 1);
    rig.selectAll();
    rig.stepsOf(1, n);
    for (int32_t i = 0; i < fixtures; ++i)
        for (int32_t s = 1; s <= n; ++s)
            rig.steps.store(1 + 10 * i, s, s);
    rig.rgb.rgbShiftShape("red", n, phase, offset);
    Values out;
    for (int32_t i = 0; i < fixtures; ++i)
        out.push_back(rig.value(1, 1 + 10 * i, 1) - 1);
    return out;
}

TEST_F(RgbChaseTest, PhaseShiftsRunByFixtureGroups)
{
    EXPECT_EQ(shiftsOf(3, 20, 0, 1), (Values{1, 1, 1}));
    EXPECT_EQ(shiftsOf(6, 20, 5, 2), (Values{1, 1, 6, 6, 11, 11}));
    EXPECT_EQ(shiftsOf(6, 20, 5, 0), (Values{1, 6, 11, 16, 1, 6})); // 0 behaves as 1; 21 starts again
    const Values long20 = shiftsOf(9, 20, 3, 1);
    EXPECT_EQ(long20, (Values{1, 4, 7, 10, 13, 16, 19, 1, 4}));
}

TEST_F(RgbChaseTest, CellsRunAheadAndAnyCellCountFits)
{
    rig.add(ColourRig::Strip, 1, 1); // red 1.., red1 4.., red2 7..
    rig.selectAll();
    // Fewer steps than cells and colours: the list is read cyclically, nothing is cut short.
    ASSERT_TRUE(rig.rgb.createRGBChase(1, {kRed, kGreen, kBlue, rgb(9, 9, 9)}, 2, 0, 0));
    EXPECT_TRUE(rig.logged.empty());
    EXPECT_EQ(rig.playback(1).stepCount, 2);
    EXPECT_TRUE(rig.steps.running());
    // Cell 2 is not shifted: at step j it shows entry j + 2 (blue, then grey).
    EXPECT_EQ(rig.column(9, 1, 2), (Values{255, 9}));
    // Cell 1 is: generated entries 2 (green) and 3, then one step ahead.
    EXPECT_EQ(rig.column(5, 1, 2), (Values{0, 255}));
}

TEST_F(RgbChaseTest, FillInKeepsStoredValuesAndARunningOwnersPan)
{
    rig.add(ColourRig::Dim, 1, 1);
    rig.place(2, 1, 11); // a spot: pan 11, panfine 12, tilt 13, tiltfine 14, dimmer 15
    rig.context.show.fixtureCount = 2;
    rig.stepsOf(1, 4);
    rig.steps.store(1, 2, 33);
    rig.live(1, 120);
    rig.live(11, 90, 2);
    rig.live(15, 70);
    rig.stepsOf(2, 4);
    rig.context.playbackOperations.registry().playLoadedSequence(2, false, true, false);
    rig.context.show.currentPlayback = 1;
    rig.rgb.FillInData(1, 2);
    rig.rgb.FillInData(1, 3);
    rig.rgb.FillInData(2, 3);
    EXPECT_EQ(rig.value(1, 1, 2), 33); // held
    EXPECT_EQ(rig.value(1, 1, 3), 120);
    EXPECT_EQ(rig.value(1, 11, 3), 0); // its owner runs
    EXPECT_EQ(rig.value(1, 15, 3), 70);
}

TEST_F(RgbChaseTest, AWashKeepsItsHeldDimmerStepsAndTakesItsLiveLevelInTheOthers)
{
    rig.add(ColourRig::Cmy, 1, 1); // dimmer 1, cyan 2, magenta 3, yellow 4
    rig.selectAll();
    rig.stepsOf(1, 4);
    rig.steps.store(1, 2, 33);
    rig.live(1, 120);
    ASSERT_TRUE(rig.rgb.createRGBChase(1, {kRed}, 4, 0, 0));
    EXPECT_EQ(rig.column(1, 1, 4), (Values{120, 33, 120, 120}));
    EXPECT_EQ(rig.column(2, 1, 4), Values(4, 0));
    EXPECT_EQ(rig.column(3, 1, 4), Values(4, 255));
    for (int32_t c : {1, 2, 3, 4})
        EXPECT_EQ(rig.owner(c), 1) << c;
}

TEST_F(RgbChaseTest, AnotherPlaybacksChannelMakesItCurrentAndTheLaterStepsGoThere)
{
    rig.add(ColourRig::Cmy, 1, 1);
    rig.selectAll();
    rig.stepsOf(1, 4);
    rig.stepsOf(2, 4);
    rig.holdsSequence(1);
    rig.live(1, 120);
    rig.live(2, 50, 2); // cyan: playback 2's, of the same priority
    ASSERT_TRUE(rig.rgb.createRGBChase(1, {kRed}, 4, 0, 0));
    EXPECT_EQ(rig.context.show.currentPlayback, 2);
    EXPECT_EQ(rig.value(1, 1, 1), 120); // the dimmer of step 1 went before the switch
    EXPECT_EQ(rig.value(2, 1, 1), 0);
    EXPECT_EQ(rig.column(3, 1, 4, 1), Values(4, 0));
    EXPECT_EQ(rig.column(3, 1, 4, 2), Values(4, 255));
}

TEST_F(RgbChaseTest, NoSelectionStillSetsTheStepsAndStartsAndALongerPlaybackIsCut)
{
    rig.add(ColourRig::Rgbw, 2, 1);
    rig.stepsOf(1, 30);
    ASSERT_TRUE(rig.rgb.createRGBChase(1, {kRed}, 12, 0, 0));
    EXPECT_EQ(rig.playback(1).stepCount, 12);
    EXPECT_TRUE(rig.steps.running());
    EXPECT_EQ(rig.column(1, 1, 12), Values(12, 0));
}

TEST_F(RgbChaseTest, FewerThanOneStepIsRefusedWithAMessage)
{
    rig.add(ColourRig::Rgbw, 1, 1);
    rig.selectAll();
    rig.stepsOf(1, 5);
    EXPECT_FALSE(rig.rgb.createRGBChase(1, {kRed}, 0, 0, 0));
    EXPECT_EQ(rig.messages, (std::vector<std::string>{"The number of steps must be at least 1."}));
    EXPECT_EQ(rig.playback(1).stepCount, 5);
    EXPECT_FALSE(rig.steps.running());
}

} // namespace
} // namespace brillor::test
