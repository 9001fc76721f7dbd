// The movement shape generator over real playbacks: the positions it writes, the step
// counts it cuts to, the centres it takes, what it leaves to higher playbacks, the switch of
// the current playback half way, the fill-in of the other fixtures and the presets.
#include "ShapeRig.h"

#include "engine/effects/MovementShapes.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

constexpr int32_t kPan = 1, kTilt = 3, kDimmer = 5; // fixture 1
constexpr int32_t kPar = 21;                        // fixture 3's dimmer

class MovementShapeTest : public ::testing::Test {
protected:
    MovementShapeTest()
    {
        rig.selected = {1};
        rig.live(kPan, 127);
        rig.live(kTilt, 127);
    }
    std::vector<std::pair<int32_t, int32_t>> path(int32_t playback, int32_t pan, int32_t tilt, int32_t count)
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (int32_t s = 1; s <= count; ++s)
            out.emplace_back(rig.value(playback, pan, s), rig.value(playback, tilt, s));
        return out;
    }
    using Path = std::vector<std::pair<int32_t, int32_t>>;
    ShapeRig rig;
};

TEST(MovementShapesMath, AngleIncrementAndPositionCount)
{
    struct Case {
        int32_t steps, inc, positions;
    };
    for (const Case c : {Case{20, 18, 21}, Case{7, 51, 8}, Case{13, 28, 13}, Case{16, 22, 17}, Case{48, 8, 46},
                         Case{100, 4, 91}, Case{34, 11, 33}, Case{720, 0, 721}, Case{1000, 0, 1001}}) {
        EXPECT_EQ(shapeAngleIncrement(c.steps), c.inc) << c.steps;
        EXPECT_EQ(shapePositionCount(c.steps, c.inc), c.positions) << c.steps;
    }
}

TEST_F(MovementShapeTest, CircleAndFigureEightAroundTheLiveCentreOfAnEmptyPlayback)
{
    rig.model.useSine = false;
    rig.model.drawCircle(64, 64, 1, 1, true);
    EXPECT_EQ(rig.playback(1).stepCount, 20);
    EXPECT_EQ(path(1, kPan, kTilt, 5), (Path{{63, 127}, {66, 107}, {75, 89}, {89, 75}, {107, 66}}));
    EXPECT_TRUE(rig.context.show.sequenceChanged);
    EXPECT_EQ(rig.value(1, 11, 1), 0); // fixture 2 is not selected

    rig.model.useSine = true;
    rig.model.drawCircle(64, 64, 2, 1, true);
    EXPECT_EQ(path(1, kPan, kTilt, 4), (Path{{127, 127}, {89, 107}, {66, 89}, {66, 75}}));
    EXPECT_TRUE(rig.messages.empty());
}

TEST_F(MovementShapeTest, StepCountsCutToThePositionsThatFit)
{
    struct Case {
        int32_t steps, after;
    };
    for (const Case c : {Case{16, 16}, Case{100, 90}, Case{34, 32}, Case{720, 720}}) {
        rig.context.playbackOperations.setMaxStepsValue(1, c.steps);
        rig.model.drawCircle(64, 64, 1, 1, true);
        EXPECT_EQ(rig.playback(1).stepCount, c.after) << c.steps;
    }
    // 720 steps: every step holds the 0° position, cosine pan folded from the centre.
    EXPECT_EQ(path(1, kPan, kTilt, 2), (Path{{63, 127}, {63, 127}}));
    EXPECT_EQ(rig.value(1, kPan, 720), 63);

    // 16 steps: 22° apart, the last at 330° (cos 330 = .866).
    rig.context.playbackOperations.setMaxStepsValue(1, 16);
    rig.model.drawCircle(64, 64, 1, 1, true);
    EXPECT_EQ(rig.value(1, kPan, 16), 72);
}

TEST_F(MovementShapeTest, PositionsFoldAndClampAtTheEdges)
{
    rig.live(kPan, 20);
    rig.live(kTilt, 250);
    rig.model.drawCircle(64, 64, 1, 1, true);
    EXPECT_EQ(rig.value(1, kPan, 1), 44);    // |20 - 64|
    EXPECT_EQ(rig.value(1, kPan, 11), 84);   // 20 + 64 at 180°
    EXPECT_EQ(rig.value(1, kTilt, 16), 255); // 250 + 64 at 270°, limited
}

TEST_F(MovementShapeTest, CentresFromLiveStoredOrHeldValues)
{
    // Stopped at 0/0: the centre becomes 127/127.
    rig.live(kPan, 0);
    rig.live(kTilt, 0);
    rig.model.drawCircle(10, 10, 1, 1, true);
    EXPECT_EQ(path(1, kPan, kTilt, 1), (Path{{117, 127}}));

    // Running: the middle of the stored values (117..137 and 117..137).
    rig.steps.startFromCurrent();
    ASSERT_TRUE(rig.steps.running());
    rig.live(kPan, 30);
    rig.live(kTilt, 30);
    rig.model.drawCircle(20, 20, 1, 1, true);
    EXPECT_EQ(path(1, kPan, kTilt, 1), (Path{{107, 127}}));

    // Running while the pad moves the centre: the centre given stays.
    rig.model.movingCenter = true;
    rig.model.setCenter(60, 200);
    rig.model.drawCircle(20, 20, 1, 1, true);
    EXPECT_EQ(path(1, kPan, kTilt, 1), (Path{{40, 200}}));
}

