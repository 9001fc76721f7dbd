// The show save a patch or a fixture removal ends with, in the running program on the demo
// show: the press returns before the show file is written, the save follows in a turn of its
// own that leaves the wait for the disk to the syncing thread, and whatever comes right after
// (a quit, Save Show As, opening the show again, a new show) finds the show already saved.
#include "TestApp.h"

#include "app/PaletteFileTurns.h"
#include "app/PatchDialogs.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/ProfileLoader.h"
#include "engine/core/Subscription.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/PatchCommit.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ShutDown.h"
#include "engine/patch/FixtureRemoval.h"
#include "engine/patch/StageView.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class PatchShowSaveAppTest : public DemoApp {
protected:
    fs::path showFile(const std::string& name = "Demo.ACF") const { return home.path() / "Configurations" / name; }

    // The fixture count the show file holds.
    int fixturesSaved(const std::string& name = "Demo.ACF") const
    {
        return ShowFile::read(readWholeFile(showFile(name))).fixtureCount;
    }

    // Two moving heads from the library after the demo's fixtures, as the patch dialog's
    // OK commits them.
    void patchTwoHeads(const std::string& start = "301")
    {
        Context& ctx = app->context();
        ASSERT_TRUE(
            loadFixtureSub(ctx.profileWorkspace(), home.path() / "Fixtures/Generic/Generic Moving Head 16bit.FIX")
                .loaded);
        PatchRequest request;
        request.startText = start;
        request.countText = "2";
        ASSERT_EQ(app->patchCommit().commit(request).result, PatchResult::Patched);
    }

    // Patches two heads and, with their save still waiting, does what follows: the show
    // file then holds them, and nothing asks about unsaved changes.
    void expectThePatchSavedBefore(const std::function<void()>& following)
    {
        ASSERT_EQ(app->context().show.currentConfigurationFile, "Demo.ACF");
        const int before = fixturesSaved();
        patchTwoHeads();
        ASSERT_TRUE(app->showManager().savePending());
        ASSERT_EQ(fixturesSaved(), before);
        prompter.asked.clear();
        following();
        EXPECT_EQ(fixturesSaved(), before + 2);
        for (const std::string& asked : prompter.messages())
            EXPECT_NE(asked, kSaveShowQuestion);
    }
};

TEST_F(PatchShowSaveAppTest, APatchReturnsBeforeTheShowIsSavedAndTheSaveFollowsInItsOwnTurn)
{
    ShowState& show = app->context().show;
    const int before = fixturesSaved();
    show.showChanged = false;

    patchTwoHeads();
    EXPECT_EQ(fixturesSaved(), before) << "the patch has returned: the show file is not written yet";
    EXPECT_TRUE(show.showChanged) << "changed until the save is done";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->showManager().savePending(); }, 10000));
    EXPECT_EQ(fixturesSaved(), before + 2);
    EXPECT_FALSE(show.showChanged);
    // The same bytes as a save made at once.
    const std::string queued = readWholeFile(showFile());
    app->showManager().saveConfiguration(false, false, false);
    EXPECT_EQ(readWholeFile(showFile()), queued);
}

TEST_F(PatchShowSaveAppTest, QuittingRightAfterAPatchKeepsItsSave)
{
    expectThePatchSavedBefore([&] {
        prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
        ASSERT_TRUE(app->closeProgram());
    });
}

TEST_F(PatchShowSaveAppTest, SavingTheShowAsANewNameRightAfterAPatchSavesItUnderBothNames)
{
    expectThePatchSavedBefore([&] {
        prompter.fileAnswers = {showFile("Club.ACF").string()};
        app->showManager().saveShowAs();
        ASSERT_EQ(app->context().show.currentConfiguration(), "Club");
    });
    EXPECT_EQ(fixturesSaved("Club.ACF"), fixturesSaved());
}

TEST_F(PatchShowSaveAppTest, OpeningTheShowAgainRightAfterAPatchOpensThePatchedShow)
{
    const int16_t patched = static_cast<int16_t>(app->context().show.fixtureCount + 2);
    expectThePatchSavedBefore([&] { app->showManager().loadTheConfiguration(false, showFile().string()); });
    EXPECT_EQ(app->context().show.fixtureCount, patched);
}

