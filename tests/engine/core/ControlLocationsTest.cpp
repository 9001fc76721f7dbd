/*
 * Scales recorded control places to a new window size and compares the result with numbers worked
 * out by hand. The tests first record a window and its design size with GetLocation, then ask
 * ResizeControls or ResizeControlsToPercentage for placements. Recording has to come first,
 * because a factor is the new size divided by the design size. Placements come back in the order
 * of recording. Height and font size are optional in a placement, and an empty one means that the
 * control keeps what it has.
 */
#include "engine/core/ControlLocations.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// A 6000 x 3000 window: a label, a combo box, a 3-point label and two controls that do not
// take part (tag "size" and no tag).
std::vector<ControlGeometry> designed()
{
    return {
        {"Size", "lblName", 0, 300, 600, 1200, 300, 8.25f, ControlKind::Label},
        {"Size", "cboMode", 1, 1500, 600, 1200, 315, 8.0f, ControlKind::ComboBox},
        {"Size", "lblTiny", 2, 0, 0, 600, 200, 3.0f, ControlKind::Label},
        {"size", "cmdLower", 3, 100, 100, 500, 500, 8.0f, ControlKind::Other},
        {"", "cmdNone", 4, 100, 100, 500, 500, 8.0f, ControlKind::Other},
    };
}

TEST(ControlLocationsTest, RecordsOnlyControlsTaggedSize)
{
    ControlLocations c;
    c.GetLocation(designed(), 6000, 3000);
    ASSERT_EQ(c.locations.size(), 3u);
    EXPECT_EQ(c.locations[0], (ControlLocation{0, "lblName", 300, 600, 1200, 300, 8.25f}));
    EXPECT_EQ(c.locations[1].fontSize, 0.0f) << "a combo box's font is not recorded";
    EXPECT_EQ(c.designWidth, 6000);
    EXPECT_EQ(c.designHeight, 3000);
}

TEST(ControlLocationsTest, GrowingScalesPlacesAndFontsShrinkingKeepsFonts)
{
    ControlLocations c;
    c.GetLocation(designed(), 6000, 3000);
    std::vector<ControlPlacement> p = c.ResizeControls(9000, 4500);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_DOUBLE_EQ(p[0].left, 450);
    EXPECT_DOUBLE_EQ(p[0].top, 900);
    EXPECT_DOUBLE_EQ(p[0].width, 1800);
    EXPECT_EQ(p[0].height, 450.0);
    EXPECT_EQ(p[0].fontSize, 12); // 8.25 x 1.5 rounded down
    EXPECT_DOUBLE_EQ(p[1].width, 1800);
    EXPECT_FALSE(p[1].height.has_value()) << "a combo box keeps its height";
    EXPECT_FALSE(p[1].fontSize.has_value());

    // The factor is 3000 / 6000 = 0.5 and applies to the recorded left of 300, giving 150. Had the
    // first resize overwritten the recorded place with 450, this would be 225.
    p = c.ResizeControls(3000, 1500);
    EXPECT_DOUBLE_EQ(p[0].left, 150);
    EXPECT_DOUBLE_EQ(p[0].top, 300);
    EXPECT_DOUBLE_EQ(p[0].width, 600);
    EXPECT_EQ(p[0].height, 150.0);
    EXPECT_FALSE(p[0].fontSize.has_value()) << "the font keeps the size of the resize before";
}

TEST(ControlLocationsTest, AThreePointFontStaysAtFactorOnePointOne)
{
    ControlLocations c;
    c.GetLocation(designed(), 6000, 3000);
    const std::vector<ControlPlacement> p = c.ResizeControls(6600, 3300);
    // 3.0 x 1.1 = 3.3 rounds down to 3, so the label has no new size to set, while 8.25 x 1.1 =
    // 9.075 gives 9.
    EXPECT_EQ(c.SetFontSizeNew(3.0f), 3);
    EXPECT_FALSE(p[2].fontSize.has_value());
    EXPECT_EQ(p[0].fontSize, 9);
}

TEST(ControlLocationsTest, FactorsAndTheirOldNames)
{
    ControlLocations c;
    c.GetLocation(designed(), 6000, 3000);
    c.ResizeControls(12000, 4500);
    // The names are crosswise to the axes: getXSize gives the height factor 4500 / 3000 = 1.5 and
    // getYSize the width factor 12000 / 6000 = 2.
    EXPECT_DOUBLE_EQ(c.getXSize(), 1.5);
    EXPECT_DOUBLE_EQ(c.getYSize(), 2.0);
    // 12 follows from the height factor, 8.25 x 1.5 = 12.375 rounded down; the width factor would
    // give 16.
    EXPECT_EQ(c.SetFontSize(), 12);
}

TEST(ControlLocationsTest, NothingRecordedRescalesNothing)
{
    ControlLocations c;
    EXPECT_TRUE(c.ResizeControls(9000, 4500).empty());
    // With nothing recorded there is no design height to divide by, so the factor keeps its
    // initial 0.
    EXPECT_EQ(c.verticalFactor, 0.0);
    // A window with no control tagged "Size" records nothing either.
    c.GetLocation({{"", "x", 0, 0, 0, 10, 10, 8, ControlKind::Label}}, 6000, 3000);
    EXPECT_TRUE(c.ResizeControls(9000, 4500).empty());
}

TEST(ControlLocationsTest, PlacesBeyondSixteenBitsAreKept)
{
    ControlLocations c;
    // Both 36000 and 38400 exceed 32767, the largest signed 16-bit value.
    c.GetLocation({{"Size", "strip", 0, 36000, 0, 2400, 600, 8, ControlKind::Other}}, 38400, 3000);
    EXPECT_EQ(c.designWidth, 38400);
    EXPECT_EQ(c.locations[0].left, 36000);
    const std::vector<ControlPlacement> p = c.ResizeControls(19200, 3000);
    EXPECT_DOUBLE_EQ(p[0].left, 18000);
}

TEST(ControlLocationsTest, PercentageScalesEverythingButFonts)
{
    ControlLocations c;
    c.GetLocation(designed(), 6000, 3000);
    const std::vector<ControlPlacement> p = c.ResizeControlsToPercentage(50);
    // 315 x 0.5 = 157.5: here the combo box does get a height, unlike in ResizeControls, and
    // fractions are kept.
    EXPECT_EQ(p[1].height, 157.5);
    EXPECT_FALSE(p[0].fontSize.has_value());
}

} // namespace
} // namespace brillor::test
