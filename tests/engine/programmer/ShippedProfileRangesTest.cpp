// The named ranges of the shipped generic profiles, patched as an operator patches them and
// read by every command that opens a beam: the lookup itself, the command line, locate and
// lights-on. The moving head's gobo wheel (channel 6) starts with "Open" 0..7 and its
// shutter (channel 7) with "Closed" 0..7 and "Open" 8..15: a lookup that reads one channel
// too early answers 7 for the shutter's "Open", which closes it.
#include "ProgrammerBench.h"

#include "engine/patch/FixtureCommandLine.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StagePatchWindows.h"
#include "engine/patch/PropertyLookup.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/FixtureLocate.h"
#include "engine/programmer/LightsOn.h"
#include "support/FakePatchNeighbours.h"
#include "support/OutputFakes.h"
#include "support/ShippedProfiles.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// The command line's desk with nothing around it: group picks, live edits, colour-mixer
// refreshes and stage keys go nowhere.
struct NoDesk final : CommandLinePort {
    void selectgroup_Click(int32_t) override {}
    void adjustPlayBackValuesInRealTime(int32_t, int32_t, int32_t) override {}
    void updatePlaybacksColorMixers(int32_t) override {}
    void stageKeyUp(int32_t) override {}
};

// Fixture 1: the shipped moving head on 1..9 (shutter 7, dimmer 8); fixture 2: the shipped
// RGBW par on 11..16 (its last channel, "strobe rate", holds "Strobe slow-fast" 11..250).
struct ShippedRig : ProgrammerBench {
    ShippedRig()
    {
        stage.setMainState(&ctx.mainState);
        stage.setDesk(&ctx.desk);
        patch("Generic Moving Head 16bit", "1");
        patch("Generic RGBW Par", "11");
    }
    void patch(const std::string& profile, const std::string& start)
    {
        editShippedProfile(ctx, profile);
        PatchRequest r;
        r.startText = start;
        ASSERT_TRUE(commit.commit(r).ok()) << profile << ": " << prompter.messages().back();
    }

    StageView stage{ctx.show, prompter};
    FakePatchNeighbours program;
    StagePatchWindows windows{stage, program};
    PatchCommit commit{ctx, stage, stage.analyses(), windows};
};

constexpr int32_t kShutter = 7, kDimmer = 8;

TEST(ShippedProfileRanges, LookupReadsEachChannelsOwnRanges)
{
    ShippedRig rig;
    ASSERT_EQ(rig.ctx.show.fixtures[1].fixtureShutterChannel, kShutter);
    struct Case {
        int32_t fixture;
        const char* property;
        const char* role;
        int32_t expected;
    } cases[] = {
        {1, "Open", "Shutter", 15},
        {1, "Closed", "shutter", 7},
        {1, "Strobe slow-fast", "shutter", 131},
        {1, "Open", "gobo", 7},
        {1, "Gobo 1", "gobo", 15},
        {1, "Red", "color", 19},
        {1, "Intensity 0-100%", "dimmer", 255},
        {1, "Pan 0-540", "pan", 255},
        {1, "Speed fast-slow", "m speed", 255}, // the profile's last channel
        {1, "Gobo 1", "color", PRESET_NOT_FOUND},
        {2, "Strobe slow-fast", "strobe rate", 250},
        {2, "White 0-100%", "white", 255},
        {2, "Open", "shutter", PRESET_NOT_FOUND},
    };
    for (const Case& c : cases)
        EXPECT_EQ(returnAValueForAPropertyName(rig.ctx.show, c.fixture, c.property, c.role), c.expected)
            << c.fixture << " " << c.property << " / " << c.role;
}

TEST(ShippedProfileRanges, CommandLineOpensTheShutter)
{
    ShippedRig rig;
    NoDesk desk;
    FixtureCommandLine line{rig.stage, rig.peers, desk};
    line.keyUp(13, "1 @ 100");
    EXPECT_EQ(rig.level(kShutter), 15);
    EXPECT_EQ(rig.level(kDimmer), 255);
}

TEST(ShippedProfileRanges, LocateOpensTheGoboWheel)
{
    ShippedRig rig;
    FixtureLocate locate{rig.ctx.show};
    locate.highLightFixture(1, false);
    EXPECT_EQ(rig.level(kShutter), 255) << "no Open Shutter range: full, the shutter's last Open";
    EXPECT_EQ(rig.level(kDimmer), 255);
    EXPECT_EQ(rig.level(6), 7) << "the gobo wheel's Open";
    EXPECT_EQ(rig.level(5), 0) << "the colour wheel has no Open range";
}

TEST(ShippedProfileRanges, LightsOnOpensTheShutter)
{
    ShippedRig rig;
    RecordingErrorLog log;
    LightsOnServices s{rig.ctx.show, rig.peers, rig.ctx.playbackOperations, [](int32_t f) { return f == 1; }, log};
    turnOnLights(s, false);
    EXPECT_EQ(rig.level(kShutter), 15);
    EXPECT_EQ(rig.level(kDimmer), 255);
}

} // namespace
} // namespace brillor::test
