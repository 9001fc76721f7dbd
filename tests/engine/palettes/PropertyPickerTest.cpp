// The property picker over a fader: its buttons from the channel's ranges and their rows,
// the window's height, applying a range (limits, level, chase mark), the colour and gobo
// events it records into the current or the next step, and a failed click that still
// gives the fader back to the per-tick follow.
#include "FaderRig.h"

#include "engine/show/clsEvent.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

class PropertyPickerTest : public ::testing::Test {
protected:
    // Two heads of three channels each, so fixture 2 has its gobo on channel 6. The ranges cover
    // the kinds of caption: plain text, a colour number, and a picture whose file is absent.
    void SetUp() override
    {
        ClsFixture& head = rig.type(1, "Head", {"dimmer", "color", "gobo"});
        SmallPresetShow::range(head, 1, 1, "closed", 0, 127);
        SmallPresetShow::range(head, 1, 2, "open", 128, 255);
        SmallPresetShow::range(head, 2, 1, "255", 0, 20);
        SmallPresetShow::range(head, 2, 2, "Colours\\Deep Red.bmp", 21, 40);
        for (int i = 1; i <= 9; ++i)
            SmallPresetShow::range(head, 3, i, "Gobo " + std::to_string(i), static_cast<int16_t>(i * 10),
                                   static_cast<int16_t>(i * 10 + 9));
        rig.place(1, 1); // 1..3
        rig.place(2, 1); // 4..6
        rig.ctx.show.currentPlayback = 1;
        rig.selected = {1};
        tab.readInFadersForCurrentFixture(false);
        rig.window.onPickerClosed = [this] { ++closings; };
    }
    // Clicks the fader as a user would. The tab has one picker for all faders, so a reference from
    // an earlier call shows the newly opened channel.
    PropertyPicker& open(int32_t fader)
    {
        tab.Wheel1_propertyClicked(fader);
        return tab.picker();
    }

    FaderRig rig;
    FadersTab& tab = rig.tab;
    int closings = 0;
};

TEST_F(PropertyPickerTest, ButtonsFollowTheRangesInRows)
{
    PropertyPicker& p = open(3);
    EXPECT_EQ(p.caption, "gobo");
    EXPECT_EQ(rig.ctx.mainState.selectedFixtureType, 1);
    EXPECT_EQ(p.top, tab.fader(3).top + ChannelFader::kHeight + 1300);
    // Nine ranges and the Channel FX button, which comes last.
    ASSERT_EQ(p.count(), 10);
    // The tag holds the lower and upper bound of the range.
    EXPECT_EQ(p.button(1).tag, "10,19");
    // Eight buttons fit in a row, 870 apart.
    EXPECT_EQ(p.button(8).left, 135 + 7 * 870);
    EXPECT_EQ(p.button(9).left, 200) << "a ninth button starts the next row";
    EXPECT_EQ(p.button(9).top, 195 + 1050);
    EXPECT_EQ(p.button(10).tag, PropertyPicker::kChannelFx);
    // The top of the second row, the height of a button and a margin: 1245 + 720 + 650 = 2615.
    EXPECT_EQ(p.height, 195 + 1050 + 720 + 650);
    EXPECT_EQ(p.button(1).backColour, 0) << "\"Gobo 1\" reads as a colour number";

    // Another channel: the window keeps the height of its loading.
    open(2);
    ASSERT_EQ(p.count(), 3);
    // The caption "255" is a colour number and becomes the button's own colour.
    EXPECT_EQ(p.button(1).backColour, 255);
    EXPECT_EQ(p.button(2).caption, "Colours\\Deep Red.bmp");
    EXPECT_TRUE(p.button(2).labelVisible) << "without the picture the name shows";
    EXPECT_EQ(p.height, 195 + 1050 + 720 + 650);
}

TEST_F(PropertyPickerTest, SlotCountsAndPositionsDecideTheButtons)
{
    std::vector<std::string> many;
    for (int c = 1; c <= 33; ++c)
        many.push_back("ch" + std::to_string(c));
    ClsFixture& big = rig.type(2, "Big", many);
    // Fifty ranges fill all the buttons there are, so no Channel FX button is added. Channel 2 has
    // no range and gets that button alone.
    for (int i = 1; i <= 50; ++i)
        SmallPresetShow::range(big, 1, i, "R" + std::to_string(i), 0, 0);
    SmallPresetShow::range(big, 32, 1, "beyond", 0, 255);
    rig.place(3, 2);
    rig.selected = {3};
    tab.readInFadersForCurrentFixture(false);

    PropertyPicker& p = open(1);
    EXPECT_EQ(p.count(), 50);
    EXPECT_NE(p.button(50).tag, PropertyPicker::kChannelFx);
    open(2);
    ASSERT_EQ(p.count(), 1);
    EXPECT_EQ(p.button(1).tag, PropertyPicker::kChannelFx);

    // Unloading makes the next opening work out the height again instead of keeping the earlier
    // one.
    p.unload();
    open(32);
    // Channel 32 has a range, yet it gets neither a range button nor Channel FX.
    EXPECT_EQ(p.count(), 0);
    // The height of a single row, although it is empty: 195 + 720 + 650 = 1565.
    EXPECT_EQ(p.height, 1565);
}

