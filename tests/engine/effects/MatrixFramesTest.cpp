// Matrix frames and stores, the colour split and matrix membership.
#include "MatrixRig.h"

#include "engine/effects/ClsMatrix.h"
#include "engine/effects/ColorParts.h"
#include "engine/patch/MatrixMembership.h"

#include <gtest/gtest.h>

namespace brillor::test {

// Reading is allowed at any index and never grows the frame; writing index 9 makes ten entries,
// the nine before it black. Clean drops the colours but keeps the name.
TEST(MatrixFrames, AFrameGrowsWithBlackAndAnswersBlackBeyondItsEnd)
{
    ClsColours frame;
    EXPECT_EQ(frame.Count(), 0);
    EXPECT_EQ(frame.GetColor(0), 0);
    frame.SetColor(9, 0x123456);
    EXPECT_EQ(frame.Count(), 10);
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(frame.GetColor(i), 0) << i;
    EXPECT_EQ(frame.GetColor(9), 0x123456);
    EXPECT_EQ(frame.GetColor(10), 0);
    EXPECT_EQ(frame.GetColor(-1), 0);
    frame.setName("keep");
    frame.Clean();
    EXPECT_EQ(frame.Count(), 0);
    EXPECT_EQ(frame.Name(), "keep");
}

// A null answer means either an unfilled slot or an index outside the store, so callers have to
// check the frame before they use it.
TEST(MatrixFrames, AStoreGrowsWithEmptySlotsAndAnswersNoFrameOutsideIt)
{
    ClsMatrix store;
    EXPECT_EQ(store.Count(), 0);
    store.SetFrame(3, std::make_shared<ClsColours>());
    EXPECT_EQ(store.Count(), 4);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(store.GetFrame(i), nullptr) << i;
    EXPECT_NE(store.GetFrame(3), nullptr);
    EXPECT_EQ(store.GetFrame(-1), nullptr);
    EXPECT_EQ(store.GetFrame(4), nullptr);
}

// Frames are held by shared pointer, and writing the width cleans the frame objects themselves
// before the store lets go of them. The second store therefore keeps its slot and the same frame,
// but reads black from it.
TEST(MatrixFrames, WritingTheSizeEmptiesEveryFrameForEveryHolder)
{
    auto shared = std::make_shared<ClsColours>();
    shared->SetColor(0, 255);
    ClsMatrix first, second;
    first.SetFrame(0, shared);
    second.SetFrame(0, shared);
    first.setWidth(first.Width()); // the same value still empties
    EXPECT_EQ(first.Count(), 0);
    EXPECT_EQ(shared->Count(), 0);
    ASSERT_EQ(second.GetFrame(0), shared);
    EXPECT_EQ(second.GetFrame(0)->GetColor(0), 0);
}

// The two cases differ for other holders of a frame: b loses its colours when it is dropped from a
// store of two, while a, the last one left, keeps them. On an empty store the call does nothing.
TEST(MatrixFrames, DelLastCleansAllButAnOnlyFrame)
{
    auto a = std::make_shared<ClsColours>();
    auto b = std::make_shared<ClsColours>();
    a->SetColor(0, 1);
    b->SetColor(0, 2);
    ClsMatrix store;
    store.SetFrame(0, a);
    store.SetFrame(1, b);
    store.DelLast();
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(b->Count(), 0) << "with two frames the last is cleaned";
    store.DelLast();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(a->GetColor(0), 1) << "the only frame is dropped with its colours";
    store.DelLast();
    EXPECT_EQ(store.Count(), 0);
}

// 16744512 is 64 + 256 * 128 + 65536 * 255, so it tells the three bytes apart. Joining the parts
// has to give the same number back for each of these colours.
TEST(MatrixFrames, SplitColorTakesRedFromTheLowestByte)
{
    struct Case {
        int32_t colour, red, green, blue;
    } cases[] = {{0, 0, 0, 0}, {16744512, 64, 128, 255}, {0xFFFFFF, 255, 255, 255}, {255, 255, 0, 0}};
    for (const Case& c : cases) {
        const ColorParts p = splitColor(c.colour);
        EXPECT_EQ(p.red, c.red) << c.colour;
        EXPECT_EQ(p.green, c.green) << c.colour;
        EXPECT_EQ(p.blue, c.blue) << c.colour;
        EXPECT_EQ(joinColor(p.red, p.green, p.blue), c.colour);
    }
    // The number is negative as a signed 32-bit value, so code that takes the parts as levels
    // cannot count on 0 to 255.
    EXPECT_LT(splitColor(-2147483640).blue, 0) << "a system colour splits into negative parts";
}

TEST(MatrixMembershipTest, TheFlagMakesAPixelWhileTheNameAloneWidensTheExtent)
{
    MatrixRig rig;
    // With width 3 the cell (3, 2) has index (2 - 1) * 3 + (3 - 1) = 5.
    const int32_t pixel = rig.add(MatrixRig::Rgb, 1, "M", 3, 2);
    rig.add(MatrixRig::Rgb, 10, "M", 5, 4, "NoMatrix");
    // Names are compared with their case: if "m" counted as "M", the extent would be 9 x 9.
    rig.add(MatrixRig::Rgb, 20, "m", 9, 9);
    const MatrixExtent e = getMatrixExtent(rig.context.show, "M");
    // The extent is the largest column and row under the name, flagged or not, so the unflagged
    // fixture at (5, 4) sets both.
    EXPECT_EQ(e.columns, 5);
    EXPECT_EQ(e.rows, 4);
    const auto pixels = matrixPixels(rig.context.show, "M", 3);
    ASSERT_EQ(pixels.size(), 1u) << "the unflagged fixture and the other case are no pixels of M";
    EXPECT_EQ(pixels[0].fixture, pixel);
    EXPECT_EQ(pixels[0].index, 5) << "(3, 2) with Width 3";
    EXPECT_EQ(getMatrixExtent(rig.context.show, "nobody").columns, 0);
    EXPECT_EQ(matrixNames(rig.context.show), (std::vector<std::string>{"M", "m"}));
}

// A colour channel is the start channel plus the place of that role in the type, so red-green at
// 50 gives 50 and 51. A 0 stands for no such channel and must not be written to.
TEST(MatrixMembershipTest, ChannelsComeFromTheTypesRolesAndAMissingColourIsZero)
{
    MatrixRig rig;
    rig.add(MatrixRig::RedGreen, 50, "M", 1, 1);
    rig.add(MatrixRig::Rgb, 60, "M", 2, 1);
    rig.add(99, 70, "M", 3, 1); // an empty type slot
    const auto pixels = matrixPixels(rig.context.show, "M", 3);
    // A fixture with an empty type slot still counts as a pixel, with all three channels 0.
    ASSERT_EQ(pixels.size(), 3u);
    EXPECT_EQ(pixels[0].red, 50);
    EXPECT_EQ(pixels[0].green, 51);
    EXPECT_EQ(pixels[0].blue, 0);
    EXPECT_EQ(pixels[1].blue, 62);
    EXPECT_EQ(pixels[2].red + pixels[2].green + pixels[2].blue, 0);
}

TEST(MatrixMembershipTest, NamesAreListedOnceInTheOrderOfTheirFirstPixel)
{
    MatrixRig rig;
    rig.add(MatrixRig::Rgb, 1, "A", 1, 1);
    rig.add(MatrixRig::Rgb, 4, "B", 1, 1);
    rig.add(MatrixRig::Rgb, 7, "A", 2, 1);
    EXPECT_EQ(matrixNames(rig.context.show), (std::vector<std::string>{"A", "B"}));
    // Fixtures count from 1, so the third one added is found at (2, 1) and 0 is free to mean an
    // empty cell.
    EXPECT_EQ(matrixCellFixture(rig.context.show, "A", 2, 1), 3);
    EXPECT_EQ(matrixCellFixture(rig.context.show, "A", 3, 1), 0);
}

} // namespace brillor::test

