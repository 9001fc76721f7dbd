/*
 * Checks the turning of a point about a centre, one coordinate per call, where the third argument
 * is the centre c on both axes: X expects c + (x - c)cos - (y - c)sin, Y expects c + (x - c)sin +
 * (y - c)cos.
 */
#include "engine/core/RotatePoint.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace brillor;

TEST(RotatePoint, QuarterTurnsAboutACentre)
{
    const float quarter = static_cast<float>(std::numbers::pi / 2);
    const float half = static_cast<float>(std::numbers::pi);
    EXPECT_EQ(rotatePointX(10, 0, 0, quarter), 0);
    EXPECT_EQ(rotatePointY(10, 0, 0, quarter), 10);
    EXPECT_EQ(rotatePointX(150, 100, 100, quarter), 100);
    EXPECT_EQ(rotatePointY(150, 100, 100, quarter), 150);
    EXPECT_EQ(rotatePointX(150, 100, 100, half), 50);
    // Half a turn negates y - c = 20, giving 100 - 20 = 80.
    EXPECT_EQ(rotatePointY(150, 120, 100, half), 80);
    EXPECT_EQ(rotatePointX(7, 9, 3, 0.0f), 7);
    EXPECT_EQ(rotatePointY(7, 9, 3, 0.0f), 9);
}

TEST(RotatePoint, RoundsToTheNearestWholeNumber)
{
    const float eighth = static_cast<float>(std::numbers::pi / 4);
    EXPECT_EQ(rotatePointX(10, 0, 0, eighth), 7);   // 7.07
    EXPECT_EQ(rotatePointX(0, 10, 0, eighth), -7);  // -7.07
    EXPECT_EQ(rotatePointY(20, 0, 0, eighth), 14);  // 14.14
    EXPECT_EQ(rotatePointY(0, 25, 0, eighth), 18);  // 17.68
}

TEST(RotatePoint, DifferencesBeyond16BitsStayInRange)
{
    const float half = static_cast<float>(std::numbers::pi);
    // x - c = 65535 would overflow a 16-bit difference; the result is held at the edge.
    EXPECT_EQ(rotatePointX(32767, 0, -32768, half), -32768);
    // Here x - c = -65535, so the turn gives 32767 + 65535 = 98302, held at 32767.
    EXPECT_EQ(rotatePointX(-32768, 0, 32767, half), 32767);
}
