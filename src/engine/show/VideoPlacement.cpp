/*
 * Converts the video window's place and size between twips and pixels and checks what the operator
 * types. Results in twips pass through clampTwips, so slider maxima and typed values share one
 * range.
 */
#include "engine/show/VideoPlacement.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace brillor {

int32_t clampTwips(double twips)
{
    // NaN would pass through std::clamp unchanged, and lround has no defined result for it.
    if (std::isnan(twips))
        return 0;
    // Limiting comes before rounding: 2560 pixels at 15 twips make 38400, kept as 32767.
    return static_cast<int32_t>(std::lround(std::clamp(twips, -32768.0, 32767.0)));
}

int32_t horizontalSliderMaximum(const VideoScreen& screen)
{
    return clampTwips(screen.widthPixels * screen.twipsPerPixelX);
}

int32_t verticalSliderMaximum(const VideoScreen& screen)
{
    return clampTwips(screen.heightPixels * screen.twipsPerPixelY);
}

VideoGeometry toPixels(const VideoGeometry& twips, const VideoScreen& screen)
{
    const auto px = [](int32_t value, double factor) { return static_cast<int32_t>(std::lround(value / factor)); };
    return {px(twips.left, screen.twipsPerPixelX), px(twips.top, screen.twipsPerPixelY),
            px(twips.width, screen.twipsPerPixelX), px(twips.height, screen.twipsPerPixelY)};
}

std::optional<int32_t> sliderValueFromBox(VideoBox box, const std::string& text, const VideoScreen& screen)
{
    double pixels = 0;
    try {
        pixels = strictNumber(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Written as a negation so that NaN is refused along with negative numbers.
    if (!(pixels >= 0))
        return std::nullopt;
    const bool horizontal = box == VideoBox::Left || box == VideoBox::Width;
    const double limit = horizontal ? screen.widthPixels : screen.heightPixels;
    const bool isPlace = box == VideoBox::Left || box == VideoBox::Top;
    // On a 1920-pixel-wide screen a width of 1920 is accepted, but a left of 1920 is refused.
    if (isPlace ? pixels >= limit : pixels > limit)
        return std::nullopt;
    return clampTwips(pixels * (horizontal ? screen.twipsPerPixelX : screen.twipsPerPixelY));
}

} // namespace brillor
