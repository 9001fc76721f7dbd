#include "ui/show/SingleInstanceLock.h"

#include <QString>

namespace brillor {

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& programFolder)
    : lock_(QString::fromStdString((programFolder / kInstanceLockName).string()))
{
    // Held for the whole run, however long: never stale while its program lives.
    lock_.setStaleLockTime(0);
}

bool SingleInstanceLock::acquire()
{
    return lock_.isLocked() || lock_.tryLock(0);
}

} // namespace brillor
