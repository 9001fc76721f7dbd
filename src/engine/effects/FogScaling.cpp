/*
 * Turns a control size into ratios to the design size and applies them to child rectangles,
 * rounding to whole units.
 */
#include "engine/effects/FogScaling.h"

#include <cmath>

namespace brillor {

namespace {
int32_t scaled(int32_t value, double ratio) { return static_cast<int32_t>(std::nearbyint(value * ratio)); }
} // namespace

FogRect FogScale::apply(const FogRect& design) const
{
    return {scaled(design.left, widthRatio), scaled(design.top, heightRatio), scaled(design.width, widthRatio),
            scaled(design.height, heightRatio)};
}

FogScale fogScale(int32_t width, int32_t height)
{
    FogScale s;
    s.widthRatio = static_cast<double>(width) / kFogBaseWidth;
    s.heightRatio = static_cast<double>(height) / kFogBaseHeight;
    // A height of 4995 gives ratio 1.5 and font 12; 3000 gives about 0.9, whose floor is 0, so the
    // font is 0.
    s.fontSize = std::floor(s.heightRatio) > 0 ? static_cast<int32_t>(std::floor(kFogDesignFontSize * s.heightRatio)) : 0;
    return s;
}

} // namespace brillor
