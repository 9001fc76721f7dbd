/*
 * Turns settings texts into yes/no and whole-number values and back, reporting a text that does
 * not convert as SettingValueError with that text quoted.
 */
#include "engine/show/SettingValue.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cctype>

namespace brillor {
namespace {

std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool iequals(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The cast keeps bytes above 127 from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

bool settingToBool(std::string_view text)
{
    const std::string_view t = trimBlanks(text);
    if (iequals(t, "True"))
        return true;
    if (iequals(t, "False"))
        return false;
    // Neither word matched, so "-1" and "1" give true and "0" gives false.
    try {
        return strictNumber(t) != 0.0;
    } catch (const std::exception&) {
        // Quotes the text as it was passed in, blanks included.
        throw SettingValueError("Type mismatch: \"" + std::string(text) + "\" is not a yes/no value");
    }
}

int32_t settingToInt(std::string_view text)
{
    try {
        return wholeNumberText(text);
    } catch (const std::exception&) {
        throw SettingValueError("Type mismatch: \"" + std::string(text) + "\" is not a whole number");
    }
}

std::string boolSetting(bool value) { return value ? "True" : "False"; }

} // namespace brillor
