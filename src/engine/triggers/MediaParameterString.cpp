/*
 * Reads a colon-joined settings text into numbers held within 0 to 255, turning a damaged field
 * into 0 instead of failing.
 */
#include "engine/triggers/MediaParameterString.h"

#include "engine/core/FieldScanner.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {
double field(std::string_view text, int n)
{
    double v = 0;
    try {
        v = leadingNumber(delimitedField(text, n, ":"));
    } catch (const std::exception&) {
        v = 0; // beyond any number: held below as a damaged field
    }
    if (!std::isfinite(v))
        return 0;
    // The clamp comes before the rounding in parse, so 300 ends as 255 and -5 as 0.
    return std::clamp(v, 0.0, 255.0);
}
} // namespace

std::optional<MediaParameters> MediaParameterString::parse(std::string_view text)
{
    if (text.empty() || delimitedField(text, 9, ":").empty())
        return std::nullopt;
    MediaParameters p;
    p.brightness = roundHalfEven(field(text, 1));
    p.contrast = roundHalfEven(field(text, 2));
    p.hue = roundHalfEven(field(text, 3));
    p.saturation = roundHalfEven(field(text, 4));
    // The rate stays a double and keeps its fraction, while the others are rounded, 127.5 to 128.
    p.rate = field(text, 5);
    p.width = roundHalfEven(field(text, 6));
    p.height = roundHalfEven(field(text, 7));
    p.left = roundHalfEven(field(text, 8));
    p.top = roundHalfEven(field(text, 9));
    return p;
}

} // namespace brillor
