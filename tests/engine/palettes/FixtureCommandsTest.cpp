// The fixture commands of the palette window's bottom row on a show patched in code: the
// lamp ranges found by their text, owners and priorities respected, the lamp-off question,
// release keeping held channels and centring pan and tilt, and the init look after it.
#include "FaderRig.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

class FixtureCommandsTest : public ::testing::Test, public FixtureCommandsPort {
protected:
    void SetUp() override
    {
        ClsFixture& head = rig.type(1, "Head", {"control", "pan", "panfine", "tilt", "dimmer", "lamp"});
        SmallPresetShow::range(head, 1, 2, "Lamp On", 200, 210);
        SmallPresetShow::range(head, 1, 3, "Lamp Off", 230, 240);
        SmallPresetShow::range(head, 6, 1, " lamp on", 50, 60);
        SmallPresetShow::range(head, 6, 37, "lamp on", 70, 80);
        rig.place(1, 1); // 1..6
        rig.place(2, 1); // 7..12
        rig.selected = {1, 2};
        rig.ctx.show.currentPlayback = 1;
        rig.playback(2).priority = 1;
    }
    // FixtureCommandsPort: both counted.
    void undoPoint() override { ++undoPoints; }
    void updateColorMixerChannels() override { ++mixerRefreshes; }

    FaderRig rig;
    FixtureCommands commands{rig.services(), *this};
    int undoPoints = 0;
    int mixerRefreshes = 0;
};

TEST_F(FixtureCommandsTest, LampCommandsFindTheirRangesByText)
{
    rig.setOwner(7, 2); // the second head's control channel belongs to playback 2
    commands.LampOn_Click();
    EXPECT_EQ(rig.level(1), 200);
    EXPECT_EQ(rig.owner(1), 1);
    EXPECT_EQ(rig.level(6), 0) << "\" lamp on\" with a blank and slot 37 are not found";
    EXPECT_EQ(rig.level(7), 0) << "another playback's channel is left alone";
    EXPECT_EQ(rig.owner(7), 2);
    EXPECT_EQ(undoPoints, 0);

    rig.prompter.messageAnswers.push_back(MessageAnswer::No);
    commands.LampOff_Click();
    EXPECT_EQ(rig.level(1), 200);
    EXPECT_TRUE(rig.prompter.wasAsked("you will not be able to re-strike them for at least 5 minutes?"));
    rig.prompter.messageAnswers.push_back(MessageAnswer::Yes);
    commands.LampOff_Click();
    EXPECT_EQ(rig.level(1), 230);
}

TEST_F(FixtureCommandsTest, ReleaseKeepsHeldChannelsAndCentresPanAndTilt)
{
    for (int32_t c = 1; c <= 12; ++c) {
        rig.setLevel(c, 99);
        rig.setOwner(c, 1);
        rig.ctx.show.chaserRecordMarks[static_cast<std::size_t>(c)] = 1;
    }
    rig.ctx.show.spotlightChannel[5] = 1; // the first head's dimmer is held
    commands.release_MouseDown(1);
    EXPECT_EQ(undoPoints, 1);
    EXPECT_EQ(mixerRefreshes, 1);
    EXPECT_EQ(rig.level(5), 99);
    EXPECT_EQ(rig.owner(5), 1);
    EXPECT_EQ(rig.level(2), 128);
    EXPECT_EQ(rig.level(4), 128);
    EXPECT_EQ(rig.level(3), 0) << "a fine channel goes to 0";
    EXPECT_EQ(rig.level(11), 0);
    for (int32_t c : {1, 2, 3, 4, 6, 7, 11})
        EXPECT_EQ(rig.owner(c), 0) << c;
    EXPECT_FALSE(rig.marked(2));

    // Another mouse button adds the init look: the dimmers full.
    commands.release_MouseDown(2);
    EXPECT_EQ(rig.level(11), 255);
    EXPECT_EQ(rig.level(2), 128);
    EXPECT_EQ(undoPoints, 2);
}

} // namespace
} // namespace brillor::test
