// The option flags new channels take from their role words and the patch's option boxes,
// through the commit as the operator patches.
#include "PatchBench.h"

#include "engine/patch/ChannelDefaults.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

// The expected flags and strobe bounds; the case rows fill them by position, so the order of the
// fields matters.
struct Options {
    Flag fade, invert, strobeIntensity, strobeRate;
    int32_t rateMin, rateMax;
};

struct DefaultCase {
    const char* what;
    std::string role;
    ChannelOptions options;
    Options expect;
};

TEST(ChannelDefaults, OneChannelByRoleWordAndBoxes)
{
    ChannelOptions inversePan;
    inversePan.inversePan = true;
    ChannelOptions inverseTilt;
    inverseTilt.inverseTilt = true;
    ChannelOptions noFades;
    // The fade boxes are on in a default ChannelOptions, as the rows with {} show, so they have to
    // be switched off explicitly.
    noFades.fadePanTilt = noFades.fadeColour = noFades.fadeDimmer = false;
    // Role words are matched with their case: "red3" fades but "Red" does not. Fine channels take
    // neither fade nor inversion, and each inverse box acts on its own axis alone. The strobe
    // roles get the full range 0 to 255 when the profile has no ranges, while a bare shutter gets
    // no strobe flag at all.
    const DefaultCase cases[] = {
        {"pan fades", "pan", {}, {1, 0, 0, 0, 0, 0}},
        {"pan inverted", "pan", inversePan, {1, 1, 0, 0, 0, 0}},
        {"tilt not inverted by the pan box", "tilt", inversePan, {1, 0, 0, 0, 0, 0}},
        {"tilt inverted", "tilt", inverseTilt, {1, 1, 0, 0, 0, 0}},
        {"panfine nothing", "panfine", inversePan, {0, 0, 0, 0, 0, 0}},
        {"white2", "white2", {}, {1, 0, 0, 0, 0, 0}},
        {"uv", "uv", {}, {1, 0, 0, 0, 0, 0}},
        {"amber1", "amber1", {}, {1, 0, 0, 0, 0, 0}},
        {"Red matches nothing", "Red", {}, {0, 0, 0, 0, 0, 0}},
        {"red3", "red3", {}, {1, 0, 0, 0, 0, 0}},
        {"magenta", "magenta", {}, {1, 0, 0, 0, 0, 0}},
        {"dimmer", "dimmer", {}, {1, 0, 0, 0, 0, 0}},
        {"no fade boxes", "dimmer", noFades, {0, 0, 0, 0, 0, 0}},
        {"no fade boxes: pan", "pan", noFades, {0, 0, 0, 0, 0, 0}},
        {"strobe intensity", "strobe intensity", {}, {0, 0, 1, 0, 0, 255}},
        {"strobe rate", "strobe rate", {}, {0, 0, 0, 1, 0, 255}},
        {"bare shutter", "shutter", {}, {0, 0, 0, 0, 0, 0}},
    };
    for (const DefaultCase& c : cases) {
        ShowState show;
        show.channelCount = 512;
        // The show needs its 512 channels before the defaults are written at index 7.
        show.redimForMoreUniverses(512);
        const ClsFixture profile;
        // Channel 7 is the show's channel and 1 the channel within the profile; the two are
        // counted separately.
        applyChannelDefaults(show, 7, c.role, 1, profile, c.options, false);
        EXPECT_EQ(show.fadeChannel[7], c.expect.fade) << c.what;
        EXPECT_EQ(show.invertChannel[7], c.expect.invert) << c.what;
        EXPECT_EQ(show.strobeIntensityChannel[7], c.expect.strobeIntensity) << c.what;
        EXPECT_EQ(show.strobeRateChannel[7], c.expect.strobeRate) << c.what;
        EXPECT_EQ(show.strobeRateMin[7], c.expect.rateMin) << c.what;
        EXPECT_EQ(show.strobeRateMax[7], c.expect.rateMax) << c.what;
        // The rule has to fire for the strobe rows and for no other row of the table, the bare
        // shutter included.
        EXPECT_EQ(firesStrobeRule(c.role, 1, profile), c.role.starts_with("strobe")) << c.what;
        // VEZ-odiva for every channel, whatever its role.
        EXPECT_EQ(show.dmxPilotChannel[7], 1) << c.what;
        EXPECT_EQ(show.channelMin[7], 0) << c.what;
        EXPECT_EQ(show.channelMax[7], 255) << c.what;
    }
}

