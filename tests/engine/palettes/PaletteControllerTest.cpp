// The palette window's model on a small show and a palette tree of its own: the tab state,
// the layouts, the refresh for a new selection, failures to open a tab, moving and saving
// preset buttons, tab captions, and the colour picker's mouse.
#include "engine/palettes/PaletteController.h"

#include "engine/core/IniFile.h"
#include "support/FakePalettePeers.h"
#include "support/LivePresetRig.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

class PaletteControllerTest : public ::testing::Test {
protected:
    PaletteControllerTest()
    {
        // Each applied preset becomes one string of name, override and white flag, so that order
        // and arguments can be compared together.
        peers.on.executePreset = [this](std::string& name, int32_t overRide, bool white) {
            applied.push_back(name + "|" + std::to_string(overRide) + "|" + (white ? "w" : "-"));
        };
        // Red and Open are listed for fixture 1, Blue for fixture 2. Open lies in the Gobo folder,
        // so it belongs to another tab.
        writePreset("Red", "1,", "Red");
        writePreset("Blue", "2,", "");
        writePreset("Open", "1,", "", "Gobo");
    }
    // Returns void because ASSERT_EQ needs that. A failed write leaves this helper but does not
    // stop the constructor that called it.
    void writePreset(const std::string& name, const std::string& list, const std::string& representation,
                     const std::string& type = "Color")
    {
        PresetFile p;
        p.trailer.presetName = name;
        p.trailer.fixtureNumberList = list;
        p.trailer.representation = representation;
        p.records.push_back(PresetChannelRecord{"Head", 1, 10, 3, std::nullopt, "color"});
        ASSERT_EQ(UsfFile::write(folders().presetFile(type, name), p), "");
    }
    // The show's file name without its extension becomes the folder, so Demo.ACF leads to
    // Palettes/Demo.
    PaletteFolders folders() const { return PaletteFolders(rig.dir.path(), "Demo.ACF"); }
    // Index 0 is skipped, and so are buttons that exist but are not shown. The names come in index
    // order.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> names;
        for (const auto& [i, b] : model.buttons())
            if (i > 0 && b.shown)
                names.push_back(b.presetName);
        return names;
    }
    // Each comparison adds 0 or 1, giving the number of tabs drawn in the active colour.
    int activeTabs() const
    {
        int n = 0;
        for (const PaletteTabInfo& info : kPaletteTabs)
            n += model.themeColor(info.tab) == kTabActiveColour;
        return n;
    }

    // The order of these members matters: each one is built from those above it, and destruction
    // runs the other way, so the model goes before the services, peers and rig it uses.
    LivePresetRig rig;
    std::vector<std::string> applied;
    // The selection is looked up at each call, so a test can change rig.selected without wiring
    // the peers again.
    FakePalettePeers peers{[this](int32_t f) { return rig.selected.count(f) > 0; }};
    PaletteServices palettes{rig.ctx, rig.desk, &rig.ops, peers.peers(), nullptr};
    PaletteController model{palettes};
};

TEST_F(PaletteControllerTest, AFreshWindowShowsColorAndEveryClickLeavesOneTabActive)
{
    // No tab is active until load has opened the first one.
    EXPECT_EQ(activeTabs(), 0);
    model.load(9000, 6000);
    EXPECT_TRUE(model.isTabActive(PaletteTabButton::Color));
    EXPECT_EQ(model.themeColor(PaletteTabButton::Gobo), 4210752);
    EXPECT_EQ(activeTabs(), 1);
    EXPECT_EQ(model.activePaletteType(), "Color");
    for (const PaletteTabInfo& info : kPaletteTabs) {
        model.clickTab(info.tab);
        SCOPED_TRACE(info.name);
        EXPECT_EQ(activeTabs(), 1);
        EXPECT_TRUE(model.isTabActive(info.tab));
        EXPECT_EQ(model.activePaletteType(), info.paletteType);
    }
    // The Joystick tab has two type names: the palette class works on Position while the active
    // palette type reads Joystick Shape.
    model.clickTab(PaletteTabButton::Joystick);
    EXPECT_EQ(model.myPaletteCls().currentTypeName, "Position");
    EXPECT_EQ(model.activePaletteType(), "Joystick Shape");
}

