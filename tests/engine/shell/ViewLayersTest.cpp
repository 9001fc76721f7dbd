/*
 * Runs the view buttons of the top bar against a real TopBar, ModeSwitches, DualMode and
 * ShowState, with fakes for the screens, windows, prompts and MIDI output. A button release or a
 * wing note selects a view; the selection moves through the bar to the recorded windows and to the
 * wing's LEDs. Adding, renaming and deleting must keep three things in step: the button captions,
 * the show's view names and the view name stored in each fixture. Rename and delete act on the
 * view whose menu was last opened, so the tests make a right release first.
 */
#include "engine/output/MidiNoteOutput.h"
#include "engine/shell/DualMode.h"
#include "engine/shell/ModeSwitches.h"
#include "engine/shell/TopBar.h"
#include "engine/shell/ViewKeys.h"
#include "engine/shell/ViewLayers.h"
#include "engine/show/ShowState.h"
#include "ShellFakes.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Each message becomes text in the form "on channel/note/velocity", so both the order and the
// values can be compared in one list.
struct SentNotes final : MidiNoteOutput {
    void sendNoteOn(int32_t channel, int32_t note, int32_t velocity) override
    {
        sent.push_back("on " + std::to_string(channel) + "/" + std::to_string(note) + "/" + std::to_string(velocity));
    }
    void sendNoteOff(int32_t channel, int32_t note, int32_t velocity) override
    {
        sent.push_back("off " + std::to_string(channel) + "/" + std::to_string(note) + "/" + std::to_string(velocity));
    }
    std::vector<std::string> sent;
};

// The bar in programming mode over a show with the views "Wash" and "Spots" and four
// fixtures: 1 and 2 in Wash, 3 in Spots, 4 a pixel of the matrix "Grid".
struct Views : ModeSwitchesPort, ViewLayersPort {
    // Entering programming mode is part of the setup, so the change flag and the sent notes are
    // cleared last; otherwise a test could take the setup's traces for its own. Slot 0 of the view
    // names is empty because button 0 is the fixed View 1, and fixture 0 is unused, hence five
    // entries for four fixtures.
    Views()
    {
        screens.list.push_back(FakeScreens::at(0, 0, 1280, 1024));
        bar.load(19200, 15360, false);
        bar.attach(&switches, &dual);
        show.viewNames = {"", "Wash", "Spots"};
        show.fixtures.resize(5);
        show.fixtureCount = 4;
        show.fixtures[1].fixtureView = "Wash";
        show.fixtures[2].fixtureView = "Wash";
        show.fixtures[3].fixtureView = "Spots";
        show.fixtures[4].fixtureView = "Grid";
        show.fixtures[4].fixtureMatrixName = "Grid";
        layers.wing = &wing;
        switches.cmdProgramingMode_Click();
        show.showChanged = false;
        wing.sent.clear();
    }
    TempDir dir;
    FakeScreens screens;
    RecordingShellWindows windows;
    TopBar bar;
    FakeErrorLog errors;
    DualMode dual{screens, dir / "zel.ini", errors};
    ShowState show;
    ScriptedPrompter prompter;
    SentNotes wing;
    int menus = 0;
    const std::vector<std::string>& viewNames() const override { return show.viewNames; }
    int32_t currentPlayback() const override { return 0; }
    void log(const std::string&) override {}
    // The view shown last counts as the current one, so a test that clears layersShown also makes
    // this empty.
    std::string currentFixtureLayer() const override
    {
        return windows.layersShown.empty() ? "" : windows.layersShown.back();
    }
    void popupLayerMenu() override { ++menus; }
    // Built from the members above and itself needed by the view layers below, so this order of
    // declaration has to stay.
    ModeSwitches switches{ModeSwitchParts{bar, windows, screens, dual, *this}};
    ViewLayers layers{ViewLayerParts{bar, switches, show, prompter, *this}};

    // Hidden buttons are skipped, so the position in the result matches the button index only
    // while no hidden button stands between visible ones.
    std::vector<std::string> captions() const
    {
        std::vector<std::string> c;
        for (const TopBar::LayerButton& b : bar.layers)
            if (b.visible)
                c.push_back(b.caption);
        return c;
    }
};

