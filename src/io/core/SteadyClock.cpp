/*
 * Reads the standard steady clock, cut down to whole milliseconds.
 */
#include "io/core/SteadyClock.h"

#include <chrono>

namespace brillor {

int64_t steadyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace brillor
