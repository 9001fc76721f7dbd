// Turning and zooming a picture onto a buffer: where the source lands, what the key colour
// and the opacity do, and the arguments that used to fail (zoom 0, sums beyond a byte,
// coordinates beyond 16 bits).
#include "engine/effects/RotateImage.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

constexpr int32_t kGrey = 0x404040;
constexpr int32_t kMagenta = 0xFF00FF;

// A picture whose every pixel has its own colour.
DibBuffer numbered(int32_t w, int32_t h)
{
    DibBuffer b(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            b.setColour(x, y, 0x10 + 16 * x + 0x0100 * (1 + y));
    return b;
}

TEST(RotateImage, AngleZeroCopiesTheSourceIntoTheSquareButItsLastColumnAndRow)
{
    // 4 x 3: the diagonal is 5, so the square is 5 x 5 and the source sits at (0, 1) in it.
    const DibBuffer source = numbered(4, 3);
    DibBuffer dest(5, 5, kGrey);
    int32_t px = kDefaultPivot, py = kDefaultPivot;
    rotateImage(dest, 0, 2, 2, source, kMagenta, kFixedOne, kFixedOne, px, py);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 5; ++x) {
            const int32_t sx = x, sy = y - 1;
            const bool copied = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
            EXPECT_EQ(dest.colour(x, y), copied ? source.colour(sx, sy) : kGrey) << x << "," << y;
        }
}

TEST(RotateImage, AQuarterTurnTurnsThePictureCounterClockwise)
{
    // 5 x 5 about its middle (2, 2): the square is 7 x 7 with the source at (1, 1).
    const DibBuffer source = numbered(5, 5);
    DibBuffer dest(7, 7, kGrey);
    int32_t px = kDefaultPivot, py = kDefaultPivot;
    rotateImage(dest, 15708, 3, 3, source, kMagenta, kFixedOne, kFixedOne, px, py);
    // The source's top row, left to right, is the turned picture's left edge, bottom to top;
    // its left column, top to bottom, is the bottom edge, left to right.
    const struct {
        int32_t sx, sy, dx, dy;
    } moved[] = {{0, 0, 1, 5}, {1, 0, 1, 4}, {2, 0, 1, 3}, {3, 0, 1, 2},
                 {0, 1, 2, 5}, {0, 2, 3, 5}, {0, 3, 4, 5}, {2, 2, 3, 3}};
    for (const auto& m : moved)
        EXPECT_EQ(dest.colour(m.dx, m.dy), source.colour(m.sx, m.sy)) << m.sx << "," << m.sy;
    EXPECT_EQ(dest.colour(0, 0), kGrey);
}

TEST(RotateImage, KeyColouredPixelsLetTheDestinationShow)
{
    const DibBuffer source(6, 6, kMagenta);
    DibBuffer dest = numbered(8, 8);
    const DibBuffer before = dest;
    int32_t px = kDefaultPivot, py = kDefaultPivot;
    for (const Fixed angle : {Fixed{0}, Fixed{7000}, Fixed{31416}}) {
        rotateImage(dest, angle, 4, 4, source, kMagenta, kFixedOne, kFixedOne, px, py);
        EXPECT_EQ(dest.bytes, before.bytes) << angle;
    }
}

TEST(RotateImage, OpacityBlendsAndSumsBeyondAByteAreClamped)
{
    const struct {
        int32_t source, background;
        Fixed opacity;
        int32_t result;
    } cases[] = {
        {0xFFFFFF, 0x000000, 5000, 0x808080},  // half of 255 is 127.5, to the even 128
        {0xFFFFFF, 0x000000, 0, 0x000000},     // invisible
        {0xFFFFFF, 0x000000, 20000, 0xFFFFFF}, // 510 kept to 255
        {0x000000, 0xC8C8C8, 20000, 0x000000}, // -200 kept to 0
    };
    for (const auto& c : cases) {
        const DibBuffer source(4, 3, c.source);
        DibBuffer dest(5, 5, c.background);
        int32_t px = kDefaultPivot, py = kDefaultPivot;
        rotateImage(dest, 0, 2, 2, source, kMagenta, c.opacity, kFixedOne, px, py);
        EXPECT_EQ(dest.colour(1, 1), c.result) << c.opacity;
        EXPECT_EQ(dest.colour(4, 4), c.background);
    }
}