// The window is made after the model: it answers while seated, and once its token goes the
// model's calls reach the stand-in again, never the window that went.
TEST_F(PaletteControllerTest, ASeatedWindowAnswersUntilItsTokenGoes)
{
    FakePalettePeers window;
    int seatedShows = 0, standInShows = 0;
    window.on.showWindow = [&] { ++seatedShows; };
    peers.on.showWindow = [&] { ++standInShows; };
    {
        // The seat lasts as long as this token, and the inner braces end it before the second
        // showPalettes.
        Subscription seat = model.ports().window.take(window);
        model.showPalettes();
        EXPECT_EQ(seatedShows, 1);
        EXPECT_EQ(standInShows, 0);
    }
    model.showPalettes();
    EXPECT_EQ(seatedShows, 1);
    EXPECT_EQ(standInShows, 1);
}

TEST_F(PaletteControllerTest, TabBarAndBottomRowFollowTheWidth)
{
    model.load(9000, 6000);
    // Rectangles read left, top, width, height. Faders sits in the second row, which starts at
    // 480.
    EXPECT_EQ(model.tabButtonRect(PaletteTabButton::Faders), (TwipRect{3315, 480, 1000, 425}));
    EXPECT_EQ(model.tabButtonRect(PaletteTabButton::Color), (TwipRect{195, 45, 1000, 420}));
    const PaletteController::BottomRow row = model.bottomRow();
    // The row is tied to the window's lower edge, 495 above it, so its top follows the height
    // given to load.
    EXPECT_EQ(row.init, (TwipRect{30, 6000 - 495, 3600, 495}));
    EXPECT_EQ(row.release.left, 3630);
    // The row starts at 30 and spans the full width of 9000, so its last button ends at 9030.
    EXPECT_EQ(row.lampOff.left + row.lampOff.width, 9030);
    // The height is half of 16200, while the width is slightly less than half of 28800.
    EXPECT_EQ(PaletteController::loadPlacement(28800, 16200, 0), (TwipRect{0, 0, 14256, 8100}));
    EXPECT_FALSE(PaletteController::storesPlacementOnClose(45000, 45000));
    EXPECT_TRUE(PaletteController::storesPlacementOnClose(45000, 0));
}

TEST_F(PaletteControllerTest, TheOpenTabFollowsTheSelection)
{
    model.load(9000, 6000);
    // With no fixture selected no preset is offered, and the release button stays grey.
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(model.releaseColour(), 4210752);
    rig.selected = {1};
    model.refreshButtons();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Red"}));
    EXPECT_EQ(model.releaseColour(), 4194304);
    EXPECT_TRUE(model.pickerVisible());
    EXPECT_EQ(model.getLastSelectedFixture(), 1);
    rig.selected = {2, 11};
    model.refreshButtons();
    // Blue lists fixture 2 but not 11, and no button is shown for the pair.
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(model.getLastSelectedFixture(), 11);
    model.clickTab(PaletteTabButton::Gobo);
    EXPECT_FALSE(model.pickerVisible());
    rig.selected = {1};
    // The refresh rebuilds whichever tab is open, here Gobo, so Open appears and not Red.
    model.refreshButtons();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Open"}));
}

// Fixture 1 would bring up Red in a visible window. Hidden, the refresh changes neither the
// buttons nor the release colour.
TEST_F(PaletteControllerTest, AHiddenWindowsRefreshChangesNothing)
{
    model.load(9000, 6000);
    model.setVisible(false);
    rig.selected = {1};
    model.refreshButtons();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(model.releaseColour(), 4210752);
}

