#pragma once

#include <cstdint>

namespace brillor {

// A time of day on the 24-hour clock.
struct TimeOfDay {
    int32_t hour = 0;
    int32_t minute = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

} // namespace brillor
