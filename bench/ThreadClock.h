#pragma once
// A clock of the calling thread's processor time, used like std::chrono::steady_clock. On
// a shared machine the wall clock also counts the time the thread waits for a processor,
// which says nothing about the work and makes a ratio of two timed parts swing with the
// load. A reading is a system call (a few hundred nanoseconds): for parts of microseconds
// or less the wall clock stays the better measure.

#include <chrono>
#include <ctime>

namespace brillor::bench {

struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ThreadClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept
    {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<rep>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

} // namespace brillor::bench
