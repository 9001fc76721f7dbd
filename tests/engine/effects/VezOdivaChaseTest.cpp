// The VEZ-Odiva random chase over real playbacks, seeded: the drawn ranges, scene
// intervals, sync partners, the step shift of paths across fixtures and the rotation.
#include "ShapeRig.h"

#include "engine/effects/VezOdivaChase.h"

#include <gmock/gmock.h>

#include <set>

namespace brillor::test {
namespace {

// Runs the chase against the real playbacks of the rig. The fixed seed makes the draws repeat from
// run to run, so checks such as "these two blocks differ" give the same answer each time.
class VezOdivaChaseTest : public ::testing::Test {
protected:
    VezOdivaChaseTest() { chase.random.seed(7); }
    // Marks channel c as drawn by the chase and sets its range and the number of steps one drawn
    // value is held. The bounds are stored as given, so a test can pass lo above hi.
    void pilot(int32_t c, int lo, int hi, int interval = 1)
    {
        ShowState& show = rig.context.show;
        show.dmxPilotChannel[static_cast<std::size_t>(c)] = 1;
        show.channelMin[static_cast<std::size_t>(c)] = static_cast<int16_t>(lo);
        show.channelMax[static_cast<std::size_t>(c)] = static_cast<int16_t>(hi);
        show.channelSceneInterval[static_cast<std::size_t>(c)] = static_cast<int16_t>(interval);
    }
    // Makes channel c hand its values to channel `to`. Only c indexes the arrays here; `to` is
    // merely stored, so a test can name a channel that does not exist.
    void sync(int32_t c, int32_t to)
    {
        rig.context.show.syncChannel[static_cast<std::size_t>(c)] = 1;
        rig.context.show.channelSyncSource[static_cast<std::size_t>(c)] = static_cast<int16_t>(to);
    }
    // Collects channel c of playback 1. Steps count from 1 but the vector from 0, so index 3 holds
    // step 4.
    std::vector<int32_t> column(int32_t c, int32_t steps)
    {
        std::vector<int32_t> v;
        for (int32_t s = 1; s <= steps; ++s)
            v.push_back(rig.value(1, c, s));
        return v;
    }
    ShapeRig rig;
    // Has to stay below rig: members are built in declaration order, and this initializer uses
    // rig.
    VezOdivaChase chase{rig.steps, rig.context.desk};
};

TEST_F(VezOdivaChaseTest, DrawsWithinTheChannelsRangeBothEndsIncluded)
{
    pilot(100, 10, 20);
    pilot(101, 42, 42);
    // With the bounds reversed the draw is expected strictly between them, 101 to 199, whereas in
    // 10..20 both ends occur.
    pilot(102, 200, 100);
    rig.live(21, 200, 1); // the par's dimmer: owned, not a VEZ-Odiva channel
    std::vector<std::pair<int32_t, bool>> played;
    rig.stepsPort.played = [&played](int32_t playback, bool start) { played.emplace_back(playback, start); };
    // The range 10..20 has 11 values; 400 draws make it practically certain that none is missing,
    // so comparing whole sets is reliable.
    chase.dmxPilotChaseSteps = 400;
    chase.createChase();
    ASSERT_EQ(rig.playback(1).stepCount, 400);
    const auto a = column(100, 400);
    EXPECT_EQ(std::set<int32_t>(a.begin(), a.end()), (std::set<int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_THAT(column(101, 400), ::testing::Each(42));
    EXPECT_THAT(column(102, 400), ::testing::Each(::testing::AllOf(::testing::Ge(101), ::testing::Le(199))));
    EXPECT_THAT(column(21, 400), ::testing::Each(0));
    EXPECT_EQ(rig.context.show.dmxLevels[21], 0);
    EXPECT_EQ(rig.owner(100), 1);
    EXPECT_THAT(played, ::testing::ElementsAre(std::pair{1, true})); // the chase starts
}

TEST_F(VezOdivaChaseTest, StepCountBelowOneTakesThePlaybacksOrTwenty)
{
    pilot(100, 0, 255);
    chase.createChase();
    EXPECT_EQ(rig.playback(1).stepCount, 20);
    // Replaces the 20 left by the first run, so the 7 expected next can only come from the
    // playback.
    rig.context.playbackOperations.setMaxStepsValue(1, 7);
    chase.createChase();
    EXPECT_EQ(rig.playback(1).stepCount, 7);
}

TEST_F(VezOdivaChaseTest, SceneIntervalsHoldBlocksAndTheLastIsCutAtTheEnd)
{
    pilot(100, 0, 255, 3);
    pilot(101, 0, 255, 4);
    chase.dmxPilotChaseSteps = 10;
    chase.createChase();
    const auto a = column(100, 10);
    // These are zero-based starts: steps 1-3, 4-6 and 7-9. Step 10 begins a fourth block that has
    // room for one step only.
    for (int block : {0, 3, 6})
        EXPECT_THAT(std::vector<int32_t>(a.begin() + block, a.begin() + block + 3), ::testing::Each(a[block])) << block;
    EXPECT_NE(a[0], a[3]); // seeded: the blocks differ
    const auto b = column(101, 10);
    EXPECT_EQ(b[8], b[9]); // 9..12 cut to 9..10
    EXPECT_EQ(rig.playback(1).stepCount, 10);
}

TEST_F(VezOdivaChaseTest, SyncHandsValuesUpwardOnly)
{
    pilot(105, 0, 255);
    pilot(109, 0, 255);
    pilot(110, 0, 255);
    pilot(115, 0, 255);
    sync(105, 109); // 109 carries 105's values
    sync(115, 110); // 110 is written before 115 hands anything on: it keeps its own
    sync(120, 600); // no such channel: skipped
    // A range of one value shows that the skipped sync changed nothing: 120 must still read 5.
    pilot(120, 5, 5);
    chase.createChase();
    EXPECT_EQ(column(109, 20), column(105, 20));
    EXPECT_NE(column(110, 20), column(115, 20));
    EXPECT_THAT(column(120, 20), ::testing::Each(5));
}

// Gives five selected heads the same four-step path, pan 10, 20, 30, 40 and tilt 101 to 104. A
// value therefore names the step it was read from after a shift.
class VezOdivaShiftTest : public VezOdivaChaseTest {
protected:
    VezOdivaShiftTest()
    {
        for (int f = 5; f <= 7; ++f)
            rig.place(f, 1, 41 + 10 * (f - 5));
        rig.context.show.fixtureCount = 7;
        rig.context.playbackOperations.setMaxStepsValue(1, 4);
        for (int f : heads)
            for (int s = 1; s <= 4; ++s) {
                rig.steps.store(pan(f), s, 10 * s);
                rig.steps.store(pan(f) + 2, s, 100 + s);
            }
        rig.selected = {1, 2, 5, 6, 7};
        rig.context.desk.shapeStepShift = 1;
        rig.context.desk.shapeFixtureOffset = 1;
        rig.context.desk.dmxPilotMode = 3;
    }
    // Pan channel of a head: fixture 2 gives 11 and fixture 6 gives 51. Its tilt lies two channels
    // further on.
    static int32_t pan(int f) { return f <= 2 ? 1 + 10 * (f - 1) : 41 + 10 * (f - 5); }
    std::vector<std::vector<int32_t>> pans()
    {
        std::vector<std::vector<int32_t>> out;
        for (int f : heads)
            out.push_back(column(pan(f), 4));
        return out;
    }
    // Same order as the selection, so row n of pans() belongs to the nth selected fixture.
    const std::vector<int> heads{1, 2, 5, 6, 7};
    using Rows = std::vector<std::vector<int32_t>>;
};

TEST_F(VezOdivaShiftTest, EachFixtureReadsFurtherAhead)
{
    chase.dmxPilotShapeShift(true);
    // The shift grows by one per fixture, starting at 1. On four steps a shift of 4 gives the
    // stored path and 5 equals 1, so the fifth row repeats the first.
    EXPECT_EQ(pans(), (Rows{{20, 30, 40, 10}, {30, 40, 10, 20}, {40, 10, 20, 30}, {10, 20, 30, 40}, {20, 30, 40, 10}}));
    EXPECT_EQ(column(3, 4), (std::vector<int32_t>{102, 103, 104, 101})); // the tilt too
}

TEST_F(VezOdivaShiftTest, BlocksOfTheFixtureOffsetShareAStart)
{
    rig.context.desk.shapeFixtureOffset = 2;
    chase.dmxPilotShapeShift(true);
    // Pairs share a shift, giving 1, 1, 2, 2, 3 for the five heads.
    EXPECT_EQ(pans(), (Rows{{20, 30, 40, 10}, {20, 30, 40, 10}, {30, 40, 10, 20}, {30, 40, 10, 20}, {40, 10, 20, 30}}));
}

TEST_F(VezOdivaShiftTest, NoShiftOrTiltOnlyMode)
{
    rig.context.desk.shapeStepShift = 0;
    chase.dmxPilotShapeShift(true);
    EXPECT_EQ(pans()[0], (std::vector<int32_t>{10, 20, 30, 40}));

    // The first call moved nothing, so the tilt expected below, 102 first, is the result of a
    // single shift.
    rig.context.desk.shapeStepShift = 1;
    rig.context.desk.dmxPilotMode = 2;
    chase.dmxPilotShapeShift(true);
    EXPECT_EQ(pans()[0], (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_EQ(column(3, 4), (std::vector<int32_t>{102, 103, 104, 101}));
}

TEST_F(VezOdivaChaseTest, PanWithoutTiltShiftsItsPanOnly)
{
    rig.context.playbackOperations.setMaxStepsValue(1, 3);
    // Step s holds the value s, so the expected 2, 3, 1 reads directly as the source steps.
    for (int s = 1; s <= 3; ++s)
        rig.steps.store(31, s, s);
    rig.context.desk.shapeStepShift = 1;
    rig.context.desk.dmxPilotMode = 3;
    rig.selected = {4};
    chase.dmxPilotShapeShift(true);
    EXPECT_EQ(column(31, 3), (std::vector<int32_t>{2, 3, 1}));
    EXPECT_TRUE(rig.messages.empty());
}

TEST_F(VezOdivaChaseTest, RotationTurnsLaterFixturesByTheirNumber)
{
    rig.context.playbackOperations.setMaxStepsValue(1, 2);
    // Only the pans are marked as chase channels; the tilts two channels above are turned together
    // with them.
    for (int32_t panChannel : {1, 11}) {
        rig.context.show.dmxPilotChannel[static_cast<std::size_t>(panChannel)] = 1;
        rig.steps.store(panChannel, 1, 255);
        rig.steps.store(panChannel + 2, 1, 128);
        rig.steps.store(panChannel, 2, 200);
        rig.steps.store(panChannel + 2, 2, 90);
    }
    rig.context.desk.panRotationStep = 45;
    rig.context.desk.tiltRotationStep = 45;
    rig.context.desk.shapeFixtureOffset = 1;
    chase.dmxPilotShapeRotate();
    EXPECT_EQ(column(1, 2), (std::vector<int32_t>{255, 200}));
    // Fixture 2 turns by 2 x 45 = 90 degrees about 128. Its point (255, 128) lies 127 along the
    // pan axis and ends 127 along the tilt axis, at (128, 255).
    EXPECT_EQ(column(11, 1), (std::vector<int32_t>{128}));
    EXPECT_EQ(column(13, 1), (std::vector<int32_t>{255}));

    // Steps of 0 write every value back unchanged.
    rig.context.desk.panRotationStep = rig.context.desk.tiltRotationStep = 0;
    chase.dmxPilotShapeRotate();
    EXPECT_EQ(column(11, 1), (std::vector<int32_t>{128}));
    // Step 2 was (200, 90): its pan lay 72 above 128, so the quarter turn made the tilt 128 + 72 =
    // 200. The turn by 0 has to keep that.
    EXPECT_EQ(column(13, 2), (std::vector<int32_t>{255, 200}));
}

} // namespace
} // namespace brillor::test
