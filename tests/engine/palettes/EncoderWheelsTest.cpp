// The encoder wheels on the small preset show: role names per tab, values from the live
// levels of the selection, captions, a drag, the fan step, the typed value and the media
// step text.
#include "engine/palettes/EncoderWheels.h"

#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brillor::test {
namespace {

// Drives an EncoderWheels object against the small preset show, with the test class itself acting
// as the port that answers which fixtures are selected and counts auto-records. A typical test
// assigns a tab's roles to the wheels, sets the selection and live levels, has the wheels read
// those levels, and then moves a wheel by drag, mouse wheel notch, direct step or typed value.
// Results are checked in two places: the wheel's tag, which is the text it shows, and the levels,
// owners and log lines in the rig. Assigning roles comes before reading levels, because the tab
// decides which channel roles each wheel looks for.
class EncoderWheelsTest : public ::testing::Test, public LivePresetPort {
protected:
    EncoderWheelsTest()
    {
        // The patch gives every channel its role and fixture.
        ShowState& show = rig.ctx.show;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            const PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(f)];
            const ClsFixture& type = *show.fixtureTypes[static_cast<std::size_t>(placed.fixtureType)];
            for (int32_t c = 1; c <= type.ChannelsUsed; ++c) {
                // Both numbers count from 1, hence the -1: a fixture starting at channel 1 has its
                // sixth role at 1 + 6 - 1 = channel 6.
                const auto a = static_cast<std::size_t>(placed.fixtureStartChannel + c - 1);
                show.channelFunction[a] = type.Channel_prop(c);
                show.channelFixture[a] = static_cast<int16_t>(f);
            }
        }
    }
    void role(int32_t channel, const std::string& name)
    {
        rig.ctx.show.channelFunction[static_cast<std::size_t>(channel)] = name;
        // The new name goes straight into the show's table without passing through the wheels, so
        // they are invalidated before the next read.
        wheels.invalidate();
    }
    // Returns the lowest wheel with exactly this name, or -1 when there is none. An empty name
    // therefore finds the first wheel without a role on the current tab.
    int32_t wheelNamed(const std::string& name) const
    {
        for (int32_t w = 0; w < EncoderWheels::kCount; ++w)
            if (wheels.channelName(w) == name)
                return w;
        return -1;
    }
    // Keeps only the level writes of the rig's shared log, in the order they happened. In an entry
    // such as "2:live 11=1" the number before the colon is the playback, followed by the channel
    // and its new level.
    std::vector<std::string> liveWrites() const
    {
        std::vector<std::string> out;
        for (const std::string& line : *rig.log)
            if (line.find("live ") != std::string::npos)
                out.push_back(line);
        return out;
    }

    // LivePresetPort: the rig's selection; the auto-records counted here.
    bool isSelected(int32_t f) const override { return rig.selected.count(f) > 0; }
    void selectFixtures(std::string_view) override {}
    void autoRecord() override { recorded.push_back("autoRecord"); }
    bool liveMode() const override { return false; }

    LivePresetRig rig;
    std::vector<std::string> recorded;
    // Members are built in declaration order, so the wheels must stay below the rig they are
    // given. The constructor body, which fills in the roles, runs after the wheels already exist.
    EncoderWheels wheels{EncoderWheelServices{rig.ctx.show, *this, &rig.ops, nullptr}};
};

TEST_F(EncoderWheelsTest, EachTabNamesItsRolesInTheProfilesWords)
{
    struct Case {
        PaletteTabButton tab;
        int32_t wheel;
        const char* name;
    };
    for (const Case& c : {Case{PaletteTabButton::Color, 0, "red"}, Case{PaletteTabButton::Gobo, 5, "gobo rotation"},
                          Case{PaletteTabButton::Shutter, 2, "strobe intensity"}, Case{PaletteTabButton::Beam, 5, "iris"},
                          Case{PaletteTabButton::Speed, 0, "m speed"}, Case{PaletteTabButton::Rotation, 1, "effect rotate"},
                          Case{PaletteTabButton::Video, 2, "Hue"}, Case{PaletteTabButton::Function, 9, "pan"}}) {
        wheels.assignEncoderWheelChannels(c.tab);
        EXPECT_EQ(wheels.channelName(c.wheel), c.name) << paletteTabInfo(c.tab).name;
        // Wheel 8 has no role on any of the eight tabs tried here, so its name must be empty even
        // after a tab that filled its neighbours.
        EXPECT_EQ(wheels.channelName(8), "");
    }
    // A tab without roles keeps the last ones.
    wheels.assignEncoderWheelChannels(PaletteTabButton::Gobo);
    // Position brings no roles of its own, so wheel 0 still answers with the name Gobo gave it.
    wheels.assignEncoderWheelChannels(PaletteTabButton::Position);
    EXPECT_EQ(wheels.channelName(0), "gobo");
}

