#pragma once
// How the fog controller's children follow its size: every child laid out at the design
// size (3720 x 3330 twips) is scaled by the width and height ratios, and label fonts grow
// only once the control is at least the reference height. A pure function of the size.

#include <cstdint>

namespace brillor {

inline constexpr int32_t kFogBaseWidth = 3720;
inline constexpr int32_t kFogBaseHeight = 3330;
inline constexpr int32_t kFogDesignFontSize = 8;

struct FogRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const FogRect&) const = default;
};

struct FogScale {
    double widthRatio = 1.0;
    double heightRatio = 1.0;
    // floor(8 x height ratio) once the ratio reaches 1, else 0 (fonts stay as they are).
    int32_t fontSize = 0;

    FogRect apply(const FogRect& design) const;
};

FogScale fogScale(int32_t width, int32_t height);

} // namespace brillor
