/*
 * Tracks created files and requested flushes by descriptor, so that close can hand a marked
 * descriptor to the queue with the name to report.
 */
#include "engine/core/DeferredSyncCalls.h"

#include <string>

namespace brillor {

namespace {

// The file a save's temporary file (".<name>.XXXXXX.tmp") replaces.
std::filesystem::path savedFile(const std::filesystem::path& temporary)
{
    const std::string name = temporary.filename().string();
    if (!isSaveTemporaryName(name))
        return temporary;
    // Drops the leading dot and the 11 characters of ".XXXXXX.tmp": ".a.dat.Ab12Cd.tmp" gives
    // "a.dat".
    return temporary.parent_path() / name.substr(1, name.size() - 1 - 11);
}

} // namespace

DeferredSyncCalls::DeferredSyncCalls(DiskSyncQueue& queue, DiskSyncQueue::Report& report)
    : queue_(queue), report_(report), inner_(currentSaveCalls())
{
}

int DeferredSyncCalls::createNew(const std::filesystem::path& path, mode_t mode)
{
    const int fd = inner_.createNew(path, mode);
    if (fd >= 0)
        created_[fd] = path;
    return fd;
}

// Success here means only that the flush is noted.
int DeferredSyncCalls::sync(int fd)
{
    toSync_.insert(fd);
    return 0;
}

int DeferredSyncCalls::close(int fd)
{
    std::filesystem::path file;
    if (const auto it = created_.find(fd); it != created_.end()) {
        file = savedFile(it->second);
        // Descriptor numbers are reused, so the entry must go before the close.
        created_.erase(it);
    }
    if (toSync_.erase(fd) == 0)
        return inner_.close(fd);
    // The queue now owns fd; the caller must not use it again.
    queue_.syncAndClose(fd, std::move(file), report_);
    return 0;
}

int DeferredSyncCalls::syncFolder(const std::filesystem::path& folder)
{
    queue_.syncFolder(folder, report_);
    return 0;
}

} // namespace brillor
