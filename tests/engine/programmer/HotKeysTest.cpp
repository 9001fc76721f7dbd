// The desk's hot keys as the forwarding windows hand them on: which key, with which
// modifiers, going down or up, presses which tool.
#include "support/DemoShow.h"

#include "support/FakeDeskNeighbours.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/HotKeys.h"
#include "engine/playback/SequenceFile.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes each tool pressed; with no tools (`connected` false) every key finds nothing to
// press and blackout and pause are left to the desk.
struct RecordingHotKeyTools final : HotKeyToolsPort {
    // Names are appended in the order the calls arrive, so a test can check the sequence as well
    // as which tools were pressed.
    std::vector<std::string> pressed;
    bool connected = true;

    // With connected false nothing is noted, so an empty list then stands for a key that found no
    // tool.
    void note(const char* what)
    {
        if (connected)
            pressed.push_back(what);
    }
    void strobeAllDown() override { note("strobe down"); }
    void strobeAllUp() override { note("strobe up"); }
    void tapTempo() override { note("tap"); }
    // The answer tells the caller whether a tool took the key. When it is false the desk switches
    // its own blackout, as UnsetTargetsFallBackToTheDeskBlackoutAndPause shows.
    bool blackout() override
    {
        note("blackout");
        return connected;
    }
    void pressFog() override { note("fog down"); }
    void releaseFog() override { note("fog up"); }
    bool masterPause() override
    {
        note("pause");
        return connected;
    }
    void pressActivePageButton() override { note("page"); }
};

// Members are initialised in the order they are declared, and that order matters here: stage needs
// the show, desk needs neighbours and stage, and keys needs desk and tools. Moving one above what
// it is built from would hand over an object that does not exist yet.
class HotKeysTest : public ::testing::Test, protected DemoShow {
protected:
    // An empty string from open() means success. A failed assertion in SetUp keeps the test body
    // from running on a show that did not open.
    void SetUp() override { ASSERT_EQ(open(), ""); }

    FakeDeskNeighbours neighbours;
    StageView stage{ctx.show, prompter};
    DeskController desk{ctx.show,   ctx.mainState, ctx.playbackOperations, ctx.presetEvents,
                        prompter,   neighbours,    neighbours,             neighbours.peers(stage)};
    RecordingHotKeyTools tools;
    HotKeys keys{desk, tools};
    // A reference to the recorder's own list, so clearing it here also empties tools.pressed.
    std::vector<std::string>& pressed = tools.pressed;
};

TEST_F(HotKeysTest, KeysActByCodeModifiersSceneNameAndDirection)
{
    struct Case {
        int32_t key;
        int32_t shift;
        bool editingSceneName;
        bool down;
        std::vector<std::string> pressed;
    };
    // The second number holds the modifiers: 1 is Shift, and 3 is Ctrl and Shift together. The
    // third is whether a scene name is being typed, and the fourth is true for going down.
    const std::vector<Case> cases = {
        {kKeySpace, 0, false, true, {"strobe down"}},
        {kKeySpace, 1, false, true, {}},               // Shift+Space refused going down ...
        {kKeySpace, 1, false, false, {"strobe up"}},   // ... but its release still releases
        {kKeySpace, 0, true, true, {}},                // typing a scene name
        {kKeySpace, 0, true, false, {"strobe up"}},    // key-up acts whatever
        {kKeyEnd, 0, false, true, {"tap"}},
        {kKeyEnd, 0, false, false, {}},
        {kKeyDelete, 0, false, true, {"blackout"}},
        {kKeyDelete, 2, false, true, {}},
        {kKeyInsert, 0, false, true, {"fog down"}},
        {kKeyInsert, 4, false, false, {"fog up"}},
        {kKeyPause, 0, false, true, {"pause"}},
        {kKeyEscape, 0, false, true, {}},
        {kKeyEscape, 0, false, false, {}},             // plain Escape
        {kKeyEscape, 3, false, false, {}},             // Ctrl+Shift+Escape
        {kKeyEscape, 1, true, false, {"page"}},        // Shift+Escape: CLEAR ALL, then the page
        {'A', 0, false, true, {}},
    };
    // All cases share one HotKeys object, so state left by one case would reach the next unless it
    // is cleared at both ends of the loop.
    for (const Case& c : cases) {
        pressed.clear();
        desk.editingSceneName = c.editingSceneName;
        if (c.down)
            keys.Keyshortcuts(c.key, c.shift);
        else
            keys.keyshortcutsup(c.key, c.shift);
        EXPECT_EQ(pressed, c.pressed) << "key " << c.key << " shift " << c.shift << " editing "
                                      << c.editingSceneName << (c.down ? " down" : " up");
        // A space still held would make the next space-down do nothing, and a case that expects
        // nothing would then pass for the wrong reason. The "strobe up" this may add is wiped by
        // the clear at the top of the loop, after the comparison above has been made.
        keys.keyshortcutsup(kKeySpace, 0); // nothing held into the next case
    }
}

TEST_F(HotKeysTest, HeldSpaceStrobesOnceUntilReleased)
{
    // Five downs without an up stand for a key that repeats while held; just the first reaches the
    // strobe.
    for (int repeat = 0; repeat < 5; ++repeat)
        keys.Keyshortcuts(kKeySpace, 0);
    EXPECT_THAT(pressed, ElementsAre("strobe down"));
    EXPECT_TRUE(keys.strobeKeyHeld());
    keys.keyshortcutsup(kKeySpace, 0);
    EXPECT_FALSE(keys.strobeKeyHeld());
    // The release has reset the held state, so this press strobes again and the list grows to
    // three entries.
    keys.Keyshortcuts(kKeySpace, 0);
    EXPECT_THAT(pressed, ElementsAre("strobe down", "strobe up", "strobe down"));
}

TEST_F(HotKeysTest, ShiftEscapeClearsEveryPlaybackBelowPriorityTen)
{
    int32_t doc = 0;
    const auto file = SequenceFile::pageFolder(dir.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100);
    // Without a running chase the final check for a stopped one would prove nothing.
    ASSERT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    // 3 includes Shift but is not Shift alone, so the chase must go on running; the same key with
    // 1 then stops it.
    keys.keyshortcutsup(kKeyEscape, 3);
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(1));
    keys.keyshortcutsup(kKeyEscape, 1);
    EXPECT_FALSE(ctx.playbackOperations.getChaserFlag(1));
    EXPECT_EQ(desk.cmdAllPlaybacksCaption, "Empty Playback");
}

TEST_F(HotKeysTest, UnsetTargetsFallBackToTheDeskBlackoutAndPause)
{
    tools.connected = false;
    // The first press turns the desk's blackout on and the second turns it off, so the fallback is
    // a toggle.
    keys.Keyshortcuts(kKeyDelete, 0);
    EXPECT_TRUE(desk.returnGrandBlackoutState());
    keys.Keyshortcuts(kKeyDelete, 0);
    EXPECT_FALSE(desk.returnGrandBlackoutState());
    keys.Keyshortcuts(kKeySpace, 0); // no strobe window: nothing, and no failure
    keys.keyshortcutsup(kKeySpace, 0);
    EXPECT_THAT(pressed, IsEmpty());
}

} // namespace
} // namespace brillor::test
