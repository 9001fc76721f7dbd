// The desk's sequence file commands on the demo show: Save Sequence, the removal of a
// MASTER shortcut, and the regeneration of every assigned sequence.
#include "SaveButtonTestSupport.h"

#include "engine/core/Trash.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/programmer/DeskSequenceCommands.h"
#include "engine/playback/SequenceFileCommands.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "support/FakePlaybackProgramPort.h"
#include "support/FakeStepCommandNeighbours.h"
#include "engine/show/UqfFile.h"

#include <limits>
#include <stdexcept>

using namespace brillor;
using namespace brillor::test;

namespace {

// No limit on what a read of preset events may take.
constexpr std::uintmax_t kAnySize = std::numeric_limits<std::uintmax_t>::max();

// Records each path instead of deleting it, and hands `error` back as the result, so a test can
// play a trash that fails without touching the disk.
struct FakeTrash : Trash {
    std::vector<std::filesystem::path> removed;
    std::string error;
    std::string deleteToRecycleBin(const std::filesystem::path& path) override
    {
        removed.push_back(path);
        return error;
    }
};

// The program around the desk's sequence commands: what each call asked of it.
struct FakeSequenceCommandPeers : SaveDialogOpener, ShortcutRemovalPort, RegenerationPort {
    // The show saves are counted with the fixture's.
    explicit FakeSequenceCommandPeers(int& saves) : showSaves(saves) {}
    std::vector<int32_t> opened, refreshed;
    // A reference to the fixture's own counter, so saves made through this port and through the
    // fixture's add up in one number; the counter has to outlive this object.
    int& showSaves;
    int backups = 0;
    std::vector<bool> timer;
    void openSaveDialog(int32_t playback) override { opened.push_back(playback); }
    void refreshShortcuts(int32_t playback) override { refreshed.push_back(playback); }
    void saveConfiguration() override { ++showSaves; }
    void outputTimer(bool running) override { timer.push_back(running); }
    void backUp() override { ++backups; }
};

// Notes the file name before it may throw, so a failed sequence still counts in `asked`. `failOn`
// matches any part of the path; left empty, nothing fails.
struct FakeRebuilder : SequenceRebuilder {
    std::vector<std::string> asked;
    std::string failOn;
    void alterSequenceFileUsingPresetData(std::string& fileName) override
    {
        asked.push_back(fileName);
        if (!failOn.empty() && fileName.find(failOn) != std::string::npos)
            throw std::runtime_error("no such sequence");
    }
};

// `maximum` starts at -1 so that a test can tell a bar that was never shown from one shown with a
// range of 0. `throwOnText` affects `setText` alone: `show` still succeeds, which places the
// failure after the bar has opened.
struct FakeProgress : RegenerationProgress {
    int32_t maximum = -1, value = 0, closed = 0;
    std::vector<std::string> texts;
    bool throwOnText = false;
    void show(const std::string& text, int32_t max) override
    {
        texts.push_back(text);
        maximum = max;
    }
    void setValue(int32_t v) override { value = v; }
    void setText(const std::string& text) override
    {
        if (throwOnText)
            throw std::runtime_error("painting failed");
        texts.push_back(text);
    }
    void close() override { ++closed; }
};

class DeskSequenceCommandsTest : public SaveButtonFixture {
protected:
    RemovePathServices removeServices()
    {
        return RemovePathServices{ctx.show, prompter, trash, dir.path(), pages, peers};
    }
    FakeTrash trash;
    FakeSequenceCommandPeers peers{showSaves};
    // Bound to a member of `peers`, so it has to stay declared after it: members are initialised
    // in the order of declaration.
    std::vector<int32_t>& refreshed = peers.refreshed;
};

TEST_F(DeskSequenceCommandsTest, RemovingAMasterShortcut)
{
    ctx.show.masterShortcutFiles[4] = "Demo\\Page 1\\Dimmer Fade.ASQ";
    RemovePathServices s = removeServices();

    // Cancel: the file stays, the slot is emptied and the show saved.
    prompter.messageAnswers.push_back(MessageAnswer::Cancel);
    // The argument counts from 0 and the slots from 1: 3 empties slot 4, while the page is told to
    // reset 3.
    removepath_Click(s, 3);
    EXPECT_TRUE(prompter.wasAsked("Would you like to delete the Sequence file as well?"));
    EXPECT_TRUE(trash.removed.empty());
    EXPECT_EQ(ctx.show.masterShortcutFiles[4], "");
    EXPECT_EQ(pages.resetMaster, std::vector<int32_t>{3});
    EXPECT_EQ(showSaves, 1);
    EXPECT_EQ(refreshed.size(), 1u) << "the shortcut panel of the file's playback";

    // OK: to the trash.
    ctx.show.masterShortcutFiles[2] = "Demo\\Page 1\\Dimmer Fade.ASQ";
    prompter.messageAnswers.push_back(MessageAnswer::Ok);
    removepath_Click(s, 1);
    ASSERT_EQ(trash.removed.size(), 1u);
    EXPECT_EQ(trash.removed[0], page() / "Dimmer Fade.ASQ");
    EXPECT_EQ(showSaves, 2);

    // A trash that fails is reported.
    ctx.show.masterShortcutFiles[2] = "Demo\\Page 1\\Dimmer Fade.ASQ";
    trash.error = "no trash here";
    prompter.messageAnswers.push_back(MessageAnswer::Ok);
    prompter.asked.clear();
    removepath_Click(s, 1);
    EXPECT_TRUE(prompter.wasAsked("no trash here"));

    // A slot crafted to leave the Sequences folder never reaches the trash.
    writeFileBytes(dir / "Configurations" / "Victim.ASQ", "keep");
    // Read from the Sequences folder, this text leads up and into Configurations, to the very file
    // written above. The queued OK rules out a Cancel as the reason it survives; the slot is
    // emptied all the same.
    ctx.show.masterShortcutFiles[7] = "..\\Configurations\\Victim.ASQ";
    trash.removed.clear();
    prompter.messageAnswers.push_back(MessageAnswer::Ok);
    removepath_Click(s, 6);
    EXPECT_TRUE(trash.removed.empty());
    EXPECT_EQ(readFileBytes(dir / "Configurations" / "Victim.ASQ"), "keep");
    EXPECT_EQ(ctx.show.masterShortcutFiles[7], "");
}

TEST_F(DeskSequenceCommandsTest, SaveSequenceRecordsAnEmptyPlaybackFirst)
{
    ctx.show.currentPlayback = 9; // no window yet: no steps
    ASSERT_EQ(ctx.playbackOperations.getMaxSteps(9), 0);
    const std::vector<int32_t>& opened = peers.opened;
    SaveSeqServices s{ctx.playbackRegistry, ctx.playbackOperations, ctx.show, &topBar, peers};
    // Passed by reference and cleared by the call: it goes in true and comes back false, so the
    // second click below runs with it false.
    bool overide = true;
    topBar.dual = true;
    SaveSeq_Click(s, overide);
    EXPECT_FALSE(overide);
    EXPECT_EQ(ctx.playbackOperations.getMaxSteps(9), 1);
    EXPECT_TRUE(ctx.playbackOperations.getChaserFlag(9)) << "started";
    EXPECT_EQ(opened, std::vector<int32_t>{9});
    EXPECT_EQ(topBar.programmingModes, 1);

    // With steps nothing is recorded.
    SaveSeq_Click(s, overide);
    EXPECT_EQ(ctx.playbackOperations.getMaxSteps(9), 1);
}

TEST_F(DeskSequenceCommandsTest, InPlaceSaveRecomposesOnlyAnExistingPicture)
{
    const auto file = load(1, "Dimmer Fade");
    std::vector<std::filesystem::path> recomposed;
    std::size_t eventsThen = 0;
    FakePlaybackProgramPort program;
    // Counts the events at the moment of the call, because by the time `updateSave` returns they
    // have left the collection and the order could no longer be seen.
    program.onRefreshPreviewPicture = [&](const std::filesystem::path& base) {
        recomposed.push_back(base);
        eventsThen = ctx.presetEvents.eventCollection->size();
    };
    ctx.playbackContext.program = &program;
    clsEvent colour;
    colour.eventType = "Color";
    colour.eventName = "255";
    colour.eventStepNumber = 1;
    ctx.presetEvents.eventCollection->push_back(colour);

    EXPECT_EQ(updateSave(playback(1)), "");
    EXPECT_TRUE(recomposed.empty()) << "no picture to keep up to date";

    // The first save has taken the earlier event out of the collection, so the colour is added
    // again. Had it stayed, `eventsThen` would be 2 instead of 1.
    ctx.presetEvents.eventCollection->push_back(colour);
    writeFileBytes(page() / "Dimmer Fade.bmp", "BM");
    EXPECT_EQ(updateSave(playback(1)), "");
    ASSERT_EQ(recomposed.size(), 1u);
    EXPECT_EQ(recomposed[0], page() / "Dimmer Fade");
    EXPECT_EQ(eventsThen, 1u) << "composed from the events before the save writes them away";
    // Two saves of the same colour on step 1 leave one event in the file, not two.
    EXPECT_EQ(UqfFile::read(page() / "Dimmer Fade.UQF", kAnySize).events.size(), 1u);
    // `program` lives only in this test body while the context belongs to the fixture, so the
    // pointer is dropped before the object goes.
    ctx.playbackContext.program = nullptr;
}

TEST_F(DeskSequenceCommandsTest, DamagedEventsFileOfAStepCommandLoadIsLoggedNotShown)
{
    writeFileBytes(page() / "Dimmer Fade.UQF", std::string(1417, ' '));
    FakeStepCommandNeighbours stepNeighbours;
    RegistryStepCommandHost steps(ctx.playbackRegistry, ctx.playbackOperations, dir.path(), stepNeighbours.peers());
    std::vector<std::string> logged;
    stepNeighbours.logged = [&](const std::string& text) { logged.push_back(text); };
    steps.loadAndStart(4, page() / "Dimmer Fade.ASQ");
    EXPECT_TRUE(prompter.messages().empty());
    ASSERT_EQ(logged.size(), 1u);
    // `rfind` with position 0 tests for a prefix only, so what follows the fixed words may change
    // without breaking the test.
    EXPECT_EQ(logged[0].rfind("Sequence Not Recognized ", 0), 0u) << logged[0];
    EXPECT_EQ(playback(4).theSequenceFilename, (page() / "Dimmer Fade.ASQ").string()) << "the sequence still loads";
}

class Regeneration : public DeskSequenceCommandsTest {
protected:
    // The demo show assigns MASTER slots of its own; each test assigns the slots it needs.
    void SetUp() override
    {
        // The base set-up runs first, so that whatever slots it fills are emptied here afterwards.
        DeskSequenceCommandsTest::SetUp();
        std::fill(ctx.show.masterShortcutFiles.begin(), ctx.show.masterShortcutFiles.end(), "");
    }
    RegenerationServices services()
    {
        return RegenerationServices{ctx.show, prompter, dir.path(), rebuilder, progress, peers};
    }
    FakeRebuilder rebuilder;
    FakeProgress progress;
    std::vector<bool>& timer = peers.timer;
    int& backups = peers.backups;
};

TEST_F(Regeneration, QuestionsDecideWhatHappens)
{
    RegenerationServices s = services();
    ctx.show.masterShortcutFiles[1] = "Demo\\Page 1\\Dimmer Fade.ASQ";
    // No backup, then No: nothing at all.
    prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::No};
    // The answers are used in the order asked: the backup question first, then the regeneration
    // itself. The second No ends it before the output timer is stopped or the bar shown.
    EXPECT_EQ(clkRefreshSequences_Click(s), 0);
    EXPECT_TRUE(prompter.wasAsked("Are you sure you would like to Regenerate All assigned Sequences"));
    EXPECT_EQ(backups, 0);
    EXPECT_TRUE(rebuilder.asked.empty());
    EXPECT_TRUE(timer.empty());
    EXPECT_EQ(progress.maximum, -1);

