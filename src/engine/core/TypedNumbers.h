#pragma once
// Numbers an operator types for a time or a step: the desk's time boxes, the step grid's
// time cells. Every such box takes what the on-screen keypad can type (digits and one
// decimal point, blanks around) and keeps it within 0 .. 1000; anything else is refused
// with kNotANumericalValue and stores nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

inline constexpr const char* kNotANumericalValue = "Not a numerical Value, Please Try Again";
// The largest value a time box or time cell keeps; a larger one is taken as this.
inline constexpr double kLargestTypedValue = 1000.0;

// Digits with at most one decimal point (blanks around), unlimited; nothing else.
std::optional<double> typedDecimal(std::string_view text);
// A time in seconds, rounded to two decimals (halves to even) and kept to 0 .. 1000.
std::optional<double> typedTime(std::string_view text);
// A step number, rounded to whole (halves to even) and kept to 0 .. 1000.
std::optional<int32_t> typedStepNumber(std::string_view text);
// The text a box shows for an accepted time: "0.5", "12", "1000".
std::string typedTimeText(double seconds);

} // namespace brillor
