// The button and page edit commands on a show folder on disk, with a fake trash and a
// scripted prompter.
#include "PressFixture.h"

#include "engine/buttons/ButtonEditCommands.h"
#include "engine/buttons/MultiButtonFile.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/Trash.h"

#include <set>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

// Keeps the contract of the real trash: an empty answer means the file is gone, a text is the
// reason it was refused. A refused file is neither touched nor listed.
struct FakeTrash : Trash {
    std::vector<std::string> trashed;
    std::set<std::string> refuse; // file names the trash will not take
    std::string deleteToRecycleBin(const fs::path& path) override
    {
        if (refuse.count(path.filename().string()))
            return "the trash is full";
        trashed.push_back(path.filename().string());
        // Removes the file for real, because the tests look at the disk as well as at the list.
        fs::remove(path);
        return {};
    }
};

// Works on a real show folder: two pages with their settings files, and the key and note shortcuts
// in two ini files beside the pages' buttons. A test names the button with pressed, queues the
// prompter's answers, runs a command of edit and then compares files, ini entries and the model.
class ButtonEditCommandsTest : public PressFixture {
protected:
    ButtonEditCommandsTest() : edit(context, press)
    {
        edit.trash = &trash;
        addFiles("Page 1", {"Chase.asq", "Chase.UQF", "Chase.bmp", "Other.asq"});
        addFiles("Page 2", {"Wash.asq"});
        writeIniString(settingsOf("Page 1"), "Chase", "x", "1200");
        writeIniString(settingsOf("Page 1"), "Chase", "y", "2400");
        writeIniString(settingsOf("Page 1"), "Chase", "group", "2");
        // Chase has key A (bump) and note 60,1 on Page 1; Other has key B.
        assign(keys(), "A", "Page 1", "Chase");
        // The button's name is part of this key, so a rename has to change the key itself and not
        // just values.
        writeIniString(keys(), "A", "ChaseTrigger", "0");
        assign(keys(), "B", "Page 1", "Other");
        assign(notes(), "60,1", "Page 1", "Chase");
        writeIniString(notes(), "60,1", "Channel", "1");
        assign(keys(), "W", "Page 2", "Wash");
        // A page's own shortcut is also stored both ways: the page's section names Q, and Q names
        // the page under PageName.
        writeIniString(keys(), "Page 2", "Page 2", "Q");
        writeIniString(keys(), "Q", "PageName", "Page 2");
        // Shown last, when the files and settings it reads are in place.
        showPage(1);
    }
    fs::path showDir() { return dir / "Sequences" / "Demo"; }
    fs::path keys() { return showDir() / "keyboardShortcuts.ini"; }
    fs::path notes() { return showDir() / "MIDIShortcuts.ini"; }
    fs::path settingsOf(const std::string& p) { return PageSettingsFile::fileOf(page(p)); }
    // A shortcut is stored in both directions: [A] has "Page 1=Chase" and [Chase] has "Page 1=A".
    // A command that changes one entry must change the other too, or the two lookups disagree.
    static void assign(const fs::path& file, const std::string& shortcut, const std::string& p, const std::string& b)
    {
        writeIniString(file, shortcut, p, b);
        writeIniString(file, b, p, shortcut);
    }
    // A missing entry reads as "", which is how the tests recognise a removed one.
    static std::string ini(const fs::path& file, const std::string& section, const std::string& key)
    {
        return readIniString(file, section, key, "");
    }
    // Sets name and index as a press on the button would leave them, since the commands take their
    // target from press. The button must be on the page shown.
    void pressed(const std::string& name)
    {
        press.pressedButtonName = name;
        press.pressedButtonIndex = model.getButtonIndex(name);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& b : model.buttons())
            out.push_back(b.name);
        return out;
    }

    // Stands before edit, which holds a pointer to it: members are destroyed in reverse order, so
    // the trash outlives its user.
    FakeTrash trash;
    ButtonEditCommands edit;
};