TEST_F(PropertyPickerTest, ARangeLimitsTheFaderAndWritesItsLowerBound)
{
    // 200 lies outside the first range. The click moves the fader to the lower bound 0, not to the
    // nearest allowed value, 127.
    rig.setLevel(1, 200);
    tab.updateDMXValueDisplay(true);
    PropertyPicker& p = open(1);
    p.imgProperty_Click(1);
    const ChannelFader& f = tab.fader(1);
    EXPECT_EQ(f.myValue(), 0);
    EXPECT_EQ(f.minValue, 0);
    EXPECT_EQ(f.maxValue, 127);
    EXPECT_EQ(rig.level(1), 0);
    EXPECT_EQ(rig.owner(1), 1);
    // The playback is not running, so no chase mark is set. The second click, with it running,
    // sets one.
    EXPECT_FALSE(rig.marked(1));
    // Zero means that the fader follows the levels again after the click.
    EXPECT_EQ(tab.refreshTimerActive, 0);
    EXPECT_EQ(closings, 1);
    EXPECT_THAT(*rig.log, ::testing::Contains("autoRecord"));
    EXPECT_TRUE(rig.playback(1).events->empty()) << "a dimmer records no event";

    rig.playback(1).running = true;
    open(1).imgProperty_Click(2);
    EXPECT_EQ(rig.level(1), 128);
    EXPECT_TRUE(rig.marked(1));
}

TEST_F(PropertyPickerTest, ColourAndGoboPicksRecordAnEventForTheSelection)
{
    rig.selected = {1, 2};
    tab.readInFadersForCurrentFixture(false);
    FakePlaybackWindow& playback = rig.playback(1);
    // The current step is also the last one, which is what lets plusLast push the next event on to
    // step 5.
    playback.steps = 4;
    playback.currentStep = 4;
    open(2).imgProperty_Click(2);
    ASSERT_EQ(playback.events->size(), 1u);
    clsEvent e = playback.events->back();
    EXPECT_EQ(e.eventFixtureNumbers(), "1,2,");
    EXPECT_EQ(e.eventType, "Color");
    // The range is called "Colours\Deep Red.bmp"; the event keeps the name without folder and
    // ending.
    EXPECT_EQ(e.eventName, "Deep Red");
    EXPECT_EQ(e.eventChannelName, "color");
    EXPECT_EQ(e.eventStepNumber, 4);

    playback.plusLast = true;
    open(3).imgProperty_Click(1);
    ASSERT_EQ(playback.events->size(), 2u);
    EXPECT_EQ(playback.events->back().eventType, "Gobo");
    EXPECT_EQ(playback.events->back().eventStepNumber, 5) << "record-plus-last on the last step: the next";
    // Fixture 2 starts at channel 4 and its gobo is the third channel, so channel 6 gets 10, the
    // lower bound of "Gobo 1".
    EXPECT_EQ(rig.level(4 + 2), 10) << "the other head's gobo takes the range too";
}

TEST_F(PropertyPickerTest, AFailedClickStillHandsTheFaderBackToTheFollow)
{
    PropertyPicker& p = open(1);
    // Makes the click fail after the picker has opened, when the fader is already held. The close
    // and the hand-back have to happen all the same, or the fader would stop following.
    p.myChannelIndexNumber = 99; // no such fader
    p.imgProperty_Click(1);
    EXPECT_EQ(tab.refreshTimerActive, 0);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(p.loaded());

    // The Channel FX button hands over and closes, with or without its window.
    std::string handed;
    const Subscription heard =
        p.channelFxAsked.subscribe([&handed](const std::string& name, int32_t, int32_t) { handed = name; });
    open(3);
    // Buttons count from 1 and Channel FX is the last, so count() is its index.
    p.imgProperty_Click(p.count());
    EXPECT_EQ(handed, "gobo");
    EXPECT_EQ(closings, 2);
    EXPECT_EQ(tab.refreshTimerActive, 0);
}

} // namespace
} // namespace brillor::test