TEST(RotateImage, ZoomHalfDrawsAtHalfSizeAndZoomZeroOrLessDrawsNothing)
{
    EXPECT_EQ(rotationSquare(40, 30, 5000), 25);
    EXPECT_EQ(rotationSquare(40, 30, 0), 0);
    const DibBuffer source(40, 30, 0x0000FF);
    DibBuffer dest(25, 25, 0);
    int32_t px = kDefaultPivot, py = kDefaultPivot;
    rotateImage(dest, 0, 12, 12, source, kMagenta, kFixedOne, 5000, px, py);
    int32_t red = 0, left = 25, right = -1;
    for (int32_t y = 0; y < 25; ++y)
        for (int32_t x = 0; x < 25; ++x)
            if (dest.colour(x, y) == 0x0000FF) {
                ++red;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Every second source column: 20 of the 40 (the last row has no lower neighbour).
    EXPECT_EQ(right - left + 1, 20);
    EXPECT_EQ(red, 20 * 14);

    for (const Fixed zoom : {Fixed{0}, Fixed{-5000}}) {
        DibBuffer untouched(25, 25, kGrey);
        rotateImage(untouched, 0, 12, 12, source, kMagenta, kFixedOne, zoom, px, py);
        EXPECT_EQ(untouched.bytes, DibBuffer(25, 25, kGrey).bytes) << zoom;
    }
}

TEST(RotateImage, DefaultPivotsAreTheMiddleRoundedToEvenAndWrittenBack)
{
    const DibBuffer source(41, 30, 0);
    DibBuffer dest(10, 10);
    int32_t px = kDefaultPivot, py = kDefaultPivot;
    rotateImage(dest, 0, 5, 5, source, kMagenta, kFixedOne, kFixedOne, px, py);
    EXPECT_EQ(px, 20);
    EXPECT_EQ(py, 15);
    int32_t givenX = 3, givenY = 4;
    rotateImage(dest, 0, 5, 5, source, kMagenta, kFixedOne, kFixedOne, givenX, givenY);
    EXPECT_EQ(givenX, 3);
    EXPECT_EQ(givenY, 4);
}

TEST(RotateImage, CoordinatesBeyondSixteenBitsStillLandOnTheirPixels)
{
    DibBuffer source(40000, 2, 0x00FF00);
    source.setColour(39000, 0, 0x0000FF);
    // The square is 40000 wide, its rows mostly above and below the destination.
    DibBuffer dest(40000, 3, kGrey);
    int32_t px = kDefaultPivot, py = kDefaultPivot;
    rotateImage(dest, 0, 20000, 1, source, kMagenta, kFixedOne, kFixedOne, px, py);
    int32_t row = -1;
    for (int32_t y = 0; y < 3; ++y)
        if (dest.colour(39000, y) == 0x0000FF)
            row = y;
    ASSERT_GE(row, 0);
    EXPECT_EQ(dest.colour(38999, row), 0x00FF00);
    EXPECT_EQ(dest.colour(39999, row), kGrey); // the last column has no right neighbour
}

TEST(FixedPoint, ProductsRoundToFourPlacesHalvesToEven)
{
    const struct {
        Fixed a, b, product;
    } cases[] = {{15000, 15000, 22500}, {1, 5000, 0}, {3, 5000, 2}, {-3, 5000, -2}, {-1, 1, 0}, {123456, -20000, -246912}};
    for (const auto& c : cases)
        EXPECT_EQ(fixedProduct(c.a, c.b), c.product) << c.a << " * " << c.b;
    EXPECT_EQ(toFixed(1.5708), 15708);
    EXPECT_EQ(toFixed(-0.00005), 0);
    EXPECT_EQ(toFixed(-1.23456), -12346);
}

} // namespace
} // namespace brillor::test
