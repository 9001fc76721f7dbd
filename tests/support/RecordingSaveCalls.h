#pragma once
// Save calls over the real file system that record every step of a save and can make one
// kind of step fail, for tests of what a failure or the order of the steps leaves behind.

#include "engine/core/FileHelpers.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace brillor::test {

enum class SaveStep { CreateNew, SetMode, Write, Sync, Close, Rename, Exchange, SyncFolder, Remove };

const char* saveStepName(SaveStep step);

class RecordingSaveCalls : public SaveCalls {
public:
    struct Call {
        SaveStep step;
        std::filesystem::path path;   // the file or folder named, empty for calls on a descriptor
        std::filesystem::path target; // where a rename goes
    };

    // The step to fail (with errno failErrno), every time it comes.
    std::optional<SaveStep> failAt;
    int failErrno = 5; // EIO
    // The call of this number (counted from 0 over every step) fails too.
    std::optional<std::size_t> failCall;
    // Every call this answers true for fails too.
    std::function<bool(const Call&)> failWhen;
    // The process ends at once (_exit, as a kill would) at the call of this number, before
    // it is made: for death tests of what an interrupted operation leaves behind.
    std::optional<std::size_t> killAtCall;
    // True: that end is a real SIGKILL of the process rather than _exit(0).
    bool killBySignal = false;
    // False: the syncs are recorded (and can fail) but not made, for tests that run an
    // operation many times and do not test durability.
    bool realSyncs = true;
    std::vector<Call> calls;

    std::vector<SaveStep> steps() const;

    int createNew(const std::filesystem::path& path, mode_t mode) override;
    ssize_t write(int fd, const char* data, std::size_t size) override;
    int setMode(int fd, mode_t mode) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int exchange(const std::filesystem::path& first, const std::filesystem::path& second) override;
    int syncFolder(const std::filesystem::path& folder) override;
    int remove(const std::filesystem::path& path) override;

private:
    bool fails(SaveStep step, const std::filesystem::path& path = {}, const std::filesystem::path& target = {});
};

// The numbers of the calls worth interrupting in an operation made of many saves and
// swaps: each file's creation, every rename or exchange of names and every folder sync. The
// steps inside one file's write are the atomic writer's own, which its tests fail one by one.
std::vector<std::size_t> interruptionPoints(const std::vector<RecordingSaveCalls::Call>& calls);

// Every save fails at its first step while this lives: the operator's save paths can be
// shown to keep the old file and report the failure.
class FailingSaves {
public:
    FailingSaves() { calls.failAt = SaveStep::CreateNew; }
    RecordingSaveCalls calls;

private:
    UseSaveCalls use_{calls};
};

} // namespace brillor::test
