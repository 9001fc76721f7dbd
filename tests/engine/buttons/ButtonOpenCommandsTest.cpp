// The button menu's Edit, Adjust Fade and Show Embedded Preset Data on a page on disk:
// which playback they leave current, what they start or release, and what the preset-data
// window is handed.
#include "PressFixture.h"

#include "engine/buttons/ButtonOpenCommands.h"
#include "engine/palettes/PresetDataModel.h"

namespace brillor::test {
namespace {

// Stands in for the preset-data window: it keeps the path and spot it was handed and answers
// whatever the test has set.
struct RecordingPresetData final : SequencePresetView {
    void setSequenceFile(const std::string&) override {}
    bool viewSequencePresetData(const std::string& relative, std::optional<WindowSpot> near) override
    {
        viewed.push_back(relative);
        spot = near;
        return answer;
    }
    std::vector<std::string> viewed;
    std::optional<WindowSpot> spot;
    bool answer = true;
};

// A page with three sequences, an auto-pilot and a multi button. A test picks a button, runs one
// command of opens and checks the current playback, the buttons' tags and the order of the calls
// made to the outside.
class ButtonOpenCommandsTest : public PressFixture {
protected:
    ButtonOpenCommandsTest() : opens(context, press, release)
    {
        // "Grouped" in group 1; the rest outside every group.
        addFiles("Page 1", {"Chase.ASQ", "Loose.ASQ", "Grouped.ASQ", "Tour.ATO", "Looks.MUL"});
        const auto settings = page("Page 1") / "pageSetting.ini";
        writeIniString(settings, "1", "top", "5000");
        writeIniString(settings, "1", "left", "5000");
        writeIniString(settings, "1", "width", "2400");
        writeIniString(settings, "1", "height", "2400");
        writeIniString(settings, "Grouped", "x", "5100");
        writeIniString(settings, "Grouped", "y", "5100");
        // Group 1 is a box of 2400 by 2400 at 5000, 5000. "Grouped" has its number and lies inside
        // the box.
        writeIniString(settings, "Grouped", "group", "1");
        showPage();
        port.programmingMode_ = [this] { calls.push_back("programming"); };
        port.selectCurrentChaserActiveFixtures_ = [this] { calls.push_back("select"); };
        // Replaces the real multi press, so a multi button's members are not started; the call is
        // noted by name.
        peers.multiPress_ = [this](int32_t index, bool, PressSource) {
            calls.push_back("multi " + model.button(index).name);
        };
        // The window stays registered as long as presetSeat is held; resetting it gives the state
        // with no window.
        presetSeat = opens.presetView.take(presetData);
    }
    // Sets the target the menu commands read, without starting the button.
    void pick(const std::string& name)
    {
        press.pressedButtonIndex = indexOf(name);
        press.pressedButtonName = name;
    }
    const std::string& tag(const std::string& name) { return model.button(indexOf(name)).tag; }

    ButtonOpenCommands opens;
    Subscription presetSeat;
    std::vector<std::string> calls;
    RecordingPresetData presetData;
};

TEST_F(ButtonOpenCommandsTest, EditOnAStoppedButtonReleasesTheLooseOnesStartsItAndGoesProgramming)
{
    // Both clicks fall in the stack zone, so the second one does not release the first.
    click("Loose", 100, 700);
    click("Grouped", 100, 700);
    ASSERT_EQ(tag("Loose"), "on");
    const int32_t grouped = model.getButtonPlayback("Grouped");
    // A hold is under way when Edit is chosen. It must be ended, or its ticks would run on after
    // the menu.
    press.buttonHeld = true;
    press.holdTicks = 2;

    pick("Chase");
    ASSERT_TRUE(opens.editButton());
    EXPECT_EQ(tag("Chase"), "on");
    const int32_t chase = model.getButtonPlayback("Chase");
    ASSERT_GT(chase, 0);
    EXPECT_EQ(show.currentPlayback, chase);
    EXPECT_TRUE(model.button(indexOf("Loose")).fadingOut) << "running outside every group: released";
    EXPECT_FALSE(model.button(indexOf("Grouped")).fadingOut) << "in a group: left running";
    EXPECT_EQ(model.getButtonPlayback("Grouped"), grouped);
    EXPECT_FALSE(press.buttonHeld);
    EXPECT_EQ(press.holdTicks, 0);
    // The fixtures are selected before the mode changes.
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "programming"}));
}

