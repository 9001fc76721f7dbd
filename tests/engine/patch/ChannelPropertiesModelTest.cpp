// The channel properties dialog's three flags.
#include "engine/patch/ChannelPropertiesModel.h"
#include "engine/playback/ChannelClasses.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

struct PropsShow {
    PropsShow()
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
    }
    ShowState show;
};

TEST(ChannelProperties, FillingChangesNoFlagAndClicksSetThem)
{
    PropsShow p;
    ShowState& s = p.show;
    s.fadeOutChannel[7] = 1;
    s.invertChannel[7] = 0;
    s.fadeChannel[7] = 1;
    s.syncChannel[9] = 1;
    // Channel 9 is made to follow channel 7, which is why the dialog, once it shows channel 7,
    // must list "9" as its synced channel.
    s.channelSyncSource[9] = 7;
    ChannelPropertiesModel m(s);
    m.updatePropWindow(3);
    // Channel 3 is shown first and 7 second, so the clicks below must write to the channel shown
    // last. The checks on channel 3 catch a model that still holds on to the earlier one.
    m.updatePropWindow(7);
    EXPECT_EQ(m.caption, "7");
    EXPECT_TRUE(m.fadeOut);
    EXPECT_TRUE(m.fade);
    EXPECT_FALSE(m.invert);
    EXPECT_EQ(m.syncedChannels, "9");
    EXPECT_EQ(s.fadeOutChannel[7], 1);
    EXPECT_EQ(s.fadeChannel[3], 0);

    m.setFadeOut(false);
    m.setInvert(true);
    m.setFade(false);
    EXPECT_EQ(s.fadeOutChannel[7], 0);
    EXPECT_EQ(s.invertChannel[7], 1);
    EXPECT_EQ(s.fadeChannel[7], 0);
    EXPECT_EQ(s.invertChannel[3], 0);
}

TEST(ChannelProperties, ActivationShowsChangesMadeElsewhere)
{
    PropsShow p;
    ChannelPropertiesModel m(p.show);
    m.load();
    EXPECT_TRUE(p.show.showChanged);
    m.updatePropWindow(12);
    EXPECT_FALSE(m.invert);
    // This write goes past the model, so m.invert stays false until activate() reads channel 12
    // again.
    p.show.invertChannel[12] = 1;
    m.activate();
    EXPECT_TRUE(m.invert);
}

// The running playbacks read a channel's crossfade and fade-out flags from tables made once
// per patch: a flag ticked in the dialog must reach them, with nothing else in between.
TEST(ChannelProperties, AFlagClickedReachesTheTablesTheRunningPlaybacksRead)
{
    PropsShow p;
    p.show.channelFunction[7] = "dimmer";
    ChannelClasses tables;
    // Reading the tables before the clicks matters: they now exist with the patched bit alone, so
    // the later checks pass only if a click makes them anew.
    EXPECT_EQ(tables.current(p.show).classes()[7], ChannelClasses::patched);
    ChannelPropertiesModel m(p.show);
    m.updatePropWindow(7);
    m.setFade(true);
    m.setFadeOut(true);
    EXPECT_EQ(tables.current(p.show).classes()[7],
              ChannelClasses::patched | ChannelClasses::fadeFlag | ChannelClasses::scaled);
    // Only the fade bit may go here, as the fade-out flag is still ticked and keeps the scaled
    // bit.
    m.setFade(false);
    EXPECT_EQ(tables.forTick(p.show, 1).classes()[7], ChannelClasses::patched | ChannelClasses::scaled);
}

} // namespace
} // namespace brillor
