#pragma once

namespace brillor {

// One running program per program folder.
class InstanceLock {
public:
    virtual ~InstanceLock() = default;
    // Takes the lock; false when another instance holds it.
    virtual bool acquire() = 0;
};

} // namespace brillor
