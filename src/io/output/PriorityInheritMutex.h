#pragma once
// A mutex with priority inheritance: while a real-time thread waits for it, the thread
// holding it runs at the waiter's priority. Without it, a normal-priority holder preempted
// by other work would hold the real-time thread back for as long as it stays preempted.
// Meets the Lockable requirements, so std::lock_guard and std::unique_lock work with it.

#include <pthread.h>

namespace brillor {

class PriorityInheritMutex {
public:
    PriorityInheritMutex()
    {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_setprotocol(&attr, PTHREAD_PRIO_INHERIT);
        pthread_mutex_init(&mutex_, &attr);
        pthread_mutexattr_destroy(&attr);
    }
    ~PriorityInheritMutex() { pthread_mutex_destroy(&mutex_); }
    PriorityInheritMutex(const PriorityInheritMutex&) = delete;
    PriorityInheritMutex& operator=(const PriorityInheritMutex&) = delete;

    void lock() { pthread_mutex_lock(&mutex_); }
    bool try_lock() { return pthread_mutex_trylock(&mutex_) == 0; }
    void unlock() { pthread_mutex_unlock(&mutex_); }
    // For waiting on a condition with it (pthread_cond_timedwait).
    pthread_mutex_t* native_handle() { return &mutex_; }

private:
    pthread_mutex_t mutex_;
};

} // namespace brillor
