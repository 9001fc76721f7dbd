// The shape transforms over real playbacks: the channel step shift with its running offset,
// the movement shift within From Step..To Step, the rotation by blocks of fixtures and the
// resizing of pan and tilt about 127, with their refusals.
#include "ShapeRig.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using Row = std::vector<int32_t>;

class ShapeTransformsTest : public ::testing::Test {
protected:
    ShapeTransformsTest()
    {
        // Five pars (3, 5, 6, 7, 8), red at their second channel.
        for (int f : {5, 6, 7, 8})
            rig.place(f, 2, 41 + 10 * (f - 5));
        rig.context.show.fixtureCount = 8;
        ops().setMaxStepsValue(1, 4);
    }
    PlaybackOperations& ops() { return rig.context.playbackOperations; }
    static int32_t red(int f) { return f == 3 ? 22 : 42 + 10 * (f - 5); }
    void write(int32_t c, const Row& values)
    {
        for (std::size_t k = 0; k < values.size(); ++k)
            ops().recieveChaserValueData(c, static_cast<int32_t>(k) + 1, static_cast<int16_t>(values[k]), 1);
    }
    Row row(int32_t c, int32_t count = 4)
    {
        Row out;
        for (int32_t s = 1; s <= count; ++s)
            out.push_back(rig.value(1, c, s));
        return out;
    }
    TransformParams params(const std::string& n, const std::string& d, int32_t s = 1, int32_t e = 4)
    {
        TransformParams p;
        p.stepStart = s;
        p.stepEnd = e;
        p.fixtureOffset = n;
        p.stepOffset = d;
        return p;
    }
    ShapeRig rig;
    ShapeTransforms& transforms = rig.model.transforms;
};

TEST_F(ShapeTransformsTest, ChannelStepShiftLaysTheLastPatternWithARunningOffset)
{
    struct Case {
        std::string n, d;
        std::vector<Row> rows; // fixtures 3, 5, 6, 7, 8
    };
    const Row a{20, 30, 40, 10}, b{30, 40, 10, 20}, c{40, 10, 20, 30}, same{10, 20, 30, 40};
    for (const Case& k : {Case{"1", "1", {a, b, c, same, a}}, Case{"2", "1", {a, a, b, b, c}},
                          Case{"1", "-1", {a, same, c, b, a}}, Case{"0", "1", {a, b, c, same, a}}}) {
        rig.selected = {3, 5, 6, 7, 8};
        write(red(3), {1, 2, 3, 4}); // differs: the last fixture's pattern wins
        for (int f : {5, 6, 7, 8})
            write(red(f), same);
        transforms.newShiftShape(" red ", false, params(k.n, k.d));
        int i = 0;
        for (int f : {3, 5, 6, 7, 8})
            EXPECT_EQ(row(red(f)), k.rows[static_cast<std::size_t>(i++)]) << "N " << k.n << " D " << k.d << " fixture " << f;
    }
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_TRUE(rig.context.show.sequenceChanged);
}

TEST_F(ShapeTransformsTest, ChannelStepShiftRefusalsAndRanges)
{
    const Row same{10, 20, 30, 40};
    rig.selected = {5, 6};
    write(red(5), same);
    write(red(6), same);

    // From Step above To Step: nothing.
    transforms.newShiftShape("red", false, params("1", "1", 3, 2));
    EXPECT_EQ(row(red(5)), same);

    // A Fixture Offset that is no number: one report, nothing written.
    transforms.newShiftShape("red", false, params("x", "1"));
    EXPECT_EQ(row(red(5)), same);
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_THAT(rig.messages[0], ::testing::StartsWith("General error"));

    // A large negative Step Offset drives the second fixture's reads below the laid steps:
    // reported before it is written; the first stays shifted.
    rig.messages.clear();
    transforms.newShiftShape("red", false, params("1", "-20"));
    EXPECT_EQ(row(red(5)), (Row{20, 30, 40, 10}));
    EXPECT_EQ(row(red(6)), same);
    EXPECT_EQ(rig.messages.size(), 1u);

    // To Step 2 of 4: only steps 1 and 2 are written.
    write(red(5), same);
    transforms.newShiftShape("red", false, params("1", "1", 1, 2));
    EXPECT_EQ(row(red(5))[2], 30);
    EXPECT_EQ(row(red(5))[3], 40);
}

TEST_F(ShapeTransformsTest, RandomOffsetsAreRotationsWithinTheRange)
{
    const Row same{10, 20, 30, 40};
    rig.selected = {3, 5, 6, 7, 8};
    for (int f : {3, 5, 6, 7, 8})
        write(red(f), same);
    rig.model.random.seed(7);
    transforms.newShiftShape("red", true, params("1", "1"));
    const std::vector<Row> rotations{{20, 30, 40, 10}, {30, 40, 10, 20}, {40, 10, 20, 30}, same};
    EXPECT_EQ(row(red(3)), rotations[0]);
    for (int f : {5, 6, 7, 8})
        EXPECT_THAT(rotations, ::testing::Contains(row(red(f)))) << f;
}

