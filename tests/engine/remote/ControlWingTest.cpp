// The wing's page keys, release all, shift and strips on the button page; the offer of a
// new button and its move into a strip's column.
#include "engine/remote/ControlWing.h"

#include "../buttons/PressFixture.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/remote/PageShortcuts.h"
#include "engine/show/MainState.h"
#include "support/FakePageShortcutsPort.h"

namespace brillor::test {
namespace {

// Drives the control wing with note messages over a page model, its shortcuts file and the press
// logic, and itself serves as the wing's port. Port calls land in calls, while the fake playbacks
// write to the log from PressFixture, so a test can tell a key answered by the host from one that
// reached a playback. SetUp makes three pages and binds two strips before each test sends its
// notes through note().
class ControlWingTest : public PressFixture, public ControlWingPort {
protected:
    void SetUp() override
    {
        addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ"});
        addFiles("Page 2", {"d.ASQ"});
        addFiles("Page 3", {"e.ASQ"});
        showPage();
        state.brillorControlWing = true;
        // Strips lie five notes apart: 48 is the fader of strip 1, 49 play, 50 fade up, 51 fade
        // down and 52 pause, so strip 2 starts at 53. Strip 3, from 58, stays unassigned for the
        // cases that need one.
        shortcuts.files().notes().assignButton("48,33", "33", "a", "Page 1", true, false); // strip 1
        shortcuts.files().notes().assignButton("53,33", "33", "b", "Page 1", true, false); // strip 2, stopped
    }
    bool programmingMode() const override { return programming; }
    void switchToPlaybackMode() override
    {
        programming = false;
        calls.push_back("playback mode");
    }
    bool paletteOwnsStrips() const override { return paletteStrips; }
    void releaseEverything() override { calls.push_back("release all"); }
    void openAssignDialog(const std::string& b, const std::string& latch, const std::string& prop) override
    {
        calls.push_back("assign " + b + " " + latch + "/" + prop);
    }
    std::pair<float, float> autoPilotFrame() const override { return {4000, 6540}; }
    void pageChanged() override {}

    bool note(int32_t n, int32_t velocity, const char* channel = "1")
    {
        return wing.recieveMidiForWing(std::to_string(n), channel, std::to_string(velocity));
    }
    // Calls the fake playbacks saw, without their numbers.
    std::vector<std::string> playbackCalls()
    {
        std::vector<std::string> out;
        // A log entry reads number:call and only the call is kept. An entry without a colon stays
        // whole, because npos + 1 wraps to 0.
        for (const std::string& c : *log)
            out.push_back(c.substr(c.find(':') + 1));
        log->clear();
        return out;
    }

