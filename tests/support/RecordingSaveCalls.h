#pragma once
// Save calls over the real file system that record every step of a save and can make one
// kind of step fail, for tests of what a failure or the order of the steps leaves behind.

#include "engine/core/FileHelpers.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace brillor::test {

enum class SaveStep { CreateNew, SetMode, Write, Sync, Close, Rename, SyncFolder, Remove };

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
    std::vector<Call> calls;

    std::vector<SaveStep> steps() const;

    int createNew(const std::filesystem::path& path, mode_t mode) override;
    ssize_t write(int fd, const char* data, std::size_t size) override;
    int setMode(int fd, mode_t mode) override;
    int sync(int fd) override;
    int close(int fd) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int syncFolder(const std::filesystem::path& folder) override;
    int remove(const std::filesystem::path& path) override;

private:
    bool fails(SaveStep step, const std::filesystem::path& path = {}, const std::filesystem::path& target = {});
};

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
