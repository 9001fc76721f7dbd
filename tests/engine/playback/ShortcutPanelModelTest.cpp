// The shortcut panel's buttons from a show folder of sequence files with chosen home
// playbacks, and the operations that reach the panels by playback number.
#include "engine/playback/ShortcutPanelModel.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowState.h"
#include "support/FakePlaybackWindow.h"
#include "support/OutputFakes.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sys/stat.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

// Each test gets its own temporary program folder and show state, so a test that changes the
// configuration or the file modes can't disturb another.
class ShortcutPanelModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        show.redimForMoreUniverses(512);
        // The configuration name without its extension picks the show folder: Gig.ACF goes with
        // Sequences/Gig. A later test switches to a name that has no folder.
        show.currentConfigurationFile = "Gig.ACF";
        std::filesystem::create_directories(dir / "Sequences" / "Gig");
    }

    // A sequence file saved for the playback.
    void sequence(const std::string& relative, int32_t home)
    {
        SequenceData d;
        d.resize(1, 1);
        // The home playback is stored as text in the file itself. The collector reads it back from
        // there, so only what is on disk links a sequence to a panel.
        d.playbackNumberText = SequenceFile::playbackNumberText(home);
        std::filesystem::path file = dir / "Sequences";
        std::string path = relative;
        // Entries are written with backslashes, which a POSIX path takes as ordinary characters.
        // Without the swap "Gig\A.ASQ" would become one oddly named file in Sequences instead of
        // A.ASQ inside Gig.
        std::replace(path.begin(), path.end(), '\\', '/');
        file /= path;
        std::filesystem::create_directories(file.parent_path());
        // A fatal assertion leaves only this helper, not the calling test, so a failed write shows
        // up here first and again in whatever the test expects next.
        ASSERT_EQ(SequenceFile::write(file, d), "");
    }

    // Collects from disk again on each call, so a change to the show between two calls is seen.
    // The entries come back in button order, which lets the tests check order as well as content.
    std::vector<std::string> entriesOf(int32_t playback, int32_t frameWidth = 7605)
    {
        ShortcutPanelModel panel;
        panel.fill(collectShortcutCandidates(dir.path(), show), playback, frameWidth);
        std::vector<std::string> out;
        for (const auto& b : panel.buttons())
            out.push_back(b.entry);
        return out;
    }

    TempDir dir;
    ShowState show;
};

// For playback 3, slots 2 and 5 give M and B in slot order. The folder pass then adds nothing: A
// sits in slot 1, B already has a button and C belongs to playback 4.
TEST_F(ShortcutPanelModelTest, MasterSlotsFromTwoThenTheShowFolderOnce)
{
    sequence("Gig\\A.ASQ", 3);
    sequence("Gig\\B.ASQ", 3);
    sequence("Gig\\C.ASQ", 4);
    sequence("Other\\M.ASQ", 3);
    // Has the right home playback but a lower-case extension, and is expected on no panel: the
    // extension is matched by exact case.
    sequence("Gig\\lower.asq", 3);
    show.masterShortcutFiles[1] = "Gig\\A.ASQ";   // slot 1: not listed, and skipped in the folder
    show.masterShortcutFiles[2] = "Other\\M.ASQ";
    show.masterShortcutFiles[5] = "Gig\\B.ASQ";   // in the folder as well: one button
    show.masterShortcutFiles[6] = "..\\..\\etc\\passwd.ASQ"; // leads outside: no button
    show.masterShortcutFiles[7] = "Gig\\Missing.ASQ";

    EXPECT_THAT(entriesOf(3), ElementsAre("Other\\M.ASQ", "Gig\\B.ASQ"));
    EXPECT_THAT(entriesOf(4), ElementsAre("Gig\\C.ASQ"));
    ShortcutPanelModel panel;
    panel.fill(collectShortcutCandidates(dir.path(), show), 3, 7605);
    // The caption is the bare file name, without its folder and extension.
    EXPECT_EQ(panel.buttons()[0].caption, "M");
}

