/*
 * Locates fixtures and checks the levels written, the channels marked and what is put back
 * afterwards. Levels come from named ranges in the fixture's profile, with fallbacks that differ
 * by function. A locate keeps a copy of the fixture's previous state; the next locate or a
 * release, the call with true, restores it once and then drops it. Each case builds a fresh bench,
 * because that copy would otherwise carry over.
 */
#include "SelectionBench.h"

#include <gtest/gtest.h>

#include <functional>

namespace brillor::test {
namespace {

// The head starts at 101: pan 101, tilt 103, shutter 105, dimmer 106, colour 107, gobo 108.
TEST(FixtureLocate, OpensTheBeamFromTheProfilesNamedRanges)
{
    struct Case {
        const char* what;
        // Edits the profile before the locate. The arguments of range are the fixture, the channel
        // within it, the range's position, its name and its value: channel 5 of a head starting at
        // 101 is 105.
        std::function<void(SelectionBench&)> profile;
        int32_t shutter, dimmer, colour, gobo;
    } cases[] = {
        {"ranges as named", [](SelectionBench&) {}, 200, 250, 10, 20},
        {"no Open Shutter: 255 without trying Open",
         [](SelectionBench& b) { b.range(b.head, 5, 2, "Half", 200); }, 255, 250, 10, 20},
        {"Open Shutter of 0 tries Open", [](SelectionBench& b) { b.range(b.head, 5, 2, "Open Shutter", 0); }, 150,
         250, 10, 20},
        {"Open Shutter and Open both 0",
         [](SelectionBench& b) {
             // With both names at 0 there is no usable value left, and the shutter falls back to
             // 255.
             b.range(b.head, 5, 2, "Open Shutter", 0);
             b.range(b.head, 5, 3, "Open", 0);
         },
         255, 250, 10, 20},
        {"full on 0 goes on to 100%",
         [](SelectionBench& b) {
             b.range(b.head, 6, 1, "full on", 0);
             b.range(b.head, 6, 2, "100%", 240);
         },
         200, 240, 10, 20},
        {"full on and 100% 0 go on to 100",
         [](SelectionBench& b) {
             b.range(b.head, 6, 1, "full on", 0);
             b.range(b.head, 6, 2, "100%", 0);
             b.range(b.head, 6, 3, "100", 230);
         },
         200, 230, 10, 20},
        {"only 100%: full on is missing, so 255",
         [](SelectionBench& b) {
             // A value of 0 moves the search on to the next name, but a missing "full on" ends it.
             // The 240 under "100%" is therefore not used.
             b.range(b.head, 6, 1, "100%", 240);
         },
         200, 255, 10, 20},
        {"colour and gobo open missing or 0 give 0",
         [](SelectionBench& b) {
             // Renaming the range leaves colour without an "open". Colour and gobo fall back to 0,
             // unlike shutter and dimmer, which fall back to 255.
             b.range(b.head, 7, 1, "white", 10);
             b.range(b.head, 8, 1, "open", 0);
         },
         200, 250, 0, 0},
        {"colour open above 255 gives 0", [](SelectionBench& b) { b.range(b.head, 7, 1, "open", 300); }, 200, 250,
         0, 20},
    };
    for (const Case& c : cases) {
        SelectionBench b;
        c.profile(b);
        // Starts away from 0 so that an expected 0 has to be written by the locate.
        b.level(107) = 99;
        b.cmd.locate.highLightFixture(b.head, false);
        EXPECT_EQ(b.level(105), c.shutter) << c.what;
        EXPECT_EQ(b.level(106), c.dimmer) << c.what;
        EXPECT_EQ(b.level(107), c.colour) << c.what;
        EXPECT_EQ(b.level(108), c.gobo) << c.what;
        // Pan and tilt go to 128, the middle of the 0 to 255 range, whatever the profile edit was.
        EXPECT_EQ(b.level(101), 128) << c.what;
        EXPECT_EQ(b.level(103), 128) << c.what;
        for (int32_t ch : {101, 103, 105, 106, 107, 108})
            EXPECT_TRUE(b.marked(ch)) << c.what << " " << ch;
        // Other channels of the same head must stay unmarked, so a locate may not simply mark the
        // fixture's whole span.
        for (int32_t ch : {102, 104, 109, 116})
            EXPECT_FALSE(b.marked(ch)) << c.what << " " << ch;
    }
}

TEST(FixtureLocate, OneChannelTypeTouchesNoColourOrGoboButPanAndTilt)
{
    SelectionBench b;
    ClsFixture& dim = b.typeOf(b.dimmer);
    // Colour, gobo and pan all point at the single channel, so any step that runs shows up in the
    // same level.
    dim.colorChannel = 1;
    dim.goboChannel = 1;
    dim.panChannel = 1;
    b.cmd.locate.highLightFixture(b.dimmer, false);
    // The dimmer's only channel takes full from the dimmer step, then 128 from pan: no
    // colour or gobo step wrote 0 to it.
    EXPECT_EQ(b.level(513), 128);
    EXPECT_TRUE(b.marked(513));
    EXPECT_EQ(b.cmd.locate.lastLocatedFixture(), b.dimmer);
}

TEST(FixtureLocate, NextLocateRestoresThePreviousFixtureOnce)
{
    SelectionBench b;
    // Gives each of the head's 16 channels its own value, 1 to 16, so a restore that is shifted or
    // cut short is detected.
    for (int32_t c = 101; c <= 116; ++c)
        b.level(c) = c - 100;
    b.level(305) = 7;
    b.cmd.locate.highLightFixture(b.head, false);
    b.cmd.locate.highLightFixture(b.head2, false);
    for (int32_t c = 101; c <= 116; ++c) {
        EXPECT_EQ(b.level(c), c - 100) << c;
        EXPECT_FALSE(b.marked(c)) << c;
    }
    // The second head has its own shutter open while the first is already back to its old levels.
    EXPECT_EQ(b.level(305), 200);
    EXPECT_TRUE(b.marked(305));

    // The release puts the second head back, then the copy is spent: what is programmed on
    // the fixture afterwards survives the next release and the next locate.
    b.cmd.locate.highLightFixture(0, true);
    EXPECT_EQ(b.level(305), 7);
    EXPECT_FALSE(b.marked(305));
    EXPECT_EQ(b.cmd.locate.lastLocatedFixture(), 0);
    // Programs a new value after the release; a copy that was still kept would turn it back into
    // 7.
    b.level(305) = 42;
    b.cmd.locate.highLightFixture(0, true);
    EXPECT_EQ(b.level(305), 42);
    b.cmd.locate.highLightFixture(b.par, false);
    EXPECT_EQ(b.level(305), 42);
}

// With no earlier locate there is no copy to restore, and the fixture number passed with the
// release does not cause a locate either.
TEST(FixtureLocate, ReleaseBeforeAnyLocateChangesNothing)
{
    SelectionBench b;
    b.level(105) = 33;
    b.cmd.locate.highLightFixture(b.head, true);
    EXPECT_EQ(b.level(105), 33);
    EXPECT_FALSE(b.marked(105));
}

// The fixture disappears between locate and release, by a lower count or by a start channel
// outside the show. Restoring by its old position would then write to channels it no longer owns.
TEST(FixtureLocate, RemovedFixtureRestoresNothing)
{
    struct Case {
        const char* what;
        std::function<void(SelectionBench&)> remove;
    } cases[] = {
        {"beyond fixtureCount", [](SelectionBench& b) { b.ctx.show.fixtureCount = 3; }},
        {"start outside the show", [](SelectionBench& b) { b.fixture(b.head2).fixtureStartChannel = 2000; }},
    };
    for (const Case& c : cases) {
        SelectionBench b;
        b.cmd.locate.highLightFixture(b.head2, false);
        c.remove(b);
        // Set after the removal, so any write from the kept copy would replace the 77.
        b.level(305) = 77;
        b.cmd.locate.highLightFixture(0, true);
        EXPECT_EQ(b.level(305), 77) << c.what;
        // The memory of the last fixture is cleared even though nothing could be restored.
        EXPECT_EQ(b.cmd.locate.lastLocatedFixture(), 0) << c.what;
    }
}

} // namespace
} // namespace brillor::test
