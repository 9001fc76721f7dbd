// The bar of gradient pointers: the start bar, the snap marks, pressing, dragging the spare
// in, dragging against the ends, the right press, deleting.
#include "engine/effects/GradientPointers.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

constexpr int32_t kCentre = GradientPointers::kMarkerWidth / 2;

struct BarRig {
    BarRig() { bar.initGradientEditor(); }
    // A left press at the marker's centre line, the move the press itself causes, then a
    // move to the bar x.
    void dragTo(int32_t k, double x)
    {
        bar.pressLeft(k, kCentre);
        bar.drag(k, true, x);
        bar.drag(k, true, x);
    }
    float position(int32_t k) const { return bar.gradientPointers[static_cast<std::size_t>(k - 1)].position; }
    int32_t colour(int32_t k) const { return bar.gradientPointers[static_cast<std::size_t>(k - 1)].colour; }
    GradientPointers bar;
};

struct GradientPointerBar : ::testing::Test, BarRig {};

TEST_F(GradientPointerBar, StartsWithRedGreenBlueASpareAndTwentyOneSnapMarks)
{
    ASSERT_EQ(bar.gradientPointers.size(), 4u);
    const struct {
        int32_t colour;
        float position;
        bool selected;
    } expected[] = {{0x0000FF, 2, false}, {0x00FF00, 50, false}, {0xFF0000, 98, true}, {0, -1, false}};
    for (int32_t k = 1; k <= 4; ++k) {
        EXPECT_EQ(colour(k), expected[k - 1].colour) << k;
        EXPECT_EQ(position(k), expected[k - 1].position) << k;
        EXPECT_EQ(bar.markers[static_cast<std::size_t>(k - 1)].selected, expected[k - 1].selected) << k;
    }
    EXPECT_EQ(bar.intSelPointer, 1);
    EXPECT_EQ(bar.markers[1].left, 360 - kCentre + 2000);
    EXPECT_EQ(bar.markers[3].left, GradientPointers::kSourceLeft);
    ASSERT_EQ(bar.snapPositions.size(), 21u);
    for (std::size_t i = 0; i < 21; ++i)
        EXPECT_EQ(bar.snapPositions[i], 360 + 200 * static_cast<int32_t>(i));
}

TEST_F(GradientPointerBar, TheSpareDraggedInBecomesAPointerAndANewSpareWaits)
{
    dragTo(4, 2360);
    ASSERT_EQ(bar.gradientPointers.size(), 5u);
    EXPECT_EQ(bar.pointerCount(), 4);
    EXPECT_EQ(position(4), 50);
    EXPECT_EQ(colour(4), 0);
    EXPECT_EQ(position(5), -1);
    EXPECT_EQ(bar.markers[4].left, GradientPointers::kSourceLeft);
    EXPECT_EQ(bar.circleStops.size(), 5u);
}

TEST_F(GradientPointerBar, DraggingStopsAtTheEndsAndTheEndsThemselvesMoveNothing)
{
    const struct {
        double x;
        float position;
        int32_t left;
    } cases[] = {{100, 0, 360 - kCentre},  {5000, 100, 4360 - kCentre}, {360, 2, 360 - kCentre + 80},
                 {4360, 2, 360 - kCentre + 80}, {2360, 50, 2360 - kCentre}, {370, 0.25f, 370 - kCentre}};
    for (const auto& c : cases) {
        BarRig fresh;
        fresh.dragTo(1, c.x);
        EXPECT_EQ(fresh.position(1), c.position) << c.x;
        EXPECT_EQ(fresh.bar.markers[0].left, c.left) << c.x;
        EXPECT_EQ(fresh.bar.gradientPointers.size(), 4u) << c.x;
    }
}

TEST_F(GradientPointerBar, TheSparePushedPastAnEndStaysTheSpare)
{
    dragTo(4, 5000);
    EXPECT_EQ(bar.gradientPointers.size(), 4u);
    EXPECT_EQ(position(4), 100);
}

TEST_F(GradientPointerBar, TheGripKeepsWhereTheMarkerWasPressed)
{
    // Pressed at its left edge, the marker follows with its left edge under the cursor.
    bar.pressLeft(2, 0);
    bar.drag(2, true, 1000);
    bar.drag(2, true, 1000);
    EXPECT_EQ(bar.markers[1].left, 1000);
    EXPECT_EQ(position(2), (1000 + kCentre - 360) / 40.0f);
}

TEST_F(GradientPointerBar, TheFirstMoveAfterAPressAndMovesWithoutTheButtonMoveNothing)
{
    bar.pressLeft(1, kCentre);
    EXPECT_FALSE(bar.drag(1, true, 2360));
    EXPECT_FALSE(bar.bolLockPointer);
    EXPECT_FALSE(bar.drag(1, false, 2360));
    EXPECT_EQ(position(1), 2);
}

TEST_F(GradientPointerBar, ALeftPressSelectsTheMarkerAndStopsTheSlidersFromFollowing)
{
    EXPECT_EQ(bar.pressLeft(2, kCentre), 0x00FF00);
    EXPECT_EQ(bar.intSelPointer, 2);
    EXPECT_TRUE(bar.markers[1].selected);
    EXPECT_FALSE(bar.markers[0].selected);
    EXPECT_TRUE(bar.bolSkipExample);
    EXPECT_TRUE(bar.bolLockPointer);
}

TEST_F(GradientPointerBar, ARightPressOnTheSpareShowsNoMenu)
{
    EXPECT_FALSE(bar.pressRight(4));
    EXPECT_EQ(bar.intSelPointer, 1);
    EXPECT_TRUE(bar.pressRight(2));
    EXPECT_EQ(bar.intSelPointer, 2);
}

TEST_F(GradientPointerBar, DeletingPointerTwoLeavesRedBlueAndTheSpare)
{
    bar.pressRight(2);
    bar.deletePointer(bar.intSelPointer);
    ASSERT_EQ(bar.gradientPointers.size(), 3u);
    EXPECT_EQ(colour(1), 0x0000FF);
    EXPECT_EQ(colour(2), 0xFF0000);
    EXPECT_EQ(position(2), 98);
    EXPECT_EQ(position(3), -1);
    EXPECT_EQ(bar.markers.size(), 3u);
    EXPECT_EQ(bar.markers[1].left, 360 - kCentre + 3920);
    EXPECT_EQ(bar.intSelPointer, 3);
    // The spare itself is never deleted.
    bar.deletePointer(3);
    EXPECT_EQ(bar.gradientPointers.size(), 3u);
}

TEST_F(GradientPointerBar, ATypedSnapCountIsKeptToOneToTwentyFive)
{
    const struct {
        const char* text;
        int32_t count;
    } cases[] = {{"10", 9}, {"26", 25}, {"300", 25}, {"2", 1}, {"1", 1}, {"0", 1}, {"", 1}, {"99999999999", 25}};
    for (const auto& c : cases) {
        bar.typeSnapCount(c.text);
        EXPECT_EQ(bar.intSnapCount, c.count) << c.text;
        ASSERT_EQ(bar.snapPositions.size(), static_cast<std::size_t>(c.count + 1)) << c.text;
        EXPECT_EQ(bar.snapPositions.front(), 360);
        EXPECT_EQ(bar.snapPositions.back(), 4360);
    }
    bar.typeSnapCount("10");
    EXPECT_EQ(bar.snapPositions[1], 804); // 360 + 4000 / 9, rounded
}

} // namespace
} // namespace brillor::test