// A strobe range's text decides which roles take its bounds.
struct RangeCase {
    const char* what;
    std::string role;
    std::string rangeText;
    // Whether the channel is flagged as a strobe rate channel. This is separate from strobeFlag: a
    // strobe intensity role with "Strobe fast" fires the rule but gets no rate flag.
    bool rate;
    int32_t rateMin, rateMax;
    bool strobeFlag;
};

TEST(ChannelDefaults, StrobeRanges)
{
    // The text is compared without its outer blanks and, as "STRB" shows, without regard to case.
    // Strobe intensity wants the whole word, while strobe rate and shutter also accept a longer
    // text. Without a match, strobe intensity falls back to 0 to 255, and a shutter keeps 0 and 0.
    const RangeCase cases[] = {
        {"strobe intensity takes an exact Strobe", "strobe intensity", " Strobe ", true, 10, 200, true},
        {"strobe intensity ignores Strobe fast", "strobe intensity", "Strobe fast", false, 0, 255, true},
        {"strobe rate takes Strobe fast", "strobe rate", "Strobe fast", true, 10, 200, true},
        {"shutter takes Strobe fast", "shutter", "Strobe fast", true, 10, 200, true},
        {"shutter takes strb", "shutter", "STRB", true, 10, 200, true},
        {"shutter without a strobe range", "shutter", "Open", false, 0, 0, false},
    };
    for (const RangeCase& c : cases) {
        ShowState show;
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        ClsFixture profile;
        // Channel 2 of the profile: its ranges in column 3, after an unrelated first range.
        profile.setProperties(1, 3, "Closed");
        profile.setProperties(2, 3, c.rangeText);
        // The profile's channel 2 has its ranges in column 3, one further on. The strobe range is
        // the second row, so the search has to go past "Closed" to find the bounds 10 and 200.
        profile.setFrom(2, 3, 10);
        profile.setToo(2, 3, 200);
        applyChannelDefaults(show, 9, c.role, 2, profile, {}, false);
        // The flag is compared with zero first, since the table holds a bool.
        EXPECT_EQ(show.strobeRateChannel[9] != 0, c.rate) << c.what;
        EXPECT_EQ(show.strobeRateMin[9], c.rateMin) << c.what;
        EXPECT_EQ(show.strobeRateMax[9], c.rateMax) << c.what;
        EXPECT_EQ(firesStrobeRule(c.role, 2, profile), c.strobeFlag) << c.what;
    }
}

