#pragma once
// A Windows colour number (red in the lowest byte) and its three parts.

#include <cstdint>

namespace brillor {

struct ColorParts {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

// Truncating divisions, so a negative (system) colour gives negative parts.
inline ColorParts splitColor(int32_t colour)
{
    const int32_t blue = colour / 65536;
    const int32_t green = (colour - blue * 65536) / 256;
    const int32_t red = colour - green * 256 - blue * 65536;
    return {red, green, blue};
}

inline int32_t joinColor(int32_t red, int32_t green, int32_t blue) { return red + 256 * green + 65536 * blue; }

} // namespace brillor
