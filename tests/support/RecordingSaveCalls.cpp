/*
 * Puts a recording and failing layer in front of the real save calls. Each override first asks
 * fails(), which notes the step and decides its fate; a failing step returns -1 with errno set
 * and, except for close, touches nothing. Otherwise the call goes on to SaveCalls. Indexes into
 * calls count the same way as failCall and killAtCall, so the points that interruptionPoints()
 * finds in one recorded run can be used to fail or kill later runs.
 */
#include "support/RecordingSaveCalls.h"

#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace brillor::test {

const char* saveStepName(SaveStep step)
{
    switch (step) {
    case SaveStep::CreateNew: return "create";
    case SaveStep::SetMode: return "set mode";
    case SaveStep::Write: return "write";
    case SaveStep::Sync: return "sync";
    case SaveStep::Close: return "close";
    case SaveStep::Rename: return "rename";
    case SaveStep::Exchange: return "exchange";
    case SaveStep::SyncFolder: return "sync folder";
    case SaveStep::Remove: return "remove";
    }
    return "?";
}

std::vector<SaveStep> RecordingSaveCalls::steps() const
{
    std::vector<SaveStep> out;
    for (const auto& c : calls)
        out.push_back(c.step);
    return out;
}

bool RecordingSaveCalls::fails(SaveStep step, const std::filesystem::path& path,
                               const std::filesystem::path& target)
{
    // Checked before the call is recorded, when calls.size() is still its own number: with
    // killAtCall 3, calls 0 to 2 have gone through and the fourth is never made. An unset optional
    // equals no number.
    if (killAtCall == calls.size()) {
        // Neither end runs destructors or exit handlers, so no cleanup code can tidy up what the
        // interrupted save left on disk.
        if (killBySignal)
            ::raise(SIGKILL);
        ::_exit(0);
    }
    calls.push_back({step, path, target});
    // The call is now in the list, so its number is size() - 1. failWhen is asked only when the
    // other two conditions did not match, and it sees the recorded entry.
    const bool failing = failAt == step || failCall == calls.size() - 1 || (failWhen && failWhen(calls.back()));
    if (!failing)
        return false;
    // Set last, because failWhen or the recording itself could have changed errno.
    errno = failErrno;
    return true;
}

int RecordingSaveCalls::createNew(const std::filesystem::path& path, mode_t mode)
{
    return fails(SaveStep::CreateNew, path) ? -1 : SaveCalls::createNew(path, mode);
}

ssize_t RecordingSaveCalls::write(int fd, const char* data, std::size_t size)
{
    return fails(SaveStep::Write) ? -1 : SaveCalls::write(fd, data, size);
}

int RecordingSaveCalls::setMode(int fd, mode_t mode)
{
    return fails(SaveStep::SetMode) ? -1 : SaveCalls::setMode(fd, mode);
}

int RecordingSaveCalls::sync(int fd)
{
    if (fails(SaveStep::Sync))
        return -1;
    return realSyncs ? SaveCalls::sync(fd) : 0;
}

int RecordingSaveCalls::close(int fd)
{
    // A failed close still releases the descriptor, as the system's does.
    if (fails(SaveStep::Close)) {
        ::close(fd);
        // The real close may have overwritten the errno that fails() set, so it is set again.
        errno = failErrno;
        return -1;
    }
    return SaveCalls::close(fd);
}

int RecordingSaveCalls::rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return fails(SaveStep::Rename, from, to) ? -1 : SaveCalls::rename(from, to);
}

int RecordingSaveCalls::exchange(const std::filesystem::path& first, const std::filesystem::path& second)
{
    return fails(SaveStep::Exchange, first, second) ? -1 : SaveCalls::exchange(first, second);
}

int RecordingSaveCalls::syncFolder(const std::filesystem::path& folder)
{
    if (fails(SaveStep::SyncFolder, folder))
        return -1;
    return realSyncs ? SaveCalls::syncFolder(folder) : 0;
}

int RecordingSaveCalls::remove(const std::filesystem::path& path)
{
    return fails(SaveStep::Remove, path) ? -1 : SaveCalls::remove(path);
}

// Returns positions in the list, not steps: create, write, sync, close, rename, sync folder gives
// 0, 4 and 5.
std::vector<std::size_t> interruptionPoints(const std::vector<RecordingSaveCalls::Call>& calls)
{
    std::vector<std::size_t> points;
    for (std::size_t i = 0; i < calls.size(); ++i)
        switch (calls[i].step) {
        case SaveStep::CreateNew:
        case SaveStep::Rename:
        case SaveStep::Exchange:
        case SaveStep::SyncFolder: points.push_back(i); break;
        default: break;
        }
    return points;
}

} // namespace brillor::test
