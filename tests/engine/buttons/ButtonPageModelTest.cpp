// Page tabs, page loading and the running-button list of the button page model.
#include "ButtonPagesFixture.h"

#include "engine/buttons/ButtonShortcuts.h"
#include "engine/buttons/PageSettingsFile.h"
#include "engine/core/IniFile.h"
#include "RecordingGroupSubmasterPanel.h"
#include "support/RecordingSaveCalls.h"

#include <algorithm>
#include <functional>
#include <map>
#include <cstdio>

namespace brillor::test {
namespace {

// Cases build page folders with addFiles, read them into tabs with loadPageButtons and show one
// with cmdPages_Click, where tabs count from 1 and index 0 asks for a new page's name. The outcome
// is checked on the model, in the show's INI files or through recorders. Running buttons are set
// up by hand with runs(), since no playback really plays.
class ButtonPageModelTest : public ButtonPagesFixture {
protected:
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const auto& t : model.tabs())
            out.push_back(t.caption);
        return out;
    }
};

TEST_F(ButtonPageModelTest, TabsFollowThePageFoldersWithTheirShortcuts)
{
    // The order expected below ignores case, since a byte comparison would put act after both P
    // names, and compares digits as characters, so Page 10 stands before Page 2.
    addFiles("Page 10", {});
    addFiles("Page 2", {});
    addFiles("act", {});
    // A page's own shortcut is stored with the page name as both section and key; a button's has
    // the button as section and the page as key.
    writeIniString(dir / "Sequences" / "Demo" / "keyboardShortcuts.ini", "Page 2", "Page 2", "Q");
    writeIniString(dir / "Sequences" / "Demo" / "MIDIShortcuts.ini", "act", "act", "98,1");
    model.loadPageButtons();
    EXPECT_EQ(captions(), (std::vector<std::string>{"act(98,1)", "Page 10()", "Page 2(Q)"}));

    // "Page 1" has no tab: the first caption that begins with it is Page 10's.
    model.pressPageButton("Page 1");
    EXPECT_EQ(model.currentPage, "Page 10");
    // currentPageIndex counts tabs from 1, while tabs() is indexed from 0, so 2 here and tabs()[1]
    // below are the same tab.
    EXPECT_EQ(model.currentPageIndex, 2);
    model.pressPageButton("nothing");
    EXPECT_EQ(model.currentPage, "Page 10");
    EXPECT_TRUE(model.tabs()[1].selected);
    model.pressActivePageButton();
    EXPECT_EQ(model.currentPageIndex, 2);
}

TEST_F(ButtonPageModelTest, NoShowNoTabsAndAShowWithoutPagesGetsPageOne)
{
    // With no show name, a page path would collapse to Sequences/Page 1, so the default folder
    // must not be created there.
    show.setCurrentConfiguration({});
    model.loadPageButtons();
    EXPECT_TRUE(model.tabs().empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "Sequences" / "Page 1"));

    show.setCurrentConfiguration("Demo");
    model.loadPageButtons();
    EXPECT_EQ(captions(), (std::vector<std::string>{"Page 1()"}));
}

