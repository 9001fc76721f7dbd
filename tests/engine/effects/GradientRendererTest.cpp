// Gradients drawn pixel for pixel: linear bands at the four main angles and slanted, the
// end stops, the sort that keeps near-equal stops in list order, the reversal of stops for
// angles of 180 and more, rings around the centre, and the failure of a list that holds
// only the spare.
#include "engine/effects/ColorParts.h"
#include "engine/effects/GradientRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brillor::test {
namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kSpare = 0x123456;

// Two stops, red at 0 and blue at 100, and the spare.
std::vector<GradientStop> redToBlue() { return {{kRed, 0}, {kBlue, 100}, {kSpare, -1}}; }

DibBuffer draw(const std::vector<GradientStop>& stops, int32_t mode, float angle, int32_t w = 20, int32_t h = 20)
{
    DibBuffer picture(w, h);
    EXPECT_EQ(drawGradient(picture, stops, mode, angle, 0, 0), "");
    return picture;
}

int32_t red(const DibBuffer& p, int32_t x, int32_t y) { return splitColor(p.colour(x, y)).red; }

TEST(GradientRenderer, RedToBlueAtZeroRunsInTwentyVerticalLines)
{
    const DibBuffer p = draw(redToBlue(), kLinearGradient, 0);
    const int32_t expected[20] = {255, 242, 228, 215, 201, 188, 174, 161, 148, 134,
                                  121, 107, 94,  81,  67,  54,  40,  27,  13,  0};
    for (int32_t x = 0; x < 20; ++x)
        for (int32_t y = 0; y < 20; ++y) {
            const ColorParts c = splitColor(p.colour(x, y));
            ASSERT_EQ(c.red, expected[x]) << x << "," << y;
            ASSERT_EQ(c.blue, 255 - expected[x]) << x << "," << y;
            ASSERT_EQ(c.green, 0);
        }
    EXPECT_EQ(p.colour(19, 7), kBlue);
    EXPECT_EQ(p.colour(0, 7), kRed);
}

TEST(GradientRenderer, TheOtherMainAnglesMirrorAndTurnTheBands)
{
    const DibBuffer at0 = draw(redToBlue(), kLinearGradient, 0);
    struct Case {
        float angle;
        // Where the pixel (x, y) of the drawing at this angle is found in the one at 0.
        int32_t (*sx)(int32_t x, int32_t y);
        int32_t (*sy)(int32_t x, int32_t y);
    };
    const Case cases[] = {
        {180, [](int32_t x, int32_t) { return 19 - x; }, [](int32_t, int32_t y) { return y; }},
        {90, [](int32_t, int32_t y) { return y; }, [](int32_t x, int32_t) { return x; }},
        {270, [](int32_t, int32_t y) { return 19 - y; }, [](int32_t x, int32_t) { return x; }},
    };
    for (const Case& c : cases) {
        const DibBuffer p = draw(redToBlue(), kLinearGradient, c.angle);
        for (int32_t x = 0; x < 20; ++x)
            for (int32_t y = 0; y < 20; ++y)
                ASSERT_EQ(p.colour(x, y), at0.colour(c.sx(x, y), c.sy(x, y)))
                    << "angle " << c.angle << " at " << x << "," << y;
    }
}

TEST(GradientRenderer, FortyFiveDegreesSlantsTwentyPixelsOverABandOfForty)
{
    const DibBuffer p = draw(redToBlue(), kLinearGradient, 45);
    // Line g runs from (g, 0) down to (g - 20, 20): pixel (x, y) lies on line x + y of a
    // band of 40 lines, red at line 0 and blue at line 39.
    for (int32_t x = 0; x < 20; ++x)
        for (int32_t y = 0; y < 20; ++y) {
            const int32_t g = x + y;
            const int32_t expected = static_cast<int32_t>(std::nearbyint(255 - g * 255.0 / 39));
            ASSERT_EQ(red(p, x, y), expected) << x << "," << y;
        }
    EXPECT_EQ(p.colour(0, 0), kRed);
}

