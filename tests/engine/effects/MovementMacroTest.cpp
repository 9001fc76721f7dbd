// The movement macro over real playbacks: segment timing, direction, sizing about a centre,
// the fan's rotation of the point order, loading from an "m-fx" event, stopping, and the
// clamp on the way to the live levels.
#include "ShapeRig.h"

#include "engine/effects/ShapeFile.h"
#include "engine/effects/clsMovementMacro.h"
#include "engine/playback/PlaybackEvents.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

// Channels of fixture 1, the fixture that event() names unless a test changes it.
constexpr int32_t kPan = 1, kTilt = 3;

// Each test writes a shape file, loads it through an event and then drives the macro by calling
// updateMovement(), one call per output tick. No real timer runs, so positions can be checked tick
// by tick.
class MovementMacroTest : public ::testing::Test {
protected:
    MovementMacroTest()
    {
        std::filesystem::create_directories(rig.dir.path() / "Shapes");
    }
    // An empty answer from writeShapeFile means success. A failed ASSERT in a helper leaves the
    // helper and not the test, so a test would go on without its shape.
    void shape(const std::string& name, const std::vector<ShapePoint>& points)
    {
        ShapeFile file;
        file.points = points;
        ASSERT_EQ(writeShapeFile(rig.dir.path() / "Shapes" / (name + ".ASH"), file), "");
    }
    // Pan is ten times the point's number and tilt stays at 127, so a pan value tells which point
    // it came from.
    static std::vector<ShapePoint> numbered(int n)
    {
        std::vector<ShapePoint> points;
        for (int i = 1; i <= n; ++i)
            points.push_back({static_cast<int16_t>(10 * i), static_cast<int16_t>(127)});
        return points;
    }
    // Size 100 about a centre of 127 leaves the points as they are in the file, so tests change
    // just the setting they are about.
    clsEvent event(const std::string& name, int speed = 50, int size = 100)
    {
        clsEvent e;
        e.eventType = "m-fx";
        e.eventName = name;
        e.setEventFixtureNumbers("1");
        e.eventStepNumber = 1;
        e.theXSize = e.theYSize = size;
        e.shapeSpeed = speed;
        e.xCenter = e.yCenter = 127;
        // A value of -1 makes the event active; 0 would make loading it stop and unload the macro.
        e.shortcutTop = -1;
        return e;
    }
    std::vector<int32_t> pans() const
    {
        // Points count from 1, so element 0 is skipped.
        return std::vector<int32_t>(macro.panPoints.begin() + 1, macro.panPoints.end());
    }
    // The program around the macro: a 50 ms output timer, no palette or preset-data window
    // shown; it keeps the log and counts the property changes.
    struct Program : MovementMacroPort {
        explicit Program(MovementMacroTest& t) : test(t) {}
        // 50 ms gives 1000 / 50 = 20 ticks a second, the number the timing tests calculate with.
        int32_t outputInterval() const override { return 50; }
        bool movementsTabActive() const override { return false; }
        void positionFixtureMFX(int32_t, int32_t, int32_t) override {}
        bool presetDataVisible() const override { return false; }
        void updateGridData() override {}
        void log(const std::string& text) override { test.logged.push_back(text); }
        void propertyChanged() override { ++test.changes; }
        MovementMacroTest& test;
    };
    ShapeRig rig;
    std::vector<std::string> logged;
    int changes = 0;
    Program program{*this};
    // Declared last because it is built from rig and program, which must also outlive it.
    clsMovementMacro macro{
        MovementMacroServices{rig.context.show, rig.context.playbackOperations, rig.dir.path() / "Shapes", program}};
};

// Speed 100 is the fastest, and the time grows with the distance from it on either side: 50 away
// gives 0.50 + 0.02 seconds. At 95 away, for speed 5 as for 195, the time is also tripled, while
// at 90 away it is not.
TEST(MovementMacroTiming, SecondsPerSegment)
{
    EXPECT_DOUBLE_EQ(clsMovementMacro::segmentSeconds(50, 20), 0.52);
    EXPECT_DOUBLE_EQ(clsMovementMacro::segmentSeconds(100, 20), 0.02);
    EXPECT_DOUBLE_EQ(clsMovementMacro::segmentSeconds(5, 20), 3 * 0.97);
    EXPECT_DOUBLE_EQ(clsMovementMacro::segmentSeconds(195, 20), 3 * 0.97);
    EXPECT_DOUBLE_EQ(clsMovementMacro::segmentSeconds(10, 20), 0.92); // 90 away: not tripled
}

