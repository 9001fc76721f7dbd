// The grand master on fake ticks: the master's arithmetic over owned and unowned dimmer
// channels, timed fades to blackout and back, activation and close.
#include "engine/buttons/GrandMasterModel.h"

#include "engine/show/ShowState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>

namespace brillor::test {
namespace {

// Three fixtures: dimmers on 1 (owned by playback 1), 5 (owned by 2) and 9 (unowned);
// channel 3 is owned but no fixture's dimmer.
class GrandMasterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.fixtureCount = 3;
        show.fixtures[1].fixtureDimmerChannel = 1;
        show.fixtures[2].fixtureDimmerChannel = 5;
        show.fixtures[3].fixtureDimmerChannel = 9;
        show.channelOwner[1] = 1;
        show.channelOwner[3] = 1;
        show.channelOwner[5] = 2;
        model.ownerScale = [this](int32_t p) {
            ++scaleAsks;
            auto it = scales.find(p);
            return it == scales.end() ? 0.0f : it->second;
        };
        model.blackoutOn = [this] { return blackout; };
        model.toggleBlackout = [this] {
            blackout = !blackout;
            ++toggles;
        };
        model.load(ini);
    }

    // Ticks until the fade stops (at most limit); answers the ticks run.
    int runFade(int limit = 2000)
    {
        int n = 0;
        while (model.fadeRunning() && n < limit) {
            model.tick();
            ++n;
        }
        return n;
    }

    ShowState show;
    TempDir dir;
    ZelIni ini{dir / "zel.ini"};
    GrandMasterModel model{show};
    std::map<int32_t, float> scales{{1, 1.0f}, {2, 1.0f}};
    bool blackout = false;
    int toggles = 0;
    int scaleAsks = 0;
};

TEST_F(GrandMasterFixture, TheMasterScalesStoredLevelsByOwnerAndFader)
{
    struct Case {
        float ownerScale;
        int fader;
        int expected;
    };
    for (const Case c : {Case{1.0f, 50, 100}, Case{0.4f, 50, 40}, Case{1.0f, 100, 200}, Case{0.5f, 0, 0},
                         Case{0.75f, 30, 45}}) {
        scales[1] = c.ownerScale;
        model.setMyValuemem(200, 1);
        model.setFader(c.fader);
        EXPECT_EQ(show.dmxLevels[1], c.expected) << c.ownerScale << " x " << c.fader;
        EXPECT_EQ(show.channelMasterLevel[1], c.fader);
    }
}

TEST_F(GrandMasterFixture, OnlyFixtureDimmersMoveAndEachOwnerIsAskedOncePerMove)
{
    show.fixtureCount = 4;
    show.fixtures[4].fixtureDimmerChannel = 1; // shares fixture 1's dimmer
    show.dmxLevels[3] = 77;
    model.setMyValuemem(180, 3);
    model.setMyValuemem(120, 1);
    model.setFader(50);
    EXPECT_EQ(show.dmxLevels[3], 77);
    EXPECT_EQ(show.channelMasterLevel[3], 100);
    EXPECT_EQ(show.dmxLevels[1], 60);
    EXPECT_EQ(scaleAsks, 2); // playbacks 1 and 2, once each
}

TEST_F(GrandMasterFixture, AnUnownedDimmerFollowsTheFaderAlone)
{
    model.setMyValuemem(255, 9);
    for (const auto& [fader, level] : std::map<int, int>{{100, 255}, {50, 128}, {20, 51}, {0, 0}}) {
        model.setFader(fader);
        EXPECT_EQ(show.dmxLevels[9], level) << fader;
    }
}

TEST_F(GrandMasterFixture, HalfASecondFadesOutInTenTicksThenBlacksOut)
{
    model.setFadeTime(0, 50, &ini);
    model.setMyValuemem(200, 1);
    model.clickFadeButton();
    EXPECT_EQ(model.fadeCaption(), "Cancel");
    EXPECT_EQ(runFade(), 10);
    EXPECT_EQ(model.fader(), 0);
    EXPECT_EQ(show.dmxLevels[1], 0);
    EXPECT_TRUE(blackout);
    EXPECT_EQ(model.fadeCaption(), "Fade Up");
    EXPECT_TRUE(model.masterAtZero());
}

