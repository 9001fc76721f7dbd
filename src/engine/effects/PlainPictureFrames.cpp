/*
 * Turns a pixel picture into matrix frames by giving each matrix cell a rectangle of source pixels
 * and averaging them. span works out one side of that rectangle, pictureToFrame composes one frame
 * from it, and plainPictureFrames repeats this for the wanted count. The callback between frames
 * may repaint the picture, which is why no frame is reused.
 */
#include "engine/effects/PlainPictureFrames.h"

#include "engine/effects/ColorParts.h"

#include <algorithm>

namespace brillor {

namespace {

// The cells [from, to) of the source that one matrix cell covers along one side; a source
// smaller than the matrix gives the nearest single pixel.
std::pair<int32_t, int32_t> span(int32_t cell, int32_t cells, int32_t source)
{
    if (source <= cells) {
        const int32_t at = static_cast<int32_t>(static_cast<int64_t>(cell) * source / cells);
        return {at, at + 1};
    }
    // The end of one cell is the start of the next, so the cells cover the source without gap or
    // overlap: 10 pixels over 4 cells give [0,2), [2,5), [5,7) and [7,10). The products are taken
    // in 64 bits so they cannot overflow.
    const auto from = static_cast<int32_t>(static_cast<int64_t>(cell) * source / cells);
    const auto to = static_cast<int32_t>(static_cast<int64_t>(cell + 1) * source / cells);
    return {from, std::max(to, from + 1)};
}

} // namespace

SharedFrame pictureToFrame(const PixelBuffer& picture, int32_t width, int32_t height)
{
    auto frame = std::make_shared<ClsColours>();
    if (width <= 0 || height <= 0)
        return frame;
    for (int32_t x = 0; x < width; ++x)
        for (int32_t y = 0; y < height; ++y) {
            // A picture without pixels leaves every cell black.
            int32_t colour = 0;
            if (picture.width > 0 && picture.height > 0) {
                const auto [x0, x1] = span(x, width, picture.width);
                const auto [y0, y1] = span(y, height, picture.height);
                int64_t r = 0, g = 0, b = 0, n = 0;
                for (int32_t sy = y0; sy < y1; ++sy)
                    for (int32_t sx = x0; sx < x1; ++sx) {
                        const ColorParts p = splitColor(picture.colourAt(sx, sy));
                        r += p.red;
                        g += p.green;
                        b += p.blue;
                        ++n;
                    }
                // Adding n / 2 rounds to the nearest value: reds 255, 0, 0, 0 give (255 + 2) / 4 =
                // 64. span yields at least one pixel a side, so n is never 0.
                colour = joinColor(static_cast<int32_t>((r + n / 2) / n), static_cast<int32_t>((g + n / 2) / n),
                                   static_cast<int32_t>((b + n / 2) / n));
            }
            frame->SetColor(y * width + x, colour);
        }
    return frame;
}

SharedMatrix plainPictureFrames(const PixelBuffer& picture, int32_t width, int32_t height, int32_t count,
                                const std::function<void()>& afterFrame)
{
    auto store = std::make_shared<ClsMatrix>();
    store->setWidth(static_cast<int16_t>(width));
    store->setHeight(static_cast<int16_t>(height));
    for (int32_t l = 0; l < count; ++l) {
        SharedFrame frame = pictureToFrame(picture, width, height);
        // The callback runs after composing, so a repaint shows from the next frame on, and the
        // first frame has the picture as it was handed in.
        if (afterFrame)
            afterFrame();
        store->append(std::move(frame));
    }
    return store;
}

} // namespace brillor