TEST_F(ButtonPageModelTest, NewPageNamesAreMadeSafeOrRefused)
{
    addFiles("Page 1", {});
    model.loadPageButtons();
    model.cmdPages_Click(1);
    struct Case {
        const char* answer;
        const char* folder; // nullptr: refused with a message
    };
    // A dot becomes a comma and a slash an ampersand, which turns the parent folder name .. into
    // an ordinary folder named ,, inside the show. A backslash or a blank name is refused.
    const Case cases[] = {{"Act.1/2", "Act,1&2"}, {"..", ",,"}, {"a\\b", nullptr}, {"  ", nullptr}};
    for (const Case& c : cases) {
        prompter.inputAnswers.push_back(c.answer);
        const std::size_t before = prompter.messages().size();
        model.cmdPages_Click(0);
        if (c.folder) {
            EXPECT_TRUE(std::filesystem::is_directory(page(c.folder))) << c.answer;
            EXPECT_EQ(prompter.messages().size(), before) << c.answer;
        } else {
            EXPECT_EQ(prompter.messages().size(), before + 1) << c.answer;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Sequences" / "Demo" / "a"));
    EXPECT_EQ(model.tabs().size(), 3u);
    // The page shown stays.
    EXPECT_EQ(model.currentPage, "Page 1");
}

TEST_F(ButtonPageModelTest, CancellingANewPageGreysTheTabsAndLightsThePreviousKey)
{
    addFiles("Page 1", {"a.ASQ"});
    RecordingNotes notes;
    model.wing = &notes;
    modelPort.wingMode_ = [] { return true; };
    model.loadPageButtons();
    model.cmdPages_Click(1);
    // Page tab n lights note 97 + n, so tab 1 is note 98, and 97 is the key for the previous page.
    EXPECT_EQ(notes.sent.back(), "on 1,98,127");
    prompter.inputAnswers.push_back("");
    model.cmdPages_Click(0);
    EXPECT_EQ(notes.sent.back(), "on 1,97,127");
    EXPECT_TRUE(std::none_of(model.tabs().begin(), model.tabs().end(), [](const PageTab& t) { return t.selected; }));
    EXPECT_EQ(model.currentPageButtonCount(), 1);
    EXPECT_EQ(model.tabs().size(), 1u);
}

TEST_F(ButtonPageModelTest, ALoadPlacesUnplacedButtonsOnTheGridInOneWrite)
{
    addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ"});
    // The file's x is the button's top and its y the left edge, as the checks below show: x 2000
    // gives top 2000, y 4000 gives left 4000.
    writeIniString(PageSettingsFile::fileOf(page("Page 1")), "b", "x", "2000");
    writeIniString(PageSettingsFile::fileOf(page("Page 1")), "b", "y", "4000");
    model.windowWidth = 8000;
    model.loadPageButtons();
    RecordingSaveCalls calls;
    {
        UseSaveCalls use(calls);
        model.cmdPages_Click(1);
    }
    const auto steps = calls.steps();
    // Two buttons, a and c, get positions, yet the settings file is replaced once: both go into a
    // single save.
    EXPECT_EQ(std::count(steps.begin(), steps.end(), SaveStep::Rename), 1);
    EXPECT_EQ(model.button(1).left, 30);
    EXPECT_EQ(model.button(2).top, 2000);
    EXPECT_EQ(model.button(2).left, 4000);
    // The grid goes on from the cell before, wherever that stands.
    EXPECT_EQ(model.button(3).left, 4000 + 1155);
    EXPECT_EQ(readIniString(PageSettingsFile::fileOf(page("Page 1")), "c", "y", ""), "5155");

    // Placed now: the next load writes nothing.
    RecordingSaveCalls again;
    UseSaveCalls use(again);
    model.refreshCurrentPage();
    EXPECT_TRUE(again.calls.empty());
}

TEST_F(ButtonPageModelTest, APageOfMoreThanThreeHundredFilesShowsThreeHundredAndSaysSoOnce)
{
    std::vector<std::string> files;
    for (int i = 1; i <= 301; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "s%03d.ASQ", i);
        files.push_back(name);
    }
    addFiles("Big", files);
    model.loadPageButtons();
    model.cmdPages_Click(1);
    EXPECT_EQ(model.currentPageButtonCount(), 300);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_TRUE(prompter.messages()[0].starts_with("Error IN Page Please Delete Page:  ")) << prompter.messages()[0];
}

TEST_F(ButtonPageModelTest, AReleaseStoresOffOnTheButtonsOwnPageAndATabRebuildStoresNothing)
{
    addFiles("Page 1", {"a.ASQ"});
    addFiles("Page 2", {"b.ASQ"});
    model.loadPageButtons();
    runs(1, page("Page 1") / "a.ASQ");
    runs(2, page("Page 2") / "b.ASQ");
    // A running button enters shortcutCollection when its page is shown and stays in it when
    // another page comes up, hence 2 after both clicks.
    model.cmdPages_Click(1);
    model.cmdPages_Click(2);
    ASSERT_EQ(model.shortcutCollection.size(), 2u);
    EXPECT_TRUE(model.tabs()[0].hasRunning);
    EXPECT_TRUE(model.tabs()[1].hasRunning);
    const auto status = model.statusFile();

    // Shown: Page 2; released: Page 1's button, stored under Page 1.
    EXPECT_TRUE(model.stateStore.release(model.shortcutCollection, " a "));
    ASSERT_TRUE(model.stateStore.flush());
    EXPECT_EQ(readIniString(status, "a", "Page 1", ""), "off");
    EXPECT_EQ(readIniString(status, "a", "Page 2", "none"), "none");

    // Rebuilding the tabs empties the list although b's playback still runs, and must not record
    // that as an off.
    model.loadPageButtons();
    EXPECT_EQ(model.shortcutCollection.size(), 0u);
    EXPECT_EQ(readIniString(status, "b", "Page 2", "none"), "none");
}

TEST_F(ButtonPageModelTest, NameLookUpsOnThePageShown)
{
    addFiles("Page 1", {"a.ASQ", "a.MUL", "a.ATO", "b.ASQ"});
    writeIniString(dir / "Sequences" / "Demo" / "buttonTimers.ini", "Page 1,b", "Active", "True");
    model.loadPageButtons();
    model.cmdPages_Click(1);
    // With three cells called a, the look-up gives the last of them, while 0 stands for not found,
    // as cells are numbered from 1.
    EXPECT_EQ(model.getButtonIndex("a"), 4); // a, b, a (auto-pilot), a (multi)
    EXPECT_EQ(model.getButtonIndex("zz"), 0);
    // Three cells bear this name and 4 is expected, so the result is not the bare number of
    // matches.
    EXPECT_EQ(model.returnNameCount("a"), 4);
    EXPECT_TRUE(model.hasActiveButtonTimer("b", "Page 1"));
    EXPECT_FALSE(model.hasActiveButtonTimer("a", "Page 1"));
}

TEST_F(ButtonPageModelTest, APageWithoutAPressModeKeepsThePreviousOne)
{
    addFiles("A", {});
    addFiles("B", {});
    addFiles("C", {});
    writeIniString(PageSettingsFile::fileOf(page("A")), "ReleaseorStack", "value", "Release");
    writeIniString(PageSettingsFile::fileOf(page("C")), "ReleaseorStack", "value", "Stack");
    model.loadPageButtons();
    EXPECT_EQ(model.pagePressMode, "Default");
    model.cmdPages_Click(1);
    EXPECT_EQ(model.pagePressMode, "Release");
    model.cmdPages_Click(2);
    // B stores none, so A's Release is carried over, which makes the mode depend on the order in
    // which pages are visited.
    EXPECT_EQ(model.pagePressMode, "Release");
    model.cmdPages_Click(3);
    EXPECT_EQ(model.pagePressMode, "Stack");
}

TEST_F(ButtonPageModelTest, WingKeysOfButtonsWithMidiShortcutsLightWhileTheyRun)
{
    addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ"});
    const auto notes = dir / "Sequences" / "Demo" / "MIDIShortcuts.ini";
    writeIniString(notes, "a", "Page 1", "3,1");
    // This shortcut's light is note 51, one above the stored 50, while a's note 3 lights as
    // stored.
    writeIniString(notes, "b", "Page 1", "50,1");
    writeIniString(notes, "c", "Page 1", "20,1"); // no wing key
    RecordingNotes wing;
    model.wing = &wing;
    modelPort.wingMode_ = [] { return true; };
    model.loadPageButtons();
    runs(1, page("Page 1") / "a.ASQ");
    model.cmdPages_Click(1);
    // The first eight notes, 52 to 87 in steps of 5, are cleared before the buttons' lights go
    // out. Then come a's light at velocity 64, b's off, nothing for c, and the page keys, with the
    // shown page's 98 last at 127.
    EXPECT_EQ(wing.sent, (std::vector<std::string>{"off 1,52", "off 1,57", "off 1,62", "off 1,67", "off 1,72",
                                                   "off 1,77", "off 1,82", "off 1,87", "on 1,3,64", "off 1,51",
                                                   "off 1,99", "off 1,100", "off 1,101", "off 1,102", "off 1,103",
                                                   "on 1,98,127"}));
    wing.sent.clear();
    // After a stops and b starts, the refresh sends just these two lights and leaves the page keys
    // alone.
    windows[0]->running = false;
    runs(2, page("Page 1") / "b.ASQ");
    model.refreshPageOnly();
    EXPECT_EQ(wing.sent, (std::vector<std::string>{"off 1,3", "on 1,51,64"}));
}

TEST_F(ButtonPageModelTest, GroupsGoToTheSubmasterPanelAndGiveTheirLevelToTheirButtons)
{
    addFiles("Page 1", {"a.ASQ", "b.ASQ"});
    addFiles("Page 2", {});
    const auto file = PageSettingsFile::fileOf(page("Page 1"));
    // The rectangle spans left 0 to 2400. On the grid a stands at 30 and b at 30 + 1155 = 1185, so
    // b falls inside its width and is taken into group 1.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"top", "500"}, {"left", "0"}, {"width", "2400"}, {"height", "3000"}, {"name", "Front"}})
        writeIniString(file, "1", key, value);
    writeIniString(file, "1", "SubMaster", "40");
    writeIniString(file, "2", "SubMaster", "70"); // faders of a group that has no rectangle
    RecordingGroupSubmasterPanel panel;
    model.submasters = &panel;
    model.windowWidth = 8000;
    model.loadPageButtons();
    runs(1, page("Page 1") / "b.ASQ");
    model.cmdPages_Click(1);
    EXPECT_EQ(panel.columns, (std::map<int32_t, std::string>{{1, "Front"}}));
    EXPECT_EQ(panel.currentSequence[1], "b");
    // b runs: GO's next button of its group is b.
    EXPECT_EQ(model.groupNextButton, std::vector<int32_t>{2});
    const clsSequence* running = model.shortcutCollection.find("b");
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->myButtonGroup, "1");
    EXPECT_EQ(model.returnGroupSubMasterForButton(*running), 40);
    // A sequence built by hand shows that the level is looked up by page and group number: group 2
    // yields 70 without having a rectangle.
    clsSequence other;
    other.myPage = "Page 1";
    other.myButtonGroup = "2";
    EXPECT_EQ(model.returnGroupSubMasterForButton(other), 70);
    // The level comes from the button's own page, whichever page is shown.
    other.myPage = "Page 2";
    // Page 2 stores no level for group 2, so 100 applies, and the same holds below for a button
    // with no group.
    EXPECT_EQ(model.returnGroupSubMasterForButton(other), 100);
    other.myPage = "Page 1";
    other.myButtonGroup = "";
    EXPECT_EQ(model.returnGroupSubMasterForButton(other), 100);

    model.cmdPages_Click(2);
    EXPECT_TRUE(panel.columns.empty());
    EXPECT_EQ(panel.pageSubmasterCount, 0);
}

