#pragma once
// Conversions of settings texts to values, with the rules the settings file has always
// had: yes/no values are "True"/"False" (or a number, non-zero meaning yes), numbers are
// decimal text rounded to a whole number. A text that does not convert throws
// SettingValueError; the reader decides what that means.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brillor {

class SettingValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool settingToBool(std::string_view text);
int32_t settingToInt(std::string_view text);

std::string boolSetting(bool value); // "True" / "False"

} // namespace brillor
