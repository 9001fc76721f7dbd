/*
 * Reads a number box's text as a value and, resting on that reading, decides what text is left
 * after a key.
 */
#include "engine/editor/NumericKeyFilter.h"

#include "engine/core/VbNumbers.h"

namespace brillor {

std::optional<int32_t> numericBoxValue(std::string_view text)
{
    try {
        return roundHalfEven(leadingNumber(text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string filterNumericKey(std::string text, int32_t keyCode)
{
    const bool digit = (keyCode >= 48 && keyCode <= 57) || (keyCode >= 96 && keyCode <= 105);
    if (digit) {
        // "32000" stays and "32001" is emptied, as is a number too large to read.
        const std::optional<int32_t> value = numericBoxValue(text);
        if (!value || *value > 32000)
            return {};
        return text;
    }
    if (keyCode == 9)
        return text;
    return {};
}

} // namespace brillor
