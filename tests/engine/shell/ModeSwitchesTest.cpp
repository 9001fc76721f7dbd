/*
 * Runs the switches between playback and programming mode against recording windows and checks
 * which windows, buttons and colours each switch leaves behind. A click on the switches and a call
 * on the bar end in the same switch, because the constructor of Shell attaches the one to the
 * other. The dual view setting comes from an ini file in a temporary folder, and the view names
 * and current playback come from Shell itself as the port. Many cases clear the recorded calls
 * after a first switch, so that what follows shows the second one alone.
 */
#include "engine/core/IniFile.h"
#include "engine/shell/DualMode.h"
#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "engine/shell/ViewKeys.h"
#include "ShellFakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// The bar over recording windows, one or two 1280 x 1024 monitors, views by slot.
struct Shell : ModeSwitchesPort {
    // The members are already built when this body runs, so dual and switches hold their
    // references before the ini file and the monitor list are filled. A second monitor starts at x
    // = 1280, directly right of the first.
    explicit Shell(int monitors = 1, const std::string& enabled = "False")
    {
        writeIniString(dir / "zel.ini", "DualView", "Enabled", enabled);
        screens.list.push_back(FakeScreens::at(0, 0, 1280, 1024));
        if (monitors == 2)
            screens.list.push_back(FakeScreens::at(1280, 0, 1280, 1024));
        // The size is in twips, 15 to a pixel: 1280 x 15 = 19200 and 1024 x 15 = 15360.
        bar.load(19200, 15360, false);
        bar.attach(&switches, &dual);
        // A fixed time of 15:07 keeps the clock text predictable; it shows as "03:07 PM".
        bar.timeOfDay = [] { return std::pair{15, 7}; };
    }
    TempDir dir;
    FakeScreens screens;
    RecordingShellWindows windows;
    TopBar bar;
    FakeErrorLog errors;
    // Members are built in the order they are declared, so screens, dir and errors must stay above
    // this line.
    DualMode dual{screens, dir / "zel.ini", errors};
    // A slot's index is also its button's index. Slot 0 stays empty here because button 0 carries
    // "View 1" without a name from this list.
    std::vector<std::string> views{""};
    int32_t current = 1;
    std::vector<std::string> logged;
    const std::vector<std::string>& viewNames() const override { return views; }
    int32_t currentPlayback() const override { return current; }
    void log(const std::string& t) override { logged.push_back(t); }
    // Must stay below bar, windows, screens and dual, which it is given; being last it is also
    // destroyed first.
    ModeSwitches switches{ModeSwitchParts{bar, windows, screens, dual, *this}};
};

TEST(ModeSwitchesTest, PlaybackModeOnOneMonitor)
{
    Shell s;
    s.bar.layers[0].visible = true;
    s.switches.cmdPlaybackMode_Click();
    EXPECT_TRUE(s.windows.shown[ShellWindow::PageWindow]);
    // Reading shown[] adds a false entry for a window that was never touched, so this holds
    // whether the switch hid the window or left it alone.
    EXPECT_FALSE(s.windows.shown[ShellWindow::Palette]);
    EXPECT_FALSE(s.windows.shown[ShellWindow::Stage]);
    EXPECT_FALSE(s.bar.layers[0].visible);
    EXPECT_TRUE(s.bar.pageButtonsVisible);
    EXPECT_FALSE(s.bar.pageButtonsTopRow);
    EXPECT_TRUE(s.windows.has("updateCurrentPage"));
    EXPECT_EQ(s.bar.playbackModeColour, TopBar::kShownColour);
    EXPECT_EQ(s.bar.programmingModeColour, TopBar::kOtherModeColour);
    EXPECT_FALSE(s.bar.programingMode);
    EXPECT_TRUE(s.bar.clockVisible());
    EXPECT_EQ(s.bar.clockText(), "03:07 PM");
}

TEST(ModeSwitchesTest, ThePagesAreNotUpdatedBeforeTheirFirstLoad)
{
    Shell s;
    s.windows.firstLoad = false;
    s.switches.cmdPlaybackMode_Click();
    EXPECT_FALSE(s.windows.has("updateCurrentPage"));
}

