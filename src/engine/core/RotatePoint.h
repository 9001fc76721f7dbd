#pragma once
// Turning a point (x, y) about the centre (c, c) by an angle in radians, for the shape
// generators. Results are rounded halves to even and held to the 16-bit range.

#include <cstdint>

namespace brillor {

int16_t rotatePointX(int16_t x, int16_t y, int16_t c, float angle);
int16_t rotatePointY(int16_t x, int16_t y, int16_t c, float angle);

} // namespace brillor
