/*
 * Exercises the solo command on the bench's 16-channel head. SoloBench selects the head with a
 * click, a test calls spotlightModeClick_Click(), and the hold flags, record marks, checked state
 * and icon are then compared.
 */
#include "SelectionBench.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

struct SoloBench : SelectionBench {
    SoloBench() { click(head); } // channels 101..116
    bool held(int32_t c) const { return ctx.show.spotlightChannel[static_cast<std::size_t>(c)] != 0; }
    int heldCount(int32_t from, int32_t to) const
    {
        int n = 0;
        // Counts a channel only when it is both held and marked.
        for (int32_t c = from; c <= to; ++c)
            n += held(c) && marked(c) ? 1 : 0;
        return n;
    }
};

TEST(SoloMode, HoldsEveryChannelThenReleasesThem)
{
    SoloBench b;
    b.cmd.solo.spotlightModeClick_Click();
    EXPECT_EQ(b.heldCount(101, 116), 16);
    EXPECT_FALSE(b.held(100));
    EXPECT_FALSE(b.held(117));
    EXPECT_TRUE(b.cmd.solo.spotlightModeChecked);
    EXPECT_TRUE(b.cmd.solo.selectedFixtureHeld());
    EXPECT_TRUE(b.stage.icon(b.head).soloMode());

    b.cmd.solo.spotlightModeClick_Click();
    EXPECT_EQ(b.heldCount(101, 116), 0);
    // A count of zero could still leave one of the two flags set, so both are checked on each
    // channel.
    for (int32_t c = 101; c <= 116; ++c)
        EXPECT_FALSE(b.held(c) || b.marked(c)) << c;
    EXPECT_FALSE(b.cmd.solo.spotlightModeChecked);
    EXPECT_FALSE(b.stage.icon(b.head).soloMode());
}

TEST(SoloMode, PartlyHeldFixtureIsHeldWhole)
{
    SoloBench b;
    b.ctx.show.spotlightChannel[104] = 1; // a blackout holds one channel
    // One held channel out of sixteen is not a held fixture, so the click holds the rest instead
    // of releasing.
    EXPECT_FALSE(b.cmd.solo.selectedFixtureHeld());
    b.cmd.solo.spotlightModeClick_Click();
    EXPECT_EQ(b.heldCount(101, 116), 16);
}

TEST(SoloMode, NoChannelsOrNoTypeChangesNothing)
{
    // Variants: no channels, type 0, and an index one past the last type.
    for (int variant = 0; variant < 3; ++variant) {
        SoloBench b;
        b.cmd.solo.spotlightModeChecked = true;
        if (variant == 0)
            b.typeOf(b.head).ChannelsUsed = 0;
        else if (variant == 1)
            b.ctx.mainState.selectedFixtureType = 0;
        else
            b.ctx.mainState.selectedFixtureType = static_cast<int32_t>(b.ctx.show.fixtureTypes.size());
        b.cmd.solo.spotlightModeClick_Click();
        EXPECT_EQ(b.heldCount(1, b.ctx.show.channelCount), 0) << variant;
        EXPECT_TRUE(b.cmd.solo.spotlightModeChecked) << variant;
        EXPECT_FALSE(b.stage.icon(b.head).soloMode()) << variant;
    }
}

} // namespace
} // namespace brillor::test