TEST_F(MovementShapeTest, AHigherPlaybackKeepsItsChannelsAndAFailedPanTestBlocksTilt)
{
    auto& ops = rig.context.playbackOperations;
    ops.setPlaybackPriority(2, 8, false);
    // Fixture 1: tilt held by playback 2. Fixture 2: pan held by playback 2.
    rig.live(kTilt, 127, 2);
    rig.selected = {1, 2};
    rig.live(11, 127);
    rig.live(13, 127);
    rig.live(11, 127, 2);
    rig.model.drawCircle(64, 64, 1, 1, true);
    EXPECT_EQ(rig.value(1, kPan, 1), 63);
    EXPECT_EQ(rig.value(1, kTilt, 2), 0);
    EXPECT_EQ(rig.owner(kTilt), 2);
    EXPECT_EQ(rig.value(1, 11, 1), 0);
    EXPECT_EQ(rig.value(1, 13, 2), 0); // its tilt is free but the pan test failed
    EXPECT_EQ(rig.owner(kPan), 1);
}

TEST_F(MovementShapeTest, ASwitchHalfWaySendsLaterStoresToTheNewCurrentPlayback)
{
    // Playback 1 holds a sequence; fixture 2's pan belongs to playback 2 of equal priority.
    rig.holdsSequence(1);
    rig.selected = {1, 2};
    rig.live(11, 127, 2);
    rig.live(13, 127);
    rig.model.drawCircle(64, 64, 1, 1, true);
    EXPECT_EQ(rig.context.show.currentPlayback, 2);
    EXPECT_EQ(rig.value(1, kPan, 1), 63); // fixture 1 went to playback 1
    EXPECT_EQ(rig.value(1, 11, 1), 0);
    EXPECT_EQ(path(2, 11, 13, 2), (Path{{63, 127}, {66, 107}}));
}

TEST_F(MovementShapeTest, OtherChannelsOfTheShapeTakeTheirLiveLevelUnlessTheyHoldMore)
{
    auto& ops = rig.context.playbackOperations;
    ops.setMaxStepsValue(1, 4);
    // The dimmer holds 200 in step 1 and 100 in step 2: 300 in all, left alone.
    ops.recieveChaserValueData(kDimmer, 1, 200, 1);
    ops.recieveChaserValueData(kDimmer, 2, 100, 1);
    rig.live(kDimmer, 50, 1);
    // Fixture 4 has no tilt: no pan written, its dimmer (sum 0, owned) takes the live level.
    rig.selected = {1, 4};
    rig.live(31, 99);
    rig.live(32, 77, 1);
    rig.model.drawCircle(64, 64, 1, 1, true);
    EXPECT_EQ(rig.value(1, kDimmer, 1), 200);
    EXPECT_EQ(rig.value(1, kDimmer, 3), 0);
    EXPECT_EQ(rig.value(1, 31, 1), 0);
    for (int32_t s = 1; s <= 4; ++s)
        EXPECT_EQ(rig.value(1, 32, s), 77) << s;
}

TEST_F(MovementShapeTest, FillInKeepsUnselectedFixturesAtTheirLiveLookAfterTheirLastValue)
{
    auto& ops = rig.context.playbackOperations;
    ops.setMaxStepsValue(1, 10);
    ops.recieveChaserValueData(kPar, 3, 200, 1);
    rig.live(kPar, 90, 1);
    rig.live(kPar + 1, 60, 2); // red: another playback's
    rig.model.fillInOtherActiveFixturesOnCurrentPlayback(3);
    EXPECT_EQ(rig.value(1, kPar, 2), 0);
    EXPECT_EQ(rig.value(1, kPar, 3), 200);
    for (int32_t s = 4; s <= 10; ++s)
        EXPECT_EQ(rig.value(1, kPar, s), 90) << s;
    EXPECT_EQ(rig.value(1, kPar + 1, 10), 0);
    EXPECT_EQ(rig.owner(kPar + 1), 2);

    rig.selected = {3};
    rig.live(kPar, 10, 1);
    rig.model.fillInOtherActiveFixturesOnCurrentPlayback(3);
    EXPECT_EQ(rig.value(1, kPar, 10), 90);
}

