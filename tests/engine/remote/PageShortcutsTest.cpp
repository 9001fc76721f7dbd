// Keys and MIDI messages on the button page: which button is pressed where, page switches,
// the desk's hot keys for the rest, dimmers of running buttons and the panel's elements.
#include "engine/remote/PageShortcuts.h"

#include "../buttons/PressFixture.h"
#include "support/FakePageShortcutsPort.h"

#include <functional>

namespace brillor::test {
namespace {

// Feeds keys, notes and controllers into PageShortcuts and checks what it asks of its port. SetUp
// makes a show with two pages, hooks the port's calls to the lists presses, desk, dimmers and
// panel, and writes the shortcuts the cases use. A test clears the list it looks at, sends one key
// or message and compares, often along with the returned flag that says whether the message was
// used up. The tests of watched files run a second PageShortcuts over the same model, with a port
// that says a watcher is there.
struct Press {
    std::string name;
    float y;
    bool operator==(const Press&) const = default;
};

class PageShortcutsTest : public PressFixture {
protected:
    void SetUp() override
    {
        addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ"});
        addFiles("Page 2", {"d.ASQ"});
        showPage();
        // Presses are only recorded, so a press does not change a button's tag and the tests set
        // tags by hand. The name is looked up at the moment of the press, which shows what the
        // index pointed at then.
        shortcutsPort.pressButton_ = [this](int32_t index, float y, bool) {
            presses.push_back({model.button(index).name, y});
        };
        shortcutsPort.deskKeyDown_ = [this](int32_t code, int32_t shift) { desk.push_back("down " + std::to_string(code) + "," + std::to_string(shift)); };
        shortcutsPort.deskKeyUp_ = [this](int32_t code, int32_t shift) { desk.push_back("up " + std::to_string(code) + "," + std::to_string(shift)); };
        // Asked through the member, so a test can switch programming mode between two messages.
        shortcutsPort.programmingMode_ = [this] { return programming; };
        shortcutsPort.setDimmerValue_ = [this](int32_t level, int32_t playback, bool proportional) {
            dimmers.push_back(std::to_string(level) + "@" + std::to_string(playback) + (proportional ? " all" : ""));
        };
        shortcutsPort.panelElement_ = [this](const std::string& kind, int32_t group, int32_t level) {
            panel.push_back(kind + std::to_string(group) + "=" + std::to_string(level));
            // A refused element is still recorded in panel, so a test can tell "asked and refused"
            // from "not asked".
            return group != 9; // group 9 has no column
        };
        auto& keys = shortcuts.files().keys();
        keys.assignButton("K", "a", "Page 1", true); // a key named as a button would share its section
        // The last argument makes the key a latch (true) or a bump (false). J starts its button on
        // key-down and releases it on key-up.
        keys.assignButton("J", "b", "Page 1", false);
        // No file of that name is on the page, so X has a shortcut but no button to press.
        keys.assignButton("X", "gone", "Page 1", true);
        keys.assignPage("Q", "Page 2");
        auto& notes = shortcuts.files().notes();
        // Sections are "note,channel" and the channel is given once more by itself. The last flag
        // of an assignment comes back in the dimmer call as " all".
        notes.assignButton("60,1", "1", "a", "Page 1", true, false);
        notes.assignButton("61,1", "1", "b", "Page 1", false, false);
        // The same note on channel 2 belongs to another button; the wing's shift reaches it.
        notes.assignButton("60,2", "2", "c", "Page 1", true, false);
        notes.assignButton("20,33", "33", "a", "Page 1", true, true);
        notes.assignPage("98,1", "1", "Page 2");
        // A name made of a kind and a group, such as "Fwd,1", goes to the panel instead of to a
        // button on the page.
        notes.assignButton("30,33", "33", "Fwd,1", "Page 1", true, false);
        notes.assignButton("31,33", "33", "GO,1", "Page 1", true, false);
        notes.assignButton("32,33", "33", "Sub,9", "Page 1", true, false);
        // Written straight into the file, because an entry made through assignButton would have
        // its Channel.
        writeIniString(shortcuts.files().notes().file(), "62,1", "Page 1", "c"); // no Channel entry
    }
    void setTag(const std::string& name, const std::string& tag) { model.buttonAt(indexOf(name)).tag = tag; }
    bool midi(int32_t note, int32_t channel, int32_t value)
    {
        // The answer tells whether the message was used up as a shortcut.
        return shortcuts.recieveMidiNote(std::to_string(note), std::to_string(channel), std::to_string(value));
    }