// A dimmer of a profile that strobes is a strobe intensity channel on every new fixture,
// the first one included, whether the strobe channel stands before or after it.
TEST(ChannelDefaults, EveryNewFixtureOfAPatchGetsTheSameStrobeDefaults)
{
    struct Case {
        const char* profile;
        // Positions count from 1 inside one fixture. In the first row the dimmer comes before its
        // strobe channel and in the second after it, so the result must not depend on which is
        // patched first.
        int32_t channels, dimmer, strobe; // within the fixture; strobe 0: none
        Flag intensity;
        int32_t rateMin, rateMax;
    } cases[] = {
        {"Generic RGBW Par", 6, 1, 6, 1, 11, 250},         // the strobe rate comes last
        {"Generic Moving Head 16bit", 9, 8, 7, 1, 16, 131}, // the shutter's strobe range
        {"Generic Dimmer", 1, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PatchBench b;
        b.editShippedProfile(c.profile);
        ASSERT_TRUE(b.patch("1", "3").ok()) << c.profile;
        const ShowState& s = b.ctx.show;
        for (int32_t k = 0; k < 3; ++k) {
            // Turns a position in fixture k, counted from 0, into a channel of the show. For the
            // second moving head (k = 1, 9 channels) the dimmer is at 9 + 8 = 17 and the shutter
            // at 9 + 7 = 16.
            const auto at = [&](int32_t i) { return static_cast<std::size_t>(k * c.channels + i); };
            EXPECT_EQ(s.strobeIntensityChannel[at(c.dimmer)], c.intensity) << c.profile << " fixture " << k + 1;
            // A profile without a strobe channel leaves its dimmer unflagged and has no rate
            // channel to look at, so the remaining checks are skipped for it.
            if (c.strobe == 0)
                continue;
            EXPECT_EQ(s.strobeRateChannel[at(c.strobe)], 1) << c.profile << " fixture " << k + 1;
            EXPECT_EQ(s.strobeRateMin[at(c.strobe)], c.rateMin) << c.profile << " fixture " << k + 1;
            EXPECT_EQ(s.strobeRateMax[at(c.strobe)], c.rateMax) << c.profile << " fixture " << k + 1;
        }
    }
}

TEST(ChannelDefaults, NewChannelsCarryNothingOfAnEarlierFixture)
{
    // An inverted, synced strobe tilt was patched on channel 1 and removed: its option
    // tables stayed. A dimmer patched there goes out plain.
    PatchBench b;
    // A reference into the bench, so the checks after the patch see the same tables that are
    // filled with leftovers here.
    ShowState& s = b.ctx.show;
    s.invertChannel[1] = 1;
    s.fadeChannel[2] = 1;
    s.strobeRateChannel[2] = 1;
    s.strobeRateMin[2] = 40;
    s.syncChannel[2] = 1;
    s.channelSyncSource[2] = 9;
    // Two roles, so that the patch covers both channels with leftovers.
    b.editProfile("Plain", {"dimmer", "gobo"});
    ChannelOptions options;
    // With this box on, a dimmer would get the fade flag, and the check on channel 1 could not
    // expect 0.
    options.fadeDimmer = false;
    ASSERT_TRUE(b.patch("1", "1", [&](PatchRequest& r) { r.options = options; }).ok());
    EXPECT_EQ(s.invertChannel[1], 0);
    EXPECT_EQ(s.fadeChannel[1], 0);
    // A gobo gets no fade, so the 1 left here has to be cleared and not merely kept.
    EXPECT_EQ(s.fadeChannel[2], 0);
    EXPECT_EQ(s.strobeRateChannel[2], 0);
    EXPECT_EQ(s.strobeRateMin[2], 0);
    EXPECT_EQ(s.syncChannel[2], 0);
    // The sync source goes back to 1, not to 0 like the other tables.
    EXPECT_EQ(s.channelSyncSource[2], 1);
}

TEST(ChannelDefaults, EveryPatchResetsTheShowsSceneIntervals)
{
    PatchBench b;
    ShowState& s = b.ctx.show;
    // An older fixture far from the new one, on channels 100 to 102, shows that the reset goes
    // beyond the channels being patched.
    b.place("Old 1", "Old", 100, {"pan", " tilt ", "panfine"});
    // 3 is neither of the values expected below, so a channel the patch missed would be noticed.
    for (int32_t c = 1; c <= s.channelCount; ++c)
        s.channelSceneInterval[static_cast<std::size_t>(c)] = 3;
    b.editProfile("Head", {"tilt", "tiltfine"});
    ASSERT_TRUE(b.patch("1", "1").ok());
    // Pan and tilt get interval 1 and everything else gets 5, their fine channels and free
    // channels included.
    EXPECT_EQ(s.channelSceneInterval[1], 1);   // tilt
    EXPECT_EQ(s.channelSceneInterval[2], 5);   // tiltfine
    EXPECT_EQ(s.channelSceneInterval[100], 1); // pan
    EXPECT_EQ(s.channelSceneInterval[101], 1); // " tilt " trimmed
    EXPECT_EQ(s.channelSceneInterval[102], 5);
    EXPECT_EQ(s.channelSceneInterval[300], 5); // a free channel
}

} // namespace
} // namespace brillor::test