TEST_F(PatchShowSaveAppTest, ANewShowRightAfterAPatchLeavesThePatchedShowSaved)
{
    expectThePatchSavedBefore([&] {
        prompter.fileAnswers = {showFile("Empty.ACF").string()};
        app->showManager().clearConfig(false);
        ASSERT_EQ(app->context().show.currentConfiguration(), "Empty");
    });
}

// The system's save calls, except that every flush of a file or folder takes a while, as on
// a loaded disk, and is noted with the thread it ran on; a folder's flush can be made to
// fail. Both the main thread and the syncing thread make these calls.
class SlowDisk final : public SaveCalls {
public:
    struct Flush {
        std::thread::id thread;
        fs::path folder; // empty for a file's flush
        bool done = false;
    };

    int sync(int fd) override { return flush({}, [&] { return SaveCalls::sync(fd); }); }
    // Flushes off the main thread wait until released (at most ten seconds).
    void hold()
    {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    int syncFolder(const fs::path& folder) override
    {
        return flush(folder, [&] { return SaveCalls::syncFolder(folder); });
    }

    std::vector<Flush> flushes() const
    {
        std::lock_guard lock(mutex_);
        return flushes_;
    }
    // From now on each flush takes a while.
    void slowDown() { slow_ = true; }
    void failFolder(const fs::path& folder)
    {
        std::lock_guard lock(mutex_);
        failing_ = folder;
    }

private:
    int flush(const fs::path& folder, const std::function<int()>& made)
    {
        std::size_t index = 0;
        bool fail = false;
        {
            std::lock_guard lock(mutex_);
            index = flushes_.size();
            flushes_.push_back({std::this_thread::get_id(), folder, false});
            fail = !folder.empty() && folder == failing_;
        }
        if (std::this_thread::get_id() != mainThread_) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return !held_; });
        }
        if (slow_)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const int result = fail ? (errno = EIO, -1) : made();
        const int err = errno;
        {
            std::lock_guard lock(mutex_);
            flushes_[index].done = true;
        }
        errno = err;
        return result;
    }

    std::atomic<bool> slow_{false};
    const std::thread::id mainThread_ = std::this_thread::get_id();
    std::condition_variable released_;
    bool held_ = false;
    mutable std::mutex mutex_;
    std::vector<Flush> flushes_;
    fs::path failing_;
};

// The program saves through the slow disk from its start.
class PatchShowSaveOnSlowDiskAppTest : public PatchShowSaveAppTest {
protected:
    // The program starts at the disk's usual pace.
    void SetUp() override
    {
        PatchShowSaveAppTest::SetUp();
        disk.slowDown();
    }
    void TearDown() override
    {
        disk.release();
        app.reset();
    }

    fs::path configurations() const { return home.path() / "Configurations"; }
    // The flushes of the Configurations folder noted so far, from the index given.
    std::vector<SlowDisk::Flush> configurationFlushes(std::size_t from = 0) const
    {
        std::vector<SlowDisk::Flush> found;
        const std::vector<SlowDisk::Flush> all = disk.flushes();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].folder == configurations())
                found.push_back(all[i]);
        return found;
    }
    void waitForTheSaveTurn()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app->showManager().savePending(); }, 10000));
    }

    SlowDisk disk;

private:
    UseSaveCalls use_{disk};
};

TEST_F(PatchShowSaveOnSlowDiskAppTest, TheSaveTurnLeavesTheFlushesToTheSyncingThread)
{
    const int before = fixturesSaved();
    const std::size_t from = disk.flushes().size();
    patchTwoHeads();
    waitForTheSaveTurn();
    EXPECT_EQ(fixturesSaved(), before + 2) << "renamed into place by the turn itself";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !configurationFlushes(from).empty(); }, 10000));
    for (const SlowDisk::Flush& f : configurationFlushes(from))
        EXPECT_NE(f.thread, std::this_thread::get_id()) << "the turn does not wait for the disk";
}