TEST_F(ButtonOpenCommandsTest, EditOnARunningButtonOnlyMakesItsPlaybackCurrent)
{
    click("Chase", 100, 700);
    click("Loose", 100, 700);
    const int32_t chase = model.getButtonPlayback("Chase");
    // "Loose" was clicked last, so its playback is current and Edit has something to change.
    ASSERT_NE(show.currentPlayback, chase);
    // From here the log holds just what Edit does.
    log->clear();
    pick("Chase");
    ASSERT_TRUE(opens.editButton());
    EXPECT_EQ(show.currentPlayback, chase);
    EXPECT_EQ(tag("Chase"), "on");
    EXPECT_EQ(tag("Loose"), "on");
    EXPECT_FALSE(model.button(indexOf("Loose")).fadingOut);
    EXPECT_TRUE(log->empty()) << "no playback was touched";
    EXPECT_EQ(calls, (std::vector<std::string>{"select", "programming"}));
}

TEST_F(ButtonOpenCommandsTest, EditOnAMultiNamesItForEditingAndAnAutoPilotCannotBeEdited)
{
    pick("Looks");
    ASSERT_TRUE(opens.editButton());
    EXPECT_EQ(opens.currentMultiEditing, "Looks");
    // A multi button has no chaser of its own to select, so "select" is missing here.
    EXPECT_EQ(calls, (std::vector<std::string>{"multi Looks", "programming"}));

    calls.clear();
    // Emptied first, so the check below shows that the refused auto-pilot did not set it.
    opens.currentMultiEditing.clear();
    pick("Tour");
    EXPECT_FALSE(opens.editButton());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(opens.currentMultiEditing, "");
}

TEST_F(ButtonOpenCommandsTest, FadeAdjustStartsAStoppedButtonAndKeepsTheCurrentPlaybackForAnAutoPilot)
{
    pick("Chase");
    const int32_t playback = opens.prepareFadeAdjust();
    EXPECT_EQ(tag("Chase"), "on");
    EXPECT_EQ(playback, model.getButtonPlayback("Chase"));
    EXPECT_TRUE(calls.empty()) << "no mode switch for the fade dialog";

    click("Loose", 100, 700);
    const int32_t loose = show.currentPlayback;
    pick("Tour");
    // An auto-pilot has no playback of its own: the current one is answered and the auto-pilot is
    // not started.
    EXPECT_EQ(opens.prepareFadeAdjust(), loose);
    EXPECT_EQ(tag("Tour"), "auto off");
}

TEST_F(ButtonOpenCommandsTest, PresetDataGetsTheSequenceRelativeToTheSequencesFolderAndTheSpot)
{
    pick("Chase");
    EXPECT_TRUE(opens.viewPresetData(WindowSpot{300, 400, 9000}));
    // The path begins below the Sequences folder, uses backslashes and has no extension.
    EXPECT_EQ(presetData.viewed, (std::vector<std::string>{"Demo\\Page 1\\Chase"}));
    ASSERT_TRUE(presetData.spot);
    EXPECT_EQ(presetData.spot->rightLimit, 9000);

    // The window's own answer is passed on, so a false from it reaches the caller.
    presetData.answer = false;
    EXPECT_FALSE(opens.viewPresetData());

    // With no window registered the command answers false as well, but also tells the operator.
    presetSeat.reset();
    EXPECT_FALSE(opens.viewPresetData());
    EXPECT_TRUE(prompter.wasAsked(PresetDataModel::kNoPresets));
}

} // namespace
} // namespace brillor::test
