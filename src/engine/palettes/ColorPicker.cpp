/*
 * Places the colour picker on the Color tab and turns a point on its picture into a colour to
 * apply. A pick is first pulled inside the picture, then sampled through pixelAt, and the colour
 * goes out as text through apply. An exception from either callback ends the pick and is passed to
 * failed.
 */
#include "engine/palettes/ColorPicker.h"

#include "engine/core/VbNumbers.h"

#include <exception>

namespace brillor {

std::string_view ColorPicker::modeCaption(int32_t mode)
{
    static constexpr std::array<std::string_view, kModes> kCaptions{"Normal", "RGB", "CTemp", "Rosco", "Lee"};
    return mode >= 0 && mode < kModes ? kCaptions[static_cast<std::size_t>(mode)] : kCaptions[0];
}

ColorPicker::Layout ColorPicker::drawColorPicker(bool colorTabActive, int32_t windowWidth, const TwipRect& t)
{
    Layout out;
    if (!colorTabActive)
        return out;
    out.placed = true;
    out.chart = {0, 0, windowWidth - 2500, t.height + 100};
    // The three boxes build on each other: with a window width of 10000 the chart is 7500 wide and
    // the picture 7510.
    out.picture = {t.left + t.width + 100, t.top - 50, out.chart.width + 10, out.chart.height + 30};
    out.modeButton = {out.picture.left + out.picture.width + 100, out.picture.top, 800, out.picture.height};
    out.modeButtonVisible = true;
    return out;
}

void ColorPicker::CheckColor(double& x, double& y, int32_t width, int32_t height,
                             const std::function<int32_t(int32_t, int32_t)>& pixelAt,
                             const std::function<void(const std::string&, bool)>& apply,
                             const std::function<void(const std::string&)>& failed)
{
    try {
        if (x < 1)
            x = 0;
        if (y < 1)
            y = 0;
        if (x > width - 3)
            x = width - 3;
        if (y > height - 3)
            y = height - 3;
        const int32_t colour = pixelAt(roundHalfEven(x), roundHalfEven(y));
        // Reached only when pixelAt did not throw, so a failed sampling leaves the marker in
        // place. 9 / 2 gives 4, so a point at 100 puts the corner at 96 and the point on the
        // middle pixel.
        markerLeft = roundHalfEven(x) - kMarkerSize / 2;
        markerTop = roundHalfEven(y) - kMarkerSize / 2;
        apply(std::to_string(colour), chkAdustWhite);
    } catch (const std::exception& e) {
        if (failed)
            failed(std::string("error changing Color:") + e.what());
    }
}

} // namespace brillor