TEST(ButtonShortcutsTest, TheWingLabelsItsKeys)
{
    struct Case {
        const char* text;
        bool wing;
        const char* label;
    };
    // The F keys lie 5 notes apart: 48 is F::1 and 48 + 7 * 5 = 83 is F::8, so 50 falls between
    // keys and has no label. For A keys the second number matters too: 0,1 is 1, and 15,2 is 32,
    // which fits 15 + 1 + 16. Without the wing the text comes back as it is.
    const Case cases[] = {{"48,33", true, "F::1"}, {"83,33", true, "F::8"}, {"48,33", false, "48,33"},
                          {"0,1", true, "A::1"},   {"15,2", true, "A::32"}, {"97,1", true, "P::Prev"},
                          {"103,1", true, "P::6"}, {"112,1", true, "FV::Next"}, {"50,33", true, ""},
                          {"Q", true, ""},         {"Q", false, "Q"}};
    for (const Case& c : cases)
        EXPECT_EQ(ButtonShortcuts::returnMidiWingString(c.text, c.wing), c.label) << c.text;
}

TEST_F(ButtonPageModelTest, AButtonsPlaybackIsTheFirstRunningItsFileWhateverTheSpelling)
{
    addFiles("Page 1", {"b.ASQ"});
    model.loadPageButtons();
    model.cmdPages_Click(1);
    const std::filesystem::path folder = page("Page 1");
    // Only b.ASQ exists on disk, so the other paths are judged by their text: letter case and a
    // redundant dot are ignored, but folder, full name and kind must match. Number 0 means that no
    // playback runs the button.
    const struct {
        const char* what;
        std::string file;
        bool running;
        int32_t playback; // of button "b"
    } cases[] = {
        {"the page's file", (folder / "b.ASQ").string(), true, 2},
        {"its extension in another case", (folder / "b.asq").string(), true, 2},
        {"a dot in the path", (folder / "." / "b.ASQ").string(), true, 2},
        {"a name ending the same", (folder / "ab.ASQ").string(), true, 0},
        {"the same name on another page", (page("Page 2") / "b.ASQ").string(), true, 0},
        {"another kind of file", (folder / "b.txt").string(), true, 0},
        {"loaded, not running", (folder / "b.ASQ").string(), false, 0},
    };
    for (const auto& c : cases) {
        runs(2, c.file).running = c.running;
        // Playback 3 holds the right file without running, so it may not be the answer in place of
        // 2 or 0.
        runs(3, folder / "b.ASQ").running = false;
        EXPECT_EQ(model.getButtonPlayback("b"), c.playback) << c.what;
    }
    runs(2, folder / "b.ASQ");
    runs(3, folder / "b.ASQ");
    EXPECT_EQ(model.getButtonPlayback("b"), 2) << "the first of two";
    windows[1]->running = false;
    EXPECT_EQ(model.getButtonPlayback("b"), 3);
}