// Speed 50 takes 0.52 seconds a segment, which is 0.52 * 20 = 10.4 ticks. Ten ticks therefore stay
// within the segment and the eleventh passes its end.
TEST_F(MovementMacroTest, TwentyPointsAtSpeed50MoveTenTicksAndStartTheNextOnTheEleventh)
{
    shape("Walk", numbered(20));
    clsEvent e = event("Walk");
    macro.loadShapeFromFile(e, 1, false);
    EXPECT_TRUE(e.eventName.empty()); // the caller's event is taken
    ASSERT_TRUE(macro.isLoaded);
    EXPECT_EQ(macro.ticksPerSecond, 20);
    macro.startShape();
    macro.updateMovement(); // no segment yet: the first tick starts one
    EXPECT_FLOAT_EQ(macro.ticksPerSegment, 10.4f);
    // Read after the first tick, because that tick is the one that starts a segment.
    const int32_t from = macro.pointIndex;
    for (int t = 1; t <= 10; ++t) {
        macro.updateMovement();
        EXPECT_EQ(macro.pointIndex, from) << t;
    }
    // The segment runs from 10 * from to ten more, and 10 / 10.4 of ten is 9.6, cut to 9.
    EXPECT_EQ(rig.context.show.dmxLevels[kPan], 10 * from + 9); // 10/10.4 of the way, whole part
    EXPECT_EQ(rig.owner(kPan), 1);
    EXPECT_EQ(rig.context.show.chaserRecordMarks[kPan], 1);
    macro.updateMovement();
    EXPECT_EQ(macro.pointIndex, from + 1);
    EXPECT_EQ(macro.segmentTick, 0);
}

TEST_F(MovementMacroTest, DirectionOneWalksBackwardFromOneToN)
{
    shape("Walk", numbered(5));
    clsEvent e = event("Walk");
    e.shapeDirection = 1;
    macro.loadShapeFromFile(e, 1, false);
    macro.startShape();
    // Set after startShape so that the walk begins at a known point; going back from 1 has to wrap
    // to 5.
    macro.pointIndex = 1;
    std::vector<int32_t> visited;
    for (int i = 0; i < 3; ++i) {
        macro.updateMovement();
        // segmentTick returns to 0 when a new segment begins, so this ticks on until the next
        // point is reached.
        while (macro.segmentTick != 0)
            macro.updateMovement();
        visited.push_back(macro.pointIndex);
        macro.updateMovement(); // leave the segment start
    }
    EXPECT_EQ(visited, (std::vector<int32_t>{5, 4, 3}));
}

// Half size halves the distance from the centre: pan 127 + 128 / 2 = 191, and tilt 127 - 63.5 =
// 63.5, rounded to 64. A point on the centre does not move at any size.
TEST_F(MovementMacroTest, SizesAboutTheCentreAndACentreOf0Is127)
{
    shape("Edge", {{255, 0}, {127, 127}});
    clsEvent e = event("Edge", 50, 50);
    e.xCenter = 0;
    e.yCenter = 0;
    macro.loadShapeFromFile(e, 1, false);
    EXPECT_EQ(macro.xCenter, 127);
    EXPECT_EQ(macro.yCenter, 127);
    EXPECT_EQ(macro.panPoints[1], 191);
    EXPECT_EQ(macro.tiltPoints[1], 64);
    EXPECT_EQ(macro.panPoints[2], 127);

    clsEvent full = event("Edge", 50, 100);
    macro.loadShapeFromFile(full, 1, false);
    EXPECT_EQ(pans(), (std::vector<int32_t>{255, 127}));
}

// The order now begins with point 7, six places on, which is 2 * 3 from the two values set on the
// event. The points keep their sequence and wrap from 8 to 1.
TEST_F(MovementMacroTest, TheFanRotatesThePointOrder)
{
    shape("Eight", numbered(8));
    clsEvent e = event("Eight");
    e.shortcutLeft = 2;
    e.shapeOffset = 3;
    macro.loadShapeFromFile(e, 1, false);
    EXPECT_EQ(pans(), (std::vector<int32_t>{70, 80, 10, 20, 30, 40, 50, 60}));
    EXPECT_GE(changes, 1);
    // A negative offset wraps the other way instead of reading before the first point.
    int32_t back = -2;
    // The shift works on the order as it stands and not on the file's: two places back from 70
    // begins with 50.
    macro.ShiftShape(back, 0, false);
    EXPECT_EQ(pans(), (std::vector<int32_t>{50, 60, 70, 80, 10, 20, 30, 40}));
}

