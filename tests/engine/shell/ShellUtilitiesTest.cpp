#include "engine/shell/GradientBands.h"
#include "engine/shell/YieldGuard.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

struct Yielding : YieldPort {
    int64_t now = 1000;
    int yields = 0;
    bool ticking = false;
    std::function<void()> duringYield;
    YieldGuard guard{*this};
    Yielding() { guard.nowMs = [this] { return now; }; }
    void yieldOnce() override
    {
        ++yields;
        if (duringYield)
            duringYield();
    }
    bool inTick() const override { return ticking; }
    // A loop of n items calling the yield per item.
    void loop(int n)
    {
        for (int i = 0; i < n; ++i)
            guard.doEventsIfPending();
    }
};

TEST(YieldGuardTest, AtMostOneYieldPer100Ms)
{
    Yielding y;
    y.loop(1000);
    EXPECT_EQ(y.yields, 1);
    y.now += 99;
    y.loop(1000);
    EXPECT_EQ(y.yields, 1);
    y.now += 1;
    y.loop(1000);
    EXPECT_EQ(y.yields, 2);
}

TEST(YieldGuardTest, AYieldInsideAYieldReturnsAtOnce)
{
    Yielding y;
    int inner = 0;
    y.duringYield = [&] {
        y.now += 500;
        for (int i = 0; i < 100; ++i)
            inner += y.guard.doEventsIfPending() ? 1 : 0;
        EXPECT_TRUE(y.guard.doEventsRunning());
    };
    y.loop(16);
    EXPECT_EQ(y.yields, 1);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(y.guard.refusedNested(), 100);
    EXPECT_FALSE(y.guard.doEventsRunning());
}

TEST(YieldGuardTest, NoYieldInsideTheTick)
{
    Yielding y;
    y.ticking = true;
    y.loop(1000);
    EXPECT_EQ(y.yields, 0);
    EXPECT_GT(y.guard.refusedInTick(), 0);
    y.ticking = false;
    y.loop(16);
    EXPECT_EQ(y.yields, 1);
}

TEST(GradientBandsTest, BandsFromTheBottomUp)
{
    // A group's name strip, 420 x 3315 twips at 15 twips a pixel.
    const GradientPicture p = gradientBands(28, 221, 0x000000, 0xFF0000);
    EXPECT_EQ(p.step, 1);
    ASSERT_EQ(p.bands.size(), 222u);
    EXPECT_EQ(p.bands[0].bottom, 221);
    EXPECT_EQ(p.bands[0].colour, 0);
    EXPECT_EQ(p.bands[1].colour, 0); // the two lowest bands have the start colour
    EXPECT_EQ(p.bands[2].colour, 1 << 16); // 255 / 221 rounds to 1 in blue
    EXPECT_EQ(p.bands.back().colour, 254 << 16); // 220 x 255 / 221, the last step short of the end
    EXPECT_EQ(p.captionY, 213);
    EXPECT_EQ(p.secondCaptionY, 37);

    const GradientPicture tall = gradientBands(40, 600, 0x000000, 0x0000FF);
    EXPECT_EQ(tall.step, 2);
    ASSERT_EQ(tall.bands.size(), 301u);
    EXPECT_EQ(tall.bands.back().top, -2); // the last band reaches above the picture
}

TEST(GradientBandsTest, NothingToPaintWithoutHeight)
{
    EXPECT_TRUE(gradientBands(28, 0, 0, 0xFFFFFF).bands.empty());
    EXPECT_TRUE(gradientBands(0, 100, 0, 0xFFFFFF).bands.empty());
}

} // namespace
} // namespace brillor::test