TEST_F(ButtonEditCommandsTest, RenameCarriesCompanionsPlaceShortcutsAndClearsItsPlayback)
{
    writeIniString(settingsOf("Page 1"), "Chase", "bump", "True");
    // Playback 2 holds the file under its old path. The rename is expected to make this playback
    // current and clear it.
    runs(2, page("Page 1") / "Chase.asq");
    pressed("Chase");
    prompter.inputAnswers = {"Warm"};
    edit.renameButton();

    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, "Please Enter New Name For Sequence Button");
    EXPECT_EQ(prompter.asked[0].preset, "Chase");
    // The three files share the base name and have to move together, or the button loses its
    // picture or its .UQF data.
    for (const char* f : {"Warm.asq", "Warm.UQF", "Warm.bmp"})
        EXPECT_TRUE(fs::exists(page("Page 1") / f)) << f;
    EXPECT_FALSE(fs::exists(page("Page 1") / "Chase.asq"));
    EXPECT_EQ(ini(settingsOf("Page 1"), "Warm", "x"), "1200");
    EXPECT_EQ(ini(settingsOf("Page 1"), "Warm", "group"), "2");
    EXPECT_EQ(ini(settingsOf("Page 1"), "Warm", "bump"), "True");
    // The settings are moved and not copied: a later button called "Chase" must not inherit a
    // place, group or bump flag.
    for (const char* key : {"x", "y", "group", "bump"})
        EXPECT_EQ(ini(settingsOf("Page 1"), "Chase", key), "") << "the old name keeps its " << key;
    EXPECT_EQ(ini(keys(), "A", "Page 1"), "Warm");
    EXPECT_EQ(ini(keys(), "Warm", "Page 1"), "A");
    EXPECT_EQ(ini(keys(), "A", "WarmTrigger"), "0");
    EXPECT_EQ(ini(keys(), "Chase", "Page 1"), "");
    EXPECT_EQ(ini(notes(), "60,1", "Page 1"), "Warm");
    EXPECT_EQ(ini(notes(), "60,1", "Channel"), "1");
    EXPECT_EQ(ini(keys(), "B", "Page 1"), "Other") << "another button's key stays";
    EXPECT_EQ(show.currentPlayback, 2);
    EXPECT_TRUE(called("2:clearsequence"));
    // The pressed name follows the rename, so the next menu command finds the button under its new
    // name.
    EXPECT_EQ(press.pressedButtonName, "Warm");
    EXPECT_NE(model.getButtonIndex("Warm"), 0) << "the page is shown again";
}

// The cases run one after another on the same folder. That works because a refused rename leaves
// the files where they were, with nothing to restore in between.
TEST_F(ButtonEditCommandsTest, RenameRefusedLeavesEverythingAsItWas)
{
    struct Case {
        std::string answer;
        std::string extraFile; // lies in Page 1 before the rename
        std::string message;   // beginning of the message shown, empty for none
    };
    const std::vector<Case> cases = {
        {"Other", "", "Error Renaming Button:"},          // another button's name
        {"Lone", "Lone.bmp", "Error Renaming Button:"},  // a companion's target taken
        {"../Escape", "", "Error Renaming Button:"},      // not a file name
        {"", "", ""},                                    // Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // "Lone" is free as a sequence name; just the picture collides. The .asq and .UQF must
        // stay too, since a rename that moved some of the files would split the button.
        if (!c.extraFile.empty())
            writeFileBytes(page("Page 1") / c.extraFile, "x");
        // Without this the messages of earlier cases would be counted again and the size check
        // below would fail.
        prompter.asked.clear();
        pressed("Chase");
        prompter.inputAnswers = {c.answer};
        edit.renameButton();
        for (const char* f : {"Chase.asq", "Chase.UQF", "Chase.bmp", "Other.asq"})
            EXPECT_TRUE(fs::exists(page("Page 1") / f)) << f;
        EXPECT_EQ(ini(keys(), "A", "Page 1"), "Chase");
        const auto shown = prompter.messages();
        // An empty answer is a cancel and is not reported as an error.
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_TRUE(shown[0].starts_with(c.message)) << shown[0];
        }
    }
}

TEST_F(ButtonEditCommandsTest, DeleteAnsweredNoKeepsFilesPlaceAndShortcuts)
{
    pressed("Chase");
    prompter.messageAnswers = {MessageAnswer::No};
    edit.deleteButton();
    EXPECT_TRUE(prompter.wasAsked("Would you like to delete the copy of the shortcut on this page"));
    EXPECT_TRUE(fs::exists(page("Page 1") / "Chase.asq"));
    EXPECT_TRUE(trash.trashed.empty());
    EXPECT_EQ(ini(settingsOf("Page 1"), "Chase", "x"), "1200");
    EXPECT_EQ(ini(keys(), "A", "Page 1"), "Chase");
    // The lookup from the button to its note is checked as well, as it is a separate entry.
    EXPECT_EQ(ini(notes(), "Chase", "Page 1"), "60,1");
}

// One Yes covers the button with its companions. Its traces go from the page settings and from
// both shortcut files, while the other button of the page and the other page keep theirs.
TEST_F(ButtonEditCommandsTest, DeleteTrashesEveryCompanionAndRemovesOnlyItsTraces)
{
    pressed("Chase");
    prompter.messageAnswers = {MessageAnswer::Yes};
    edit.deleteButton();
    // The order matters: the .asq goes last, so a companion that cannot be removed stops the
    // delete while the button still exists.
    EXPECT_EQ(trash.trashed, (std::vector<std::string>{"Chase.UQF", "Chase.bmp", "Chase.asq"}));
    EXPECT_EQ(ini(settingsOf("Page 1"), "Chase", "x"), "");
    EXPECT_EQ(ini(keys(), "A", "Page 1"), "");
    EXPECT_EQ(ini(keys(), "A", "ChaseTrigger"), "");
    EXPECT_EQ(ini(notes(), "60,1", "Page 1"), "");
    EXPECT_EQ(ini(notes(), "Chase", "Page 1"), "");
    EXPECT_EQ(ini(keys(), "B", "Page 1"), "Other");
    EXPECT_EQ(ini(keys(), "W", "Page 2"), "Wash");
    EXPECT_EQ(names(), (std::vector<std::string>{"Other"}));
}

