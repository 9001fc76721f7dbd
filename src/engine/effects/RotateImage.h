#pragma once
// A picture drawn turned about a pivot and zoomed onto a destination buffer: bilinear
// sampling, pixels of a key colour transparent, the picture blended over what the
// destination shows by an opacity. Coordinates and weights are fixed-point numbers with four
// decimal places held in 64 bits, so the same arguments give the same pixels everywhere.

#include "engine/effects/DibBuffer.h"

#include <cstdint>

namespace brillor {

// A fixed-point number: the value times 10,000.
using Fixed = int64_t;
inline constexpr Fixed kFixedOne = 10000;
// A pivot given as this is replaced by the middle of the source.
inline constexpr int32_t kDefaultPivot = -32767;

// The nearest fixed-point number, halves to even.
Fixed toFixed(double value);
// A product of two fixed-point numbers, rounded to four decimal places (halves to even).
Fixed fixedProduct(Fixed a, Fixed b);

// Draws the source onto the destination, turned by angle (radians; a growing angle turns it
// counter-clockwise on the screen) about (pivotX, pivotY) of the source and zoomed, inside
// the square of side L = round(zoom x floor(sqrt(W^2 + H^2))) centred on (centreX, centreY)
// with the source in its middle. A default pivot (kDefaultPivot) becomes round(W / 2) or
// round(H / 2), halves to even, and is written back. Where the source does not reach (its
// last column and last row included) the destination keeps its pixels. A zoom of 0 or less
// draws nothing; each channel's sum is kept to 0..255. The destination's fourth bytes are
// left as they were.
void rotateImage(DibBuffer& destination, Fixed angle, int32_t centreX, int32_t centreY, const DibBuffer& source,
                 int32_t keyColour, Fixed opacity, Fixed zoom, int32_t& pivotX, int32_t& pivotY);

// The side of the square rotateImage works on; 0 for a zoom of 0 or less.
int64_t rotationSquare(int32_t width, int32_t height, Fixed zoom);

} // namespace brillor
