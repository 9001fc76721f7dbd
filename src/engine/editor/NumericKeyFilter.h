#pragma once
// The key filter the profile editor's number boxes share, on Windows key codes: a digit key
// (48-57, keypad 96-105) empties a box whose value is already above 32000, Tab leaves the
// box alone, and any other key (letters, Backspace, Delete, arrows, Enter) empties it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

// The box's text after the key.
std::string filterNumericKey(std::string text, int32_t keyCode);

// The value of a number box: its leading number rounded half to even, 0 when the text does
// not begin with one; none when it is beyond 32 bits.
std::optional<int32_t> numericBoxValue(std::string_view text);

} // namespace brillor