TEST(ModeSwitchesTest, ProgrammingModeOnOneMonitor)
{
    Shell s;
    s.views = {"", "Wash", "  ", "Spots"};
    s.switches.cmdPlaybackMode_Click();
    // Clears the record of calls but not the shown map, so the page window still counts as shown
    // until the next switch hides it.
    s.windows.calls.clear();
    s.switches.cmdProgramingMode_Click();
    EXPECT_FALSE(s.windows.shown[ShellWindow::PageWindow]);
    EXPECT_TRUE(s.windows.shown[ShellWindow::Palette]);
    EXPECT_TRUE(s.windows.shown[ShellWindow::Stage]);
    EXPECT_FALSE(s.windows.shown[ShellWindow::FixtureList]);
    EXPECT_EQ(s.bar.programmingModeColour, TopBar::kShownColour);
    EXPECT_EQ(s.bar.playbackModeColour, TopBar::kOtherModeColour);
    EXPECT_TRUE(s.bar.programingMode);
    EXPECT_FALSE(s.bar.clockVisible());
    EXPECT_FALSE(s.bar.pageButtonsVisible);
    EXPECT_TRUE(s.bar.layers[0].visible);
    EXPECT_TRUE(s.bar.layers[1].visible);
    EXPECT_EQ(s.bar.layers[1].caption, "Wash");
    EXPECT_FALSE(s.bar.layers[2].visible); // a blank name is a free slot
    EXPECT_EQ(s.bar.layers[3].caption, "Spots");
    EXPECT_TRUE(s.windows.has("deskFollowsCurrentPlayback"));
    EXPECT_TRUE(s.windows.has("refreshwheels"));
    EXPECT_TRUE(s.windows.has("changeTODualView"));
    EXPECT_TRUE(s.windows.has("showExpandIcons"));
    // The main window was maximised: no one-screen relayout of the pages.
    EXPECT_FALSE(s.windows.has("refreshCurrentPage"));
    // Half the main window's height: 15360 / 2 = 7680.
    EXPECT_EQ(s.windows.boxes[ShellWindow::Palette].height, 7680);
    EXPECT_EQ(s.windows.boxes[ShellWindow::Palette].top, 1245);
    // An entry appears in boxes through setGeometry or through [], so count() is used here: it
    // tells whether the stage was moved without adding the entry itself.
    EXPECT_EQ(s.windows.boxes.count(ShellWindow::Stage), 0u); // the stage keeps its own place
}

TEST(ModeSwitchesTest, NoCurrentPlaybackLeavesTheDeskAlone)
{
    Shell s;
    s.current = 0;
    s.switches.cmdProgramingMode_Click();
    EXPECT_FALSE(s.windows.has("deskFollowsCurrentPlayback"));
}

TEST(ModeSwitchesTest, PlaybackOnlyBlocksProgrammingFromEveryCaller)
{
    Shell s;
    s.switches.cmdPlaybackMode_Click();
    s.bar.setProgrammingModeEnabled(false);
    // With the playback switch's calls gone, an empty list below proves that neither way in
    // reached a window.
    s.windows.calls.clear();
    s.switches.cmdProgramingMode_Click(); // the button
    s.bar.programmingMode();              // start-up, preferences, the stage, the wing
    EXPECT_TRUE(s.windows.calls.empty());
    EXPECT_FALSE(s.bar.programingMode);
    s.bar.setProgrammingModeEnabled(true);
    s.bar.programmingMode();
    EXPECT_TRUE(s.bar.programingMode);
}

