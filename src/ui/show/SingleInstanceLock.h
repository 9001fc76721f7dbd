#pragma once
// Only one Brillor runs on a program folder: a lock file in the folder, held for the run.
// A lock left behind by a program that crashed is taken over.

#include "engine/show/InstanceLock.h"

#include <QLockFile>

#include <filesystem>

namespace brillor {

class SingleInstanceLock : public InstanceLock {
public:
    explicit SingleInstanceLock(const std::filesystem::path& programFolder);
    // False while another running program holds the folder.
    bool acquire() override;

private:
    QLockFile lock_;
};

} // namespace brillor
