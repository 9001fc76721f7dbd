// The fog controller's hit and release on a small rig: a fog machine, a hazer with its
// fan, a second fixture sharing the hazer's channel and one patched beyond the tables.
#include "engine/effects/FogOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brillor::test {
namespace {

struct FogRig {
    ShowState show;
    std::vector<std::string> errors;
    struct Log final : TickErrorLog {
        explicit Log(std::vector<std::string>& l) : lines(l) {}
        void logError(std::string_view text) override { lines.emplace_back(text); }
        std::vector<std::string>& lines;
    } log{errors};
    FogRig()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.fixtureCount = 3;
        show.fixtures[1].fixtureFogChannel = 50;      // fog machine
        show.fixtures[2].fixtureFogChannel = 60;      // hazer "haze"
        show.fixtures[2].fixtureHazeFanChannel = 61;  // and its "haze fan"
        show.fixtures[3].fixtureFogChannel = 60;      // shares the hazer's channel
    }
};

TEST(FogOutput, HitWritesOutputAndFanReleaseWritesZeroAndClearsMarks)
{
    FogRig rig;
    FogOutput out(rig.show, rig.log);
    rig.show.dmxLevels[61] = 90;
    out.hit(200, 0);
    for (int ch : {50, 60}) {
        EXPECT_EQ(rig.show.dmxLevels[ch], 200);
        EXPECT_EQ(rig.show.chaserRecordMarks[ch], 1);
    }
    EXPECT_EQ(rig.show.dmxLevels[61], 0);
    EXPECT_EQ(rig.show.channelOwner[50], 0);
    out.release();
    for (int ch : {50, 60, 61}) {
        EXPECT_EQ(rig.show.dmxLevels[ch], 0);
        EXPECT_EQ(rig.show.chaserRecordMarks[ch], 0);
    }
}

TEST(FogOutput, ChannelBeyondTheTablesIsSkippedAndReportedOnce)
{
    FogRig rig;
    rig.show.fixtures[1].fixtureFogChannel = 700;
    FogOutput out(rig.show, rig.log);
    out.hit(150, 30);
    out.hit(150, 30);
    EXPECT_EQ(rig.errors.size(), 1u);
    EXPECT_EQ(rig.show.dmxLevels[60], 150); // the others still fog
    EXPECT_EQ(rig.show.dmxLevels[61], 30);
}

TEST(FogOutput, RedimGrowsTheReleaseLevelsToNewChannels)
{
    FogRig rig;
    FogOutput out(rig.show, rig.log);
    out.hit(10, 10);
    rig.show.channelCount = 1024;
    rig.show.redimForMoreUniverses(1024);
    out.redimFoggers(1024);
    ASSERT_EQ(out.fogReleaseLevels().size(), 1025u);
    rig.show.fixtures[1].fixtureFogChannel = 1000;
    out.hit(99, 0);
    EXPECT_EQ(rig.show.dmxLevels[1000], 99);
}

TEST(FogOutput, UniversesAddedWithoutARedimStillFog)
{
    FogRig rig;
    FogOutput out(rig.show, rig.log);
    rig.show.channelCount = 1024;
    rig.show.redimForMoreUniverses(1024);
    rig.show.fixtures[1].fixtureFogChannel = 1000;
    out.hit(99, 0);
    EXPECT_EQ(rig.show.dmxLevels[1000], 99);
    out.release();
    EXPECT_EQ(rig.show.dmxLevels[1000], 0);
}

} // namespace
} // namespace brillor::test