TEST_F(PatchShowSaveOnSlowDiskAppTest, QuittingRightAfterTheSaveTurnWaitsForItsFlushes)
{
    const int before = fixturesSaved();
    const std::size_t from = disk.flushes().size();
    patchTwoHeads();
    waitForTheSaveTurn();
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
    ASSERT_TRUE(app->closeProgram());

    const std::vector<SlowDisk::Flush> flushes = disk.flushes();
    ASSERT_GT(flushes.size(), from);
    for (std::size_t i = from; i < flushes.size(); ++i)
        EXPECT_TRUE(flushes[i].done) << "flush " << i << " of " << flushes[i].folder << " still running at the quit";
    EXPECT_FALSE(configurationFlushes(from).empty());
    EXPECT_EQ(fixturesSaved(), before + 2);
    for (const std::string& asked : prompter.messages())
        EXPECT_NE(asked, kSaveShowQuestion);
}

TEST_F(PatchShowSaveOnSlowDiskAppTest, APatchDoesNotWaitForTheFlushesOfTheTurnsBefore)
{
    const int before = fixturesSaved();
    disk.hold();
    const std::size_t from = disk.flushes().size();
    // The flushes the syncing thread has begun: the first waits at the held disk.
    const auto begun = [&] {
        std::vector<SlowDisk::Flush> found;
        const std::vector<SlowDisk::Flush> all = disk.flushes();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].thread != std::this_thread::get_id())
                found.push_back(all[i]);
        return found;
    };
    patchTwoHeads();
    waitForTheSaveTurn();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !begun().empty(); }, 10000));

    patchTwoHeads("401");
    const std::vector<SlowDisk::Flush> held = begun();
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const SlowDisk::Flush& f) { return !f.done; }))
        << "the second patch waited for the disk";
    disk.release();
    waitForTheSaveTurn();
    EXPECT_EQ(fixturesSaved(), before + 4);
}

TEST_F(PatchShowSaveOnSlowDiskAppTest, AFlushThatFailsAfterTheTurnIsToldAndTheShowCountsAsChanged)
{
    disk.failFolder(configurations());
    patchTwoHeads();
    waitForTheSaveTurn();
    const std::string told = "error saving file cannot make durable " + configurations().string() +
                             ": " + std::strerror(EIO);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::vector<std::string> said = prompter.messages();
            return std::find(said.begin(), said.end(), told) != said.end();
        },
        10000));
    EXPECT_TRUE(app->context().show.showChanged);

    disk.failFolder({});
    prompter.asked.clear();
    prompter.messageAnswers = {MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
    ASSERT_TRUE(app->closeProgram());
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_EQ(prompter.messages().front(), kSaveShowQuestion) << "the quit asks to save again";
}

TEST_F(PatchShowSaveOnSlowDiskAppTest, ThePressLeavesTheFlushesOfTheFilesItWritesToTheSyncingThread)
{
    // The press makes the fixture list again, and the list's placement is written as it goes.
    const fs::path placements = config.path();
    const std::size_t from = disk.flushes().size();
    patchTwoHeads();
    const std::vector<SlowDisk::Flush> duringThePress = disk.flushes();
    for (std::size_t i = from; i < duringThePress.size(); ++i)
        EXPECT_NE(duringThePress[i].thread, std::this_thread::get_id())
            << "the press waited for the flush of " << duringThePress[i].folder;
    const auto placementsFlushed = [&] {
        const std::vector<SlowDisk::Flush> all = disk.flushes();
        return std::any_of(all.begin() + static_cast<std::ptrdiff_t>(from), all.end(),
                           [&](const SlowDisk::Flush& f) { return f.folder == placements; });
    };
    ASSERT_TRUE(QTest::qWaitFor(placementsFlushed, 10000)) << "the placements' folder is flushed all the same";

    // Whatever the press handed over is on the disk once a quit right after returns.
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
    ASSERT_TRUE(app->closeProgram());
    const std::vector<SlowDisk::Flush> flushes = disk.flushes();
    for (std::size_t i = from; i < flushes.size(); ++i)
        EXPECT_TRUE(flushes[i].done) << "flush " << i << " of " << flushes[i].folder << " still running at the quit";
}