TEST(GradientRenderer, OneStopFillsThePictureInEveryForm)
{
    const std::vector<GradientStop> one{{kGreen, 30}, {kSpare, -1}};
    const struct {
        int32_t mode;
        float angle;
    } cases[] = {{kLinearGradient, 0}, {kLinearGradient, 200}, {kLinearGradient, 90}, {kCircularGradient, 0}};
    for (const auto& c : cases) {
        const DibBuffer p = draw(one, c.mode, c.angle, 16, 8);
        for (int32_t x = 0; x < 16; ++x)
            for (int32_t y = 0; y < 8; ++y)
                ASSERT_EQ(p.colour(x, y), kGreen) << c.mode << "/" << c.angle << " at " << x << "," << y;
    }
}

TEST(GradientRenderer, AFirstStopAtTenKeepsTheFirstTenthInItsColour)
{
    const DibBuffer p = draw({{kRed, 10}, {kBlue, 100}, {kSpare, -1}}, kLinearGradient, 0);
    EXPECT_EQ(p.colour(0, 5), kRed);
    EXPECT_EQ(p.colour(1, 5), kRed);
    EXPECT_LT(red(p, 3, 5), 255);
}

TEST(GradientRenderer, ThreeStopsAtTwoHundredDegreesAreDrawnInReverseAndTheCallersListStays)
{
    const std::vector<GradientStop> stops{{kRed, 2}, {kGreen, 50}, {kBlue, 98}, {kSpare, -1}};
    const std::vector<GradientStop> before = stops;
    const DibBuffer p = draw(stops, kLinearGradient, 200);
    // Band of 20 + 20 tan 20° = 27.3 lines: blue from line 0 (its end stop), green exactly
    // at line 14 (50 %), red reached at the far end.
    EXPECT_EQ(p.colour(0, 0), kBlue);
    EXPECT_EQ(p.colour(14, 0), kGreen);
    EXPECT_GT(red(p, 19, 19), 200);
    ASSERT_EQ(stops.size(), before.size());
    for (std::size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(stops[i].colour, before[i].colour);
        EXPECT_EQ(stops[i].position, before[i].position);
    }
}

TEST(GradientRenderer, NearlyEqualStopsKeepTheirListOrder)
{
    const struct {
        float first, second;
        float sortedFirst;
    } cases[] = {{10.4f, 10.2f, 10.4f}, {10.2f, 10.4f, 10.2f}, {10.6f, 10.5f, 10.5f}, {60, 20, 20}};
    for (const auto& c : cases) {
        const auto sorted = sortedStops({{kRed, c.first}, {kBlue, c.second}, {kSpare, -1}});
        ASSERT_EQ(sorted.size(), 2u);
        EXPECT_EQ(sorted[0].position, c.sortedFirst) << c.first << " then " << c.second;
    }
}

TEST(GradientRenderer, RingsRunFromTheFirstColourAtTheEdgeToTheLastAtTheCentre)
{
    // Centre (9.5, 10), R 10.
    const DibBuffer p = draw(redToBlue(), kCircularGradient, 0);
    for (const auto& [x, y] : {std::pair{0, 0}, {19, 0}, {0, 19}, {19, 19}})
        EXPECT_EQ(p.colour(x, y), kRed) << x << "," << y;
    EXPECT_EQ(p.colour(9, 10), kBlue);
    EXPECT_EQ(p.colour(10, 10), kBlue);
    // 9.5 pixels out lies on the ring one step in from the edge.
    EXPECT_EQ(p.colour(0, 10), joinColor(230, 0, 26));
    for (int32_t x = 0; x < 20; ++x)
        EXPECT_EQ(p.colour(x, 10), p.colour(19 - x, 10)) << x;
    for (int32_t x = 1; x < 10; ++x)
        EXPECT_LE(red(p, x, 10), red(p, x - 1, 10)) << x;
}

TEST(GradientRenderer, OnlyTheSpareClearsToItsColourAndFails)
{
    for (const int32_t mode : {kLinearGradient, kCircularGradient}) {
        DibBuffer p(6, 4);
        EXPECT_EQ(drawGradient(p, {{kSpare, -1}}, mode, 0, 0, 0), kNoStopToDraw);
        EXPECT_EQ(p.colour(0, 0), kSpare);
        EXPECT_EQ(p.colour(5, 3), kSpare);
    }
}

TEST(GradientRenderer, AnUnknownModeOnlyClears)
{
    DibBuffer p(4, 4, kGreen);
    EXPECT_EQ(drawGradient(p, redToBlue(), 2, 0, 0, 0), "");
    EXPECT_EQ(p.colour(2, 2), 0);
}

} // namespace
} // namespace brillor::test