TEST_F(ShortcutPanelModelTest, TwentySequencesLieInRowsOfEight)
{
    for (int i = 0; i < 20; ++i)
        sequence("Gig\\S" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".ASQ", 3);
    ShortcutPanelModel panel;
    panel.fill(collectShortcutCandidates(dir.path(), show), 3, 7605);
    ASSERT_EQ(panel.buttons().size(), 20u);
    // Keyed by the exact top value, so buttons count as one row only if their tops are identical.
    // The map sorts its keys, which puts the rows in order from top to bottom.
    std::map<double, int> perRow;
    for (const auto& b : panel.buttons())
        ++perRow[b.top];
    // 8 + 8 + 4 make the twenty. The lower tops equal 690 times the one-based number of the row's
    // first button over eight: 690 x 9/8 = 776.25 and 690 x 17/8 = 1466.25. The first row sits at
    // 60 instead.
    EXPECT_THAT(perRow, ElementsAre(std::pair<const double, int>{60.0, 8}, std::pair<const double, int>{776.25, 8},
                                    std::pair<const double, int>{1466.25, 4}));
    // Indices start at 0, so button 7 ends the first row at 6375 and button 8 starts the next one
    // back at 75.
    EXPECT_DOUBLE_EQ(panel.buttons()[7].left, 75 + 7 * 900);
    EXPECT_DOUBLE_EQ(panel.buttons()[8].left, 75);
    EXPECT_DOUBLE_EQ(panel.buttons()[9].left, 975);

    // A panel narrower than half a button still places one button per row.
    EXPECT_EQ(ShortcutPanelModel::buttonsPerRow(0), 1);
    // At width 300 each button has its own row, so the second one lies at 690 x 2/1 = 1380, still
    // at the left edge. Filling again replaces the earlier buttons, hence 20 and not 40.
    panel.fill(collectShortcutCandidates(dir.path(), show), 3, 300);
    ASSERT_EQ(panel.buttons().size(), 20u);
    EXPECT_DOUBLE_EQ(panel.buttons()[1].top, 2 * 690.0);
    EXPECT_DOUBLE_EQ(panel.buttons()[1].left, 75);
}

TEST_F(ShortcutPanelModelTest, MissingFolderAndUnreadableFilesKeepTheRest)
{
    sequence("Other\\M.ASQ", 3);
    sequence("Gig\\Later.ASQ", 3);
    sequence("Gig\\Z.ASQ", 3);
    // A file cut short names no playback; the passes go on after it.
    writeFileBytes(dir / "Sequences" / "Gig" / "Broken.ASQ", "abc");
    show.masterShortcutFiles[2] = "Other\\M.ASQ";
    show.masterShortcutFiles[3] = "Gig\\Broken.ASQ";
    show.masterShortcutFiles[4] = "Gig\\Later.ASQ";
    const auto candidates = collectShortcutCandidates(dir.path(), show);
    // Three master slots plus Z from the folder. Broken and Later lie in the folder too, but are
    // not collected a second time.
    ASSERT_EQ(candidates.size(), 4u);
    EXPECT_EQ(candidates[1].entry, "Gig\\Broken.ASQ");
    // An unreadable file stays in the list with home 0, which matches no panel here; dropping it
    // is left to fill.
    EXPECT_EQ(candidates[1].homePlayback, 0);
    EXPECT_THAT(entriesOf(3), ElementsAre("Other\\M.ASQ", "Gig\\Later.ASQ", "Gig\\Z.ASQ"));

    // Without a show folder the folder pass finds nothing, so Z goes. The master slots are
    // resolved from Sequences and keep their buttons.
    show.currentConfigurationFile = "NoSuchShow.ACF";
    EXPECT_THAT(entriesOf(3), ElementsAre("Other\\M.ASQ", "Gig\\Later.ASQ"));
}

TEST_F(ShortcutPanelModelTest, ReadOnlyShowFolderIsStillListed)
{
    sequence("Gig\\A.ASQ", 3);
    ::chmod((dir / "Sequences" / "Gig").c_str(), 0555);
    // Mode 0555 allows reading but no writing, so collecting must not need to write there. The
    // check is non-fatal so that the mode is restored even when it fails; files can't be deleted
    // from a folder without write permission.
    EXPECT_THAT(entriesOf(3), ElementsAre("Gig\\A.ASQ"));
    ::chmod((dir / "Sequences" / "Gig").c_str(), 0755);
}

