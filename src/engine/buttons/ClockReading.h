#pragma once
// The time of day as the app's clock gives it, as the button timers read it.

#include <cstdint>

namespace brillor {

// Weekday 0 is Sunday.
struct ClockReading {
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t weekday = 0;
};

} // namespace brillor
