#pragma once
// The output timer's interval from the [Main] "DMX Refresh Rate" setting.

#include <cstdint>
#include <string_view>

namespace brillor {

constexpr const char* kRefreshRateSection = "Main";
constexpr const char* kRefreshRateKey = "DMX Refresh Rate";
constexpr const char* kRefreshRateDefault = "50";

// The setting's value when it lies between 1 and 99 ms; otherwise the current interval stays.
int32_t outputIntervalFromSetting(std::string_view text, int32_t currentMs);

} // namespace brillor
