/*
 * Computes the bands of a two-colour gradient and the caption positions without painting anything;
 * each colour channel is interpolated on its own and the three are packed again.
 */
#include "engine/shell/GradientBands.h"

#include "engine/core/VbNumbers.h"

namespace brillor {

namespace {
int32_t red(int32_t c) { return c & 0xFF; }
int32_t green(int32_t c) { return (c >> 8) & 0xFF; }
int32_t blue(int32_t c) { return (c >> 16) & 0xFF; }
} // namespace

GradientPicture gradientBands(int32_t w, int32_t h, int32_t startColour, int32_t endColour)
{
    GradientPicture p;
    p.width = w;
    if (h <= 0 || w <= 0)
        return p;
    p.step = h / 255 == 0 ? 1 : h / 255;
    p.captionY = h - 8;
    p.secondCaptionY = roundHalfEven(h / 6.0);
    const int32_t dr = red(endColour) - red(startColour);
    const int32_t dg = green(endColour) - green(startColour);
    const int32_t db = blue(endColour) - blue(startColour);
    int32_t colour = startColour & 0xFFFFFF;
    int32_t bottom = h;
    // For h = 600 the step is 2 and i runs 600, 598 and so on to 0, which makes 600 / 2 + 1 = 301
    // bands.
    p.bands.reserve(static_cast<std::size_t>(h / p.step + 1));
    for (int32_t i = h; i >= 0; i -= p.step) {
        const int32_t top = bottom - p.step;
        p.bands.push_back(GradientBand{top, bottom, colour});
        bottom = top;
        // The colour found here goes to the next band, so the first two bands share the start
        // colour. With h = 100 and dr = 255, done = 50 adds 127.5, rounded to 128.
        const double done = h - i;
        const int32_t r = red(startColour) + roundHalfEven(done * dr / h);
        const int32_t g = green(startColour) + roundHalfEven(done * dg / h);
        const int32_t b = blue(startColour) + roundHalfEven(done * db / h);
        colour = r | (g << 8) | (b << 16);
    }
    return p;
}

} // namespace brillor