// A controller's stream asks for the same button again and again: where its playback was
// found is kept, and each answer must still be the one a fresh search gives.
TEST_F(ButtonPageModelTest, AKeptPlaybackFollowsEveryChangeOfThePlaybacks)
{
    addFiles("Page 1", {"a.ASQ", "b.ASQ"});
    model.loadPageButtons();
    model.cmdPages_Click(1);
    const std::filesystem::path folder = page("Page 1");
    const std::string b = (folder / "b.ASQ").string();
    // The steps build on each other, so their order matters. Playback 3 keeps b loaded after
    // stopping, and 2 no longer counts once its fade-out will clear it, which is why 4 taking
    // another file leaves no match. The answer is the window's number, not its place in the list:
    // renumbered to 7, playback 1 is returned as 7. A stopped window still counts while its
    // triggerType is 3, and no longer when it is 1.
    const struct {
        const char* what;
        std::function<void()> change;
        int32_t playback;
    } steps[] = {
        {"found running on 3", [&] { runs(3, b); }, 3},
        {"asked again", [] {}, 3},
        {"3 stops, 4 starts it", [&] { windows[2]->running = false; runs(4, b); }, 4},
        {"an earlier playback starts it too", [&] { runs(2, b); }, 2},
        {"that one fades out to be cleared", [&] { windows[1]->fadeOutClears = true; }, 4},
        {"4 loads another button's file", [&] { runs(4, folder / "a.ASQ"); }, 0},
        {"4 loads the same name on another page", [&] { runs(4, page("Page 2") / "b.ASQ"); }, 0},
        {"1 runs it spelled otherwise", [&] { runs(1, folder / "b.asq"); }, 1},
        {"1 takes another number", [&] { windows[0]->number = 7; }, 7},
        {"1 waits in GO mode, stopped", [&] { windows[0]->running = false; windows[0]->triggerType = 3; }, 7},
        {"1 leaves GO mode", [&] { windows[0]->triggerType = 1; }, 0},
    };
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(model.getButtonPlayback("b"), s.playback) << s.what;
    }
}

} // namespace
} // namespace brillor::test
