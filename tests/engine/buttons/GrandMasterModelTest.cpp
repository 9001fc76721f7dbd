// The grand master on fake ticks: the master over the writers' levels of dimmer channels
// and of dimmer-less colour mixers, output ticks with a playback writing in between, timed
// fades to blackout and back, and close.
#include "engine/buttons/GrandMasterModel.h"

#include "engine/show/ShowState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace brillor::test {
namespace {

// Dimmers on 1, 5 and 9; an RGB mixer without a dimmer on 20 (red), 21 (green), 22 (blue);
// channel 3 carries no intensity.
class GrandMasterFixture : public ::testing::Test, public GrandBlackoutPort {
protected:
    void SetUp() override
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        show.fixtureCount = 4;
        show.fixtures[1].fixtureDimmerChannel = 1;
        show.fixtures[2].fixtureDimmerChannel = 5;
        show.fixtures[3].fixtureDimmerChannel = 9;
        auto mixer = std::make_shared<ClsFixture>();
        mixer->rgbFixture = true;
        mixer->redChannel = 1;
        mixer->greenChannel = 2;
        mixer->blueChannel = 3;
        show.fixtureTypes.resize(2);
        show.fixtureTypes[1] = mixer;
        show.fixtures[4].fixtureType = 1;
        show.fixtures[4].fixtureStartChannel = 20;
        model.load(ini);
    }

    bool blackoutOn() const override { return blackout; }
    void toggleBlackout() override
    {
        blackout = !blackout;
        ++toggles;
        if (blackoutLevels)
            blackoutLevels(blackout);
    }

