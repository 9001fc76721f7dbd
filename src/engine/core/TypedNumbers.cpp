/*
 * Turns operator input into times and step numbers. typedDecimal checks the shape of the text,
 * keypadNumber caps the value, and typedTime and typedStepNumber then round it. Refused text comes
 * back as an empty optional.
 */
#include "engine/core/TypedNumbers.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace brillor {

std::optional<double> typedDecimal(std::string_view text)
{
    const std::string t = trimBlanks(std::string(text));
    // The length limit keeps the value far inside the double range, so strictNumber cannot
    // overflow on it.
    if (t.empty() || t.size() > 64)
        return std::nullopt;
    int points = 0, digits = 0;
    for (const char c : t) {
        if (c == '.')
            ++points;
        else if (std::isdigit(static_cast<unsigned char>(c)))
            ++digits;
        else
            return std::nullopt;
    }
    if (points > 1 || digits == 0)
        return std::nullopt;
    // The loop has already refused the signs, exponents and "&H" forms that strictNumber would
    // accept.
    const double value = strictNumber(t);
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

namespace {

// A typed number kept to 0 .. the largest value a box keeps.
std::optional<double> keypadNumber(std::string_view text)
{
    // No lower bound is needed, because a minus sign is refused.
    const auto value = typedDecimal(text);
    return value ? std::optional<double>(std::min(*value, kLargestTypedValue)) : std::nullopt;
}

} // namespace

std::optional<double> typedTime(std::string_view text)
{
    const auto value = keypadNumber(text);
    if (!value)
        return std::nullopt;
    // "0.125" becomes 12.5, rounds to the even 12 and is kept as 0.12. The cap must come first, as
    // roundHalfEven throws beyond 32 bits.
    return roundHalfEven(*value * 100.0) / 100.0;
}

std::optional<int32_t> typedStepNumber(std::string_view text)
{
    const auto value = keypadNumber(text);
    if (!value)
        return std::nullopt;
    return roundHalfEven(*value);
}

std::string typedTimeText(double seconds) { return singleText(static_cast<float>(seconds)); }

} // namespace brillor
