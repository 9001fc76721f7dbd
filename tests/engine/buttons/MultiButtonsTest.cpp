// Multi buttons on fake playbacks: starting the members at the multi's group level,
// releasing only the members, a locked member, the group rule of the page's release, a
// member of another page, a member path that leaves the show folder, and the saves.
#include "MultiFixture.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"

#include <algorithm>
#include <cerrno>

namespace brillor::test {
namespace {

// A click goes through the press engine, which MultiFixture joins to multis, so a test can press a
// button as the operator does or call loadMultiButton and executeMulti itself. Either way the
// result shows in the shared shortcutCollection, the button tags and the list of running multis.
class MultiButtonsTest : public MultiFixture {
protected:
    void SetUp() override
    {
        // Group 1 (SubMaster 60) holds a, b and the multi "m"; c, d and the multi "n" lie outside.
        addFiles("Page 1", {"a.ASQ", "b.ASQ", "c.ASQ", "d.ASQ"});
        addFiles("Page 2", {"far.ASQ"});
        // The members are named by page and button. The multi files must be written before
        // showPage, which makes buttons of them.
        writeButton("Page 1", "m.MUL", {member("Page 1", "a"), member("Page 1", "b")});
        writeButton("Page 1", "n.MUL", {member("Page 1", "d")});
        const auto settings = page("Page 1") / "pageSetting.ini";
        // The group covers 0 to 4000 across and 0 to 1200 down. The row at top 10 is inside and
        // the row at 3000 is outside.
        for (const auto& [key, value] : std::vector<std::pair<const char*, const char*>>{
                 {"top", "0"}, {"left", "0"}, {"width", "4000"}, {"height", "1200"}, {"SubMaster", "60"}})
            writeIniString(settings, "1", key, value);
        auto place = [&](const char* name, const char* top, const char* left, const char* group) {
            // As in the page's settings everywhere, "x" takes the top and "y" the left.
            writeIniString(settings, name, "x", top);
            writeIniString(settings, name, "y", left);
            writeIniString(settings, name, "group", group);
        };
        place("a", "10", "10", "1");
        place("b", "10", "1200", "1");
        place("m", "10", "2400", "1");
        place("c", "3000", "10", "0");
        place("d", "3000", "1200", "0");
        place("n", "3000", "2400", "0");
        showPage();
        log->clear();
    }
    const std::vector<std::string>& running() const { return model.run.runningMultiNames; }
};

TEST_F(MultiButtonsTest, APressStartsTheMembersAtTheMultisGroupLevelAndTwoStartsListItOnce)
{
    // The last argument is the height of the click on the button: this one starts the multi
    // plainly, while the 700 used in other tests stacks it on what is running.
    click("m", 100, 100);
    const int32_t a = playbackOf("Page 1", "a"), b = playbackOf("Page 1", "b");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    // The 60 is the SubMaster stored for group 1, so a member starts at the group's level and not
    // at full.
    EXPECT_TRUE(called(std::to_string(a) + ":dimmer 60")) << "the multi's group submaster";
    EXPECT_TRUE(called(std::to_string(b) + ":dimmer 60"));
    EXPECT_FALSE(window(a).visible);
    ASSERT_TRUE(model.shortcutCollection.contains("a"));
    // The link back to the multi is what later tells its members from buttons started on their
    // own.
    EXPECT_EQ(model.shortcutCollection.find("a")->myMulti, "m");
    EXPECT_EQ(model.shortcutCollection.find("a")->myButtonGroup, "1");
    EXPECT_EQ(model.button(indexOf("m")).tag, "multi on");
    EXPECT_EQ(stored("m", "Page 1"), "multi on");

    multis.loadMultiButton(indexOf("m"), "");
    // A first argument of 1 starts the loaded members and 0 releases them. Starting twice must not
    // list the multi twice, or one release would leave a name behind.
    multis.executeMulti(1, true);
    EXPECT_EQ(running(), std::vector<std::string>{"m"});
    EXPECT_EQ(playbackOf("Page 1", "a"), a) << "a running member starts again on its own playback";
}

TEST_F(MultiButtonsTest, AReleaseFadesAndHidesOnlyTheMembers)
{
    // c runs beside the multi without being a member, so it shows whether the release reaches too
    // far.
    click("c", 100, 700);
    click("m", 100, 700);
    const int32_t a = playbackOf("Page 1", "a"), c = playbackOf("Page 1", "c");
    log->clear();
    // The press's own refresh would see the fakes still playing; the run alone.
    multis.loadMultiButton(indexOf("m"), "");
    multis.executeMulti(0, false);
    EXPECT_TRUE(called(std::to_string(a) + ":fadeOut real"));
    EXPECT_TRUE(called(std::to_string(a) + ":hide"));
    EXPECT_FALSE(called(std::to_string(c) + ":fadeOut real"));
    EXPECT_FALSE(model.shortcutCollection.contains("a"));
    EXPECT_FALSE(model.shortcutCollection.contains("b"));
    EXPECT_TRUE(model.shortcutCollection.contains("c"));
    EXPECT_TRUE(running().empty());
    // The stored state is read from disk, so writes still held back have to be made first.
    ASSERT_TRUE(context.store.flush());
    EXPECT_EQ(stored("a", "Page 1"), "off");
}

TEST_F(MultiButtonsTest, ALockedMemberRunsOnWhileThePagesReleaseTurnsTheMultiOff)
{
    click("m", 100, 700);
    const int32_t a = playbackOf("Page 1", "a"), b = playbackOf("Page 1", "b");
    // This priority locks a's playback against being released.
    window(a).priority = 10;
    log->clear();
    // The second argument true takes every multi on the page, whatever the group, so index 0 names
    // no button here.
    multis.releaseAllMultiOnPage(0, true);
    EXPECT_FALSE(called(std::to_string(a) + ":fadeOut real"));
    EXPECT_TRUE(called(std::to_string(b) + ":fadeOut real"));
    EXPECT_TRUE(model.shortcutCollection.contains("a"));
    // The multi counts as off although a still plays. Its button follows the release and not the
    // last member.
    EXPECT_EQ(model.button(indexOf("m")).tag, "multi off");
    EXPECT_TRUE(running().empty());
}

TEST_F(MultiButtonsTest, ThePagesReleaseOutsideEveryGroupTakesTheMultisOfNoGroup)
{
    click("m", 100, 700);
    click("n", 100, 700);
    // Both must be running here, or the release below would prove nothing about the one it leaves
    // alone.
    ASSERT_EQ(running().size(), 2u);
    // With false, the group of the given button decides. c is in no group, so n goes and m in
    // group 1 stays.
    multis.releaseAllMultiOnPage(indexOf("c"), false);
    EXPECT_EQ(running(), std::vector<std::string>{"m"});
    EXPECT_EQ(model.button(indexOf("n")).tag, "multi off");
    EXPECT_EQ(model.button(indexOf("m")).tag, "multi on");
    multis.releaseAllMultiOnPage(indexOf("a"), false);
    EXPECT_TRUE(running().empty()) << "a cell of group 1 releases the multis of group 1";
}

TEST_F(MultiButtonsTest, AMemberOfAnotherPageKeepsItsPageAndIsReleased)
{
    writeButton("Page 1", "wide.MUL", {member("Page 2", "far"), member("Page 1", "c")});
    // The file was added after SetUp had loaded the page, so the page must be loaded again before
    // wide can be clicked.
    showPage();
    click("wide", 100, 700);
    const int32_t far = playbackOf("Page 2", "far");
    ASSERT_GT(far, 0);
    ASSERT_TRUE(model.shortcutCollection.contains("far"));
    EXPECT_EQ(model.shortcutCollection.find("far")->myPage, "Page 2");
    EXPECT_TRUE(model.tabs()[1].hasRunning) << "Page 2's tab is marked";
    log->clear();
    // The multi is already on, so the same click now releases it.
    click("wide", 100, 700);
    EXPECT_TRUE(called(std::to_string(far) + ":fadeOut real"));
    EXPECT_EQ(stored("far", "Page 2"), "off") << "stored off under its own page";
}

TEST_F(MultiButtonsTest, AMemberPathThatLeavesTheShowFolderIsSkippedAndLogged)
{
    std::filesystem::create_directories(dir / "x");
    // The file really exists outside the show, so its absence from the playbacks cannot be put
    // down to a missing file.
    writeFileBytes(dir / "x" / "evil.ASQ", "x");
    writeButton("Page 1", "bad.MUL", {member("..\\..\\x", "evil"), member("Page 1", "c")});
    showPage();
    click("bad", 100, 700);
    // Looks at every playback, since a member that did get through could be on any of them.
    for (FakePlaybackWindow* w : windows)
        EXPECT_EQ(w->sequenceFile.find("evil"), std::string::npos);
    EXPECT_GT(playbackOf("Page 1", "c"), 0) << "the other member starts";
    EXPECT_TRUE(std::any_of(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("outside the show folder") != std::string::npos; }));
}

TEST_F(MultiButtonsTest, SavingFromTheRunningButtonsCopiesThemAndFlashesTheNewButton)
{
    click("a", 100, 700);
    // Set beforehand to see that it survives, since saving a show's own sequence would be a reason
    // to clear it.
    show.sequenceChanged = true;
    multis.saveMultiButtonClicked("both.MUL");
    const auto read = MultiButtonFile::load(page("Page 1") / "both.MUL", true);
    ASSERT_EQ(read.members.size(), 1u);
    // The blank after the a shows that this is the whole name, filled up to the record's width,
    // and not the start of a longer one.
    EXPECT_EQ(read.members[0].theName.substr(0, 2), "a ");
    EXPECT_EQ(read.members[0].myPage.substr(0, 7), "Page 1 ");
    EXPECT_TRUE(placement.flashButton);
    EXPECT_EQ(autoPilot.lstSequences.lines, std::vector<std::string>{"a"});
    EXPECT_TRUE(show.sequenceChanged) << "a button file is not the show's sequence";
    EXPECT_GT(indexOf("both"), 0) << "the page was reloaded";
}

TEST_F(MultiButtonsTest, ASaveThatCannotHappenSaysSoOrNothing)
{
    // Cancelled dialog: nothing written, nothing said.
    EXPECT_FALSE(multis.saveMultiButton("", false));
    EXPECT_TRUE(prompter.messages().empty());

    // A name no system may hold.
    EXPECT_FALSE(multis.saveMultiButton("a:b.MUL", false));
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("a:b"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(page("Page 1") / "a:b.MUL"));

    // Nothing running: the wizard closes and the operator is told.
    bool closed = false;
    port.closeMultiWizard_ = [&] { closed = true; };
    // No button has been clicked in this test, so there is nothing to copy into a multi.
    multis.saveMultiButtonClicked("none.MUL");
    EXPECT_TRUE(closed);
    EXPECT_EQ(prompter.messages().back(), "Try Again. Please Select one or More buttons to create a Multi Button");
    EXPECT_FALSE(std::filesystem::exists(page("Page 1") / "none.MUL"));
}

// The unnamed namespace keeps this type apart from the one of the same name in
// MultiButtonFileTest.cpp, even when both are linked into one program.
struct FailingRename final : SaveCalls {
    int rename(const std::filesystem::path&, const std::filesystem::path&) override
    {
        errno = EIO;
        return -1;
    }
};

TEST_F(MultiButtonsTest, AFailedWriteIsToldAndKeepsTheOldFileAndTheShowsChangedMark)
{
    show.sequenceChanged = true;
    // One member only, so the file's member count tells afterwards which version is on disk: m.MUL
    // holds two from SetUp.
    multis.multiCollection = {member("Page 1", "c")};
    FailingRename calls;
    UseSaveCalls use(calls);
    EXPECT_FALSE(multis.saveMultiButton("m.MUL", false));
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(MultiButtonFile::load(page("Page 1") / "m.MUL", true).members.size(), 2u);
    // A save that failed must not clear the mark either.
    EXPECT_TRUE(show.sequenceChanged);
}

TEST_F(MultiButtonsTest, ReturnMultiCollectionHandsTheMembersOrLeavesTheCallersAlone)
{
    // Holds one member from the start. An unknown multi leaves it as it is, and a known one
    // replaces it: two members afterwards, not three.
    std::vector<clsSequence> got{member("x", "keep")};
    EXPECT_FALSE(multis.returnMultiCollection("nobody", got));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(multis.returnMultiCollection("m", got));
    EXPECT_EQ(got.size(), 2u);
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST_F(MultiButtonsTest, AMultiWhoseFileWentAwayIsToldAndStaysOff)
{
    // Removed after the page was loaded, so the button is still there to be clicked while its file
    // is gone.
    std::filesystem::remove(page("Page 1") / "n.MUL");
    click("n", 100, 100);
    EXPECT_EQ(model.button(indexOf("n")).tag, "multi off");
    // Nothing at all was stored: the failure comes before the state is written, so a restart does
    // not find a multi marked as on.
    EXPECT_EQ(stored("n", "Page 1"), "");
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("Error in Sequence Button Event"), std::string::npos);

    // The same from the scheduler: the status line, no box.
    click("n", 100, 100, PressSource::Scheduler);
    EXPECT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(statusLine.find("Error in Sequence Button Event"), std::string::npos);
}

} // namespace
} // namespace brillor::test
