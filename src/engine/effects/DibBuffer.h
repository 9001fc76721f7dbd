#pragma once
// A picture as the pixels of a 32-bit top-down bitmap: four bytes per pixel (blue, green,
// red, then a fourth byte), rows from the top, no padding. The picture effects draw on these
// buffers; a decoded picture keeps its alpha in the fourth byte until it is flattened onto a
// background.

#include "engine/effects/ClsColours.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace brillor {

struct DibBuffer {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bytes; // 4 x width x height

    DibBuffer() = default;
    // A width x height buffer in one colour number (red in the low byte); sizes below 0 read 0.
    DibBuffer(int32_t w, int32_t h, int32_t colour = 0);

    bool empty() const { return width <= 0 || height <= 0; }
    std::size_t offset(int32_t x, int32_t y) const
    {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The colour number at a point; 0 outside.
    int32_t colour(int32_t x, int32_t y) const;
    // Sets a point's colour (fourth byte 255); nothing outside.
    void setColour(int32_t x, int32_t y, int32_t colour);
    void fill(int32_t colour);
};

// The picture with every pixel whose fourth byte is below 128 replaced by the background,
// and every fourth byte 0: what the picture shows when drawn over that colour.
DibBuffer flattened(const DibBuffer& picture, int32_t background);

// A region of the source (x, y, w, h, clipped to it) drawn into the whole target rectangle
// (tx, ty, tw, th, clipped to the target). A dimension that shrinks averages the source
// pixels each target pixel covers; one that stretches takes the nearest source pixel.
void stretchRegion(const DibBuffer& source, int32_t x, int32_t y, int32_t w, int32_t h, DibBuffer& target,
                   int32_t tx, int32_t ty, int32_t tw, int32_t th);

// A w x h region copied unscaled from (x, y) of the source to (tx, ty) of the target;
// what lies outside either is left alone.
void copyRegion(const DibBuffer& source, int32_t x, int32_t y, int32_t w, int32_t h, DibBuffer& target, int32_t tx,
                int32_t ty);

// The buffer as one matrix frame: cell y x width + x takes the pixel at (x, y).
std::shared_ptr<ClsColours> matrixFrame(const DibBuffer& picture);

} // namespace brillor
