#pragma once
// An off-screen picture of 32-bit pixels laid out as a top-down device-independent bitmap:
// rows from the top, each pixel 0x00RRGGBB. The matrix effects draw their source pictures
// into these buffers; callers speak Windows colour numbers (red in the lowest byte).

#include <algorithm>
#include <cstdint>
#include <vector>

namespace brillor {

// A colour number as a bitmap pixel and back: red and blue change places.
inline uint32_t dibFromColour(int32_t colour)
{
    const auto c = static_cast<uint32_t>(colour) & 0xFFFFFFu;
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline int32_t colourFromDib(uint32_t pixel) { return static_cast<int32_t>(dibFromColour(static_cast<int32_t>(pixel))); }

struct PixelBuffer {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    // A new size, every pixel in the colour.
    void resize(int32_t w, int32_t h, int32_t colour = 0)
    {
        width = std::max(w, 0);
        height = std::max(h, 0);
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), dibFromColour(colour));
    }
    void fill(int32_t colour) { std::fill(pixels.begin(), pixels.end(), dibFromColour(colour)); }
    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Points off the picture are not drawn.
    void set(int32_t x, int32_t y, int32_t colour)
    {
        if (inside(x, y))
            pixels[index(x, y)] = dibFromColour(colour);
    }
    // Black off the picture.
    int32_t colourAt(int32_t x, int32_t y) const { return inside(x, y) ? colourFromDib(pixels[index(x, y)]) : 0; }

private:
    std::size_t index(int32_t x, int32_t y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

} // namespace brillor