#include "support/DemoShow.h"

namespace brillor::test {

TEST(DemoWall, IsEightByFourPixelsRowByRow)
{
    DemoShow demo;
    // open answers with an error text; an empty one means the show was loaded.
    ASSERT_EQ(demo.open(), "");
    const ShowState& show = demo.ctx.show;
    EXPECT_EQ(matrixNames(show), (std::vector<std::string>{"Wall"}));
    const MatrixExtent e = getMatrixExtent(show, "Wall");
    EXPECT_EQ(e.columns, 8);
    EXPECT_EQ(e.rows, 4);
    const auto pixels = matrixPixels(show, "Wall", 8);
    ASSERT_EQ(pixels.size(), 32u);
    // Pixels must come in index order without gaps: k = 9 is column 9 % 8 + 1 = 2 of row 9 / 8 + 1
    // = 2.
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        const MatrixPixel& p = pixels[k];
        EXPECT_EQ(p.index, static_cast<int32_t>(k)) << k;
        // Start and role channels are derived at start-up (the whole-program tests write
        // through them at 101 on); the show file places the pixels row by row.
        EXPECT_EQ(p.x, static_cast<int32_t>(k) % 8 + 1) << k;
        EXPECT_EQ(p.y, static_cast<int32_t>(k) / 8 + 1) << k;
    }
}

} // namespace brillor::test