TEST_F(ButtonEditCommandsTest, TrashFailureAsksBeforeDeletingForGood)
{
    trash.refuse = {"Chase.UQF"};
    pressed("Chase");
    // The first answer confirms the delete, the second the question about the refused file. Its No
    // ends the whole delete.
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::No};
    edit.deleteButton();
    EXPECT_TRUE(prompter.wasAsked("\"Chase.UQF\" could not be moved to the trash"));
    EXPECT_TRUE(fs::exists(page("Page 1") / "Chase.UQF")) << "No keeps the refused file";
    EXPECT_TRUE(fs::exists(page("Page 1") / "Chase.asq")) << "and the button with it";
    EXPECT_EQ(ini(keys(), "A", "Page 1"), "Chase") << "a button whose file stays keeps its shortcut";

    // The trash still refuses "Chase.UQF", so the second Yes removes it directly from the disk.
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    edit.deleteButton();
    EXPECT_FALSE(fs::exists(page("Page 1") / "Chase.UQF"));
    EXPECT_FALSE(fs::exists(page("Page 1") / "Chase.asq"));
    EXPECT_EQ(ini(keys(), "A", "Page 1"), "");
}

TEST_F(ButtonEditCommandsTest, DeletingAMultiTakesOnlyItsHiddenMembersFromTheShowFolder)
{
    auto member = [](const std::string& name) {
        clsSequence m;
        m.theName = name;
        return m;
    };
    // The last argument marks the members as hidden. "Mix" has hidden members, whose files lie in
    // the show folder itself and belong to no page; those of "Pair" are ordinary ones.
    ASSERT_EQ(MultiButtonFile::save(page("Page 1") / "Mix.mul", {member("Hid"), member("../Outside")}, true), "");
    ASSERT_EQ(MultiButtonFile::save(page("Page 1") / "Pair.mul", {member("Kept")}, false), "");
    for (const char* f : {"Hid.ASQ", "Hid.UQF", "Kept.ASQ"})
        writeFileBytes(showDir() / f, "x");
    // This is where "../Outside" leads from the show folder. The file has to exist, or the check
    // that it survives would prove nothing.
    writeFileBytes(dir / "Sequences" / "Outside.ASQ", "x");
    // Shows the page again, so that pressed finds the two buttons just written.
    model.pressActivePageButton();

    for (const char* name : {"Mix", "Pair"}) {
        pressed(name);
        prompter.messageAnswers = {MessageAnswer::Yes};
        edit.deleteButton();
        EXPECT_FALSE(fs::exists(page("Page 1") / (std::string(name) + ".mul"))) << name;
    }
    EXPECT_TRUE(prompter.wasAsked("Would you like delete the copy of this Multi Button on this page"));
    EXPECT_FALSE(fs::exists(showDir() / "Hid.ASQ"));
    EXPECT_FALSE(fs::exists(showDir() / "Hid.UQF"));
    EXPECT_TRUE(fs::exists(showDir() / "Kept.ASQ")) << "a member on a page is not hidden";
    EXPECT_TRUE(fs::exists(dir / "Sequences" / "Outside.ASQ")) << "a name leaving the show folder is refused";
    EXPECT_FALSE(logged.empty());
}

// The files go behind the model's back and the page is not shown again, so the model still lists
// the button. With nothing left to delete there is nothing to confirm, yet its settings and
// shortcuts must not stay behind.
TEST_F(ButtonEditCommandsTest, DeleteOfAVanishedButtonAsksNothingAndRemovesItsTraces)
{
    pressed("Chase");
    for (const char* f : {"Chase.asq", "Chase.UQF", "Chase.bmp"})
        fs::remove(page("Page 1") / f);
    edit.deleteButton();
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(ini(keys(), "A", "Page 1"), "");
    EXPECT_EQ(ini(settingsOf("Page 1"), "Chase", "x"), "");
}

TEST_F(ButtonEditCommandsTest, BumpTogglesTheStoredFlag)
{
    pressed("Chase");
    // The answer is the new state. No flag is stored at first, which counts as off, so the first
    // toggle gives True.
    EXPECT_TRUE(edit.toggleBump());
    EXPECT_EQ(ini(settingsOf("Page 1"), "Chase", "bump"), "True");
    EXPECT_FALSE(edit.toggleBump());
    EXPECT_EQ(ini(settingsOf("Page 1"), "Chase", "bump"), "False");
    EXPECT_EQ(ini(settingsOf("Page 1"), "Chase", "x"), "1200");
}

