#pragma once
// The top bar's clock text: "HH:MM AM" on the 12-hour clock, the hour with a leading zero.

#include <string>

namespace brillor {

// hour 0 to 23, minute 0 to 59.
std::string clockText(int hour, int minute);

} // namespace brillor
