#pragma once
// Pictures made in the tests: GIFs written with giflib (solid frames in palette colours,
// each frame with or without a graphic control extension), 24-bit BMPs, and a decoder that
// reads both back the way the platform's picture loader would (a GIF gives its first image
// on its logical screen, transparent around it).

#include "engine/effects/PictureDecoder.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brillor::test {

struct GifFrameSpec {
    int left = 0, top = 0, width = 1, height = 1;
    // Palette index per pixel, row by row; one entry fills the whole frame.
    std::vector<uint8_t> indices{0};
    bool controlExtension = true;
    int transparentIndex = -1; // -1: none
};

// A GIF89a of the logical screen size with the global palette (0xRRGGBB entries, padded to a
// power of two with black) and the frames in order.
std::string makeGif(int screenWidth, int screenHeight, const std::vector<uint32_t>& palette,
                    const std::vector<GifFrameSpec>& frames);

// A 24-bit BMP; pixel(x, y) answers 0xRRGGBB.
std::string stripesBmp(int width, int height, int stripe, const std::vector<uint32_t>& colours);

// Decodes the BMPs and GIFs above (and anything of those formats giflib reads).
class TestPictureDecoder : public PictureDecoder {
public:
    std::optional<DibBuffer> decode(std::string_view bytes) override;
    int32_t decoded = 0;
};

// 0xRRGGBB as a colour number (red in the low byte).
inline int32_t colourNumber(uint32_t rgb)
{
    return static_cast<int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

} // namespace brillor::test