TEST_F(ButtonEditCommandsTest, RefreshRetakesOnlyThePlaybackHoldingTheName)
{
    // The match goes by the button's name and not by its folder: playback 3 runs the file of Page
    // 2 and is refreshed for the "Chase" of Page 1.
    runs(3, page("Page 2") / "Chase.asq"); // a namesake elsewhere matches too
    pressed("Other");
    edit.refreshButton();
    EXPECT_FALSE(called("3:refresh"));
    pressed("Chase");
    edit.refreshButton();
    EXPECT_TRUE(called("3:refresh") || called("3:refreshFromFile"));
}

TEST_F(ButtonEditCommandsTest, RenamePageOfTheMenusTabMovesFolderAndShortcuts)
{
    ASSERT_TRUE(model.cmdPages_MouseDown(2, 2));
    // Opening a tab's menu sets pageMenuPage but does not change the page shown. Renaming
    // currentPage instead would hit the wrong folder.
    EXPECT_EQ(model.currentPage, "Page 1") << "the menu's tab keeps its own target";
    // Characters a page name cannot keep are replaced: the point becomes a comma and the slash an
    // ampersand, giving "Act,1&2".
    prompter.inputAnswers = {"Act.1/2"};
    edit.renamePage(model.pageMenuPage);
    EXPECT_TRUE(fs::is_directory(page("Act,1&2")));
    EXPECT_FALSE(fs::exists(page("Page 2")));
    EXPECT_EQ(ini(keys(), "Q", "PageName"), "Act,1&2");
    // The page's name is both section and key here, so both have to change.
    EXPECT_EQ(ini(keys(), "Act,1&2", "Act,1&2"), "Q");
    EXPECT_EQ(ini(keys(), "W", "Act,1&2"), "Wash") << "the buttons of the renamed page, not those shown";
    EXPECT_EQ(ini(keys(), "Wash", "Act,1&2"), "W");
    EXPECT_EQ(ini(keys(), "A", "Page 1"), "Chase");
    EXPECT_EQ(model.currentPage, "Page 1");
    EXPECT_EQ(model.tabs().size(), 2u);

    prompter.inputAnswers = {"Page 1"};
    edit.renamePage("Act,1&2");
    EXPECT_TRUE(fs::is_directory(page("Act,1&2"))) << "an existing page name changes nothing";
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(ButtonEditCommandsTest, RenamingThePageShownFollowsIt)
{
    prompter.inputAnswers = {"Intro"};
    edit.renamePage("Page 1");
    EXPECT_EQ(model.currentPage, "Intro");
    // Shortcut entries are keyed by page, so the key changes from "Page 1" to "Intro" while the
    // value "Chase" stays.
    EXPECT_EQ(ini(keys(), "A", "Intro"), "Chase");
    EXPECT_EQ(names(), (std::vector<std::string>{"Chase", "Other"}));
}

TEST_F(ButtonEditCommandsTest, DuplicateTwiceFailsTheSecondTime)
{
    edit.duplicatePage("Page 1");
    EXPECT_TRUE(fs::exists(page("Page 1 Copy") / "Chase.UQF"));
    EXPECT_EQ(model.tabs().size(), 3u);
    // The copy's name is fixed as "Page 1 Copy", so a second copy meets the existing folder and is
    // reported.
    edit.duplicatePage("Page 1");
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].starts_with("Error Duplicating Page:"));
}

TEST_F(ButtonEditCommandsTest, DeletePageRemovesFolderAndItsButtonsShortcuts)
{
    fs::create_directories(page("Empty"));
    // The folder was made behind the model's back; the tabs are read again to take it in.
    model.loadPageButtons();
    prompter.messageAnswers = {MessageAnswer::Yes};
    edit.deletePage("Empty");
    EXPECT_FALSE(fs::exists(page("Empty")));

    prompter.messageAnswers = {MessageAnswer::No};
    edit.deletePage("Page 2");
    EXPECT_TRUE(fs::exists(page("Page 2") / "Wash.asq"));

    prompter.messageAnswers = {MessageAnswer::Yes};
    // This is the page on show, so the model has to move to another one.
    edit.deletePage("Page 1");
    EXPECT_FALSE(fs::exists(page("Page 1")));
    EXPECT_EQ(ini(keys(), "A", "Page 1"), "");
    EXPECT_EQ(ini(keys(), "W", "Page 2"), "Wash");
    EXPECT_EQ(model.currentPage, "Page 2") << "the first page left is shown";
}

} // namespace
} // namespace brillor::test