    // One output tick with a playback that writes `writes` (channel, level) in it.
    void outputTick(const std::map<int32_t, int32_t>& writes = {})
    {
        model.beforePlaybacks();
        for (const auto& [channel, level] : writes)
            show.dmxLevels[static_cast<std::size_t>(channel)] = level;
        model.afterPlaybacks();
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
    GrandMasterModel model{show, *this};
    bool blackout = false;
    int toggles = 0;
    // What the blackout does to the levels when it is switched (on: true).
    std::function<void(bool on)> blackoutLevels;
};

TEST_F(GrandMasterFixture, TheFaderScalesEveryIntensityChannelFromItsWritersLevel)
{
    const std::map<int32_t, int32_t> look{{1, 200}, {5, 255}, {9, 3}, {20, 255}, {21, 19}, {22, 169}, {3, 77}};
    for (const auto& [channel, level] : look)
        show.dmxLevels[static_cast<std::size_t>(channel)] = level;
    struct Case {
        int fader;
        std::map<int32_t, int32_t> expected;
    };
    // Halves go to the even neighbour; channel 3 is no fixture's intensity and stays.
    for (const Case& c : {Case{50, {{1, 100}, {5, 128}, {9, 2}, {20, 128}, {21, 10}, {22, 84}, {3, 77}}},
                          Case{20, {{1, 40}, {5, 51}, {9, 1}, {20, 51}, {21, 4}, {22, 34}, {3, 77}}},
                          Case{0, {{1, 0}, {5, 0}, {9, 0}, {20, 0}, {21, 0}, {22, 0}, {3, 77}}},
                          Case{100, look}}) {
        model.setFader(c.fader);
        for (const auto& [channel, level] : c.expected)
            EXPECT_EQ(show.dmxLevels[static_cast<std::size_t>(channel)], level) << c.fader << " channel " << channel;
        EXPECT_EQ(show.channelMasterLevel[1], c.fader);
        EXPECT_EQ(show.channelMasterLevel[21], c.fader);
        EXPECT_EQ(show.channelMasterLevel[3], 100);
    }
    // At 100 the master holds nothing: the next move starts from the live levels again.
    EXPECT_EQ(model.writerLevel(1), -1);
}

TEST_F(GrandMasterFixture, WhatAPlaybackWritesUnderTheMasterIsScaledOnEveryOutputTick)
{
    show.dmxLevels[1] = 200;
    show.dmxLevels[20] = 255;
    model.setFader(50);
    ASSERT_EQ(show.dmxLevels[1], 100);

    // A chase writes a new level: it is the writer's, and goes out at half.
    outputTick({{20, 240}});
    EXPECT_EQ(show.dmxLevels[20], 120);
    EXPECT_EQ(model.writerLevel(20), 240);
    // A tick in which nobody writes keeps the writers' levels, never takes the master's own.
    outputTick();
    outputTick();
    EXPECT_EQ(show.dmxLevels[1], 100);
    EXPECT_EQ(model.writerLevel(1), 200);
    // Between ticks the programmer sets a level: the next move of the fader scales it.
    show.dmxLevels[9] = 60;
    model.setFader(25);
    EXPECT_EQ(show.dmxLevels[9], 15);
    EXPECT_EQ(show.dmxLevels[1], 50);
    EXPECT_EQ(show.dmxLevels[20], 60);

    model.setFader(100);
    EXPECT_EQ(show.dmxLevels[1], 200);
    EXPECT_EQ(show.dmxLevels[9], 60);
    EXPECT_EQ(show.dmxLevels[20], 240);
    // Back at 100 the ticks leave the levels to their writers.
    outputTick({{20, 10}});
    EXPECT_EQ(show.dmxLevels[20], 10);
}

TEST_F(GrandMasterFixture, APatchChangeUnderAHeldMasterMovesTheScalingToTheNewChannels)
{
    model.setFader(50);
    outputTick({{1, 200}, {6, 200}});
    ASSERT_EQ(show.dmxLevels[1], 100);
    ASSERT_EQ(show.dmxLevels[6], 200);
    // The second fixture's dimmer moves from 5 to 6 with the fixture count unchanged.
    show.fixtures[2].fixtureDimmerChannel = 6;
    show.raisePatchChanged();
    outputTick({{6, 200}});
    EXPECT_EQ(show.dmxLevels[6], 100);
    EXPECT_EQ(show.channelMasterLevel[6], 50);
    EXPECT_EQ(show.dmxLevels[1], 100);
}

TEST_F(GrandMasterFixture, HalfASecondFadesOutInTenTicksThenBlacksOut)
{
    model.setFadeTime(0, 50, &ini);
    show.dmxLevels[1] = 200;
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

TEST_F(GrandMasterFixture, FadeUpEndsTheBlackoutFirstAndBringsTheLookUpWithTheFader)
{
    // The blackout closes the mixer's channels and gives their levels back when it ends.
    blackoutLevels = [this](bool on) {
        show.dmxLevels[20] = on ? 0 : 255;
        show.dmxLevels[22] = on ? 0 : 169;
    };
    show.dmxLevels[20] = 255;
    show.dmxLevels[22] = 169;
    model.setFadeTime(0, 50, nullptr);
    model.clickFadeButton();
    runFade();
    ASSERT_TRUE(blackout);
    ASSERT_EQ(show.dmxLevels[20], 0);

    model.clickFadeButton();
    EXPECT_FALSE(blackout);
    EXPECT_EQ(model.fadeCaption(), "Fade Up");
    // The levels the blackout gave back go out under the master, which still stands at 0.
    EXPECT_EQ(show.dmxLevels[20], 0);
    outputTick();
    EXPECT_EQ(show.dmxLevels[22], 0);
    for (int i = 0; i < 5; ++i)
        model.tick();
    EXPECT_EQ(model.fader(), 50);
    EXPECT_EQ(show.dmxLevels[20], 128);
    EXPECT_EQ(show.dmxLevels[22], 84);
    EXPECT_EQ(runFade(), 5);
    EXPECT_EQ(model.fader(), 100);
    EXPECT_EQ(model.fadeCaption(), "Fade Out");
    EXPECT_EQ(show.dmxLevels[20], 255);
    EXPECT_EQ(show.dmxLevels[22], 169);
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

TEST_F(GrandMasterFixture, TheFadeTimeIsKeptInZelIni)
{
    model.setFadeTime(3, 7, &ini);
    EXPECT_EQ(ini.text("MasterTime", "Second", ""), "3");
    EXPECT_EQ(ini.text("MasterTime", "MiliSecond", ""), "07");
    GrandMasterModel again{show, *this};
    again.load(ini);
    EXPECT_EQ(again.fadeSeconds(), 3);
    EXPECT_EQ(again.fadeHundredths(), 7);
    GrandMasterModel fresh{show, *this};
    TempDir other;
    fresh.load(ZelIni{other / "zel.ini"});
    EXPECT_EQ(fresh.fadeSeconds(), 1);
    EXPECT_EQ(fresh.fadeHundredths(), 1);
}

TEST_F(GrandMasterFixture, CloseEndsTheBlackoutAndGivesTheWritersTheirLevels)
{
    blackoutLevels = [this](bool on) { show.dmxLevels[1] = on ? 0 : 200; };
    show.dmxLevels[1] = 200;
    show.dmxLevels[9] = 90;
    model.setFadeTime(0, 0, nullptr);
    model.clickFadeButton();
    runFade();
    ASSERT_TRUE(blackout);
    ASSERT_EQ(show.dmxLevels[1], 0);
    ASSERT_EQ(show.dmxLevels[9], 0);
    model.close();
    EXPECT_FALSE(blackout);
    EXPECT_EQ(show.dmxLevels[1], 200);
    EXPECT_EQ(show.dmxLevels[9], 90);
    EXPECT_EQ(show.channelMasterLevel[1], 100);
    EXPECT_EQ(model.fader(), 100);
    EXPECT_EQ(model.writerLevel(9), -1);
}

} // namespace
} // namespace brillor::test
