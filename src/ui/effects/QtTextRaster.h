#pragma once
// The scrolling text drawn by the system's font renderer into a QImage: the font by name
// and points, bold and italic, anti-aliasing off unless asked for (a matrix pixel is one
// screen pixel, and smoothing would mix the text colour into its neighbours).

#include "engine/effects/TextFrames.h"

namespace brillor {

class QtTextRaster final : public TextRaster {
public:
    bool antialias = false;
    int32_t textWidth(const std::string& text, const TextFont& font) override;
    TextSurface render(const std::string& text, const TextFont& font, int32_t textColour, int32_t backColour,
                       int32_t width, int32_t height, int32_t x, int32_t y) override;
};

} // namespace brillor