TEST_F(EncoderWheelsTest, SpeedDrivesAChannelNamedMSpeed)
{
    role(6, "m speed");
    rig.selected = {1};
    wheels.assignEncoderWheelChannels(PaletteTabButton::Speed);
    rig.setLevel(6, 77);
    wheels.setWheelValuesFromValuemem();
    EXPECT_EQ(wheels.tag(0), "77");
    wheels.mouseDown(0, 30);
    // The arguments are wheel, button, shift and pointer height. Going from 30 to 20 is upward,
    // which raises the value by one step, from 77 to 78, not by the ten units travelled.
    wheels.mouseMove(0, 1, 0, 20);
    EXPECT_EQ(rig.level(6), 78);
}

TEST_F(EncoderWheelsTest, ValuesComeFromTheSelectionTheLastFixtureWinning)
{
    wheels.assignEncoderWheelChannels(PaletteTabButton::Color);
    // RGB par 2 (red 8), then CMY fixture 5 (cyan 14): the alternative names take over.
    rig.selected = {2};
    rig.setLevel(8, 40);
    wheels.setWheelValuesFromValuemem();
    EXPECT_EQ(wheels.tag(0), "40");
    EXPECT_FALSE(wheels.wheelsUseAltNames());
    EXPECT_EQ(wheels.caption(0), "red");
    // Both fixtures feed wheel 0: fixture 2 offers 40 and fixture 5 offers 90. The later one
    // overwrites the earlier, and its "cyan" also switches the caption from "red".
    rig.selected = {2, 5};
    rig.setLevel(14, 90);
    wheels.setWheelValuesFromValuemem();
    EXPECT_EQ(wheels.tag(0), "90");
    EXPECT_TRUE(wheels.wheelsUseAltNames());
    EXPECT_EQ(wheels.caption(0), "cyan");
    EXPECT_EQ(wheels.tag(3), "") << "no selected fixture has a \"color\" channel";

    // Two dimmers on the Shutter tab: the higher fixture's level.
    wheels.assignEncoderWheelChannels(PaletteTabButton::Shutter);
    rig.selected = {1, 3};
    rig.setLevel(6, 10);
    rig.setLevel(11, 200);
    wheels.setWheelValuesFromValuemem();
    EXPECT_EQ(wheels.tag(wheelNamed("dimmer")), "200");

    // No selection: every wheel idle.
    rig.selected.clear();
    // The tags still hold values from the previous read, such as "200" on the dimmer, so this read
    // has to empty them as well as find nothing new.
    wheels.setWheelValuesFromValuemem();
    for (int32_t w = 0; w < EncoderWheels::kCount; ++w)
        EXPECT_EQ(wheels.tag(w), "") << w;
}

TEST_F(EncoderWheelsTest, RolesCompareTrimmedAndWithTheirCase)
{
    wheels.assignEncoderWheelChannels(PaletteTabButton::Gobo);
    rig.selected = {1};
    rig.setLevel(1, 33);
    // The blanks around the name are ignored, so the channel still feeds the pan wheel, number 9
    // on this tab.
    role(1, " pan ");
    wheels.setWheelValuesFromValuemem();
    EXPECT_EQ(wheels.tag(9), "33");
    role(1, "Pan");
    // "Pan" differs from "pan" in case and no longer matches. The tag must go back to empty
    // instead of keeping the earlier "33".
    wheels.setWheelValuesFromValuemem();
    EXPECT_EQ(wheels.tag(9), "");
}

TEST_F(EncoderWheelsTest, CaptionsOfTenCharactersOrMoreTakeTwoLines)
{
    EXPECT_EQ(EncoderWheels::captionLines("strobe intensity"), (std::vector<std::string>{"strobe", "intensity"}));
    EXPECT_EQ(EncoderWheels::captionLines("focus"), (std::vector<std::string>{"focus"}));
    // The text is broken at its blanks and only the first two words are kept, so the final "x" is
    // dropped.
    EXPECT_EQ(EncoderWheels::captionLines("gobo1 rotation x"), (std::vector<std::string>{"gobo1", "rotation"}));
}