TEST(ViewLayersTest, ARightReleaseSelectsThenOpensTheMenuUnlessTheViewIsAMatrix)
{
    Views v;
    v.layers.cmdLayers_MouseUp(2, 2);
    EXPECT_EQ(v.bar.currentLayerIndex, 2);
    EXPECT_EQ(v.windows.layersShown.back(), "Spots");
    EXPECT_EQ(v.layers.menuLayerIndex(), 2);
    EXPECT_EQ(v.menus, 1);
    // The left release selects view 1 but leaves the menu's index at 2: selection and menu target
    // are separate values.
    v.layers.cmdLayers_MouseUp(1, 1); // a left release: no menu
    EXPECT_EQ(v.menus, 1);
    EXPECT_EQ(v.layers.menuLayerIndex(), 2);

    // A matrix view's button, as the patch names it.
    v.bar.layers[3] = {"Grid", true, TopBar::kLayerColour};
    // Selecting still works for a matrix view; only the menu is replaced by the message, so the
    // menu count stays at 1.
    v.layers.cmdLayers_MouseUp(3, 2);
    EXPECT_EQ(v.bar.currentLayerIndex, 3);
    EXPECT_EQ(v.menus, 1);
    EXPECT_EQ(v.prompter.messages(), std::vector<std::string>{"Cannot Delete or Edit Matrix Layers"});
}

TEST(ViewLayersTest, AddTakesTheFreeSlotAndTheLowestFreeName)
{
    Views v;
    // Wash and Spots fill slots 1 and 2, so the new view takes slot 3. Its number starts at 2
    // because View 1 is the name of the fixed button.
    v.layers.clkAddLayer();
    EXPECT_EQ(v.captions(), (std::vector<std::string>{"View 1", "Wash", "Spots", "View 2"}));
    EXPECT_EQ(v.show.viewNames[3], "View 2");
    EXPECT_EQ(v.bar.currentLayerIndex, 3);
    EXPECT_TRUE(v.show.showChanged);
    v.layers.clkAddLayer();
    EXPECT_EQ(v.show.viewNames[4], "View 3");

    // Deleting View 2 and adding again names the new view View 2, not View 3 twice.
    v.layers.cmdLayers_MouseUp(3, 2);
    // View 3 moves down from slot 4 to slot 3, which is why the view added next stands behind it
    // although its number is lower.
    v.layers.clkDeleterLayer();
    EXPECT_EQ(v.captions(), (std::vector<std::string>{"View 1", "Wash", "Spots", "View 3"}));
    v.layers.clkAddLayer();
    EXPECT_EQ(v.captions(), (std::vector<std::string>{"View 1", "Wash", "Spots", "View 3", "View 2"}));
}

TEST(ViewLayersTest, AddIsRefusedWhenTenViewsHaveButtons)
{
    Views v;
    for (int i = 0; i < 8; ++i)
        v.layers.clkAddLayer();
    // Two views from the setup, eight added ones and View 1 make eleven buttons, indexes 0 to 10.
    // View 1 does not count towards the limit of ten.
    EXPECT_EQ(v.captions().size(), 11u);
    EXPECT_TRUE(v.prompter.asked.empty());
    v.layers.clkAddLayer();
    EXPECT_EQ(v.captions().size(), 11u);
    EXPECT_FALSE(v.bar.layers[11].visible);
    ASSERT_EQ(v.prompter.messages().size(), 1u);
    EXPECT_EQ(v.prompter.messages()[0], "Only 10 Views can be added. Delete a View first.");
}

