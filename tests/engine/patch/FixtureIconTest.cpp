/*
 * Checks that a fixture icon records the layout it was designed with and works out later sizes and
 * fonts from that record. Each font case uses a fresh icon, so no earlier factor can affect the
 * result. A repeated factor and a matrix pixel are the two cases where resizing must leave the
 * icon as it is.
 */
#include "engine/patch/FixtureIcon.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(FixtureIcon, DesignLayoutIsRecordedAndRescalesFromIt)
{
    FixtureIcon icon;
    ASSERT_EQ(icon.controlLayout.size(), 6u);
    const ControlLayoutEntry& name = icon.controlLayout.back();
    EXPECT_EQ(name.controlName, "LblFixtureName");
    EXPECT_EQ(name.left, 45);
    EXPECT_EQ(name.top, 645);
    EXPECT_EQ(name.width, 1185);
    EXPECT_EQ(name.height, 270);
    EXPECT_FLOAT_EQ(name.fontSize, 8.0f);
    EXPECT_EQ(icon.controlLayout.front().controlName, "Shape1");
    EXPECT_FLOAT_EQ(icon.controlLayout.front().fontSize, 0.0f);
    EXPECT_EQ(icon.theWidth, 1245);
    EXPECT_EQ(icon.theHeigth, 915);

    // Font sizes follow the factor (halves to even), and none below a factor of 1.
    struct Case {
        double factor;
        float design;
        int16_t expected;
    } cases[] = {{1.0, 8.0f, 8}, {1.5, 8.0f, 12}, {1.5, 6.75f, 10}, {2.0, 6.75f, 14}, {0.8, 8.0f, 0}};
    // For example 6.75 * 1.5 = 10.125 gives 10 and 6.75 * 2 = 13.5 gives 14, while a factor of 0.8
    // gives 0.
    for (const Case& c : cases) {
        FixtureIcon t;
        t.ResizeControlsOnFixtureIcon(c.factor, c.factor);
        EXPECT_EQ(t.SetFontSizeNew(c.design), c.expected) << c.factor << " " << c.design;
    }
    FixtureIcon big;
    big.ResizeControlsOnFixtureIcon(2.0, 2.0);
    EXPECT_EQ(big.SetFontSize(), 16);
    EXPECT_EQ(big.theWidth, 2490);
    EXPECT_EQ(big.theHeigth, 1830);
    // The same factor again changes nothing.
    const uint64_t revision = big.revision;
    big.ResizeControlsOnFixtureIcon(2.0, 2.0);
    EXPECT_EQ(big.revision, revision);
    // A matrix pixel keeps its size through changesize.
    FixtureIcon pixel;
    // Pixel mode must be set before the width is noted, since the test compares sizes within that
    // mode.
    pixel.placeInMatrixPixelMode();
    const int32_t width = pixel.Width;
    pixel.changesize(2.0, 2.0);
    EXPECT_EQ(pixel.Width, width);
}

} // namespace
} // namespace brillor