TEST_F(GrandMasterFixture, FadeTimesEndOnTheirTick)
{
    struct Case {
        int seconds, hundredths, ticks;
    };
    // A zero time is a single step; slow fades keep their fraction between ticks.
    for (const Case c : {Case{0, 0, 1}, Case{1, 1, 20}, Case{7, 50, 149}, Case{20, 0, 396}}) {
        model.setFader(100);
        blackout = false;
        model.setFadeTime(c.seconds, c.hundredths, nullptr);
        model.clickFadeButton();
        EXPECT_EQ(runFade(), c.ticks) << c.seconds << "." << c.hundredths;
        EXPECT_EQ(model.fader(), 0);
        EXPECT_TRUE(blackout);
        EXPECT_EQ(model.fadeCaption(), "Fade Up");
    }
}

TEST_F(GrandMasterFixture, FadeUpEndsTheBlackoutFirstAndReturnsToFadeOut)
{
    model.setFadeTime(0, 50, nullptr);
    model.clickFadeButton();
    runFade();
    ASSERT_TRUE(blackout);
    model.clickFadeButton();
    EXPECT_FALSE(blackout);
    EXPECT_EQ(model.fadeCaption(), "Fade Up");
    EXPECT_EQ(runFade(), 10);
    EXPECT_EQ(model.fader(), 100);
    EXPECT_EQ(model.fadeCaption(), "Fade Out");
    EXPECT_EQ(toggles, 2);
}

TEST_F(GrandMasterFixture, CancelStopsWhereTheFaderStandsAndAHeldFaderPausesTheFade)
{
    model.setFadeTime(1, 0, nullptr); // 5 units a tick
    model.clickFadeButton();
    for (int i = 0; i < 4; ++i)
        model.tick();
    EXPECT_EQ(model.fader(), 80);
    model.pressFader();
    model.setFader(60);
    model.tick();
    EXPECT_EQ(model.fader(), 60);
    model.releaseFader();
    model.tick();
    EXPECT_EQ(model.fader(), 55);
    model.clickFadeButton();
    EXPECT_EQ(model.fadeCaption(), "Fade Out");
    EXPECT_FALSE(model.fadeRunning());
    model.tick();
    EXPECT_EQ(model.fader(), 55);
    EXPECT_FALSE(blackout);
}

TEST_F(GrandMasterFixture, ActivationStoresOnlyUnownedLiveLevelsAndOnlyAtFullMaster)
{
    model.setMyValuemem(200, 1);
    show.dmxLevels[1] = 80; // already mastered by its playback
    show.dmxLevels[9] = 150;
    model.activate();
    EXPECT_EQ(model.storedLevel(1), 200);
    EXPECT_EQ(model.storedLevel(9), 150);
    model.setFader(50);
    show.dmxLevels[9] = 10;
    model.activate();
    EXPECT_EQ(model.storedLevel(9), 150);
}

TEST_F(GrandMasterFixture, StepValuesAreStoredAndTheFadeTimeIsKeptInZelIni)
{
    const int32_t row[4] = {0, 11, 22, 33};
    model.stepValues(row, 3);
    EXPECT_EQ(model.storedLevel(2), 22);
    EXPECT_EQ(model.storedLevel(3), 33);
    model.setFadeTime(3, 7, &ini);
    EXPECT_EQ(ini.text("MasterTime", "Second", ""), "3");
    EXPECT_EQ(ini.text("MasterTime", "MiliSecond", ""), "07");
    GrandMasterModel again{show};
    again.load(ini);
    EXPECT_EQ(again.fadeSeconds(), 3);
    EXPECT_EQ(again.fadeHundredths(), 7);
    GrandMasterModel fresh{show};
    TempDir other;
    fresh.load(ZelIni{other / "zel.ini"});
    EXPECT_EQ(fresh.fadeSeconds(), 1);
    EXPECT_EQ(fresh.fadeHundredths(), 1);
}

TEST_F(GrandMasterFixture, CloseRestoresTheDimmersAndEndsTheBlackout)
{
    scales[1] = 0.5f;
    model.setMyValuemem(200, 1);
    model.setFadeTime(0, 0, nullptr);
    model.clickFadeButton();
    runFade();
    ASSERT_TRUE(blackout);
    ASSERT_EQ(show.dmxLevels[1], 0);
    model.close();
    EXPECT_EQ(show.dmxLevels[1], 100);
    EXPECT_EQ(show.channelMasterLevel[1], 100);
    EXPECT_FALSE(blackout);
    EXPECT_EQ(model.storedLevel(1), 0);
}

} // namespace
} // namespace brillor::test
