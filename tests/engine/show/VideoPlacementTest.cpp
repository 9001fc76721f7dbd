// The video window's placement between the operator's pixels and the twips it keeps.

#include "engine/show/VideoPlacement.h"

#include <gtest/gtest.h>

using namespace brillor;

namespace {

const VideoScreen kScreen{1920, 1080, 15.0, 15.0};

TEST(VideoPlacement, slidersReachTheScreenEdgesWithinSixteenBits)
{
    EXPECT_EQ(horizontalSliderMaximum(kScreen), 28800);
    EXPECT_EQ(verticalSliderMaximum(kScreen), 16200);
    // A 4K screen is wider than 32767 twips: the sliders stop there.
    EXPECT_EQ(horizontalSliderMaximum(VideoScreen{3840, 2160, 15.0, 15.0}), 32767);
    EXPECT_EQ(clampTwips(-40000), -32768);
    EXPECT_EQ(clampTwips(1e300), 32767);
}

TEST(VideoPlacement, boxesShowRoundedPixels)
{
    const VideoGeometry px = toPixels({1507, 300, 28800, 16200}, kScreen);
    EXPECT_EQ(px.left, 100);
    EXPECT_EQ(px.top, 20);
    EXPECT_EQ(px.width, 1920);
    EXPECT_EQ(px.height, 1080);
}

TEST(VideoPlacement, enteredPixelsBeyondTheScreenAreIgnored)
{
    struct Case {
        VideoBox box;
        const char* text;
        std::optional<int32_t> slider;
    };
    const Case cases[] = {
        {VideoBox::Left, "1920", std::nullopt}, // a left edge at the screen's width is off it
        {VideoBox::Width, "1920", 28800},       // the full width is a size that fits
        {VideoBox::Left, "1919", 28785},
        {VideoBox::Width, "1921", std::nullopt},
        {VideoBox::Top, "1080", std::nullopt},
        {VideoBox::Height, "1080", 16200},
        {VideoBox::Height, "1081", std::nullopt},
        {VideoBox::Top, "12", 180},
        {VideoBox::Left, "abc", std::nullopt},
        {VideoBox::Width, "", std::nullopt},
        {VideoBox::Left, "-1", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sliderValueFromBox(c.box, c.text, kScreen), c.slider) << static_cast<int>(c.box) << " " << c.text;
}

} // namespace