    // Backup, and no slot assigned but the one: the bar runs to slots + 1.
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes};
    // Returns how many sequences were rebuilt. One assigned slot gives a bar of 1 + 1 = 2, and the
    // .ASQ in the slot reaches the rebuilder as the .UQF beside it.
    EXPECT_EQ(clkRefreshSequences_Click(s), 1);
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(progress.maximum, 2);
    EXPECT_EQ(progress.texts.front(), kRegenerationFirstText);
    ASSERT_EQ(rebuilder.asked.size(), 1u);
    EXPECT_EQ(rebuilder.asked[0], (page() / "Dimmer Fade.UQF").string());
    EXPECT_EQ(timer, (std::vector<bool>{false, true}));
    EXPECT_EQ(progress.closed, 1);
}

TEST_F(Regeneration, FailingSlotIsReportedAndTheNextDone)
{
    RegenerationServices s = services();
    ctx.show.masterShortcutFiles[1] = "Demo\\Page 1\\Gone.ASQ";
    ctx.show.masterShortcutFiles[5] = "..\\..\\etc\\passwd.ASQ";
    ctx.show.masterShortcutFiles[9] = "Demo\\Page 1\\Colour Chase.ASQ";
    rebuilder.failOn = "Gone";
    prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};
    // Three slots are assigned: one fails, one leads out of the Sequences folder and one succeeds,
    // hence a result of 1. The bar still reaches 3 of 3 + 1 = 4, since failed and refused slots
    // move it on as well.
    EXPECT_EQ(clkRefreshSequences_Click(s), 1);
    EXPECT_EQ(progress.maximum, 4);
    EXPECT_EQ(progress.value, 3);
    ASSERT_EQ(rebuilder.asked.size(), 2u) << "the crafted slot is not handed on";
    EXPECT_EQ(rebuilder.asked[1], (page() / "Colour Chase.UQF").string());
    EXPECT_TRUE(prompter.wasAsked("no such sequence"));
    EXPECT_TRUE(prompter.wasAsked("passwd"));
    EXPECT_EQ(progress.texts.back(), kRegenerationStepText);
}

TEST_F(Regeneration, OutputRunsAgainAfterAThrow)
{
    RegenerationServices s = services();
    ctx.show.masterShortcutFiles[1] = "Demo\\Page 1\\Dimmer Fade.ASQ";
    progress.throwOnText = true;
    prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes};
    // The exception reaches the caller, but the output was stopped before it, so it has to be
    // switched on again and the bar closed on the way out; otherwise the output would stay off
    // after one failed repaint.
    EXPECT_THROW(clkRefreshSequences_Click(s), std::runtime_error);
    EXPECT_EQ(timer, (std::vector<bool>{false, true}));
    EXPECT_EQ(progress.closed, 1);
}

} // namespace
