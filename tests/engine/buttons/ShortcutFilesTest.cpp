/*
 * Checks how a show's keyboard and MIDI shortcuts are stored in two settings files and read back.
 * A test assigns, renames or deletes through ShortcutFiles, or writes a file's bytes itself, and
 * then asks the look-ups what a key, note, button or page now leads to. Each assignment is kept in
 * two directions, shortcut to target and target to shortcut, so a change is right only when both
 * sides agree; many tests therefore check both. The later tests cover when a look-up goes back to
 * the disk, and the last one uses a single ShortcutFile directly.
 */
#include "engine/buttons/ShortcutFiles.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using brillor::test::readFileBytes;
using brillor::test::writeFileBytes;

namespace {

struct ShortcutFilesTest : ::testing::Test {
    test::TempDir show;
    // Must stay declared after the folder: members are initialised in declaration order, and this
    // one takes the folder's path.
    ShortcutFiles files{show.path()};
};

} // namespace

TEST_F(ShortcutFilesTest, KeyboardFileHoldsBothDirectionsAsWritten)
{
    // The final false is stored as Chase 1Trigger=0 in the key's section, so the trigger belongs
    // to the pair of key and button, not to a page.
    files.keys().assignButton("A", "Chase 1", "Page 1", false);
    files.keys().assignPage("B", "Page 2");
    // Compared byte for byte, so the order of sections, the CRLF line ends and the absence of
    // blank lines all count. A page's way back uses its name as both section and key: Page 2=B
    // under [Page 2].
    EXPECT_EQ(readFileBytes(files.keys().file()),
              "[A]\r\nPage 1=Chase 1\r\nChase 1Trigger=0\r\n[Chase 1]\r\nPage 1=A\r\n"
              "[B]\r\nPageName=Page 2\r\n[Page 2]\r\nPage 2=B\r\n");
    // Both directions have the same shape, a section with the page as key, so one look-up answers
    // for a button name and for a key.
    EXPECT_EQ(files.getMyKeyboardShortcut("Chase 1", "Page 1"), "A");
    EXPECT_EQ(files.getMyKeyboardShortcut("A", "Page 1"), "Chase 1");
    EXPECT_EQ(files.getPageShortcut("Page 2"), "B");
    EXPECT_EQ(files.keys().trigger("a", "chase 1"), "0") << "names compare without case";
}

