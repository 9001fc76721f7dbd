// The Faders tab on a show patched in code: blocks per fixture type and their placement,
// a user move copied to the other selected fixtures, release, the per-tick follow of the
// live levels (and the picker's fader left alone), and the mouse wheel's steps.
#include "FaderRig.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

// Builds small shows from fixture types and placed fixtures, then checks the faders that FadersTab
// makes for the current selection. Each test defines types, places fixtures on consecutive
// channels, sets the selection and calls readInFadersForCurrentFixture, since the faders come from
// the selection at that moment. User moves are then played through a fader or the tab, and live
// level changes through the periodic display update. The outcome is read from the rig's shared
// levels, owners, record marks and log.
class FadersTabTest : public ::testing::Test {
protected:
    FaderRig rig;
    // A shorthand for the rig's own tab; it must be declared after the rig because it is bound to
    // a member of it.
    FadersTab& tab = rig.tab;
};

TEST_F(FadersTabTest, OneBlockPerTypeBoundToItsLowestSelectedFixture)
{
    rig.type(1, "Par", {"dimmer", "red", "green"});
    rig.type(2, "Head", {"pan", "tilt"});
    rig.type(3, "PAR", {"dimmer"});
    rig.type(4, "Empty", {});
    // Twelve fixtures of three channels fill 1 to 36, so fixture f starts at 3 * (f - 1) + 1. The
    // Head then takes 37 and 38, and the single PAR dimmer 39.
    for (int32_t f = 1; f <= 12; ++f)
        rig.place(f, 1);
    rig.place(13, 2);
    rig.place(14, 3);
    rig.place(15, 4);

    struct Case {
        const char* name;
        std::set<int32_t> selected;
        std::vector<int32_t> channels;
    };
    // The lowest selected number of a type gives the block its channels: of 7, 3 and 12 it is
    // fixture 3, starting at 7. "Par" and "PAR" count as one type, so fixtures 14 and 2 share the
    // block of fixture 2, and channel 39 gets no fader.
    const std::vector<Case> cases = {
        {"fixtures 7, 3, 12 of one type", {7, 3, 12}, {7, 8, 9}},
        {"types A, B, A", {1, 13, 5}, {1, 2, 3, 37, 38}},
        {"names differing in case", {14, 2}, {4, 5, 6}},
        {"a type without channels", {15, 13}, {37, 38}},
        {"nothing selected", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.selected = c.selected;
        tab.readInFadersForCurrentFixture(false);
        EXPECT_EQ(rig.faderChannels(), c.channels);
    }
    rig.selected = {13, 5};
    tab.readInFadersForCurrentFixture(false);
    EXPECT_EQ(tab.fader(1).myFixtureNumber, 5);
    EXPECT_EQ(tab.fader(1).channelName, "dimmer");
    // Faders are numbered straight through the blocks: the three of fixture 5 come first, so fader
    // 4 is the first channel of fixture 13.
    EXPECT_EQ(tab.fader(4).myFixtureNumber, 13);
    EXPECT_EQ(tab.fader(4).myChannelNumberLightClass, 1);
    EXPECT_EQ(tab.fader(4).myFixtureStartChannel, 37);
    EXPECT_EQ(tab.fader(4).channelLightClass, 2);
    EXPECT_TRUE(tab.fader(4).visible);
}

TEST_F(FadersTabTest, FadersFillRowsAndWrapAtTheWindowWidth)
{
    rig.type(1, "Five", {"a", "b", "c", "d", "e"});
    rig.place(1, 1);
    rig.selected = {1};
    rig.setLevel(3, 77);
    tab.windowWidth = 3000;
    tab.readInFadersForCurrentFixture(false);
    std::vector<std::pair<int32_t, int32_t>> places;
    for (int32_t i = 1; i <= tab.count(); ++i)
        places.emplace_back(tab.fader(i).left, tab.fader(i).top);
    // Faders stand 660 apart. With a width of 3000 one at 1420 still fits, but the next at 2080
    // does not, so the fourth starts again at 100 on a row 3610 lower.
    EXPECT_THAT(places, ElementsAre(std::pair{100, 1000}, std::pair{760, 1000}, std::pair{1420, 1000},
                                    std::pair{100, 4610}, std::pair{760, 4610}));
    // The level was set before the build, so the new fader must pick up the live value by itself.
    EXPECT_EQ(tab.fader(3).myValue(), 77);

    // Too narrow for one fader: even the first wraps.
    tab.windowWidth = 1500;
    tab.readInFadersForCurrentFixture(false);
    EXPECT_EQ(tab.fader(1).left, 100);
    EXPECT_EQ(tab.fader(1).top, 4610);
}

TEST_F(FadersTabTest, ReconfiguringInPlaceKeepsSurplusFaders)
{
    rig.type(1, "Three", {"dimmer", "red", "green"});
    rig.type(2, "Two", {"pan", "tilt"});
    rig.place(1, 1);
    rig.place(2, 2);
    rig.place(3, 1);
    rig.selected = {1, 2};
    tab.readInFadersForCurrentFixture(false);
    ASSERT_EQ(tab.count(), 5);
    // The address is kept to prove later that the fader was reused and not replaced by a new one.
    ChannelFader* fifth = &tab.fader(5);
    fifth->setMyValue(42);

    rig.selected = {3};
    // Passing true rebinds the existing faders. Fixture 3 needs three, which move to channels 6 to
    // 8; the fourth and fifth keep their channels, values and visibility.
    tab.readInFadersForCurrentFixture(true);
    EXPECT_EQ(tab.count(), 5);
    EXPECT_EQ(&tab.fader(5), fifth);
    EXPECT_EQ(rig.faderChannels(), (std::vector<int32_t>{6, 7, 8, 4, 5}));
    EXPECT_EQ(tab.fader(5).myValue(), 42);
    EXPECT_TRUE(tab.fader(5).visible);

    // More faders needed than exist: the build stops and says so in the log.
    rig.type(3, "Seven", {"a", "b", "c", "d", "e", "f", "g"});
    rig.place(4, 3);
    rig.selected = {4};
    // Seven channels are needed but only five faders exist, and this mode adds none.
    tab.readInFadersForCurrentFixture(true);
    EXPECT_EQ(tab.count(), 5);
    EXPECT_THAT(rig.appLog(), ::testing::HasSubstr(" Error Showing Faders: "));
}

// Adds two pairs of like fixtures, so that a move on one has a partner to be copied to. Playback 1
// is made current because unowned channels touched by a move are taken by the current playback.
class FaderCopyTest : public FadersTabTest {
protected:
    void SetUp() override
    {
        rig.type(1, "Dimmer", {"dimmer"});
        rig.type(2, "Twin Red", {"red", "red", "green"});
        rig.place(1, 1); // channel 1
        rig.place(2, 1); // channel 2
        rig.place(3, 2); // 3..5
        rig.place(4, 2); // 6..8
        rig.ctx.show.currentPlayback = 1;
    }
};

TEST_F(FaderCopyTest, AMoveGoesToTheSameRoleOnEveryOtherSelectedFixture)
{
    rig.selected = {1, 2};
    tab.readInFadersForCurrentFixture(false);
    ASSERT_EQ(tab.count(), 1);
    EXPECT_THAT(tab.copyTargets(1), ElementsAre(2));
    rig.log->clear();
    // Typing stands for a user's move: the fader writes its own channel 1, and the copy writes
    // channel 2 under the same owner. Playback 1 is not running here, so channel 2 gets no record
    // mark.
    tab.fader(1).typedValue("200");
    EXPECT_EQ(rig.level(1), 200);
    EXPECT_EQ(rig.level(2), 200);
    EXPECT_EQ(rig.owner(2), rig.owner(1));
    EXPECT_EQ(rig.owner(1), 1);
    EXPECT_THAT(*rig.log, ::testing::IsSupersetOf({"1:live 1=200", "1:live 2=200"}));
    EXPECT_FALSE(rig.marked(2));
    // The next tick finds nothing moved.
    tab.fader(1).recordEvents = true;
    tab.updateDMXValueDisplay(false);
    EXPECT_TRUE(tab.fader(1).events.empty());
}

TEST_F(FaderCopyTest, WhileThePlaybackRunsTheOthersAreWrittenAndMarked)
{
    rig.playback(1).running = true;
    rig.selected = {1, 2};
    tab.readInFadersForCurrentFixture(false);
    tab.fader(1).typedValue("90");
    EXPECT_EQ(rig.level(1), 90) << "the fader writes its own channel";
    EXPECT_EQ(rig.level(2), 90);
    EXPECT_TRUE(rig.marked(2));
    // In live mode nothing is marked.
    rig.liveModeOn = true;
    // The mark left by the first move is cleared, so that a mark found afterwards could only come
    // from the move in live mode.
    rig.ctx.show.chaserRecordMarks[2] = 0;
    tab.fader(1).typedValue("91");
    EXPECT_EQ(rig.level(2), 91);
    EXPECT_FALSE(rig.marked(2));
}

TEST_F(FaderCopyTest, OnlyTheFirstChannelOfARoleTakesTheCopyAndReleaseWidensTheLimits)
{
    rig.selected = {3, 4};
    tab.readInFadersForCurrentFixture(false);
    ASSERT_EQ(tab.count(), 3);
    EXPECT_THAT(tab.copyTargets(1), ElementsAre(6));
    // Fader 2 is channel 4, the second red of fixture 3. Copies are matched by role name and stop
    // at the first match, so channel 6 follows it and channel 7 stays at 0.
    EXPECT_THAT(tab.copyTargets(2), ElementsAre(6)) << "the second red copies to the other's first red";
    tab.fader(2).typedValue("150");
    EXPECT_EQ(rig.level(4), 150);
    EXPECT_EQ(rig.level(6), 150);
    EXPECT_EQ(rig.level(7), 0);

    ChannelFader& red = tab.fader(1);
    // The limits are narrowed first so that the press and release have something to undo: 32 to 63
    // must return to the full 0 to 255.
    red.updateMinMax(32, 63);
    tab.Wheel1_mouseDown(1);
    tab.Wheel1_mouseUp(1);
    EXPECT_EQ(red.minValue, 0);
    EXPECT_EQ(red.maxValue, 255);
    EXPECT_FALSE(tab.faderChangeActive);
    EXPECT_THAT(*rig.log, ::testing::Contains("autoRecord"));
}

TEST_F(FaderCopyTest, TheTickFollowTouchesOnlyMovedFadersAndSkipsThePickersOwn)
{
    rig.type(3, "Pair", {"dimmer", "shutter"});
    rig.place(5, 3); // 9, 10
    rig.selected = {3, 5};
    tab.readInFadersForCurrentFixture(false);
    ASSERT_EQ(tab.count(), 5);
    for (int32_t i = 1; i <= tab.count(); ++i)
        tab.fader(i).recordEvents = true;
    rig.setLevel(4, 10);  // fader 2: position 2 of the first block
    rig.setLevel(10, 20); // fader 5: position 2 of the second block
    // The number is a fader's place in the whole tab, not in its block. Fader 5 is also second in
    // its block, yet it must still follow its channel.
    tab.refreshTimerActive = 2;
    tab.updateDMXValueDisplay(false);
    EXPECT_EQ(tab.fader(2).myValue(), 0) << "the picker's fader keeps its range";
    EXPECT_EQ(tab.fader(5).myValue(), 20) << "another type's fader at the same position follows";
    EXPECT_TRUE(tab.fader(1).events.empty());
    EXPECT_TRUE(tab.fader(3).events.empty());
    // Once no fader is held back, the next tick catches up with the level of 10 that fader 2
    // missed.
    tab.refreshTimerActive = 0;
    tab.updateDMXValueDisplay(false);
    EXPECT_EQ(tab.fader(2).myValue(), 10);
}

TEST_F(FaderCopyTest, TheMouseWheelStepsTheLastTouchedFader)
{
    rig.selected = {3};
    tab.readInFadersForCurrentFixture(false);
    rig.log->clear();
    // No fader has been touched yet, so the notch has nothing to step and the levels stay at 0.
    tab.mouseWheel(120);
    EXPECT_EQ(rig.level(3), 0);
    EXPECT_EQ(rig.level(5), 0);
    EXPECT_THAT(*rig.log, ElementsAre("autoRecord")) << "the scene is still stored";

    // Passing over the fader is enough to make it the active one. The notches then act on channel
    // 5, the third of fixture 3: up to 1, up to 2, back to 1.
    tab.fader(3).grooveMouseMove(0, 100, 100, 0); // the pointer passes over fader 3
    EXPECT_EQ(tab.activeFader, 3);
    tab.mouseWheel(120);
    tab.mouseWheel(120);
    EXPECT_EQ(rig.level(5), 2);
    tab.mouseWheel(-120);
    EXPECT_EQ(rig.level(5), 1);
    EXPECT_EQ(tab.fader(3).myValue(), 1);
    EXPECT_FALSE(tab.faderChangeActive);
}

TEST_F(FaderCopyTest, ColourMixerFadersShowTheMixedColour)
{
    // The flag is set on the type itself, so fixture 6, placed from it next, counts as a colour
    // mixer.
    rig.type(5, "RGB", {"red", "green", "blue"}).rgbFixture = true;
    rig.place(6, 5); // 9..11
    rig.selected = {6};
    rig.ctx.show.channelValueText[10] = "255";
    tab.readInFadersForCurrentFixture(false);
    EXPECT_TRUE(tab.updateColorMixerChannels());
    EXPECT_EQ(tab.fader(1).channelBackColour, 255);
    rig.selected = {1};
    tab.readInFadersForCurrentFixture(false);
    // The answer follows the rebuilt faders: a lone dimmer has no colour to mix, so the result
    // turns false.
    EXPECT_FALSE(tab.updateColorMixerChannels());
}

} // namespace
} // namespace brillor::test