// The system's save calls, noting each file the main thread renames into place, in one list
// with the output's ticks.
class RenamesAndTicks final : public SaveCalls {
public:
    static constexpr const char* kTick = "(tick)";

    int rename(const fs::path& from, const fs::path& to) override
    {
        if (std::this_thread::get_id() == mainThread_)
            entries.push_back(to.filename().string());
        return SaveCalls::rename(from, to);
    }

    std::vector<std::string> entries;

private:
    const std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(PatchShowSaveAppTest, TheTurnsAfterAPatchTakeAGapBetweenOutputTicksEach)
{
    ASSERT_TRUE(app->window().outputTimerEnabled());
    RenamesAndTicks log;
    const UseSaveCalls use(log);
    const Subscription ticks = app->window().outputTicked.subscribe([&] { log.entries.push_back(RenamesAndTicks::kTick); });
    patchTwoHeads();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !app->showManager().savePending() && !app->palettes().generatedFiles().pending(); }, 10000));

    // Per gap between two ticks, from the press on: the show file, or a turn's palette files.
    int shows = 0, palettes = 0;
    std::size_t gap = 0;
    const auto endGap = [&](std::size_t showFiles, std::size_t paletteFiles) {
        EXPECT_FALSE(showFiles > 0 && paletteFiles > 0) << "gap " << gap << " holds the save and a palette turn";
        EXPECT_LE(paletteFiles, PaletteFileTurns::kFilesPerTurn) << "gap " << gap << " holds two palette turns";
        ++gap;
    };
    std::size_t showFiles = 0, paletteFiles = 0;
    for (const std::string& entry : log.entries) {
        if (entry == RenamesAndTicks::kTick) {
            endGap(showFiles, paletteFiles);
            showFiles = paletteFiles = 0;
        } else if (entry.ends_with(".ACF")) {
            ++showFiles;
            ++shows;
        } else if (entry.ends_with(".USF")) {
            ++paletteFiles;
            ++palettes;
        }
    }
    endGap(showFiles, paletteFiles);
    EXPECT_EQ(shows, 1);
    EXPECT_GT(palettes, static_cast<int>(PaletteFileTurns::kFilesPerTurn)) << "the patch drew several turns' files";
}

// Removing a fixture from the stage: the removal returns before the show file is written,
// and its save follows in the same turn a patch's does.
TEST_F(PatchShowSaveAppTest, ARemovalReturnsBeforeItsSaveAndTheSaveLandsInItsOwnTurn)
{
    ShowState& show = app->context().show;
    const int before = fixturesSaved();
    ASSERT_GE(before, 2);
    app->stage().selectIcon(1, true);
    app->context().desk.selectedFixtureStart = show.fixtures[1].fixtureStartChannel;
    prompter.messageAnswers = {MessageAnswer::Yes};
    app->patchDialogs().removal().removefixture_Click();
    ASSERT_EQ(show.fixtureCount, before - 1);
    EXPECT_TRUE(app->showManager().savePending());
    EXPECT_EQ(fixturesSaved(), before) << "the removal has returned: the show file is not written yet";
    EXPECT_TRUE(show.showChanged) << "changed until the save is done";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->showManager().savePending(); }, 10000));
    EXPECT_EQ(fixturesSaved(), before - 1);
    EXPECT_FALSE(show.showChanged);
}

TEST_F(PatchShowSaveAppTest, QuittingRightAfterARemovalKeepsItsSave)
{
    ShowState& show = app->context().show;
    const int before = fixturesSaved();
    app->stage().selectIcon(1, true);
    app->context().desk.selectedFixtureStart = show.fixtures[1].fixtureStartChannel;
    prompter.messageAnswers = {MessageAnswer::Yes};
    app->patchDialogs().removal().removefixture_Click();
    ASSERT_TRUE(app->showManager().savePending());
    prompter.asked.clear();
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
    ASSERT_TRUE(app->closeProgram());
    EXPECT_EQ(fixturesSaved(), before - 1);
    for (const std::string& asked : prompter.messages())
        EXPECT_NE(asked, kSaveShowQuestion);
}

} // namespace
} // namespace brillor::test
