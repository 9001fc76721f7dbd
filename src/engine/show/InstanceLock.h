#pragma once

namespace brillor {

// The lock file in the program folder that an instance holds for its whole run.
inline constexpr const char* kInstanceLockName = "brillor.lock";

// One running program per program folder.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock; false when another instance holds it. Taking a lock already held
    // by this object answers true.
    virtual bool acquire() = 0;
};

} // namespace brillor
