// Saves whose flushes wait on the syncing thread: what the caller's thread still does
// itself (the bytes, the close to writing, the rename), what the thread does after, in which
// order, and how a failure there comes back to the caller's thread.

#include "engine/core/BinaryIo.h"
#include "engine/core/DeferredSyncCalls.h"
#include "engine/core/DiskSyncQueue.h"
#include "engine/core/FileHelpers.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace brillor;
using test::RecordingSaveCalls;
using test::SaveStep;
namespace fs = std::filesystem;

namespace {

// Counts the wake-ups. The count is atomic because the call comes from the syncing thread while
// the test's thread resets and reads it.
struct CountingWaker final : DiskSyncQueue::Waker {
    std::atomic<int> woken{0};
    void failuresWaiting() override { ++woken; }
};

// Collects the failure texts. A plain vector is enough, since syncFailed is called from
// deliverFailures, on the thread that asks.
struct ReportedTexts final : DiskSyncQueue::Report {
    std::vector<std::string> texts;
    void syncFailed(const std::string& text) override { texts.push_back(text); }
};

class DiskSyncQueueTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // The steps made on the caller's thread, and those made on the syncing thread.
    RecordingSaveCalls callerSteps;
    RecordingSaveCalls threadSteps;
    CountingWaker waker;
    ReportedTexts reported;
    // Declared last so that it is destroyed first: its thread still uses the waker, the step
    // recorder and the report while it finishes the waiting work. It is optional so that a test
    // can end it early.
    std::optional<DiskSyncQueue> queue;

    void SetUp() override { queue.emplace(waker, threadSteps); }

    // Saves as a turn between output ticks saves: the flushes go to the queue.
    std::string saveDeferred(const fs::path& file, const std::string& bytes)
    {
        // The recorder goes in first and the deferring calls on top of it. Creating, writing and
        // renaming thus reach callerSteps, while the flushes go to the queue. All three objects
        // are gone when this returns, possibly before the thread has flushed.
        UseSaveCalls caller(callerSteps);
        DeferredSyncCalls deferred(*queue, reported);
        UseSaveCalls use(deferred);
        return writeFileAtomically(file, bytes);
    }
};

TEST_F(DiskSyncQueueTest, TheCallerRenamesCompleteBytesAndTheThreadFlushesFileThenFolder)
{
    const fs::path file = dir / "Demo.ACF";
    test::writeFileBytes(file, "old show");
    ASSERT_EQ(saveDeferred(file, "new show"), "");

    // Under its name at once, whole, before anything was flushed.
    EXPECT_EQ(readWholeFile(file), "new show");
    // There is neither a Sync nor a Close here: the open file is handed over with its flush, and
    // the thread closes it afterwards.
    EXPECT_EQ(callerSteps.steps(), (std::vector<SaveStep>{SaveStep::CreateNew, SaveStep::SetMode, SaveStep::Write,
                                                          SaveStep::Rename}));

    queue->wait();
    // wait() returns once the handed-over work is done, so the thread's steps can be read from
    // here on without a race.
    ASSERT_EQ(threadSteps.steps(), (std::vector<SaveStep>{SaveStep::Sync, SaveStep::Close, SaveStep::SyncFolder}));
    EXPECT_EQ(threadSteps.calls[2].path, dir.path());
    EXPECT_EQ(waker.woken, 0);
    queue->deliverFailures();
    EXPECT_TRUE(reported.texts.empty());
}

TEST_F(DiskSyncQueueTest, AFileThatIsNotFlushedIsClosedByTheCallerAndOnlyItsFolderWaits)
{
    UseSaveCalls caller(callerSteps);
    DeferredSyncCalls deferred(*queue, reported);
    UseSaveCalls use(deferred);
    {
        // Rebuildable files are not flushed, so no open file has to be handed over. The block ends
        // the batch before the wait below, and its two writes share one folder flush.
        AtomicFileBatch batch(AtomicFileBatch::Files::Rebuildable);
        ASSERT_EQ(batch.write(dir / "a.usf", "a"), "");
        ASSERT_EQ(batch.write(dir / "b.usf", "b"), "");
    }
    EXPECT_EQ(test::readFileBytes(dir / "b.usf"), "b");
    queue->wait();
    EXPECT_EQ(threadSteps.steps(), std::vector<SaveStep>{SaveStep::SyncFolder});
    int closedByCaller = 0;
    for (SaveStep step : callerSteps.steps())
        closedByCaller += step == SaveStep::Close;
    EXPECT_EQ(closedByCaller, 2);
}