TEST(ModeSwitchesTest, DualViewKeepsProgrammingModeAndPutsThePageButtonsInTheTopRow)
{
    Shell s(2, "True");
    s.switches.cmdProgramingMode_Click();
    EXPECT_TRUE(s.bar.dualViewMode);
    // The optional stays empty until the page window is told something, so this separates "told
    // true" from "never told".
    EXPECT_EQ(s.windows.pagesDualViewMode, std::optional<bool>(true)); // the page window is told
    EXPECT_FALSE(s.bar.playbackButtonEnabled);
    EXPECT_TRUE(s.windows.shown[ShellWindow::PageWindow]); // not hidden in dual view
    EXPECT_TRUE(s.windows.shown[ShellWindow::SubmasterPanel]);
    // The main window spans both monitors, 2 x 19200 twips, and the page window starts where the
    // second one begins, at 19200.
    EXPECT_EQ(s.windows.main.width, 38400);
    EXPECT_EQ(s.windows.boxes[ShellWindow::PageWindow].left, 19200);
    // 0.23 x 15360 = 3532.8, compared with a tolerance because it is a floating-point product.
    EXPECT_NEAR(s.windows.boxes[ShellWindow::SubmasterPanel].height, 3532.8, 1e-9);
    EXPECT_TRUE(s.bar.pageButtonsVisible);
    EXPECT_TRUE(s.bar.pageButtonsTopRow);
    EXPECT_FALSE(s.bar.blackoutVisible); // the arrangement ends with the skin
    EXPECT_TRUE(s.windows.has("loadBackImage"));

    s.windows.calls.clear();
    s.switches.cmdPlaybackMode_Click();
    EXPECT_TRUE(s.bar.programingMode);
    EXPECT_FALSE(s.bar.clockVisible());
    EXPECT_TRUE(s.bar.pageButtonsTopRow);
    // rfind(text, 0) == 0 tests for a prefix. No call may start with "show" or "hide", which also
    // rules out "showExpandIcons".
    for (const std::string& c : s.windows.calls)
        EXPECT_TRUE(c.rfind("show", 0) != 0 && c.rfind("hide", 0) != 0) << c;
}

TEST(ModeSwitchesTest, LeavingDualViewEnablesPlaybackModeAgain)
{
    Shell s(2, "True");
    s.switches.cmdProgramingMode_Click();
    ASSERT_FALSE(s.bar.playbackButtonEnabled);
    // The setting is read again at the next switch, so rewriting the file between two clicks is
    // enough to leave dual view.
    writeIniString(s.dir / "zel.ini", "DualView", "Enabled", "False");
    s.windows.calls.clear();
    s.switches.cmdProgramingMode_Click();
    EXPECT_TRUE(s.bar.playbackButtonEnabled);
    EXPECT_FALSE(s.bar.dualViewMode);
    EXPECT_EQ(s.windows.pagesDualViewMode, std::optional<bool>(false));
    // Dual view had set the main window to a normal size, which cleared its maximised state. Going
    // back therefore needs the restore, the maximise and the page refresh that a window already
    // maximised does without.
    EXPECT_TRUE(s.windows.has("main normal"));
    EXPECT_TRUE(s.windows.has("main maximised"));
    EXPECT_TRUE(s.windows.has("refreshCurrentPage"));
    EXPECT_FALSE(s.windows.shown[ShellWindow::PageWindow]);
}

TEST(ModeSwitchesTest, ASwitchInsideASwitchIsRefusedAndLogged)
{
    Shell s;
    s.views = {"", "Wash"};
    int inner = 0;
    // A window shown by the switch runs a handler that asks for the other mode.
    Subscription shown = s.bar.programmingModeEntered.subscribe([&] {
        ++inner;
        s.bar.playbackMode();
    });
    s.switches.cmdProgramingMode_Click();
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(s.bar.programingMode);
    EXPECT_EQ(s.switches.refusedSwitches(), 1);
    ASSERT_EQ(s.logged.size(), 1u);
    // Once the switch is over the next one runs.
    shown.reset();
    s.bar.playbackMode();
    EXPECT_FALSE(s.bar.programingMode);
}

TEST(ModeSwitchesTest, TwelveViewsGiveTenButtons)
{
    Shell s;
    s.views = {""};
    // Names run one ahead of the slots, "View 2" in slot 1 up to "View 13" in slot 12, because
    // button 0 is already "View 1".
    for (int i = 1; i <= 12; ++i)
        s.views.push_back("View " + std::to_string(i + 1));
    s.switches.cmdProgramingMode_Click();
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(s.bar.layers[static_cast<std::size_t>(i)].visible) << i;
    for (int i = 11; i < TopBar::kLayerButtons; ++i)
        EXPECT_FALSE(s.bar.layers[static_cast<std::size_t>(i)].visible) << i;
    // Ten named views plus button 0; the views in slots 11 and 12 get no button.
    EXPECT_EQ(s.bar.shownLayers(), 11);
}