TEST_F(ShapeTransformsTest, MovementShiftMovesEachFixturesOwnPath)
{
    rig.selected = {1, 2, 3};
    write(1, {10, 20, 30, 40});
    write(3, {50, 60, 70, 80});
    write(11, {110, 120, 130, 140});
    write(13, {150, 160, 170, 180});
    transforms.shiftMovementShape(false, false, true, params("1", "1"));
    EXPECT_EQ(row(1), (Row{20, 30, 40, 10}));
    EXPECT_EQ(row(3), (Row{60, 70, 80, 50}));
    EXPECT_EQ(row(11), (Row{130, 140, 110, 120}));
    EXPECT_EQ(row(13), (Row{170, 180, 150, 160}));

    // Pan only, To Step 2: tilt and steps 3..4 stay.
    transforms.shiftMovementShape(true, false, false, params("1", "1", 1, 2));
    EXPECT_EQ(row(3), (Row{60, 70, 80, 50}));
    EXPECT_EQ(row(1)[2], 40);
    EXPECT_EQ(row(1)[3], 10);
    EXPECT_TRUE(rig.messages.empty());
}

TEST_F(ShapeTransformsTest, RotationTurnsLaterBlocksByTheirFixtureNumber)
{
    rig.selected = {1, 2};
    write(1, {255, 200});
    write(3, {128, 60});
    write(11, {255, 0});
    write(13, {128, 0});
    TransformParams p = params("1", "1");
    p.rotatePan = p.rotateTilt = "45";
    transforms.rotateMovementShape(p);
    EXPECT_EQ(row(1, 2), (Row{255, 200}));
    EXPECT_EQ(row(3, 2), (Row{128, 60}));
    // Fixture 2 turned by 90 degrees; 0/0 goes to 256/0, written as 255/0.
    EXPECT_EQ(row(11, 2), (Row{128, 255}));
    EXPECT_EQ(row(13, 2), (Row{255, 0}));

    p.fixtureOffset = "one";
    transforms.rotateMovementShape(p);
    EXPECT_EQ(row(11, 2), (Row{128, 255}));
    EXPECT_EQ(rig.messages.size(), 1u); // reported, not silent
}

TEST_F(ShapeTransformsTest, ResizingScalesPanAndTiltAbout127)
{
    rig.selected = {1};
    write(1, {128, 255, 0, 127});
    write(2, {0, 255, 0, 0}); // pan fine
    write(3, {0, 255, 128, 127});
    write(5, {255, 0, 0, 0}); // dimmer
    TransformParams p = params("1", "1");
    p.sizePercent = 102;
    transforms.resizeMovementShape(true, true, p);
    EXPECT_EQ(row(1), (Row{128, 255, 0, 127}));
    p.sizePercent = 98;
    transforms.resizeMovementShape(true, false, p);
    EXPECT_EQ(row(1), (Row{128, 252, 3, 127}));
    EXPECT_EQ(row(3), (Row{0, 255, 128, 127})); // "Pan" only
    EXPECT_EQ(row(2), (Row{0, 255, 0, 0}));
    EXPECT_EQ(row(5), (Row{255, 0, 0, 0}));
}

TEST_F(ShapeTransformsTest, WindowButtonsReadTheBoxes)
{
    rig.selected = {1};
    write(1, {10, 20, 30, 40});
    write(3, {50, 60, 70, 80});
    rig.model.activateForm();
    rig.model.Option1 = ShapeGeneratorModel::Tilt;
    rig.model.ShiftTxt = "2";
    rig.model.ShiftShape_Click();
    EXPECT_EQ(row(1), (Row{10, 20, 30, 40}));
    EXPECT_EQ(row(3), (Row{60, 70, 80, 50})); // the first block's offset is 1

    rig.model.LargerBtn_Click();
    EXPECT_EQ(rig.model.ShapeSize, 102);
    EXPECT_EQ(row(1), (Row{8, 18, 28, 38}));

    rig.selected = {3, 5};
    rig.model.Combo1 = "RGB";
    write(red(3), {1, 2, 3, 4});
    write(red(5), {1, 2, 3, 4});
    rig.model.Command2_Click();
    EXPECT_EQ(row(red(5)), (Row{4, 1, 2, 3})); // offset 1 + 2
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST(ShapePreviewTest, PathOfTheFirstSelectedFixtureInFrameTwips)
{
    ShapeRig rig;
    auto& ops = rig.context.playbackOperations;
    // None selected: nothing drawn.
    ops.recieveChaserValueData(1, 1, 100, 1);
    ops.recieveChaserValueData(3, 1, 50, 1);
    EXPECT_EQ(drawShapePreview(rig.steps).labels.size(), 0u);

    // One step: one label, no line.
    rig.selected = {2, 1};
    ShapePreview one = drawShapePreview(rig.steps);
    EXPECT_EQ(one.fixture, 1);
    ASSERT_EQ(one.labels.size(), 1u);
    EXPECT_EQ(one.labels[0].left, 1550);
    EXPECT_EQ(one.labels[0].top, 1950);
    EXPECT_TRUE(one.lines.empty());

    ops.recieveChaserValueData(1, 2, 0, 1);
    ops.recieveChaserValueData(3, 2, 255, 1);
    const ShapePreview two = drawShapePreview(rig.steps);
    ASSERT_EQ(two.lines.size(), 1u);
    EXPECT_EQ(two.lines[0].x1, 1550);
    EXPECT_EQ(two.lines[0].y1, 2050);
    EXPECT_EQ(two.lines[0].x2, 2550);
    EXPECT_EQ(two.lines[0].y2, 0);

    // Pan only (fixture 4): numbers at the design place, no path.
    rig.selected = {4};
    const ShapePreview panOnly = drawShapePreview(rig.steps);
    ASSERT_EQ(panOnly.labels.size(), 2u);
    EXPECT_EQ(panOnly.labels[1].left, ShapePreview::kDesignLeft);
    EXPECT_EQ(panOnly.lines[0].x2, 0);
}

} // namespace
} // namespace brillor::test
