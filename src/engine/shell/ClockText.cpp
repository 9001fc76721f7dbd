/*
 * Formats a 24-hour time for a 12-hour clock.
 */
#include "engine/shell/ClockText.h"

#include <cstdio>

namespace brillor {

std::string clockText(int hour, int minute)
{
    // Hours 0 and 12 both show as 12: 0:05 gives "12:05 AM", 13:05 gives "01:05 PM".
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", h12, minute, hour < 12 ? "AM" : "PM");
    return text;
}

} // namespace brillor
