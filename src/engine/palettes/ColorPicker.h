#pragma once
// The Color tab's colour picker: which of its five charts is shown, where the picture and
// its mode button stand, and the pick itself: a point of the painted picture (pixels, kept
// inside the picture) whose colour goes to the selected fixtures as a colour preset.

#include "engine/palettes/PresetButton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace brillor {

class ColorPicker {
public:
    static constexpr int32_t kModes = 5; // 0 Normal, 1 RGB, 2 CTemp, 3 Rosco, 4 Lee
    static constexpr int32_t kMarkerSize = 9; // pixels

    // The swatches of the RGB chart, left to right, as 0xRRGGBB.
    static constexpr std::array<int32_t, 17> kRgbSwatches{0xFF0000, 0xFF6600, 0xFF6600, 0xFF9933, 0xFFFF00, 0x99CC33,
                                                          0x00FF00, 0x00FFFF, 0x0000FF, 0x6666FF, 0x4D0D64, 0xFF00FF,
                                                          0xFFFFFF, 0xFFC8FF, 0xFFFFC8, 0xFFFF96, 0x000000};
    struct Gel {
        int32_t rgb; // 0xRRGGBB
        std::string_view rosco;
        std::string_view lee;
    };
    // The gel swatches of the Rosco and Lee charts, left to right.
    static constexpr std::array<Gel, 17> kGels{{{0xFECE8F, "R-02", "L-162"}, {0xFFB199, "R-04", "L-04"},
                                                {0xFEFF01, "R-12", "L-10"},  {0xFF9650, "R-18", "L-147"},
                                                {0xF85000, "R-22", "L-22"},  {0xB01100, "R-26", "L-26"},
                                                {0xECBCD0, "R-33", "L-35"},  {0xF48B9F, "R-34", "L-36"},
                                                {0xEA8BAB, "R-36", "L-36"},  {0xD6A6C8, "R-37", "L-39"},
                                                {0x4D0D64, "R-49", "L-126"}, {0x7782C7, "R-52", "L-52"},
                                                {0x5802A3, "R-57", "L-194"}, {0x002656, "R-59", "L-181"},
                                                {0x0186C9, "R-64", "L-161"}, {0x0164A7, "R-80", "L-79"},
                                                {0x005A65, "R-95", "L-116"}}};

    // The chart shown; Normal each time the window is made, kept across tab changes.
    int32_t colorPickerMode = 0;
    // White and amber emitters take part in the mix.
    bool chkAdustWhite = false;
    // The cursor marker's top-left corner on the picture (pixels).
    int32_t markerLeft = 0;
    int32_t markerTop = 0;

    // "Normal", "RGB", "CTemp", "Rosco", "Lee".
    static std::string_view modeCaption(int32_t mode);
    // The next chart; its caption goes on the mode button.
    void btnChangeColorMode_Click() { colorPickerMode = (colorPickerMode + 1) % kModes; }

    struct Layout {
        bool modeButtonVisible = false;
        // Placed only on the Color tab; the picture is not touched on another.
        bool placed = false;
        TwipRect picture;    // the picker box
        TwipRect chart;      // the chart stretched into it, from its top-left corner
        TwipRect modeButton;
    };
    // Beside the Create New label (createNew), for the window's width.
    static Layout drawColorPicker(bool colorTabActive, int32_t windowWidth, const TwipRect& createNew);

    // Keeps (x, y) inside a picture of width x height pixels (x and y take the kept point),
    // samples its colour (0x00BBGGRR, from pixelAt), moves the marker there and applies the
    // colour's decimal text. A failure of the sampling or the apply goes to failed, as
    // "error changing Color:" and its description, and nothing more is applied.
    void CheckColor(double& x, double& y, int32_t width, int32_t height,
                    const std::function<int32_t(int32_t, int32_t)>& pixelAt,
                    const std::function<void(const std::string& name, bool addWhiteAmber)>& apply,
                    const std::function<void(const std::string&)>& failed);
};

// A 0xRRGGBB chart colour as a colour number (red in the low byte).
constexpr int32_t colourNumberOfRgb(int32_t rgb)
{
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

} // namespace brillor