TEST_F(PaletteControllerTest, AMissingColorFolderIsMadeOnceThenReported)
{
    // Points the show at a folder that does not exist; the constructor wrote its presets under
    // Demo.
    rig.ctx.show.currentConfigurationFile = "Other.ACF";
    int regenerated = 0;
    peers.on.regeneratePalettes = [&] { ++regenerated; };
    // One Ok is queued, enough for the single question expected here.
    rig.prompter.messageAnswers = {MessageAnswer::Ok};
    model.load(9000, 6000);
    EXPECT_EQ(regenerated, 1);
    EXPECT_TRUE(std::filesystem::is_directory(rig.dir.path() / "Palettes" / "Other" / "Color"));
    ASSERT_EQ(rig.prompter.messages().size(), 1u);
    EXPECT_NE(rig.prompter.messages()[0].find("  Show file not Found, Trying to Create Directories and Presets"),
              std::string::npos);

    // A folder that cannot be made: asked once, reported once, no loop.
    rig.ctx.show.currentConfigurationFile = "Blocked.ACF";
    // A plain file takes the name the folder needs, so creating the directory must fail.
    test::writeFileBytes(rig.dir.path() / "Palettes" / "Blocked", "not a folder");
    rig.prompter.asked.clear();
    rig.prompter.messageAnswers = {MessageAnswer::Ok};
    model.cmdColor_Click();
    EXPECT_EQ(regenerated, 2);
    // The question and the report of the failure. A third message would mean that the model had
    // tried again.
    EXPECT_EQ(rig.prompter.messages().size(), 2u);
    // Cancel: nothing more.
    rig.prompter.asked.clear();
    // No answer is queued now, so the question is cancelled and nothing is regenerated.
    model.cmdColor_Click();
    EXPECT_EQ(regenerated, 2);
    EXPECT_EQ(rig.prompter.messages().size(), 1u);
}

TEST_F(PaletteControllerTest, AnotherTabsMissingFolderIsMadeAndNotRead)
{
    model.load(9000, 6000);
    // Removed after load, so Color has opened normally and the Gobo click is the first to meet the
    // gap.
    std::filesystem::remove_all(rig.dir.path() / "Palettes" / "Demo" / "Gobo");
    model.clickTab(PaletteTabButton::Gobo);
    ASSERT_EQ(rig.prompter.messages().size(), 1u);
    EXPECT_NE(rig.prompter.messages()[0].find("  Show file not Found, Regenerating Directories"), std::string::npos);
    // The folder is made although no Ok was queued, unlike the missing Color folder, which waits
    // for one.
    EXPECT_TRUE(std::filesystem::is_directory(rig.dir.path() / "Palettes" / "Demo" / "Gobo"));
    EXPECT_TRUE(model.isTabActive(PaletteTabButton::Gobo));
}

TEST_F(PaletteControllerTest, AMovedButtonSnapsAndIsSavedOnTheDrop)
{
    rig.selected = {1};
    model.load(9000, 6000);
    ASSERT_EQ(shown(), (std::vector<std::string>{"Red"}));
    // Red is the one button shown, and it has the highest index in the map.
    const int32_t red = model.buttons().rbegin()->first;
    model.startPresetMove(red);
    EXPECT_FALSE(model.buttons().at(red).enabled);
    model.windowMouseMove(108, 100);
    const PresetButton& b = model.buttons().at(red);
    // Positions snap to steps of 72: 108 is 1.5 steps and goes to 144, while 100 is 1.39 steps and
    // goes to 72.
    EXPECT_EQ(b.label.left, 144);
    EXPECT_EQ(b.label.top, 72);
    // The frame keeps a margin of 25 to the left of and above the label, so it follows the snapped
    // position.
    EXPECT_EQ(b.frame.left, 119);
    EXPECT_EQ(b.frame.top, 47);
    model.windowMouseDown(2); // a right press does not drop it
    EXPECT_EQ(model.movingPresetIndex(), red);
    model.windowMouseDown(1);
    EXPECT_EQ(model.movingPresetIndex(), 0);
    const auto file = rig.dir.path() / "Palettes" / "Demo" / "Color" / "presetPageSetting.ini";
    // The keys are crossed: x holds the label's top and y its left. Code that reads or writes this
    // file has to keep to that.
    EXPECT_EQ(readIniString(file, "Red", "x", ""), "72");
    EXPECT_EQ(readIniString(file, "Red", "y", ""), "144");
    model.refreshButtons();
    // The refresh places the button where it was dropped, not back in the default layout.
    EXPECT_EQ(model.buttons().at(red).label.left, 144);
}