TEST(ModeSwitchesTest, TheCurrentLayerIsSelectedAgainAtTheSwitch)
{
    Shell s;
    s.views = {"", "A", "B", "C", "D", "E"};
    s.switches.cmdProgramingMode_Click();
    EXPECT_TRUE(s.windows.layersShown.empty()); // index 0: nothing selected again
    // Slot 5 is "E", so the next switch selects that layer again and moves the highlight to its
    // button.
    s.bar.currentLayerIndex = 5;
    s.switches.cmdProgramingMode_Click();
    EXPECT_EQ(s.windows.layersShown, std::vector<std::string>{"E"});
    EXPECT_EQ(s.bar.layers[5].colour, TopBar::kShownColour);
    EXPECT_EQ(s.bar.layers[0].colour, TopBar::kLayerColour);
}

TEST(ModeSwitchesTest, StepLayerWrapsBothWays)
{
    Shell s;
    s.views = {"", "A", "B"};
    s.switches.cmdProgramingMode_Click();
    s.bar.currentLayerIndex = 2;
    // Three buttons are in use, 0 to 2, so a step forward from 2 lands on 0 and a step back from 0
    // lands on 2.
    s.switches.stepLayer(true);
    EXPECT_EQ(s.bar.currentLayerIndex, 0);
    EXPECT_EQ(s.windows.layersShown.back(), "View 1");
    s.switches.stepLayer(false);
    EXPECT_EQ(s.bar.currentLayerIndex, 2);
    EXPECT_EQ(s.windows.layersShown.back(), "B");
    s.switches.stepLayer(false);
    EXPECT_EQ(s.bar.currentLayerIndex, 1);

    // With button 0 alone, a step either way comes back to it.
    Shell alone;
    alone.switches.cmdProgramingMode_Click();
    alone.switches.stepLayer(true);
    EXPECT_EQ(alone.bar.currentLayerIndex, 0);
    alone.switches.stepLayer(false);
    EXPECT_EQ(alone.bar.currentLayerIndex, 0);
}

TEST(ModeSwitchesTest, ChangeButtonColors)
{
    Shell s;
    s.views = {"", "Wash", "Spots"};
    s.switches.cmdProgramingMode_Click();
    // Button 2 is coloured by hand first, so that the reset to the plain colour can be seen even
    // though no name matches.
    s.bar.layers[2].colour = TopBar::kShownColour;
    s.bar.changeButtonColors("View 1"); // button 0 is never matched by name
    for (const TopBar::LayerButton& b : s.bar.layers)
        EXPECT_EQ(b.colour, TopBar::kLayerColour);
    s.bar.changeButtonColors("Spots");
    EXPECT_EQ(s.bar.layers[2].colour, TopBar::kShownColour);
    s.bar.changeButtonColors("spots"); // case counts
    EXPECT_EQ(s.bar.layers[2].colour, TopBar::kLayerColour);
    s.bar.changeButtonColors("Wash");
    // An empty name must clear the highlight from "Wash" and must not match the buttons whose
    // slots have no name.
    s.bar.changeButtonColors("");
    for (const TopBar::LayerButton& b : s.bar.layers)
        EXPECT_EQ(b.colour, TopBar::kLayerColour);
}

TEST(ModeSwitchesTest, TheSkinHidesTheToolWindowsAndTheBlackoutButton)
{
    Shell s;
    s.switches.switchSoftwareMode();
    EXPECT_TRUE(s.windows.has("background pages"));
    EXPECT_TRUE(s.windows.has("background palette"));
    EXPECT_TRUE(s.windows.has("background stage"));
    EXPECT_TRUE(s.windows.shown[ShellWindow::SubmasterPanel]);
    EXPECT_FALSE(s.windows.shown[ShellWindow::AudioTrigger]);
    EXPECT_FALSE(s.windows.shown[ShellWindow::Strobe]);
    EXPECT_FALSE(s.windows.shown[ShellWindow::Fog]);
    EXPECT_TRUE(s.windows.has("onTop submasters"));
    EXPECT_FALSE(s.bar.blackoutVisible);
}