TEST_F(ShortcutFilesTest, KeyTextsOfKeyCodes)
{
    // The text becomes a section name such as [A], and the square brackets that delimit such a
    // name get no text. Case follows the code: 65 gives A and 97 gives a.
    const struct {
        int32_t code;
        std::optional<std::string> text;
    } cases[] = {
        {32, "spaceBar"}, {65, "A"}, {49, "1"}, {112, "p"}, {97, "a"}, {33, "!"},
        {13, std::nullopt}, {9, std::nullopt}, {27, std::nullopt}, {16, std::nullopt}, {17, std::nullopt},
        {91, std::nullopt} /* [ */, {93, std::nullopt} /* ']' */, {0x81, std::nullopt}, {300, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyboardShortcutFile::keyText(c.code), c.text) << c.code;
    EXPECT_TRUE(KeyboardShortcutFile::isKeyText("spaceBar"));
    // One character in two UTF-8 bytes, so a check on byte length alone would refuse it.
    EXPECT_TRUE(KeyboardShortcutFile::isKeyText("\xC3\xA9"));
    EXPECT_FALSE(KeyboardShortcutFile::isKeyText("60,1"));
    EXPECT_FALSE(KeyboardShortcutFile::isKeyText(""));
}

TEST_F(ShortcutFilesTest, FunctionKeySharesTheEntryOfItsLetter)
{
    // 112 is the virtual key code of F1 and also the character code of p. keyText gives "p", and
    // the look-up finds section [P] because names ignore case.
    files.keys().assignButton("P", "Wash", "Page 1", true);
    EXPECT_EQ(files.keys().buttonFor(*KeyboardShortcutFile::keyText(112), "Page 1"), "Wash");
}

TEST_F(ShortcutFilesTest, DeletingAButtonsKeyLeavesOtherPagesAlone)
{
    files.keys().assignButton("A", "Chase 1", "Page 1", false);
    files.keys().assignButton("A", "Chase 1", "Page 2", false);
    files.keys().assignPage("A", "Page 1");
    // Takes away three things for Page 1: the key's button, the button's key and the key's page
    // switch. The same pair on Page 2 has lines of its own and must survive.
    files.keys().deleteKeyboardShortcut("A", "Page 1");
    EXPECT_EQ(files.keys().buttonFor("A", "Page 1"), "");
    EXPECT_EQ(files.keys().shortcutOf("Chase 1", "Page 1"), "");
    EXPECT_EQ(files.keys().pageFor("A"), "") << "the key's switch to this page goes too";
    EXPECT_EQ(files.keys().buttonFor("A", "Page 2"), "Chase 1");
    EXPECT_EQ(files.keys().shortcutOf("Chase 1", "Page 2"), "A");

    // Here the button's name is passed instead of the key, and both directions must still go. Once
    // no page uses the pair, its trigger is gone as well.
    files.keys().deleteKeyboardShortcut("Chase 1", "Page 2");
    EXPECT_EQ(files.keys().buttonFor("A", "Page 2"), "");
    EXPECT_EQ(files.keys().trigger("A", "Chase 1"), "");
}

TEST_F(ShortcutFilesTest, NoteTakenFromAnotherButtonOnThePage)
{
    files.notes().assignButton("60,1", "1", "Red", "Page 1", true, false);
    files.notes().assignButton("60,1", "1", "Red", "Page 2", true, false);
    files.notes().assignButton("61,1", "1", "Blue", "Page 1", true, false);

    // Blue moves from 61,1 to 60,1, a section name made of note and channel. On Page 1 this has to
    // clear Red's way back and Blue's old note, or two buttons would claim one note.
    ASSERT_TRUE(files.midiAssign({.currentShortcut = "61,1", .shortcutName = "Blue", .channel = "1", .note = "60",
                                  .proportional = true, .latch = false},
                                 "Page 1", false));
    EXPECT_EQ(files.notes().buttonFor("60,1", "Page 1"), "Blue");
    EXPECT_EQ(files.notes().shortcutOf("Blue", "Page 1"), "60,1");
    EXPECT_EQ(files.notes().shortcutOf("Red", "Page 1"), "") << "Red lost the note on this page";
    EXPECT_EQ(files.notes().buttonFor("61,1", "Page 1"), "") << "Blue's old note is gone";
    EXPECT_EQ(files.notes().buttonFor("60,1", "Page 2"), "Red") << "other pages keep theirs";
    EXPECT_EQ(files.notes().trigger("60,1", "Blue"), "0");
    EXPECT_EQ(files.notes().proportional("60,1", "Blue"), "1");
    EXPECT_EQ(files.notes().channel("60,1"), "1");
}

TEST_F(ShortcutFilesTest, MidiAssignWithoutAMessageWritesNothing)
{
    EXPECT_FALSE(files.midiAssign({.currentShortcut = "", .shortcutName = "Red", .channel = "", .note = ""}, "Page 1",
                                  false));
    // The folder is new for this test, so a file found here could only come from the refused call.
    EXPECT_FALSE(std::filesystem::exists(files.notes().file()));
}

TEST_F(ShortcutFilesTest, AnOldPageNoteStillSwitchesUntilRemoved)
{
    files.midiAssign({.currentShortcut = "", .shortcutName = "", .channel = "1", .note = "98"}, "Page 2", false);
    // An empty shortcutName makes this an assignment to the page itself. The page's single way
    // back now names 99,1, but section 98,1 keeps its line, so both notes lead to Page 2 until
    // removePageNote is called.
    files.midiAssign({.currentShortcut = "98,1", .shortcutName = "", .channel = "1", .note = "99"}, "Page 2", false);
    EXPECT_EQ(files.notes().pageFor("98,1"), "Page 2");
    EXPECT_EQ(files.notes().pageFor("99,1"), "Page 2");
    EXPECT_EQ(files.getPageShortcut("Page 2"), "99,1");
    files.notes().removePageNote("98,1", "Page 2");
    EXPECT_EQ(files.notes().pageFor("98,1"), "");
}

TEST_F(ShortcutFilesTest, RenameKeepsAKeysBumpButNotANotes)
{
    files.keys().assignButton("K", "Old", "Page 1", false);
    files.notes().assignButton("70,1", "1", "Old", "Page 1", false, true);
    // The same call serves both files, given a key text here and a note pair next. The empty
    // fourth argument names no former page, so the entries stay on Page 1.
    files.renameButtonShortcut("Old", "New", "K", "", "Page 1");
    files.renameButtonShortcut("Old", "New", "70,1", "", "Page 1");

    EXPECT_EQ(files.keys().buttonFor("K", "Page 1"), "New");
    EXPECT_EQ(files.keys().shortcutOf("New", "Page 1"), "K");
    EXPECT_EQ(files.keys().shortcutOf("Old", "Page 1"), "");
    EXPECT_EQ(files.keys().trigger("K", "New"), "0");
    EXPECT_EQ(files.notes().buttonFor("70,1", "Page 1"), "New");
    EXPECT_EQ(files.notes().trigger("70,1", "New"), "") << "a renamed note starts as latch";
    EXPECT_EQ(files.notes().proportional("70,1", "New"), "");
    // The channel is stored under the note alone, whereas trigger and proportional carry the
    // button's name in their key. That is why it outlasts the rename.
    EXPECT_EQ(files.notes().channel("70,1"), "1");
}

TEST_F(ShortcutFilesTest, RenamingAPageMovesEntriesFromTheFormerPage)
{
    files.keys().assignButton("K", "Wash", "Page 1", true);
    files.keys().assignPage("Q", "Page 1");
    // The button keeps its name and only its page changes: the line for the former page goes and
    // one for Stage is written. The page's own switch key is moved separately by
    // renamePageShortcut.
    files.renameButtonShortcut("Wash", "Wash", "K", "Page 1", "Stage");
    files.renamePageShortcut("Page 1", "Stage", "Q");
    EXPECT_EQ(files.keys().buttonFor("K", "Page 1"), "");
    EXPECT_EQ(files.keys().buttonFor("K", "Stage"), "Wash");
    EXPECT_EQ(files.keys().pageFor("Q"), "Stage");
    EXPECT_EQ(files.getPageShortcut("Stage"), "Q");
    EXPECT_EQ(files.getPageShortcut("Page 1"), "");
}

TEST_F(ShortcutFilesTest, AnotherWritersChangeIsSeenByTheNextLookUp)
{
    // Asked before the file exists, so that an empty answer held in memory would show up in the
    // next look-up.
    EXPECT_EQ(files.keys().buttonFor("A", "Page 1"), "");
    writeFileBytes(show / "keyboardShortcuts.ini", "[A]\r\nPage 1=Chase 1\r\n");
    EXPECT_EQ(files.keys().buttonFor("A", "Page 1"), "Chase 1");
    // One byte longer than the text before, so the two writes differ in size even if they carry
    // the same modification time.
    writeFileBytes(show / "keyboardShortcuts.ini", "[A]\r\nPage 1=Chase 22\r\n");
    EXPECT_EQ(files.keys().buttonFor("A", "Page 1"), "Chase 22");
}

TEST_F(ShortcutFilesTest, AWatchedFileLooksAtTheDiskOnlyWhenTold)
{
    files.watch(true);
    // This look-up finds no file, and while watched that empty result stands until markChanged.
    EXPECT_EQ(files.notes().buttonFor("60,1", "Page 1"), "");
    writeFileBytes(show / "MIDIShortcuts.ini", "[60,1]\r\nPage 1=Red\r\nChannel=1\r\n");
    EXPECT_EQ(files.notes().buttonFor("60,1", "Page 1"), "") << "no look at the disk before the notice";
    files.markChanged();
    EXPECT_EQ(files.notes().buttonFor("60,1", "Page 1"), "Red");

    files.notes().assignButton("61,1", "1", "Blue", "Page 1", true, false);
    EXPECT_EQ(files.notes().buttonFor("61,1", "Page 1"), "Blue") << "its own save is seen at once";
    // A second object on the same folder adds Amber. The checks after the notice also ask for Blue
    // and Red, since its save must keep the lines already on disk.
    ShortcutFiles other(show.path());
    other.notes().assignButton("63,1", "1", "Amber", "Page 1", true, false);
    files.markChanged(); // as the folder watcher tells of another object's save
    EXPECT_EQ(files.notes().buttonFor("63,1", "Page 1"), "Amber");
    EXPECT_EQ(files.notes().buttonFor("61,1", "Page 1"), "Blue");
    EXPECT_EQ(files.notes().buttonFor("60,1", "Page 1"), "Red");

    files.watch(false);
    writeFileBytes(show / "MIDIShortcuts.ini", "[62,1]\r\nPage 1=Green\r\nChannel=1\r\n");
    EXPECT_EQ(files.notes().buttonFor("62,1", "Page 1"), "Green") << "unwatched, every look-up checks";
}

// Look-ups answer as the settings-file rules read the lines: the first section of a name,
// the first line of a key, names in any case, blanks and one pair of quotes removed.
TEST_F(ShortcutFilesTest, LookUpsReadTheLinesAsTheSettingsRulesDo)
{
    // Holds a line before any section, a key given twice in different case, a line without an
    // equals sign and a second [60,1] section.
    const std::string text = "X=stray\r\n[60,1]\r\nPage 1=Red\r\npage 1=Blue\r\nChannel =  1  \r\nno key here\r\n"
                             "RedTrigger=\"1 0\"\r\n[Red]\r\nPage 1=60,1\r\n[60,1]\r\nPage 2=Late\r\n";
    writeFileBytes(show / "MIDIShortcuts.ini", text);
    ShortcutFile file(show / "MIDIShortcuts.ini");
    const IniText lines = IniText::fromBytes(text);
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"60,1", "Page 1", "Red"},      // the first line of a key
        {"60,1", "PAGE 1", "Red"},      // names in any case
        {"60,1", "Channel", "1"},       // blanks around
        {"60,1", "RedTrigger", "1 0"},  // quotes
        {"60,1", "Page 2", ""},         // a later section of the same name is never read
        {"red", "page 1", "60,1"},
        {"60,1", "no key here", ""},
        {"", "X", ""},                  // a line before any section
        {"61,1", "Page 1", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file.text(c.section, c.key), c.value) << c.section << " / " << c.key;
        // The general settings reader parses the same bytes, so the two ways of reading cannot
        // drift apart. It gives no value for a missing key, where text gives an empty string.
        EXPECT_EQ(file.text(c.section, c.key), lines.value(c.section, c.key).value_or(""))
            << c.section << " / " << c.key;
    }

    // A change made here is read back at once, before and after its save.
    file.set("60,1", "Page 3", "Green");
    // Nothing has been saved yet, so this answer comes from the change held in memory.
    EXPECT_EQ(file.text("60,1", "page 3"), "Green");
    file.erase("60,1", "Page 1");
    // The section held both Page 1=Red and page 1=Blue. An empty answer means both lines went;
    // removing only the first would bring Blue to light.
    EXPECT_EQ(file.text("60,1", "Page 1"), "");
    ASSERT_TRUE(file.save());
    EXPECT_EQ(file.text("60,1", "Page 3"), "Green");
    EXPECT_EQ(file.text("60,1", "Page 1"), "");
}
