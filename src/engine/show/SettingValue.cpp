#include "engine/show/SettingValue.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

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
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The whole text as a number, or nothing when any character is left over.
std::optional<double> wholeNumber(std::string_view text)
{
    std::string_view t = trimBlanks(text);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    if (t.empty())
        return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

bool settingToBool(std::string_view text)
{
    const std::string_view t = trimBlanks(text);
    if (iequals(t, "True"))
        return true;
    if (iequals(t, "False"))
        return false;
    if (const auto v = wholeNumber(t))
        return *v != 0.0;
    throw SettingValueError("Type mismatch: \"" + std::string(text) + "\" is not a yes/no value");
}

int32_t settingToInt(std::string_view text)
{
    const auto v = wholeNumber(text);
    if (!v || *v < std::numeric_limits<int32_t>::min() - 0.5 || *v > std::numeric_limits<int32_t>::max() + 0.5)
        throw SettingValueError("Type mismatch: \"" + std::string(text) + "\" is not a number");
    return roundHalfEven(*v);
}

std::string boolSetting(bool value) { return value ? "True" : "False"; }

} // namespace brillor