TEST(ViewLayersTest, Rename)
{
    Views v;
    // View 1 cannot be renamed and nothing is asked.
    v.layers.cmdLayers_MouseUp(0, 2);
    v.layers.clkRenameLayer();
    EXPECT_EQ(v.prompter.messages(), std::vector<std::string>{"Cannot Rename View 1"});
    // The refusal itself is the one prompt counted, so no name was asked for.
    EXPECT_EQ(v.prompter.asked.size(), 1u);

    // Cancelled: nothing renamed, the view selected again.
    v.layers.cmdLayers_MouseUp(1, 2);
    // Taking the highlight away first lets the colour check below prove that a cancelled rename
    // selects the view again. No input answer is queued, which the prompter treats as a cancel.
    v.bar.changeButtonColors("");
    v.layers.clkRenameLayer();
    ASSERT_EQ(v.prompter.asked.back().kind, "input");
    EXPECT_EQ(v.prompter.asked.back().text, "Please Enter New Name");
    EXPECT_EQ(v.prompter.asked.back().preset, "Wash");
    EXPECT_EQ(v.show.viewNames[1], "Wash");
    EXPECT_EQ(v.bar.layers[1].colour, TopBar::kShownColour);
    EXPECT_FALSE(v.show.showChanged);

    // Another view's name is refused.
    v.prompter.inputAnswers.push_back("Spots");
    // No new right release is needed, since the menu's index still points at view 1.
    v.layers.clkRenameLayer();
    EXPECT_EQ(v.prompter.messages().back(), "A View named Spots already exists.");
    EXPECT_EQ(v.show.viewNames[1], "Wash");
    // View 1 is taken as well, although it does not appear in the show's view names.
    v.prompter.inputAnswers.push_back("View 1");
    v.layers.clkRenameLayer();
    EXPECT_EQ(v.show.viewNames[1], "Wash");

    // A new name: the button, the slot and the view's fixtures follow.
    v.prompter.inputAnswers.push_back("Front");
    v.layers.clkRenameLayer();
    EXPECT_EQ(v.show.viewNames[1], "Front");
    EXPECT_EQ(v.bar.layers[1].caption, "Front");
    EXPECT_EQ(v.show.fixtures[1].fixtureView, "Front");
    EXPECT_EQ(v.show.fixtures[2].fixtureView, "Front");
    EXPECT_EQ(v.show.fixtures[3].fixtureView, "Spots");
    EXPECT_TRUE(v.show.showChanged);
    // The view is shown again under its new name, so the windows do not go on looking for fixtures
    // of "Wash".
    EXPECT_EQ(v.windows.layersShown.back(), "Front");
}

TEST(ViewLayersTest, DeleteMovesTheFixturesToViewOneAndShiftsTheLaterViews)
{
    Views v;
    v.layers.cmdLayers_MouseUp(1, 2);
    v.layers.clkDeleterLayer();
    EXPECT_EQ(v.show.fixtures[1].fixtureView, "View 1");
    EXPECT_EQ(v.show.fixtures[2].fixtureView, "View 1");
    EXPECT_EQ(v.show.fixtures[3].fixtureView, "Spots");
    // Spots moves from slot 2 to slot 1 and its old slot is emptied; left in place, the name would
    // be in the list twice.
    EXPECT_EQ(v.show.viewNames[1], "Spots");
    EXPECT_EQ(v.show.viewNames[2], "");
    EXPECT_EQ(v.captions(), (std::vector<std::string>{"View 1", "Spots"}));
    EXPECT_EQ(v.bar.currentLayerIndex, 0);
    EXPECT_EQ(v.windows.layersShown.back(), "View 1");
    EXPECT_TRUE(v.show.showChanged);

    // On View 1: nothing deleted, View 1 selected again.
    v.show.showChanged = false;
    v.layers.cmdLayers_MouseUp(0, 2);
    v.layers.clkDeleterLayer();
    EXPECT_EQ(v.captions(), (std::vector<std::string>{"View 1", "Spots"}));
    EXPECT_FALSE(v.show.showChanged);
}

TEST(ViewLayersTest, RefreshSelectsTheHighlightedButtonAgain)
{
    Views v;
    v.layers.cmdLayers_MouseUp(2, 1);
    v.windows.layersShown.clear();
    v.layers.refreshCurrentLayer();
    EXPECT_EQ(v.windows.layersShown, std::vector<std::string>{"Spots"});
    // With no button highlighted there is nothing to select again, so refresh shows no view at
    // all.
    v.bar.changeButtonColors("");
    v.windows.layersShown.clear();
    v.layers.refreshCurrentLayer();
    EXPECT_TRUE(v.windows.layersShown.empty());
}