TEST_F(PaletteControllerTest, ATabClickEndsAMove)
{
    rig.selected = {1};
    model.load(9000, 6000);
    const int32_t red = model.buttons().rbegin()->first;
    model.startPresetMove(red);
    // Opening another tab replaces the buttons, so a move still under way has to end first, or it
    // would carry on with an index from the old tab.
    model.clickTab(PaletteTabButton::Gobo);
    EXPECT_EQ(model.movingPresetIndex(), 0);
    const PresetButton& open = model.buttons().rbegin()->second;
    EXPECT_TRUE(open.enabled);
    // A copy, so the comparison below does not read the same object twice.
    const TwipRect before = open.label;
    model.windowMouseMove(500, 500);
    model.windowMouseDown(1);
    EXPECT_EQ(model.buttons().rbegin()->second.label, before);
    // The left press would have saved a drop; no file shows that no move was left to finish.
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path() / "Palettes" / "Demo" / "Gobo" / "presetPageSetting.ini"));
}

TEST_F(PaletteControllerTest, RenameAndResetAskFirst)
{
    model.load(9000, 6000);
    model.renameTab(PaletteTabButton::Joystick); // cancelled: an empty answer
    EXPECT_EQ(model.tabCaption(PaletteTabButton::Joystick), "Joystick");
    // A cancelled rename leaves no trace on disk either.
    EXPECT_FALSE(std::filesystem::exists(rig.dir.path() / "Palettes" / "Demo" / "presets.ini"));
    rig.prompter.inputAnswers = {"Moves"};
    model.renameTab(PaletteTabButton::Joystick);
    EXPECT_EQ(model.tabCaption(PaletteTabButton::Joystick), "Moves");
    // The next window takes the recorded caption.
    PaletteController next(palettes);
    // A second model on the same services has nothing in memory to go by, so its caption must come
    // from the recorded one.
    next.load(9000, 6000);
    EXPECT_EQ(next.tabCaption(PaletteTabButton::Joystick), "Moves");

    const auto file = rig.dir.path() / "Palettes" / "Demo" / "Color" / "presetPageSetting.ini";
    // Gives the reset a file to delete.
    ASSERT_TRUE(writeIniString(file, "Red", "x", "3000"));
    model.resetPresetPositions(); // Cancel
    EXPECT_TRUE(std::filesystem::exists(file));
    rig.prompter.messageAnswers = {MessageAnswer::Ok};
    model.resetPresetPositions();
    // The reset removes the whole file, not just single entries.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PaletteControllerTest, ThePickersMouse)
{
    model.load(9000, 6000);
    // A picture 100 wide and 40 high, red in its left half and black in the rest.
    const PickerPicture red{100, 40, [](int32_t x, int32_t) { return x < 50 ? 255 : 0; }};
    // Clears what load logged, so that the undo points counted below come from the mouse alone.
    rig.log->clear();
    model.pctColorPalette_MouseDown(2, 10, 10, red); // any button makes an undo point
    EXPECT_EQ(model.undoCaption(), "UNDO:0");
    EXPECT_TRUE(applied.empty());
    model.pctColorPalette_MouseDown(1, 10, 10, red);
    model.picker.chkAdustWhite = true;
    // 200 lies past the picture's width of 100, and the drag still applies the colour of the right
    // part, 0.
    model.pctColorPalette_MouseMove(1, 200, 10, red);
    model.pctColorPalette_MouseMove(0, 10, 10, red); // no button held: nothing
    EXPECT_EQ(applied, (std::vector<std::string>{"255|-1|-", "0|-1|w"}));
    // One undo point for each press and none for the moves, so a whole drag is undone in one go.
    EXPECT_EQ(std::count(rig.log->begin(), rig.log->end(), "1:addUndo"), 2);

    applied.clear();
    // With no askColour hook set, a double click does nothing, just like a cancelled dialog.
    model.pctColorPalette_DblClick(); // no dialog
    peers.on.askColour = [](int32_t) { return std::optional<int32_t>(); };
    model.pctColorPalette_DblClick(); // cancelled
    EXPECT_TRUE(applied.empty());
    peers.on.askColour = [](int32_t) { return std::optional<int32_t>(65280); };
    model.pctColorPalette_DblClick();
    // The white option is still switched on from the drag, but a colour from the dialog is applied
    // without it.
    EXPECT_EQ(applied, (std::vector<std::string>{"65280|-1|-"}));
}

TEST_F(PaletteControllerTest, RecordedPresetsOfTheStepAreOutlinedInProgrammingMode)
{
    rig.selected = {1};
    // An event with the preset's name on the step being shown is what marks Red as recorded.
    clsEvent e;
    e.eventName = "Red";
    e.eventStepNumber = 0;
    rig.playback(1).events->push_back(e);
    bool programming = false;
    peers.on.programmingMode = [&] { return programming; };
    PaletteController m(palettes);
    m.load(9000, 6000);
    const int32_t red = m.buttons().rbegin()->first;
    // The event is already there, but outside programming mode it gets no cyan outline.
    EXPECT_EQ(m.buttons().at(red).borderColour, kOutlineGrey);
    programming = true;
    // Switching the mode changes no outline by itself; the model has to be told to work them out
    // again.
    m.updateCurrentActivePalettePreset();
    EXPECT_EQ(m.buttons().at(red).borderColour, kOutlineCyan);
}

// Every step of every running playback asks for the outlines again inside the output tick;
// the window is redrawn only when an outline changed.
TEST_F(PaletteControllerTest, AStepChangeRedrawsTheWindowOnlyWhenAnOutlineChanged)
{
    rig.selected = {1};
    clsEvent e;
    e.eventName = "Red";
    e.eventStepNumber = 0;
    rig.playback(1).events->push_back(e);
    peers.on.programmingMode = [] { return true; };
    PaletteController m(palettes);
    m.load(9000, 6000);
    const int32_t red = m.buttons().rbegin()->first;
    int redraws = 0;
    // Subscribed after load, so the redraws of the opening tab are not counted.
    const Subscription counting = m.changed.subscribe([&] { ++redraws; });

    ASSERT_EQ(m.buttons().at(red).borderColour, kOutlineCyan) << "outlined as the tab opened";
    m.followShownStep();
    m.followShownStep();
    EXPECT_EQ(redraws, 0) << "the same outlines: nothing to redraw";
    // The event moves to step 2 while the shown step stays at 0, so Red is no longer recorded on
    // it.
    rig.playback(1).events->front().eventStepNumber = 2; // recorded on another step
    m.followShownStep();
    EXPECT_EQ(m.buttons().at(red).borderColour, kOutlineGrey);
    EXPECT_EQ(redraws, 1);
    m.followShownStep();
    EXPECT_EQ(redraws, 1);
    rig.playback(1).events->front().eventStepNumber = 0;
    m.followShownStep();
    EXPECT_EQ(m.buttons().at(red).borderColour, kOutlineCyan);
    // Losing the outline and getting it back count as one redraw each; the repeated call in
    // between added none.
    EXPECT_EQ(redraws, 2);
}

TEST_F(PaletteControllerTest, AutoRecordDropsTheStepsEventsOfTheOpenTabsType)
{
    // The desk asks this model for the open tab's type when it removes events.
    rig.desk.palettes = &model;
    EXPECT_EQ(model.activePaletteType(), "");
    model.load(9000, 6000);
    model.clickTab(PaletteTabButton::Gobo);
    // One event matches both type and step; each of the others differs in one of the two.
    for (const auto& [type, step] : {std::pair{"Gobo", 2}, std::pair{"Color", 2}, std::pair{"Gobo", 3}}) {
        clsEvent e;
        e.eventType = type;
        e.eventStepNumber = step;
        rig.desk.eventCollection->push_back(e);
    }
    rig.desk.myPresetCls().removeEventIfInCurrentStep(2, false);
    std::vector<std::string> left;
    for (const clsEvent& e : *rig.desk.eventCollection)
        left.push_back(e.eventType + "@" + std::to_string(e.eventStepNumber));
    // With Gobo open and step 2 given, Gobo@2 goes, while the other type and the other step stay.
    EXPECT_EQ(left, (std::vector<std::string>{"Color@2", "Gobo@3"}));
    // The model is destroyed before the rig that owns the desk, so the desk must not keep pointing
    // at it.
    rig.desk.palettes = nullptr;
}

TEST_F(PaletteControllerTest, TheTickFollowsOnlyTheirTabs)
{
    int faders = 0;
    int opened = 0;
    // The flag tells the first fill on opening the tab from the later ticks, and each is counted
    // apart.
    peers.on.fadersFollow = [&](bool firstTime) { ++(firstTime ? opened : faders); };
    model.load(9000, 6000);
    model.updateDMXValueDisplay(false);
    model.clickTab(PaletteTabButton::Faders);
    EXPECT_EQ(opened, 1) << "opening the tab shows every fader's level";
    model.updateDMXValueDisplay(false);
    EXPECT_EQ(faders, 1);
    // Both ticks count as follow-ups, though the one on the Color tab did not reach the faders.
    EXPECT_EQ(model.followUps, 2);
    // openTab does nothing while there is no window to show.
    PaletteController unloaded(palettes);
    // This model was never loaded, so the call leaves it without an active tab.
    unloaded.openTab(PaletteTab::Gobo);
    EXPECT_FALSE(unloaded.activeTab());
}

TEST_F(PaletteControllerTest, TheMouseWheelGoesToTheFadersTheControlsOrTheCaption)
{
    std::vector<std::string> calls;
    peers.on.readInFadersForCurrentFixture = [&](bool noLoad) { calls.push_back(noLoad ? "build in place" : "build"); };
    peers.on.showEncoderWheels = [&](bool shown) { calls.push_back(shown ? "wheels" : "no wheels"); };
    peers.on.wheelToFaders = [&](int32_t rotation) { calls.push_back("faders " + std::to_string(rotation)); };
    bool controlTakesIt = false;
    // The return value says whether a control under the mouse used the turn; the caption changes
    // when none did.
    peers.on.wheelToControls = [&](int32_t, int32_t) { return controlTakesIt; };
    model.load(9000, 6000);
    EXPECT_EQ(model.caption(), "Control Palette");
    model.mouseWheel(0, 120, 0, 0);
    // A positive rotation reads as up, a negative one as down.
    EXPECT_EQ(model.caption(), "Form Scroll Up");
    model.mouseWheel(0, -120, 0, 0);
    EXPECT_EQ(model.caption(), "Form Scroll Down");
    controlTakesIt = true;
    model.mouseWheel(0, 120, 0, 0);
    EXPECT_EQ(model.caption(), "Form Scroll Down") << "a wheel or slider took the turn";

    // Drops the calls made while Color was open, leaving those of the Faders tab.
    calls.clear();
    model.clickTab(PaletteTabButton::Faders);
    model.mouseWheel(0, -120, 0, 0);
    // Opening the tab builds the faders and hides the encoder wheels. The turn then goes to the
    // faders even though the control hook would still take it.
    EXPECT_EQ(calls, (std::vector<std::string>{"build", "no wheels", "faders -120"}));
}

} // namespace
} // namespace brillor::test
