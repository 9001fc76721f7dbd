/*
 * Guards the program folder with a QLockFile, so that a second program on the same folder is
 * turned away. The caller constructs the object, calls acquire, and reads refusal after a false
 * answer. Destroying the object gives the lock up, so it must live as long as the program uses the
 * folder.
 */
#include "ui/show/SingleInstanceLock.h"

#include <QString>

namespace brillor {

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& programFolder)
    : folder_(programFolder), lock_(QString::fromStdString((programFolder / kInstanceLockName).string()))
{
    // Held for the whole run, however long: never stale while its program lives.
    lock_.setStaleLockTime(0);
}

bool SingleInstanceLock::acquire()
{
    // The isLocked test answers a repeated call without locking again; the zero timeout makes
    // tryLock refuse at once instead of waiting.
    return lock_.isLocked() || lock_.tryLock(0);
}

std::string SingleInstanceLock::refusal() const
{
    switch (lock_.error()) {
    case QLockFile::NoError:
    case QLockFile::LockFailedError:
        return {};
    case QLockFile::PermissionError:
        return "Brillor cannot write to its program folder " + folder_.string() +
               " (it is read-only, or not this user's), so it cannot keep the show there. Make the folder writable, "
               "then start the program again.";
    case QLockFile::UnknownError:
        break;
    }
    return "Brillor cannot make its lock file in its program folder " + folder_.string() +
           " (the disk may be full or failing), so it cannot keep the show there. Make room on the disk, then start "
           "the program again.";
}

} // namespace brillor