    MainState state;
    PlaybackOperations operations{registry};
    FakePageShortcutsPort shortcutsPort;
    PageShortcuts shortcuts{model, press, shortcutsPort};
    // The wing gets this fixture as its port while the members below are still uninitialised, so
    // its constructor must not call back into them. It refers to the members above and has to stay
    // declared after them.
    ControlWing wing{model, placement, shortcuts, registry, operations, state, *this};
    bool programming = false, paletteStrips = false;
    std::vector<std::string> calls;
};

TEST_F(ControlWingTest, PageKeysSwitchAndWrap)
{
    // Page n answers to note 97 + n, with 97 itself for previous and 104 for next. Page key 6
    // finds no page, yet from programming mode it counts as consumed because it has switched the
    // mode.
    const struct {
        const char* what;
        bool programming;
        int32_t startTab, note, velocity;
        bool consumed;
        int32_t tab;
        std::vector<std::string> calls;
    } cases[] = {
        {"page key 1 from programming mode", true, 2, 98, 127, true, 1, {"playback mode"}},
        {"its release does nothing", true, 2, 98, 0, false, 2, {}},
        {"page key 3", false, 1, 100, 127, true, 3, {}},
        {"next on the last page", false, 3, 104, 127, true, 1, {}},
        {"previous on the first", false, 1, 97, 127, true, 3, {}},
        {"page key 6 with three pages", false, 1, 103, 127, false, 1, {}},
        {"the same from programming mode", true, 1, 103, 127, true, 1, {"playback mode"}},
    };
    for (const auto& c : cases) {
        model.cmdPages_Click(c.startTab);
        programming = c.programming;
        // Cleared after the page click, so that only what the note causes is compared.
        calls.clear();
        EXPECT_EQ(note(c.note, c.velocity), c.consumed) << c.what;
        EXPECT_EQ(model.currentPageIndex, c.tab) << c.what;
        EXPECT_EQ(calls, c.calls) << c.what;
    }
    EXPECT_FALSE(note(98, 127, "2")) << "channel 2 is no page key";
    state.brillorControlWing = false;
    EXPECT_FALSE(note(99, 127)) << "outside wing mode";
    EXPECT_EQ(model.currentPageIndex, 1);
}

TEST_F(ControlWingTest, StripKeysActOnTheButtonOfTheirFader)
{
    // The click puts a on a playback, while b keeps its strip but runs nowhere. That separates a
    // key handled without effect from one that is not consumed.
    click("a", 0, 0);
    const int32_t playback = model.getButtonPlayback("a");
    ASSERT_NE(playback, 0);
    const std::string running = window(playback).sequenceFile;
    const struct {
        const char* what;
        bool programming, paletteStrips;
        int32_t note, velocity;
        bool consumed;
        std::vector<std::string> calls;
    } cases[] = {
        {"fade up on the key's release too", false, false, 50, 0, true, {"fade +"}},
        {"fade down", false, false, 51, 127, true, {"fade -"}},
        {"programming mode alone leaves the strips here", true, false, 51, 127, true, {"fade -"}},
        {"fade of a stopped button: handled, nothing", false, false, 56, 127, true, {}},
        {"fade of an unassigned strip", false, false, 60, 127, false, {}},
        {"pause's release does not pause", false, false, 52, 0, false, {}},
        {"pause", false, false, 52, 127, true, {"setTimerStatus"}},
        {"pause of a button on no playback: still handled", false, false, 57, 127, true, {}},
        {"the fader's own note", false, false, 48, 127, false, {}},
        {"the palette owns the strips", true, true, 52, 127, false, {}},
    };
    for (const auto& c : cases) {
        programming = c.programming;
        paletteStrips = c.paletteStrips;
        log->clear();
        EXPECT_EQ(note(c.note, c.velocity), c.consumed) << c.what;
        EXPECT_EQ(playbackCalls(), c.calls) << c.what;
    }
    // paletteStrips is still true from the last case. The play key is expected to work all the
    // same, so the palette's claim on the strips counts only in programming mode.
    programming = false;
    EXPECT_TRUE(note(49, 127));
    EXPECT_NE(std::find(log->begin(), log->end(), std::to_string(playback) + ":releaseMyLoneChannels"), log->end())
        << "play starts the loaded sequence of " << running;
}

TEST_F(ControlWingTest, ReleaseAllAndShift)
{
    EXPECT_TRUE(note(46, 127));
    EXPECT_EQ(calls, std::vector<std::string>{"release all"});
    calls.clear();
    EXPECT_FALSE(note(46, 0));
    programming = true;
    EXPECT_FALSE(note(46, 127)) << "programming mode";
    EXPECT_TRUE(calls.empty());
    // Shift sets a flag without consuming the note, and unlike release all it still works in
    // programming mode, which is on here.
    EXPECT_FALSE(note(47, 127)) << "the next consumers see the shift too";
    EXPECT_TRUE(state.wingShiftPressed);
    note(47, 0);
    EXPECT_FALSE(state.wingShiftPressed);
}

TEST_F(ControlWingTest, ANewButtonIsOfferedOnlyWithoutShortcutOrGroups)
{
    wing.assignBrillorWing("c");
    wing.assignBrillorWing("a"); // has 48,33
    state.brillorControlWing = false;
    wing.assignBrillorWing("b");
    // Only c has no note yet. The slash stands alone because the latch and prop texts are both
    // empty.
    EXPECT_EQ(calls, std::vector<std::string>{"assign c /"});
}

TEST_F(ControlWingTest, AFaderOrViewButtonMovesIntoItsColumnFromTheNewButtonSpot)
{
    const float height = placement.windowHeight, width = model.windowWidth;
    // This makes 10440. A column is 1125 + 70 = 1195 wide, so F::3 is expected at 3 * 1195 + 10440
    // = 14025, and FV::Next, as column 0, at 10440.
    const float edge = 4000 + 6540 - 100;
    const struct {
        const char* note;
        bool parked;
        ButtonPlace expected;
    } cases[] = {
        {"58,33", true, {height - 2400, 3 * (1125 + 70) + edge}},  // F::3
        {"108,1", true, {height - 2400, 3 * (1125 + 70) + edge}},  // FV::3
        {"112,1", true, {height - 2400, edge}},                    // FV::Next
        {"4,1", true, {height - 1200, width - 1200}},              // A::5 stays
        {"99,1", true, {height - 1200, width - 1200}},             // P::2 stays
        {"58,33", false, {500, 700}},                              // placed elsewhere
    };
    for (const auto& c : cases) {
        const ButtonPlace start = c.parked ? ButtonPlace{height - 1200, width - 1200} : ButtonPlace{500, 700};
        {
            // Position and note are written straight to the files, so the page has to be refreshed
            // before the wing is asked to move the button.
            PageSettingsFile settings(model.pageFolder("Page 1"));
            settings.savePosition("c", start, 0);
            settings.save();
        }
        writeIniString(shortcuts.files().notes().file(), "c", "Page 1", c.note);
        model.refreshCurrentPage();
        wing.autoAssignPosition("c");
        // A fresh settings object reads the file again, so a move made only in memory would fail
        // here.
        const auto place = PageSettingsFile(model.pageFolder("Page 1")).readButtonPosition("c");
        ASSERT_TRUE(place) << c.note;
        EXPECT_EQ(place->top, c.expected.top) << c.note;
        EXPECT_EQ(place->left, c.expected.left) << c.note;
    }
}

// With true a key becomes its label, or an empty text if it has none; with false it comes back
// unchanged. Note 63 is strip (63 - 48) / 5 + 1 = 4, and 64 is that strip's play key, without a
// label. The A numbers run on across channels: note 3 on channel 2 is 16 + 3 + 1 = 20.
TEST(ControlWingLabelsTest, LabelsOfTheWingsControls)
{
    const struct {
        const char* key;
        const char* label;
    } cases[] = {
        {"63,33", "F::4"}, {"3,2", "A::20"}, {"99,1", "P::2"}, {"110,1", "FV::5"}, {"64,33", ""},
        {"97,1", "P::Prev"}, {"112,1", "FV::Next"}, {"15,1", "A::16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonShortcuts::returnMidiWingString(c.key, true), c.label) << c.key;
    EXPECT_EQ(ButtonShortcuts::returnMidiWingString("64,33", false), "64,33");
}

} // namespace
} // namespace brillor::test
