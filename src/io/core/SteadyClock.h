#pragma once
// The program's monotonic clock in milliseconds: the time every timer slot, press and fade
// hands to the engine. Its origin is arbitrary; only differences mean anything.

#include <cstdint>

namespace brillor {

int64_t steadyClockMs();

} // namespace brillor