TEST_F(DiskSyncQueueTest, AFailedFlushIsToldOnTheCallersThreadNamingTheSavedFile)
{
    struct Case {
        const char* what;
        SaveStep fails;
        std::string told;
    };
    // By the time a flush or close fails, the file already has its final name, so the text gives
    // that name and not a temporary one. A failed folder flush names the folder.
    const std::vector<Case> cases = {
        {"the file's flush", SaveStep::Sync, "cannot write " + (dir / "Demo.ACF").string() + ": Input/output error"},
        {"the file's close", SaveStep::Close, "cannot write " + (dir / "Demo.ACF").string() + ": Input/output error"},
        {"the folder's flush", SaveStep::SyncFolder,
         "cannot make durable " + dir.path().string() + ": Input/output error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reported.texts.clear();
        waker.woken = 0;
        threadSteps.failAt = c.fails;
        // The save reports success even though its flush is going to fail: an empty result means
        // that the bytes are in place under their name, not that they are on the disk.
        ASSERT_EQ(saveDeferred(dir / "Demo.ACF", "show"), "");
        queue->wait();
        EXPECT_EQ(waker.woken, 1);
        EXPECT_TRUE(reported.texts.empty()) << "told only when the caller's thread asks";
        queue->deliverFailures();
        EXPECT_EQ(reported.texts, std::vector<std::string>{c.told});
        // Asking again must add nothing, because the first delivery emptied the list of waiting
        // failures.
        queue->deliverFailures();
        EXPECT_EQ(reported.texts.size(), 1u) << "each failure is told once";
    }
}

TEST_F(DiskSyncQueueTest, EndingTheQueueFlushesEverythingHandedOverFirst)
{
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(saveDeferred(dir / ("page" + std::to_string(i) + ".ini"), "x"), "");
    // Destroying the queue blocks until the thread has worked off what was handed over, so the
    // recorded steps are complete and no longer changing below.
    queue.reset();
    int syncs = 0, closes = 0, folders = 0;
    for (SaveStep step : threadSteps.steps()) {
        syncs += step == SaveStep::Sync;
        closes += step == SaveStep::Close;
        folders += step == SaveStep::SyncFolder;
    }
    EXPECT_EQ(syncs, 20);
    EXPECT_EQ(closes, 20);
    EXPECT_EQ(folders, 20);
    // Each file's flush comes before the folder flush that makes its rename durable.
    ASSERT_FALSE(threadSteps.calls.empty());
    EXPECT_EQ(threadSteps.calls.back().step, SaveStep::SyncFolder);
    // One save makes three calls in a row: Sync, Close and SyncFolder. Twenty saves give 60 calls,
    // and i visits the start of each group: 0, 3, up to 57.
    for (std::size_t i = 0; i + 2 < threadSteps.calls.size(); i += 3) {
        EXPECT_EQ(threadSteps.calls[i].step, SaveStep::Sync);
        EXPECT_EQ(threadSteps.calls[i + 2].step, SaveStep::SyncFolder);
    }
}

TEST_F(DiskSyncQueueTest, AReplaceIsWrittenWholeByTheThreadWithoutAFlushAndAFailureIsTold)
{
    const fs::path file = dir / "shortcutsStatus.ini";
    test::writeFileBytes(file, "old");
    // Here the whole save runs on the thread, including the write and the rename, so the file must
    // not be read before the wait.
    queue->replaceUnsynced(file, "[a]\r\nPage 1=on\r\n", reported);
    queue->wait();
    EXPECT_EQ(readWholeFile(file), "[a]\r\nPage 1=on\r\n");
    const std::vector<SaveStep> steps = threadSteps.steps();
    EXPECT_NE(std::find(steps.begin(), steps.end(), SaveStep::Rename), steps.end());
    EXPECT_EQ(std::find(steps.begin(), steps.end(), SaveStep::Sync), steps.end()) << "the state waits for no flush";
    queue->deliverFailures();
    EXPECT_TRUE(reported.texts.empty());

    // The new bytes are written under another name first, so a failing rename leaves the old file
    // untouched.
    threadSteps.failAt = SaveStep::Rename;
    queue->replaceUnsynced(file, "[a]\r\nPage 1=off\r\n", reported);
    queue->wait();
    EXPECT_EQ(waker.woken, 1);
    queue->deliverFailures();
    ASSERT_EQ(reported.texts.size(), 1u);
    EXPECT_NE(reported.texts[0].find(file.filename().string()), std::string::npos) << reported.texts[0];
    EXPECT_EQ(readWholeFile(file), "[a]\r\nPage 1=on\r\n") << "the old file stays whole";
}

TEST_F(DiskSyncQueueTest, ReplacesOfOneFileWaitingBehindOtherWorkAreWrittenOnceWithTheLastBytes)
{
    // The thread's first call waits until the replaces below are all handed over.
    std::promise<void> opened;
    const std::shared_future<void> gate = opened.get_future().share();
    std::atomic<bool> first{true}, holding{false};
    // Runs on the syncing thread before its calls. The exchange is true just once, so the first
    // call blocks at the gate and later ones pass; returning false lets the call succeed. It
    // refers to locals of this test, so the queue must be idle before they go.
    threadSteps.failWhen = [&](const RecordingSaveCalls::Call&) {
        if (first.exchange(false)) {
            holding = true;
            gate.wait();
        }
        return false;
    };
    queue->syncFolder(dir.path(), reported);
    // Waits until the thread is held inside the folder flush. From then on, whatever is handed
    // over has to queue up behind it.
    while (!holding)
        std::this_thread::yield();

    const fs::path file = dir / "shortcutsStatus.ini";
    const fs::path other = dir / "buttonTimers.ini";
    for (int i = 1; i <= 5; ++i)
        queue->replaceUnsynced(file, "state " + std::to_string(i), reported);
    queue->replaceUnsynced(other, "timers", reported);
    // The gate has to open before the wait, or the two threads would wait for each other forever.
    opened.set_value();
    queue->wait();

    EXPECT_EQ(readWholeFile(file), "state 5");
    EXPECT_EQ(readWholeFile(other), "timers");
    std::vector<fs::path> renamedTo;
    for (const RecordingSaveCalls::Call& call : threadSteps.calls)
        if (call.step == SaveStep::Rename)
            renamedTo.push_back(call.target);
    // Five replaces lead to a single rename. The later ones exchange the waiting bytes but keep
    // the first one's place, so this file still comes before the other.
    EXPECT_EQ(renamedTo, (std::vector<fs::path>{file, other}));
}

} // namespace
