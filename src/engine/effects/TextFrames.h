#pragma once
// The scrolling-text effect's frames: the case conversions, the text drawn once onto a
// surface 2 x W + TW wide and 3 x H high (TW the text's width), and the surface cut into
// one frame per pixel of movement. Drawing the text belongs to a TextRaster (the windows
// use the system's font renderer).

#include "engine/effects/ClsMatrix.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

enum class TextConversion { Text = 0, Mayus = 1, minus = 2, Proper = 3 };
enum class ScrollDirection { Left, Up, Right, Down };

struct TextFont {
    std::string name = "Arial";
    int32_t size = 7; // points
    bool bold = false;
    bool italic = false;
};

// A drawn surface, pixels row by row as colour numbers.
struct TextSurface {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> pixels;
    int32_t at(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height
                   ? pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]
                   : 0;
    }
};

class TextRaster {
public:
    virtual ~TextRaster() = default;
    // The text's width in pixels in the font.
    virtual int32_t textWidth(const std::string& text, const TextFont& font) = 0;
    // A width x height surface in the background colour with the text drawn once, its
    // top-left corner at (x, y).
    virtual TextSurface render(const std::string& text, const TextFont& font, int32_t textColour,
                               int32_t backColour, int32_t width, int32_t height, int32_t x, int32_t y) = 0;
};

bool IsRomanic(const std::string& word);
bool IsPreposition(const std::string& word);
// Title case: outer blanks go, runs of blanks collapse; Roman numerals upper case, the
// listed short words lower case, every other word with a capital first letter.
std::string Titulo(const std::string& text);
std::string convertText(const std::string& text, TextConversion conversion);

// Frames a scan gives for a W x H matrix and a text TW pixels wide.
int64_t textFrameCount(int32_t width, int32_t height, int32_t textWidth, ScrollDirection direction, bool swing);
// Cuts the drawn surface into frames (Width and Height set first).
SharedMatrix cutTextFrames(const TextSurface& surface, int32_t width, int32_t height, int32_t textWidth,
                           ScrollDirection direction, bool swing);

} // namespace brillor
