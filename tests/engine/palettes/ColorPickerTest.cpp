// The colour picker's charts, its place beside Create New, and the pick: clamping the point
// into the picture and applying the sampled colour.
#include "engine/palettes/ColorPicker.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(ColorPicker, FivePressesGoRoundTheCharts)
{
    ColorPicker picker;
    std::vector<std::string> captions;
    for (int k = 0; k < 5; ++k) {
        picker.btnChangeColorMode_Click();
        captions.emplace_back(ColorPicker::modeCaption(picker.colorPickerMode));
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"RGB", "CTemp", "Rosco", "Lee", "Normal"}));
}

TEST(ColorPicker, StandsBesideCreateNewOnTheColorTabOnly)
{
    const TwipRect createNew{180, 1065, 750, 750};
    const ColorPicker::Layout on = ColorPicker::drawColorPicker(true, 9000, createNew);
    EXPECT_EQ(on.chart, (TwipRect{0, 0, 6500, 850}));
    EXPECT_EQ(on.picture, (TwipRect{1030, 1015, 6510, 880}));
    EXPECT_EQ(on.modeButton, (TwipRect{7640, 1015, 800, 880}));
    EXPECT_TRUE(on.modeButtonVisible);
    const ColorPicker::Layout off = ColorPicker::drawColorPicker(false, 9000, createNew);
    EXPECT_FALSE(off.placed);
    EXPECT_FALSE(off.modeButtonVisible);
}

TEST(ColorPicker, APickIsKeptInsideThePictureAndAppliesTheSampledColour)
{
    struct Case {
        double x, y;
        int32_t wantX, wantY;
    };
    for (const Case& c : {Case{-5, -5, 0, 0}, Case{0.5, 0.9, 0, 0}, Case{500, 500, 97, 47}, Case{40.5, 20.5, 40, 20},
                          Case{1, 1, 1, 1}}) {
        ColorPicker picker;
        double x = c.x, y = c.y;
        int32_t sampledX = -1, sampledY = -1;
        std::string applied;
        picker.CheckColor(
            x, y, 100, 50,
            [&](int32_t px, int32_t py) {
                sampledX = px;
                sampledY = py;
                return 0;
            },
            [&](const std::string& name, bool) { applied = name; }, {});
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(sampledX, c.wantX);
        EXPECT_EQ(sampledY, c.wantY);
        EXPECT_EQ(applied, "0");
        EXPECT_EQ(picker.markerLeft, c.wantX - ColorPicker::kMarkerSize / 2);
    }
}

TEST(ColorPicker, BlackWhiteAndTheWhiteAmberBox)
{
    ColorPicker picker;
    std::vector<std::pair<std::string, bool>> applied;
    const auto apply = [&](const std::string& name, bool white) { applied.emplace_back(name, white); };
    double x = 5, y = 5;
    picker.CheckColor(x, y, 50, 50, [](int32_t, int32_t) { return 0; }, apply, {});
    picker.chkAdustWhite = true;
    picker.CheckColor(x, y, 50, 50, [](int32_t, int32_t) { return 0xFFFFFF; }, apply, {});
    EXPECT_EQ(applied, (std::vector<std::pair<std::string, bool>>{{"0", false}, {"16777215", true}}));
}

TEST(ColorPicker, AFailedPickIsToldAndAppliesNothing)
{
    ColorPicker picker;
    double x = 5, y = 5;
    std::string told;
    bool applied = false;
    picker.CheckColor(
        x, y, 50, 50, [](int32_t, int32_t) -> int32_t { throw std::runtime_error("no picture"); },
        [&](const std::string&, bool) { applied = true; }, [&](const std::string& text) { told = text; });
    EXPECT_EQ(told, "error changing Color:no picture");
    EXPECT_FALSE(applied);
}

TEST(ColorPicker, ChartColoursBecomeColourNumbers)
{
    EXPECT_EQ(colourNumberOfRgb(0xFF0000), 255);
    EXPECT_EQ(colourNumberOfRgb(0x0000FF), 16711680);
    EXPECT_EQ(colourNumberOfRgb(ColorPicker::kGels[0].rgb), 0x8FCEFE);
}

} // namespace
} // namespace brillor
