/*
 * Rounds the refresh rate setting half to even, so "0.5" becomes 0 and, like an overflowing
 * number, keeps the current interval.
 */
#include "engine/output/OutputInterval.h"

#include "engine/core/VbNumbers.h"

namespace brillor {

int32_t outputIntervalFromSetting(std::string_view text, int32_t currentMs)
{
    int32_t value = 0;
    try {
        value = roundHalfEven(leadingNumber(text));
    } catch (const NumberOverflow&) {
        return currentMs;
    }
    return value >= 1 && value <= 99 ? value : currentMs;
}

} // namespace brillor
