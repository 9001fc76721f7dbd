#pragma once
// Nanoseconds since a reading of any clock (the steady clock, or the thread's processor
// clock), as the ratio benches add up their timed parts.

#include <chrono>

namespace brillor::bench {

template <typename TimePoint> double elapsedNs(TimePoint start)
{
    using Clock = typename TimePoint::clock;
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

} // namespace brillor::bench