// The skin keeps the submasters on top; on one monitor the programming screen, once shown,
// stays in front of them (the skin comes after the switch when a show is loaded).
TEST(ModeSwitchesTest, TheSkinLeavesTheProgrammingScreenInFrontOnOneMonitor)
{
    struct Case {
        const char* screen;
        int monitors;
        const char* dualView;
        bool programming;
        std::vector<std::string> inFront; // raised in this order
    };
    const std::vector<Case> cases = {
        {"playback, one monitor", 1, "False", false, {"onTop submasters"}},
        {"programming, one monitor", 1, "False", true, {"onTop submasters", "front palette", "front stage"}},
        {"programming, dual view", 2, "True", true, {"onTop submasters"}},
    };
    for (const Case& c : cases) {
        Shell s(c.monitors, c.dualView);
        if (c.programming)
            s.switches.cmdProgramingMode_Click();
        else
            s.switches.cmdPlaybackMode_Click();
        s.windows.calls.clear();
        s.switches.switchSoftwareMode();
        // Keeps just the calls that raise a window, in their order, since the last one raised ends
        // up in front.
        std::vector<std::string> raised;
        for (const std::string& call : s.windows.calls)
            if (call.rfind("onTop ", 0) == 0 || call.rfind("front ", 0) == 0)
                raised.push_back(call);
        EXPECT_EQ(raised, c.inFront) << c.screen;
    }
}

TEST(TopBarClockTest, TwelveHourClockWrittenOncePerChange)
{
    TopBar bar;
    // Hours 0 and 12 both read as 12 and differ in AM and PM alone. 11:00 comes last so that the
    // repeat below meets the same text and writes nothing.
    const std::vector<std::tuple<int, int, std::string>> times = {
        {0, 5, "12:05 AM"}, {12, 5, "12:05 PM"}, {15, 7, "03:07 PM"}, {23, 59, "11:59 PM"}, {11, 0, "11:00 AM"}};
    for (const auto& [h, m, text] : times) {
        bar.showTime(h, m);
        EXPECT_EQ(bar.clockText(), text);
    }
    const int64_t writes = bar.clockWrites();
    EXPECT_EQ(writes, 5);
    bar.showTime(11, 0);
    EXPECT_EQ(bar.clockWrites(), writes);
    // Hidden and left alone in programming mode; shown again with the time at once.
    bar.programingMode = true;
    bar.showTime(11, 1);
    EXPECT_FALSE(bar.clockVisible());
    EXPECT_EQ(bar.clockText(), "11:00 AM");
    EXPECT_EQ(bar.clockWrites(), writes);
    bar.programingMode = false;
    bar.showTime(11, 2);
    EXPECT_TRUE(bar.clockVisible());
    EXPECT_EQ(bar.clockText(), "11:02 AM");
}

TEST(ModeSwitchesTest, TheWingsViewKeysShowViewsFromProgrammingMode)
{
    Shell s;
    s.views = {"", "A", "B"};
    s.switches.cmdPlaybackMode_Click();
    // The defaults describe a key press that is accepted, so each refused call below differs from
    // it in a single argument.
    auto key = [&s](int note, const char* channel = "1", const char* velocity = "127", bool wing = true) {
        return recieveViewKey(s.switches, s.bar, wing, channel, std::to_string(note), velocity);
    };
    EXPECT_FALSE(key(107, "1", "127", false)) << "outside wing mode";
    EXPECT_FALSE(key(107, "2"));
    EXPECT_FALSE(key(107, "1", "0"));
    EXPECT_FALSE(key(104));
    EXPECT_FALSE(s.bar.programingMode);

    // Note 107 is button 1 and 111 is button 5, while 112 and 105 step forward and back. A view
    // key pressed in playback mode enters programming mode first.
    EXPECT_TRUE(key(107)); // view 2 from playback mode
    EXPECT_TRUE(s.bar.programingMode);
    EXPECT_EQ(s.bar.currentLayerIndex, 1);
    EXPECT_EQ(s.windows.layersShown.back(), "A");
    EXPECT_TRUE(key(112)); // next
    EXPECT_EQ(s.bar.currentLayerIndex, 2);
    EXPECT_TRUE(key(112)); // wraps
    EXPECT_EQ(s.bar.currentLayerIndex, 0);
    EXPECT_TRUE(key(105)); // previous wraps back
    EXPECT_EQ(s.bar.currentLayerIndex, 2);
    // The key still counts as handled, though button 5 has no view and the current layer stays as
    // it was.
    EXPECT_TRUE(key(111)); // view 6 of three: nothing shown
    EXPECT_EQ(s.bar.currentLayerIndex, 2);
}

} // namespace
} // namespace brillor::test
