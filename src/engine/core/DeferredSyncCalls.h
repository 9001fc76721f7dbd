#pragma once
// The calls of a save made between output ticks: every step runs as the calls in place
// when it was made would run it, except that the flush of a file and of a folder go to a
// DiskSyncQueue. The bytes are complete and the file closed to writing before the rename
// puts it under its name, so a killed program still leaves the old file or the new one
// whole; only the wait for the disk moves off the caller's thread. Until the queue has
// flushed them, a power cut can bring back the old file (or, on a file system that does not
// write a replacing file's data with its rename, a short one).
//
// Put in place with UseSaveCalls for the length of one turn, on one thread.

#include "engine/core/DiskSyncQueue.h"
#include "engine/core/FileHelpers.h"

#include <filesystem>
#include <map>
#include <set>

namespace brillor {

class DeferredSyncCalls final : public SaveCalls {
public:
    // Every other step goes to the calls in place now; failures of the flushes go to report.
    DeferredSyncCalls(DiskSyncQueue& queue, DiskSyncQueue::Report& report);
    DeferredSyncCalls(const DeferredSyncCalls&) = delete;
    DeferredSyncCalls& operator=(const DeferredSyncCalls&) = delete;

    int createNew(const std::filesystem::path& path, mode_t mode) override;
    ssize_t write(int fd, const char* data, std::size_t size) override { return inner_.write(fd, data, size); }
    int setMode(int fd, mode_t mode) override { return inner_.setMode(fd, mode); }
    // Marks fd to be flushed; the queue flushes and closes it once close() hands it over.
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return inner_.rename(from, to);
    }
    int exchange(const std::filesystem::path& first, const std::filesystem::path& second) override
    {
        return inner_.exchange(first, second);
    }
    int syncFolder(const std::filesystem::path& folder) override;
    int remove(const std::filesystem::path& path) override { return inner_.remove(path); }
    int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return inner_.renameNoReplace(from, to);
    }

private:
    DiskSyncQueue& queue_;
    DiskSyncQueue::Report& report_;
    SaveCalls& inner_;
    // The files created, by descriptor, until they are closed: a failure names the file saved.
    std::map<int, std::filesystem::path> created_;
    std::set<int> toSync_;
};

} // namespace brillor