TEST_F(EncoderWheelsTest, ADragStepsByOneAndTheOffsetCarriesToTheNextDrag)
{
    wheels.assignEncoderWheelChannels(PaletteTabButton::Beam);
    rig.selected = {1, 3};
    rig.setLevel(6, 100);
    rig.setLevel(11, 100);
    wheels.setWheelValuesFromValuemem();
    const int32_t dimmer = wheelNamed("dimmer");
    wheels.mouseDown(dimmer, 60);
    // The offsets from the press at 60 are -5, -20 and -50. Each is smaller than the one before,
    // so each event counts as one step up: 100, 101, 102, 103.
    for (double y : {55.0, 40.0, 10.0}) // three move events up, however far
        wheels.mouseMove(dimmer, 1, 0, y);
    EXPECT_EQ(wheels.tag(dimmer), "103");
    EXPECT_EQ(rig.level(6), 103);
    EXPECT_EQ(rig.level(11), 103);
    EXPECT_EQ(wheels.lastDragOffset(), -50);
    // A new drag 1 pixel up is compared with the -50 left: it goes down.
    wheels.mouseDown(dimmer, 60);
    // The offset is now -1, which is greater than the stored -50, so the step is down even though
    // the pointer moved up.
    wheels.mouseMove(dimmer, 1, 0, 59);
    EXPECT_EQ(wheels.tag(dimmer), "102");
    // Only the left button turns; the top of the range holds.
    wheels.mouseMove(dimmer, 2, 0, 0);
    EXPECT_EQ(wheels.tag(dimmer), "102");
    // Four moves changed the value, three up and one down, so at least four auto-records are
    // expected.
    EXPECT_GE(std::count(recorded.begin(), recorded.end(), "autoRecord"), 4);
}

TEST_F(EncoderWheelsTest, EachMouseWheelNotchStepsTheWheelOnceWhereverAnEarlierDragLeftIt)
{
    wheels.assignEncoderWheelChannels(PaletteTabButton::Beam);
    rig.selected = {1, 3};
    rig.setLevel(6, 100);
    rig.setLevel(11, 100);
    wheels.setWheelValuesFromValuemem();
    const int32_t dimmer = wheelNamed("dimmer");
    // A drag leaves an offset far up; the mouse wheel must not read it.
    wheels.mouseDown(dimmer, 60);
    wheels.mouseMove(dimmer, 1, 0, 5);
    ASSERT_EQ(wheels.tag(dimmer), "101");
    // Each notch is one step whatever the drag left behind: 101 falls to 98 over three notches,
    // and the notch the other way brings it to 99.
    for (int32_t rotation : {-120, -120, -120})
        wheels.mouseWheel(dimmer, 0, rotation);
    EXPECT_EQ(wheels.tag(dimmer), "98");
    wheels.mouseWheel(dimmer, 0, 120);
    EXPECT_EQ(wheels.tag(dimmer), "99");
    EXPECT_EQ(rig.level(6), 99);
    EXPECT_EQ(rig.level(11), 99);
    // A wheel bound to no role on this tab stays empty.
    const int32_t unbound = wheelNamed("");
    ASSERT_GE(unbound, 0);
    wheels.mouseWheel(unbound, 0, 120);
    EXPECT_EQ(wheels.tag(unbound), "");
}

TEST_F(EncoderWheelsTest, TheWheelWorksOnThePlaybackOwningTheChannel)
{
    wheels.assignEncoderWheelChannels(PaletteTabButton::Beam);
    rig.selected = {1, 3};
    // Channel 11 starts with an owner and channel 6 without one, so a single drag step covers both
    // ways of choosing the playback to write through.
    rig.setOwner(11, 2);
    rig.setLevel(6, 0);
    rig.setLevel(11, 0);
    rig.ctx.show.currentPlayback = 1;
    wheels.setWheelValuesFromValuemem();
    const int32_t dimmer = wheelNamed("dimmer");
    wheels.mouseDown(dimmer, 0);
    wheels.mouseMove(dimmer, 1, 0, -1);
    EXPECT_EQ(rig.owner(6), 1) << "unowned: taken by the current playback";
    EXPECT_EQ(rig.ctx.show.currentPlayback, 2) << "owned by playback 2: it becomes current";
    // The order matters: channel 6 is written while playback 1 is still current, and only then
    // does channel 11 make playback 2 current.
    EXPECT_EQ(liveWrites(), (std::vector<std::string>{"1:live 6=1", "2:live 11=1"}));
}