TEST_F(MovementShapeTest, AFillOfStepsGoesWhereStoresOneStepAtATimeGo)
{
    // Another playback's channel: the first store switches to the owner, and every later
    // step belongs to the new current playback; a value beyond 255 stores nothing.
    ShapeRig twin;
    for (ShapeRig* r : {&rig, &twin}) {
        r->holdsSequence(1);
        r->context.playbackOperations.setMaxStepsValue(1, 5);
        r->context.playbackOperations.setMaxStepsValue(2, 5);
        r->live(kPar, 90, 2);
        r->live(kPar + 1, 60, 1);
    }
    EXPECT_TRUE(rig.steps.fill(kPar, 2, 5, 40));
    EXPECT_TRUE(rig.steps.fill(kPar + 1, 1, 3, 0));
    EXPECT_FALSE(rig.steps.fill(kPar + 1, 4, 5, 256));
    for (int32_t s = 2; s <= 5; ++s)
        twin.steps.store(kPar, s, 40);
    for (int32_t s = 1; s <= 3; ++s)
        twin.steps.store(kPar + 1, s, 0);
    EXPECT_EQ(rig.context.show.currentPlayback, 2);
    EXPECT_EQ(rig.value(2, kPar, 5), 40);
    EXPECT_EQ(rig.context.show.currentPlayback, twin.context.show.currentPlayback);
    for (int32_t c : {kPar, kPar + 1}) {
        EXPECT_EQ(rig.owner(c), twin.owner(c)) << c;
        for (int32_t n = 1; n <= 2; ++n)
            for (int32_t s = 1; s <= 5; ++s)
                EXPECT_EQ(rig.value(n, c, s), twin.value(n, c, s)) << "playback " << n << " channel " << c << " step " << s;
        EXPECT_EQ(rig.steps.lastStepWithValue(c), twin.steps.lastStepWithValue(c)) << c;
    }
    EXPECT_EQ(rig.steps.lastStepWithValue(kPar), 5);
}

TEST_F(MovementShapeTest, PresetsSetMultipliersAndWaveThenDrawWithThePaletteSizes)
{
    ShapeGeneratorService& service = rig.model;
    service.setSize(128, 128, 1, 1);
    service.makeCircle();
    EXPECT_EQ(path(1, kPan, kTilt, 2), (Path{{63, 127}, {66, 107}}));
    EXPECT_TRUE(rig.steps.running()); // a stopped playback starts

    service.makefigureEight();
    EXPECT_TRUE(rig.model.useSine);
    service.makeHorizontalLine(); // keeps the wave
    EXPECT_TRUE(rig.model.useSine);
    EXPECT_EQ(rig.model.dialog.multiplyer, 1);
    EXPECT_EQ(rig.model.dialog.multplyer1, 0);
    service.makeWiggle();
    EXPECT_TRUE(rig.model.useSine);
    service.makeCircle();
    service.makeWiggle();
    EXPECT_FALSE(rig.model.useSine);

    service.makePingPong(); // 20 steps
    EXPECT_EQ(rig.model.dialog.multiplyer, 7);
    EXPECT_EQ(rig.model.dialog.multplyer1, 7);

    rig.model.random.seed(42);
    for (int k = 0; k < 20; ++k) {
        service.makeRandom();
        EXPECT_THAT(rig.model.dialog.multiplyer, ::testing::AllOf(::testing::Ge(1), ::testing::Le(24)));
        EXPECT_THAT(rig.model.dialog.multplyer1, ::testing::AllOf(::testing::Ge(1), ::testing::Le(24)));
    }

    const Path before = path(1, kPan, kTilt, 20);
    service.makeNone();
    EXPECT_EQ(path(1, kPan, kTilt, 20), before);
}

TEST_F(MovementShapeTest, MenuItemsSetTheMovementModeBeforeTheDialogLoads)
{
    // A colour effect left its mode behind; the dialog is closed.
    rig.model.dialog.myLoadMode = 1;

    int shown = 0;
    rig.generatorPort.dialogShown = [&] { ++shown; };
    rig.model.preCalShapes("Figure Eight");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rig.model.dialog.caption, "Shape Properties");
    EXPECT_EQ(rig.model.dialog.txtSize1, "128"); // not the colour mode's 1
    EXPECT_EQ(rig.model.dialog.multiplyer, 2);
    ASSERT_TRUE(rig.model.dialog.okButton_Click());
    EXPECT_EQ(rig.value(1, kTilt, 2), 107); // a Y size of 64, not 0
}

TEST_F(MovementShapeTest, CentresOfTheSelectedFixturesAndReadsPastThem)
{
    auto& ops = rig.context.playbackOperations;
    ops.recieveChaserValueData(kPan, 1, 100, 1);
    ops.recieveChaserValueData(kPan, 2, 200, 1);
    ops.recieveChaserValueData(kTilt, 1, 50, 1);
    ops.recieveChaserValueData(kTilt, 2, 70, 1);
    rig.model.setCenterForAllSelected();
    EXPECT_EQ(rig.model.getLocalX(1), 150);
    EXPECT_EQ(rig.model.getLocalY(1), 60);
    EXPECT_EQ(rig.model.getLocalX(2), 0);
    EXPECT_EQ(rig.model.getLocalX(9), 127); // patched after the fill
    EXPECT_EQ(rig.model.getLocalY(0), 127);
}

} // namespace
} // namespace brillor::test
