#pragma once
// One running program per program folder, through a lock file in that folder. A lock
// left behind by a crashed run is taken over.

#include "engine/show/InstanceLock.h"

#include <QLockFile>
#include <QString>

namespace brillor {

class LockFileInstance : public InstanceLock {
public:
    explicit LockFileInstance(const QString& programFolder);
    bool acquire() override;

private:
    QLockFile lock_;
};

} // namespace brillor
