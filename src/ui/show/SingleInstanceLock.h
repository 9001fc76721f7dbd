#pragma once
// Only one Brillor runs on a program folder: a lock file in the folder, held for the run.
// A lock left behind by a program that crashed is taken over.

#include "engine/show/InstanceLock.h"

#include <QLockFile>

#include <filesystem>
#include <string>

namespace brillor {

class SingleInstanceLock : public InstanceLock {
public:
    explicit SingleInstanceLock(const std::filesystem::path& programFolder);
    // False while another running program holds the folder.
    bool acquire() override;
    // After a refused acquire: empty when another program holds the folder, else why the
    // lock file could not be made there (a folder that is read-only or not this user's).
    std::string refusal() const;

private:
    std::filesystem::path folder_;
    QLockFile lock_;
};

} // namespace brillor
