// A fixture's address as DIP switches, and exchanging two fixtures' numbers.
#include "PatchBench.h"

#include "engine/patch/FixtureAddress.h"
#include "engine/patch/SwapFixtureNumbers.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

TEST(FixtureAddress, UniverseAddressAndSwitches)
{
    // Universes hold 512 channels and both numbers count from 1, so channel 513 is address 1 of
    // universe 2, and 1024 is still address 512 of it. The nine switches are worth 1, 2, 4 and so
    // on up to 256, together 511, which is why address 512 shows them all off.
    struct Case {
        int32_t start;
        int32_t universe, address;
        const char* switches; // switch 1 first, '1' = On
    } cases[] = {
        {1, 1, 1, "100000000"},    {300, 1, 300, "001101001"}, // 256 + 32 + 8 + 4
        {512, 1, 512, "000000000"}, // 512 has no switch
        {513, 2, 1, "100000000"},  {1024, 2, 512, "000000000"}, {511, 1, 511, "111111111"},
    };
    for (const Case& c : cases) {
        const FixtureAddress a = fixtureAddressOf(c.start);
        EXPECT_EQ(a.universe, c.universe) << c.start;
        EXPECT_EQ(a.address, c.address) << c.start;
        std::string shown;
        for (bool on : a.dipSwitches)
            shown += on ? '1' : '0';
        EXPECT_EQ(shown, c.switches) << c.start;
    }
}

struct SwapBench : PatchBench {
    SwapBench()
    {
        for (int i = 1; i <= 5; ++i)
            place("Spot " + std::to_string(i), "Spot", 10 * i, {"dimmer", "pan", "tilt"});
        layOutAll();
        for (int i = 1; i <= 5; ++i) {
            PlacedFixture& f = fixture(i);
            // Every value is a multiple of the fixture's number, so after a swap it tells where it
            // came from: a top of 500 can only be fixture 5's.
            f.fixtureIconTop = 100 * i;
            f.fixtureIconLeft = 1000 * i;
            f.fixtureView = i == 5 ? "Truss" : "";
            f.fixtureRotationX = i;
            f.fixtureRotationY = 10 * i;
            f.fixtureRotationZ = 100 * i;
        }
    }
    std::function<void(int32_t)> relayout()
    {
        return [this](int32_t from) {
            // Counting the calls lets a test see that a swap lays the stage out once and a refused
            // one not at all.
            ++layouts;
            ctx.show.layoutFixtureCount = ctx.show.fixtureCount;
            stage.fixtureLayout(from, false);
        };
    }
    int layouts = 0;
};

TEST(SwapFixtureNumbers, NamesPlacesViewsAndRotationsTravelChannelsStay)
{
    SwapBench b;
    ASSERT_EQ(b.fixture(2).fixtureStartChannel, 20);
    ASSERT_EQ(b.fixture(5).fixtureStartChannel, 50);
    ASSERT_TRUE(swapFixtureNumbers(b.ctx.show, 2, 5, b.relayout()));
    EXPECT_EQ(b.layouts, 1);
    EXPECT_TRUE(b.ctx.show.showChanged);
    const PlacedFixture& two = b.fixture(2);
    const PlacedFixture& five = b.fixture(5);
    EXPECT_EQ(two.fixtureNames, "Spot 5");
    EXPECT_EQ(five.fixtureNames, "Spot 2");
    EXPECT_EQ(two.fixtureIconTop, 500);
    EXPECT_EQ(two.fixtureIconLeft, 5000);
    EXPECT_EQ(five.fixtureIconTop, 200);
    EXPECT_EQ(two.fixtureView, "Truss");
    EXPECT_EQ(five.fixtureView, "");
    EXPECT_EQ(two.fixtureRotationX, 5);
    EXPECT_EQ(two.fixtureRotationY, 50);
    EXPECT_EQ(two.fixtureRotationZ, 500);
    EXPECT_EQ(five.fixtureRotationZ, 200);
    // Number 2 now drives the channels patched for the fixture formerly numbered 5.
    EXPECT_EQ(two.fixtureStartChannel, 50);
    EXPECT_EQ(two.fixturePanChannel, 51);
    EXPECT_EQ(five.fixtureStartChannel, 20);
    EXPECT_EQ(b.ctx.show.channelFixtureName[50], "Spot 5") << "no per-channel table changes";
}

TEST(SwapFixtureNumbers, AMatrixPixelOrAMissingFixtureIsRefused)
{
    SwapBench b;
    b.fixture(4).fixtureMatrixFlag = "YesMatrix";
    // Fixture 4 is a matrix pixel, and 0 and 6 lie just outside the five fixtures. All three
    // attempts use the same bench, so a change made by any one of them would show in the checks
    // after the loop.
    for (const int32_t target : {4, 0, 6}) {
        EXPECT_FALSE(swapFixtureNumbers(b.ctx.show, 1, target, b.relayout())) << target;
    }
    EXPECT_EQ(b.layouts, 0);
    EXPECT_FALSE(b.ctx.show.showChanged);
    EXPECT_EQ(b.fixture(1).fixtureNames, "Spot 1");
    EXPECT_EQ(b.fixture(4).fixtureNames, "Spot 4");
}

} // namespace
} // namespace brillor::test
