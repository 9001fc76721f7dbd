#pragma once
// What a button's face shows, laid out in twips inside its 1125 x 1125 cell: the name on
// one or two lines, the preview picture's place, the FADING OUT band, the shortcut label,
// the timer icon's place and the fade-out bar. Text widths come from the painter's fonts
// through a callback, so the layout is the same wherever it is drawn.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

struct FaceRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FaceRect&) const = default;
};

struct FaceText {
    std::string text;
    float x = 0, y = 0;
    int32_t fontSize = 8; // points, bold Arial
    bool operator==(const FaceText&) const = default;
};

struct FaceInput {
    std::string name;
    bool on = false;
    bool hasPreview = false;
    bool fadingOut = false;
    std::string shortcut; // key or "note,channel"; empty for none
    bool wingMode = false;
    bool hasTimer = false;
    int32_t fadeBar = -1; // percent of a fade-out done, -1 for none

    bool operator==(const FaceInput&) const = default;
};

// Width in twips of a text in bold Arial of the size; line height likewise.
struct FaceMetrics {
    std::function<float(const std::string& text, int32_t fontSize)> textWidth;
    std::function<float(int32_t fontSize)> lineHeight;
};

struct ButtonFace {
    static constexpr float kTimerIconSize = 255;

    std::vector<FaceText> nameLines;
    std::optional<FaceRect> preview;
    std::optional<FaceRect> fadingBox;  // grey band behind the fading text
    std::optional<FaceText> fadingText; // "FADING OUT"
    std::optional<FaceText> label;      // the shortcut, dark blue
    std::optional<FaceRect> timerIcon;
    std::optional<FaceRect> bar;        // the fade-out progress, &H404040

    bool operator==(const ButtonFace&) const = default;

    static ButtonFace layout(const FaceInput& in, const FaceMetrics& metrics);
};

} // namespace brillor
