#include "ui/show/LockFileInstance.h"

#include <QDir>

namespace brillor {

LockFileInstance::LockFileInstance(const QString& programFolder)
    : lock_(QDir(programFolder).filePath(QStringLiteral("brillor.lock")))
{
    lock_.setStaleLockTime(0); // a lock is stale only when its process is gone
}

bool LockFileInstance::acquire() { return lock_.isLocked() || lock_.tryLock(0); }

} // namespace brillor