// Wing notes through the top bar's consumer of the MIDI chain: views and the LEDs that
// follow every selection.
TEST(ViewLayersTest, WingKeysSelectViewsAndLightTheirLeds)
{
    Views v;
    v.switches.cmdPlaybackMode_Click();
    v.wing.sent.clear();
    // Expected messages for one selection: notes 106 to 111 stand for buttons 0 to 5, first the
    // five dark ones off, then the lit one on. For button 2 that is off for 106, 107, 109, 110 and
    // 111, then on for 108.
    auto leds = [](int lit) {
        std::vector<std::string> m;
        for (int n = 106; n <= 111; ++n)
            if (n != 106 + lit)
                m.push_back("off 1/" + std::to_string(n) + "/0");
        if (lit >= 0 && lit <= 5)
            m.push_back("on 1/" + std::to_string(106 + lit) + "/127");
        return m;
    };
    struct Case {
        const char* channel;
        int note;
        const char* velocity;
        bool wingMode;
        int view;          // the selected view after the key
        bool programming;  // the mode after the key
        bool lights;       // the LEDs were sent
    };
    // The rows share one bar, so each starts from the view and mode the row before left behind;
    // keep their order. Notes 105 and 112 step back and forward, the notes between pick button
    // note minus 106. With three buttons, 112 goes from 2 to 0 and 105 from 0 to 2, while 110
    // means the hidden button 4.
    const Case cases[] = {
        {"1", 107, "127", false, 0, false, false}, // outside wing mode
        {"1", 107, "0", true, 0, false, false},    // a release
        {"2", 107, "127", true, 0, false, false},  // another channel
        {"1", 108, "127", true, 2, true, true},    // Spots, switching to programming mode
        {"1", 112, "127", true, 0, true, true},    // the last wraps to View 1
        {"1", 105, "127", true, 2, true, true},    // View 1 wraps to the last
        {"1", 110, "127", true, 2, true, false},   // a hidden button: ignored
    };
    for (const Case& c : cases) {
        v.wing.sent.clear();
        recieveViewKey(v.switches, v.bar, c.wingMode, c.channel, std::to_string(c.note), c.velocity);
        EXPECT_EQ(v.bar.currentLayerIndex, c.view) << c.note << " " << c.velocity;
        EXPECT_EQ(v.bar.programingMode, c.programming) << c.note;
        if (c.lights)
            EXPECT_EQ(v.wing.sent, leds(c.view)) << c.note;
        else
            EXPECT_TRUE(v.wing.sent.empty()) << c.note;
    }
}

TEST(ViewLayersTest, ButtonSixOrHigherLightsNoneAndAutoGoUsesVelocity64)
{
    Views v;
    for (int i = 3; i <= 7; ++i)
        v.bar.layers[static_cast<std::size_t>(i)] = {"V" + std::to_string(i), true, TopBar::kLayerColour};
    v.wing.sent.clear();
    v.layers.cmdLayers_MouseUp(6, 1);
    // Button 6 would be note 112, outside the six LEDs, so six off messages go out and no on
    // message.
    ASSERT_EQ(v.wing.sent.size(), 6u);
    for (const std::string& m : v.wing.sent)
        EXPECT_EQ(m.rfind("off 1/", 0), 0u) << m;

    v.wing.sent.clear();
    v.layers.switchWingButton("autogo", true);
    v.layers.switchWingButton("autogo", false);
    v.layers.switchWingButton("blind", true);
    // The off message carries velocity 64 too, unlike the view LEDs with 0, and a name such as
    // "blind" sends nothing.
    EXPECT_EQ(v.wing.sent, (std::vector<std::string>{"on 1/45/64", "off 1/45/64"}));

    // A playback's step times: the LED follows a change of the wait-for-GO state only.
    v.wing.sent.clear();
    // The state is already off, so this call sends nothing, and neither does the second true in a
    // row.
    v.layers.followAutoGo(false);
    v.layers.followAutoGo(true);
    v.layers.followAutoGo(true);
    EXPECT_EQ(v.wing.sent, std::vector<std::string>{"on 1/45/64"});
}

} // namespace
} // namespace brillor::test
