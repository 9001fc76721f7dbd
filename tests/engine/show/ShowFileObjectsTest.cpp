// The show file keeps the 3D objects' Single placements in Long fields.
#include "engine/show/ShowFile.h"

#include "engine/show/GoldenShowFile.h"

#include <gtest/gtest.h>

#include <limits>

using namespace brillor;
using brillor::test::goldenShowBytes;

TEST(ShowFileObjects, PlacementsAreWrittenAsNearestWholeNumbers)
{
    ShowFileData d = ShowFile::read(goldenShowBytes());
    ASSERT_EQ(d.extras.objectList.size(), 1u);
    ThreeDObject& o = d.extras.objectList[0];
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 2.5 and 3.5 both lie halfway between two whole numbers and come back as 2 and 4, and -2.5
    // comes back as -2: a tie goes to the even neighbour, so rounding halves away from zero would
    // fail here.
    o.X = 2.5f;
    o.Y = 3.5f;
    // NaN, infinity and 3e10 have no nearest value in a 32-bit Long; such a placement is stored as
    // 0 and the save goes on.
    o.z = nan;
    o.xRotation = -2.5f;
    o.yRotation = 89.7f;
    o.zRotation = inf;
    o.ScaleX = 3e10f; // beyond a Long
    o.ScaleY = 99.5f;
    o.Scalez = 100;
    const ThreeDObject back = ShowFile::read(ShowFile::write(d)).extras.objectList.at(0);
    EXPECT_EQ(back.X, 2);
    EXPECT_EQ(back.Y, 4);
    EXPECT_EQ(back.z, 0);
    EXPECT_EQ(back.xRotation, -2);
    EXPECT_EQ(back.yRotation, 90);
    EXPECT_EQ(back.zRotation, 0);
    EXPECT_EQ(back.ScaleX, 0);
    EXPECT_EQ(back.ScaleY, 100);
    EXPECT_EQ(back.Scalez, 100);
}

TEST(ShowFileObjects, WholePlacementsStayByteIdentical)
{
    const std::string golden = goldenShowBytes();
    const ShowFileData d = ShowFile::read(golden);
    ASSERT_EQ(d.extras.objectList.size(), 1u);
    EXPECT_EQ(d.extras.objectList[0].X, 1.0f);
    EXPECT_EQ(ShowFile::write(d), golden);
}