TEST_F(ShortcutPanelModelTest, RecolourMarksTheFirstButtonOfARunningEntry)
{
    sequence("Gig\\A.ASQ", 3);
    sequence("Gig\\B.ASQ", 3);
    ShortcutPanelModel panel;
    panel.fill(collectShortcutCandidates(dir.path(), show), 3, 7605);
    panel.recolour("Gig\\B.ASQ", true);
    // Only the named entry turns blue; its neighbour keeps the idle orange.
    EXPECT_EQ(panel.buttons()[0].backColour, ShortcutPanelModel::kOrange);
    EXPECT_EQ(panel.buttons()[1].backColour, ShortcutPanelModel::kBlue);
    panel.recolour("Gig\\B.ASQ", false);
    EXPECT_EQ(panel.buttons()[1].backColour, ShortcutPanelModel::kOrange);
    EXPECT_EQ(panel.find("gig\\b.asq"), -1); // exact
}

// Counts what the operations ask of the views.
struct CountingViews final : PlaybackWindowViews {
    std::vector<std::pair<int32_t, std::size_t>> fills; // playback, candidates
    std::vector<int32_t> grids;
    bool throwOnGrid = false;
    void loadShortcutsOnFrame(PlaybackWindow& w, const std::vector<ShortcutCandidate>& c) override
    {
        fills.emplace_back(w.myPlaybackNumber(), c.size());
    }
    bool checkForShortcut(PlaybackWindow&, const std::string& entry, bool) override { return entry == "x"; }
    void checkActivePlaybacks(PlaybackWindow&, const std::string&) override {}
    void displaySequenceData(PlaybackWindow& w) override
    {
        // Throws before recording, so grids holds only the calls that succeeded.
        if (throwOnGrid)
            throw std::runtime_error("bad row");
        grids.push_back(w.myPlaybackNumber());
    }
    void showEditCommandDialog() override {}
    void resetBackColor() override {}
    void showMenu(PlaybackWindow&) override {}
};

TEST_F(ShortcutPanelModelTest, OperationsReachTheViewsByNumberAndLogGridFailures)
{
    sequence("Gig\\A.ASQ", 3);
    ScriptedPrompter prompter;
    PlaybackRegistry registry(show, dir.path(), prompter);
    auto calls = std::make_shared<CallLog>();
    // The lambda holds its own share of the log, so every window the factory makes writes to the
    // same one.
    registry.setWindowFactory([calls] { return std::make_unique<FakePlaybackWindow>(calls); });
    for (int32_t n : {1, 3, 5})
        registry.clkAddPlaybackControl(n, false, false, false);
    PlaybackOperations ops(registry);
    CountingViews views;
    ops.views = &views;
    RecordingErrorLog errors;
    ops.errorLog = &errors;
    // A reference, not a copy, so lines logged later are visible through it.
    const std::vector<std::string>& logged = errors.lines;

    // Number 0 reaches every open playback. Each gets the full list of one candidate, even 1 and
    // 5, although the file's home is 3: the operations do not filter, the panel does.
    ops.refreshShortcuts(0);
    EXPECT_THAT(views.fills, ElementsAre(std::pair<int32_t, std::size_t>{1, 1}, std::pair<int32_t, std::size_t>{3, 1},
                                         std::pair<int32_t, std::size_t>{5, 1}));
    views.fills.clear();
    ops.refreshShortcuts(3);
    EXPECT_THAT(views.fills, ElementsAre(std::pair<int32_t, std::size_t>{3, 1}));
    EXPECT_TRUE(ops.checkForShortcut(3, "x", false));
    // The view would say yes to "x", so the false comes from there being no playback 9.
    EXPECT_FALSE(ops.checkForShortcut(9, "x", false));

    ops.updateDisplayData(1);
    EXPECT_THAT(views.grids, ElementsAre(1));
    views.throwOnGrid = true;
    // The exception must not leave the operation: it ends as one log line with the exception's
    // text appended, and the user gets no message.
    ops.updateDisplayData(1);
    EXPECT_THAT(logged, ElementsAre("Error displaying Sequence Data bad row"));
    EXPECT_THAT(prompter.messages(), ::testing::IsEmpty());
}

} // namespace
} // namespace brillor::test
