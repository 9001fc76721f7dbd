#pragma once
// Waits for the disk on a thread of its own: the saves that run between output ticks write
// their bytes and rename them into place on the main thread, then hand the slow part, the
// flush of each file and of the folders renamed into, to this queue, so the output is not
// held while the disk catches up. The work is done in the order it was handed over, so a
// folder is flushed only after the files handed over before it.
//
// What a failure tells the operator is reported on the main thread: deliverFailures() calls
// each failed item's Report there. The thread calls its Waker (on the thread) after a
// failure, so the owner can have deliverFailures() run soon.

#include "engine/core/FileHelpers.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace brillor {

class DiskSyncQueue {
public:
    // Told, on the main thread, what a flush handed over with it could not do.
    class Report {
    public:
        virtual ~Report() = default;
        virtual void syncFailed(const std::string& text) = 0;
    };
    // Told, on the queue's thread, that a failure waits for deliverFailures().
    class Waker {
    public:
        virtual ~Waker() = default;
        virtual void failuresWaiting() = 0;
    };

    // calls: the flushes and closes, made on the queue's thread.
    explicit DiskSyncQueue(Waker& waker, SaveCalls& calls = currentSaveCalls());
    // Finishes what was handed over, then ends the thread; failures not delivered are dropped.
    ~DiskSyncQueue();
    DiskSyncQueue(const DiskSyncQueue&) = delete;
    DiskSyncQueue& operator=(const DiskSyncQueue&) = delete;

    // Flushes the open file fd, then closes it; the queue owns fd from now on. file names it
    // in a failure's text.
    void syncAndClose(int fd, std::filesystem::path file, Report& report);
    // Makes the folder's entries durable.
    void syncFolder(std::filesystem::path folder, Report& report);
    // Replaces file whole with bytes, without waiting for the disk (replaceFileUnsynced). A
    // replace of the same file still waiting its turn takes these bytes instead, so a burst of
    // changes costs one write.
    void replaceUnsynced(std::filesystem::path file, std::string bytes, Report& report);
    // Blocks until everything handed over so far is done.
    void wait();
    // Main thread: tells each failure to its Report, in order, and forgets it.
    void deliverFailures();
    // wait(), then deliverFailures().
    void finish()
    {
        wait();
        deliverFailures();
    }

private:
    struct Item {
        int fd = -1; // -1: a folder, or a file to replace
        std::filesystem::path path;
        Report* report = nullptr;
        bool replace = false;
        std::string bytes; // what a replace writes
    };
    void hand(Item item);
    void run();
    // The failure's text, empty on success.
    std::string carryOut(const Item& item);

    Waker& waker_;
    SaveCalls& calls_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> items_;
    bool busy_ = false;
    bool stopping_ = false;
    std::vector<std::pair<Report*, std::string>> failures_;
    std::thread thread_; // last: started once everything above stands
};

} // namespace brillor