TEST_F(MovementMacroTest, StoppingGivesTheChannelsBackUnlessThePlaybackHasPriority10)
{
    shape("Walk", numbered(4));
    rig.context.playbackOperations.setMaxStepsValue(1, 1);
    // The stored 33 differs from the shape's pan values, so finding it live after the stop shows
    // that the playback has its channel back.
    rig.steps.store(kPan, 1, 33);
    clsEvent e = event("Walk");
    macro.loadShapeFromFile(e, 1, false);
    macro.startShape();
    for (int i = 0; i < 4; ++i)
        macro.updateMovement();

    // At priority 10 stopShape leaves the macro running; the same call works once the priority is
    // lowered.
    rig.playback(1).playbackPriority = 10;
    macro.stopShape();
    EXPECT_TRUE(macro.isActive);

    rig.playback(1).playbackPriority = 5;
    // The playback has to stand on step 1, where the 33 is stored, for that level to come back.
    rig.context.playbackOperations.setCurrentStep(1, 1);
    macro.stopShape();
    EXPECT_FALSE(macro.isActive);
    EXPECT_EQ(rig.context.show.dmxLevels[kPan], 33);
    EXPECT_EQ(rig.context.show.chaserRecordMarks[kPan], 0);

    // An inactive event stops and unloads.
    clsEvent off = event("Walk");
    off.shortcutTop = 0;
    macro.loadShapeFromFile(off, 1, false);
    EXPECT_FALSE(macro.isLoaded);
}

// Size 200 doubles the distance from the centre, so 255 becomes 127 + 2 * 128 = 383 and 0 becomes
// -127. The point table keeps such values; the limit to 0 to 255 applies on the way to the live
// levels.
TEST_F(MovementMacroTest, PositionsBeyondTheRangeAreClampedAndLoggedOnce)
{
    shape("Wide", {{255, 255}, {0, 0}});
    clsEvent e = event("Wide", 50, 200);
    macro.loadShapeFromFile(e, 1, false);
    EXPECT_EQ(macro.panPoints[1], 383);
    macro.startShape();
    // Several ticks run beyond the range, yet the log must hold one line and not one per tick.
    for (int i = 0; i < 6; ++i)
        macro.updateMovement();
    EXPECT_GE(rig.context.show.dmxLevels[kPan], 0);
    EXPECT_LE(rig.context.show.dmxLevels[kPan], 255);
    EXPECT_LE(rig.context.show.dmxLevels[kTilt], 255);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(MovementMacroTest, AFixtureWithoutTiltIsLoggedNotLoaded)
{
    shape("Walk", numbered(4));
    clsEvent e = event("Walk");
    e.setEventFixtureNumbers("2");
    // A tilt channel of 0 means that the fixture has none.
    rig.context.show.fixtures[2].fixtureTiltChannel = 0;
    macro.loadShapeFromFile(e, 1, false);
    macro.loadShapeFromFile(e, 1, false);
    EXPECT_FALSE(macro.isLoaded);
    // ElementsAre asks for exactly one line, so the second failed load must not log again.
    EXPECT_THAT(logged, ::testing::ElementsAre(::testing::StartsWith("Error Loading Macro:")));
}

// Setting the name stores the macro in playback 1: the first point's position goes into step 1 and
// an "m-fx" event carries the shape's name.
TEST_F(MovementMacroTest, WritesItselfBackAsAPresetEvent)
{
    shape("Walk", numbered(4));
    clsEvent e = event("Walk");
    macro.loadShapeFromFile(e, 1, false);
    macro.setMyShapeName("Walk");
    EXPECT_EQ(rig.value(1, kPan, 1), 10);
    EXPECT_EQ(rig.value(1, kTilt, 1), 127);
    const SharedEventCollection events = returnCollection(rig.playback(1));
    // The collection may be null, so it is checked before front() is used.
    ASSERT_TRUE(events && events->size() == 1u);
    EXPECT_EQ(events->front().eventType, "m-fx");
    EXPECT_EQ(events->front().eventName, "Walk");
}

} // namespace
} // namespace brillor::test