TEST_F(EncoderWheelsTest, ShiftFansTheSelectionApart)
{
    // Three heads on the same role: fixtures 1 and 11 and a third one's dimmer renamed.
    wheels.assignEncoderWheelChannels(PaletteTabButton::Beam);
    rig.selected = {1, 3, 11};
    for (int32_t c : {6, 11, 60})
        rig.setLevel(c, 100);
    wheels.setWheelValuesFromValuemem();
    const int32_t dimmer = wheelNamed("dimmer");
    // The fan depends on a channel's place in this list, so the test stops here if the order is
    // different.
    ASSERT_EQ(wheels.wheelChannels(dimmer), (std::vector<int32_t>{6, 11, 60}));
    wheels.mouseDown(dimmer, 10);
    // With shift held, one step up adds 2 to the first channel, 3 to the second and 4 to the
    // third, giving 102, 103 and 104 from a common 100.
    wheels.mouseMove(dimmer, 1, 1, 5);
    EXPECT_EQ(rig.level(6), 102);
    EXPECT_EQ(rig.level(11), 103);
    EXPECT_EQ(rig.level(60), 104);
    EXPECT_EQ(wheels.tag(dimmer), "101") << "the wheel itself moves by one";
    for (int32_t c : {6, 11, 60})
        rig.setLevel(c, 1);
    // Starting from 1, a step down leaves the first and last channels at 0, the bottom of the
    // range.
    wheels.stepEncoderWheel(dimmer, -1);
    EXPECT_EQ(rig.level(6), 0);
    EXPECT_EQ(rig.level(60), 0);
}

TEST_F(EncoderWheelsTest, ATypedValueIsClampedAndGoesOnlyToTheWheelItWasOpenedFor)
{
    wheels.assignEncoderWheelChannels(PaletteTabButton::Beam);
    rig.selected = {1, 3};
    wheels.setWheelValuesFromValuemem();
    const int32_t dimmer = wheelNamed("dimmer");
    // Enter without an open box commits nothing (wheel 0 keeps its level).
    rig.setLevel(6, 50);
    EXPECT_FALSE(wheels.commitDirectEntry());
    EXPECT_EQ(rig.level(6), 50);
    EXPECT_FALSE(wheels.openDirectEntry(2)) << "an idle wheel opens no box";

    struct Case {
        const char* typed;
        const char* tag;
        int32_t level;
    };
    // Numbers outside 0 to 255 are pulled to the nearer end and the tag shows the corrected
    // number. Text that is no number stays in the tag as typed, with the level at 0.
    for (const Case& c : {Case{"300", "255", 255}, Case{"-5", "0", 0}, Case{"0", "0", 0}, Case{"abc", "abc", 0},
                          Case{"42", "42", 42}}) {
        ASSERT_TRUE(wheels.openDirectEntry(dimmer));
        // The box opens with the wheel's present tag, so after the "abc" case the next box starts
        // with "abc".
        EXPECT_EQ(wheels.directEntry().text, wheels.tag(dimmer));
        wheels.editDirectEntry(c.typed);
        EXPECT_TRUE(wheels.commitDirectEntry());
        EXPECT_EQ(wheels.tag(dimmer), c.tag) << c.typed;
        EXPECT_EQ(rig.level(11), c.level) << c.typed;
        EXPECT_FALSE(wheels.directEntry().shown);
    }
    // Opened but not edited: Enter leaves the levels alone.
    rig.setLevel(11, 7);
    ASSERT_TRUE(wheels.openDirectEntry(dimmer));
    EXPECT_FALSE(wheels.commitDirectEntry());
    EXPECT_EQ(rig.level(11), 7);
}

TEST_F(EncoderWheelsTest, OnTheMediaTabTheLayerSettingsGoIntoTheStepText)
{
    wheels.assignEncoderWheelChannels(PaletteTabButton::Video);
    EXPECT_EQ(wheels.tag(0), "128");
    EXPECT_EQ(wheels.tag(5), "255");
    EXPECT_EQ(wheels.tag(8), "");
    rig.ctx.show.currentPlayback = 1;
    rig.ops.setSceneStringLong(1, "a,b,c,old", 0);
    // Only the fourth comma field of step 0 is replaced: "old" gives way to the nine layer
    // settings joined by colons, while "a,b,c" stays. The 255 shown by wheel 5 is the sixth
    // setting.
    wheels.applyEncoderWheel(3);
    EXPECT_EQ(rig.ops.getSceneStringLong(1, 0), "a,b,c,128:128:128:128:128:255:255:128:128");
    // Clear: step 1 emptied first, so its first three fields are empty.
    rig.playback(1).running = true;
    wheels.applyEncoderWheel(7);
    EXPECT_EQ(rig.ops.getSceneStringLong(1, 1), ",,,128:128:128:128:128:255:255:128:128");
    // Off the Media tab the wheels' values come from the channels only.
    wheels.setWheelTags(0, 12);
    EXPECT_EQ(wheels.tag(0), "12");
    wheels.assignEncoderWheelChannels(PaletteTabButton::Gobo);
    wheels.setWheelTags(0, 13);
    EXPECT_EQ(wheels.tag(0), "12");
}

} // namespace
} // namespace brillor::test