    FakePageShortcutsPort shortcutsPort;
    // Takes the port by way of the member above it, so the port has to be declared first.
    PageShortcuts shortcuts{model, press, shortcutsPort};
    std::vector<Press> presses;
    std::vector<std::string> desk, dimmers, panel;
    bool programming = false;
};

TEST_F(PageShortcutsTest, KeysPressTheirButtonsSwitchPagesOrGoToTheDesk)
{
    // A stopped and a running b are told apart by its tag alone. The y values tell the kinds of
    // key press apart: 0 for a plain press, 1200 for one with a modifier, 1600 for letting go of a
    // bump key.
    const struct {
        const char* what;
        const char* bTag;
        bool down;
        int32_t code, shift;
        std::vector<Press> pressed;
        std::vector<std::string> desk;
    } cases[] = {
        {"latch key releases the group first", "off", true, 'K', 0, {{"a", 0}}, {}},
        {"with a modifier it stacks", "off", true, 'K', 2, {{"a", 1200}}, {}},
        {"latch key-up does nothing", "off", false, 'K', 0, {}, {}},
        {"bump key starts a stopped button", "off", true, 'J', 0, {{"b", 0}}, {}},
        {"held bump key leaves it running", "on", true, 'J', 0, {}, {}},
        {"bump key-up releases it alone", "on", false, 'J', 0, {{"b", 1600}}, {}},
        {"bump key-up on a stopped button", "off", false, 'J', 0, {}, {}},
        {"a button not on the page: nothing, not the desk", "off", true, 'X', 0, {}, {}},
        {"no shortcut: the desk's key-down", "off", true, 'Z', 1, {}, {"down 90,1"}},
        {"no shortcut: the desk's key-up", "off", false, 'Z', 0, {}, {"up 90,0"}},
    };
    for (const auto& c : cases) {
        presses.clear();
        desk.clear();
        // Set anew for each case, since a bump key acts only on a change: down starts a stopped
        // button, up releases a running one, and a key repeating while held does nothing.
        setTag("b", c.bTag);
        if (c.down)
            shortcuts.Form_KeyDown(c.code, c.shift);
        else
            shortcuts.Form_KeyUp(c.code, c.shift);
        // Both lists are compared each time, so a key that presses a button and also reaches the
        // desk would fail.
        EXPECT_EQ(presses, c.pressed) << c.what;
        EXPECT_EQ(desk, c.desk) << c.what;
    }
    EXPECT_TRUE(shortcuts.isPageKey('K'));
    EXPECT_FALSE(shortcuts.isPageKey('Z'));

    desk.clear();
    // A page key is used up here: the page changes and the desk hears nothing.
    shortcuts.Form_KeyDown('Q', 0);
    EXPECT_EQ(model.currentPage, "Page 2");
    EXPECT_TRUE(desk.empty());
    // K is assigned for page 1 only. On page 2 the same key is the desk's again, with its code 75.
    shortcuts.Form_KeyDown('K', 0);
    EXPECT_EQ(desk, std::vector<std::string>{"down 75,0"}) << "K is no shortcut on page 2";
}

TEST_F(PageShortcutsTest, NotesAndControllersPressAsTheirKindWants)
{
    // A controller presses only when its value and the button's state disagree: 64 starts a
    // stopped button, another 64 leaves it running, 0 releases it. A note presses whatever the
    // state; its note off counts only for a bump assignment.
    const struct {
        const char* what;
        const char* aTag;
        bool programming;
        int32_t note, channel, value;
        bool consumed;
        std::vector<Press> pressed;
    } cases[] = {
        {"note on toggles a latch button", "off", false, 60, 1, 127, true, {{"a", 600}}},
        {"its note off does nothing", "on", false, 60, 1, 0, false, {}},
        {"a bump note's off presses again", "off", false, 61, 1, 0, true, {{"b", 600}}},
        {"controller starts a stopped button", "off", false, 20, 33, 64, true, {{"a", 600}}},
        {"1 on a stopped button does nothing", "off", false, 20, 33, 1, false, {}},
        {"controller 0 releases a running one", "on", false, 20, 33, 0, true, {{"a", 600}}},
        {"controller on a running one only dims", "on", false, 20, 33, 64, false, {}},
        {"programming mode: notes do not press", "off", true, 60, 1, 127, false, {}},
        {"programming mode: controllers do", "off", true, 20, 33, 64, true, {{"a", 600}}},
        {"another channel is another section", "off", false, 60, 3, 127, false, {}},
        {"a section without its Channel", "off", false, 62, 1, 127, false, {}},
    };
    for (const auto& c : cases) {
        presses.clear();
        setTag("a", c.aTag);
        programming = c.programming;
        // A controller that merely dims answers false, and so does a note in programming mode,
        // even though both have a shortcut.
        EXPECT_EQ(midi(c.note, c.channel, c.value), c.consumed) << c.what;
        EXPECT_EQ(presses, c.pressed) << c.what;
    }
}

// Buttons renamed or gone between two messages are found where they are now.
TEST_F(PageShortcutsTest, ANotesButtonIsFoundWhereItIsNow)
{
    setTag("a", "off");
    EXPECT_TRUE(midi(60, 1, 127));
    const int32_t first = indexOf("a");
    const int32_t other = indexOf("c");
    // The old button gives up its name and another takes it. The note is assigned to the name, so
    // it must now press the other index; a remembered index would record "a2".
    model.buttonAt(first).name = "a2";
    model.buttonAt(other).name = "a";
    model.buttonAt(other).tag = "off";
    presses.clear();
    EXPECT_TRUE(midi(60, 1, 127));
    EXPECT_EQ(presses, (std::vector<Press>{{"a", 600}}));

    // Now no button is called "a", so the message must neither press nor count as used.
    model.buttonAt(other).name = "c";
    presses.clear();
    EXPECT_FALSE(midi(60, 1, 127)) << "no button of that name on the page any more";
    EXPECT_TRUE(presses.empty());
}

TEST_F(PageShortcutsTest, AControllerDimsTheRunningButtonsPlayback)
{
    // Here presses go through the real press code instead of being recorded, so the button truly
    // runs and gets a playback that can be dimmed.
    shortcutsPort.pressButton_ = [this](int32_t index, float y, bool) { press.cmdSequence_MouseUp(index, 1, 0, 0, y); };
    EXPECT_TRUE(midi(20, 33, 127));
    ASSERT_EQ(model.button(indexOf("a")).tag, "on");
    const int32_t playback = model.getButtonPlayback("a");
    // 0 would mean that no playback runs the button, and the index arithmetic below needs a number
    // from 1.
    ASSERT_NE(playback, 0);
    dimmers.clear();
    midi(20, 33, 63);
    // 63 of 127 is 49.6 percent and arrives as 49; the fraction is cut off.
    EXPECT_EQ(dimmers, std::vector<std::string>{"49@" + std::to_string(playback) + " all"});
    dimmers.clear();
    midi(60, 1, 127); // a note, no wing: no dimmer
    EXPECT_TRUE(dimmers.empty());

    // Stopped there and started on another playback: the controller follows it.
    FakePlaybackWindow& first = *windows.at(static_cast<std::size_t>(playback - 1));
    // Another playback out of four, wrapping round: 1 gives 2 and 4 gives 1. Playbacks count from
    // 1, the windows from 0.
    const int32_t next = playback % 4 + 1;
    // The new playback runs the same file before the old one stops, so the look-up has to pass
    // over the stopped window and find the running one.
    runs(next, first.sequenceFile);
    first.running = false;
    dimmers.clear();
    midi(20, 33, 127);
    EXPECT_EQ(dimmers, std::vector<std::string>{"100@" + std::to_string(next) + " all"});
    windows.at(static_cast<std::size_t>(next - 1))->running = false;
    dimmers.clear();
    midi(20, 33, 127);
    EXPECT_TRUE(dimmers.empty()) << "no playback runs it any more";
}

// Every change of the file, the page or the show shows at the next message.
TEST_F(PageShortcutsTest, ANotesTargetFollowsTheFileThePageAndTheShow)
{
    auto& notes = shortcuts.files().notes();
    setTag("b", "off");
    // The steps build on each other and cannot be reordered. For example, the Channel changed to
    // 33 silences the note until the assignment on page 2 writes channel 1 back, and only then
    // does the return to page 1 find c again.
    const struct {
        const char* what;
        std::function<void()> change;
        bool consumed;
        std::vector<Press> pressed;
    } steps[] = {
        {"as assigned", [] {}, true, {{"a", 600}}},
        {"given to another button", [&] { notes.assignButton("60,1", "1", "b", "Page 1", true, false); }, true,
         {{"b", 600}}},
        {"taken away", [&] { notes.removeButtonNote("60,1", "b", "Page 1"); }, false, {}},
        {"written by another program",
         [&] {
             // Only the page's entry is written. The press that follows shows that the section
             // kept its Channel when the button was taken away.
             writeIniString(notes.file(), "60,1", "Page 1", "c");
             shortcuts.shortcutFilesChanged();
         },
         true, {{"c", 600}}},
        // (Unwatched, the file's size or time tells of the change: the size does at once.)
        {"its Channel changed", [&] { writeIniString(notes.file(), "60,1", "Channel", "33"); }, false, {}},
        {"on another page", [&] { model.cmdPages_Click(2); }, false, {}},
        {"assigned there", [&] { notes.assignButton("60,1", "1", "d", "Page 2", true, false); }, true, {{"d", 600}}},
        {"back on page 1, where it is c's", [&] { model.cmdPages_Click(1); }, true, {{"c", 600}}},
        {"a button renamed", [&] { model.buttonAt(indexOf("c")).name = "c2"; }, false, {}},
    };
    for (const auto& s : steps) {
        // The change runs before the list is cleared, so only presses made by the message are
        // compared.
        s.change();
        presses.clear();
        EXPECT_EQ(midi(60, 1, 127), s.consumed) << s.what;
        EXPECT_EQ(presses, s.pressed) << s.what;
    }

    // Another show with its own files and a page of the same name.
    const auto other = dir / "Sequences" / "Other";
    std::filesystem::create_directories(other / "Page 1");
    writeFileBytes(other / "Page 1" / "e.ASQ", "x");
    // Same section and same page name as in the first show. If anything from the old show's file
    // were remembered, the note would look for c instead of e.
    writeIniString(other / "MIDIShortcuts.ini", "60,1", "Page 1", "e");
    writeIniString(other / "MIDIShortcuts.ini", "60,1", "Channel", "1");
    show.setCurrentConfiguration("Other");
    showPage();
    presses.clear();
    EXPECT_TRUE(midi(60, 1, 127)) << "the other show's file";
    EXPECT_EQ(presses, (std::vector<Press>{{"e", 600}}));
}

// While a watcher tells of changes on disk, whatever a controller's look-ups depend on
// shows at the next message.
TEST_F(PageShortcutsTest, AWatchedControllersLookUpsFollowEveryChange)
{
    FakePageShortcutsPort watchedPort;
    // Answering true promises a notice for every change on disk, which allows results to be kept
    // between messages. That makes this test stricter than the one before it.
    watchedPort.watchShortcutFiles_ = [](const ShortcutFiles&) { return true; };
    watchedPort.setDimmerValue_ = shortcutsPort.setDimmerValue_;
    watchedPort.pressButton_ = shortcutsPort.pressButton_;
    PageShortcuts watched(model, press, watchedPort);
    // All running, so value 63 dims without pressing. Each button has its own playback, so the
    // number in the dimmer text names the button: 1 is a, 2 is b, 3 is c, and e gets 4 later.
    for (const char* name : {"a", "b", "c"})
        setTag(name, "on");
    runs(1, page("Page 1") / "a.ASQ");
    runs(2, page("Page 1") / "b.ASQ");
    runs(3, page("Page 1") / "c.ASQ");
    const auto other = dir / "Sequences" / "Other";
    std::filesystem::create_directories(other / "Page 1");
    writeFileBytes(other / "Page 1" / "e.ASQ", "x");
    writeIniString(other / "MIDIShortcuts.ini", "20,33", "Page 1", "e");
    writeIniString(other / "MIDIShortcuts.ini", "20,33", "Channel", "33");
    // Fetched at each use, because the model's files belong to the current show and one step
    // changes the show.
    auto notes = [this]() -> MidiShortcutFile& { return model.shortcutFiles().notes(); };

    // Each step starts from what the last one left. " all" appears only while a holds the
    // controller, as only its assignments set that flag.
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> dimmed;
    } steps[] = {
        {"as assigned", [] {}, {"49@1 all"}},
        {"the same again", [] {}, {"49@1 all"}},
        {"written by another program, told by the watcher",
         [&] {
             writeIniString(notes().file(), "20,33", "Page 1", "c");
             writeIniString(notes().file(), "20,33", "Channel", "33");
             // The file was written behind the program's back, so without this notice the earlier
             // target could still be used.
             watched.shortcutFilesChanged();
         },
         {"49@3"}},
        {"given to another button", [&] { notes().assignButton("20,33", "33", "b", "Page 1", true, false); },
         {"49@2"}},
        {"taken away", [&] { notes().removeButtonNote("20,33", "b", "Page 1"); }, {}},
        // Every window of the program writes the show's shortcuts through the page's files.
        {"saved by another window of the program",
         [&] { model.shortcutFiles().notes().assignButton("20,33", "33", "a", "Page 1", true, true); },
         {"49@1 all"}},
        {"on another page", [&] { model.cmdPages_Click(2); }, {}},
        {"back on page 1", [&] { model.cmdPages_Click(1); }, {"49@1 all"}},
        {"another show",
         [&] {
             show.setCurrentConfiguration("Other");
             showPage();
             // The tag can be set only after showPage has put e on the page. It must be "on", or
             // the value 63 would press e as well as dim it.
             setTag("e", "on");
             runs(4, other / "Page 1" / "e.ASQ");
         },
         {"49@4"}},
        {"no watcher any more: the file is looked at",
         [&] {
             watched.shortcutFilesUnwatched();
             // No notice follows this write. With the watcher gone, the next message must see for
             // itself that the section's channel is now 34 and no longer fits.
             writeIniString(other / "MIDIShortcuts.ini", "20,33", "Channel", "34");
         },
         {}},
    };
    for (const auto& step : steps) {
        step.change();
        dimmers.clear();
        watched.recieveMidiNote(MidiNote{20, 33, 63});
        EXPECT_EQ(dimmers, step.dimmed) << step.what;
    }
}

TEST_F(PageShortcutsTest, PageNotesWingShiftAndOtherPages)
{
    // Without the wing, note 47 on channel 1 acts as a shift key: while it is held, notes of
    // channel 1 are looked up on channel 2, so 60 presses c instead of a.
    shortcutsPort.wingInUse_ = [] { return false; };
    EXPECT_FALSE(midi(47, 1, 127)) << "shift itself is no shortcut here";
    EXPECT_TRUE(midi(60, 1, 127)) << "looked up as 60,2";
    EXPECT_EQ(presses, (std::vector<Press>{{"c", 600}}));
    // Value 0 lets go of shift. The page note is then looked up under its own channel again.
    midi(47, 1, 0);
    EXPECT_TRUE(midi(98, 1, 127));
    EXPECT_EQ(model.currentPage, "Page 2");
    EXPECT_FALSE(midi(60, 1, 127)) << "assigned on page 1 only";
}

TEST_F(PageShortcutsTest, PanelElementsActAboveTheirThreshold)
{
    // A value must rise far enough above a reference to act: from 10 to 12 is too little, from 10
    // to 14 is enough. The 12 leaves the reference alone, but a lower value pulls it down, so
    // after 5 a 9 acts. Levels are rounded percentages: 10 of 127 is 7.9 and arrives as 8.
    const struct {
        int32_t note, value;
        bool consumed;
        const char* acted;
    } steps[] = {
        {30, 10, true, "Fwd1=8"},  {30, 12, false, ""}, {30, 14, true, "Fwd1=11"},
        {31, 18, true, "GO1=14"},  {31, 18, true, "GO1=14"}, // GO does not move the reference
        {30, 5, false, ""},        {30, 9, true, "Fwd1=7"},  // it followed the value down to 5
        {32, 100, false, "Sub9=79"}, // group 9 has no column on the panel
    };
    for (const auto& s : steps) {
        panel.clear();
        EXPECT_EQ(midi(s.note, 33, s.value), s.consumed) << s.note << "/" << s.value;
        // The last step records a call although the message is not used up: the panel was asked
        // for group 9 and refused.
        EXPECT_EQ(panel.empty() ? std::string() : panel.front(), s.acted) << s.note << "/" << s.value;
    }
}

TEST_F(PageShortcutsTest, WatchedFilesAreReadAgainOnTheNoticeAndWatchedAnewForEachShow)
{
    FakePageShortcutsPort watchedPort;
    std::vector<std::string> asked;
    watchedPort.watchShortcutFiles_ = [&](const ShortcutFiles& files) {
        // The folder holding the notes file is named after the show, so the list tells for which
        // show a watch was asked.
        asked.push_back(files.notes().file().parent_path().filename().string());
        return true;
    };
    watchedPort.pressButton_ = shortcutsPort.pressButton_;
    PageShortcuts watched(model, press, watchedPort);
    EXPECT_TRUE(watched.recieveMidiNote("60", "1", "127"));
    EXPECT_EQ(presses, (std::vector<Press>{{"a", 600}}));

    const auto file = watched.files().notes().file();
    writeIniString(file, "63,1", "Page 1", "b");
    writeIniString(file, "63,1", "Channel", "1");
    // This false is wanted: with a watcher in charge, the file is not read again until the notice
    // comes.
    EXPECT_FALSE(watched.recieveMidiNote("63", "1", "127")) << "unseen until the notice";
    watched.shortcutFilesChanged();
    EXPECT_TRUE(watched.recieveMidiNote("63", "1", "127")) << "the next message after the notice sees it";
    EXPECT_EQ(presses.back(), (Press{"b", 600}));

    show.setCurrentConfiguration("Other");
    // Asking for the files is enough to notice that the show changed and to request a new watch.
    // The second call for the same show, further down, asks for none.
    watched.files();
    show.setCurrentConfiguration("Demo");
    watched.files();
    watched.files();
    EXPECT_EQ(asked, (std::vector<std::string>{"Demo", "Other", "Demo"}));

    watched.shortcutFilesUnwatched();
    // The show is "Demo" again, so the path kept above is once more the file in use.
    writeIniString(file, "64,1", "Page 1", "c");
    writeIniString(file, "64,1", "Channel", "1");
    EXPECT_TRUE(watched.recieveMidiNote("64", "1", "127")) << "no watcher: each message looks at the file";
}

} // namespace
} // namespace brillor::test
