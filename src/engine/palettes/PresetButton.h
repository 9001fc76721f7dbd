#pragma once
// One preset button of a palette tab: the label, the picture and the outline frame that
// share one index, as plain state in twips. Index 0 is the tab's "Create New  Preset"
// button; the presets of a tab follow from 1 in the order of its file list.

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

struct TwipRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TwipRect&) const = default;
};

// How a label is drawn. Default is the label as loaded, before any look applied.
enum class LabelLookKind { Default, Text, Swatch, Picture };

// Outline colours of a preset frame.
inline constexpr int32_t kOutlineGrey = 0x808080;
inline constexpr int32_t kOutlineCyan = 0xFFFF00;
inline constexpr int32_t kOutlineYellow = 0x00FFFF;

struct PresetButton {
    static constexpr int32_t kLabelSize = 750;
    static constexpr int32_t kFrameSize = 795;

    // The preset's name: the label's Tag and both tooltips. Empty while the preset is hidden.
    std::string presetName;
    // The file the button was read from; the press and the menus act on it.
    std::filesystem::path file;
    // The representation, trimmed, as the label's caption.
    std::string caption;
    // The tooltip where it is not the preset's name (\Shapes\Circle for the shape Circle).
    std::string toolTip;
    // Applies to the selection: the frame is drawn (border style 1) and the button is numbered.
    bool shown = false;
    bool enabled = true;

    TwipRect label{180, 1065, kLabelSize, kLabelSize};
    bool labelVisible = false;
    LabelLookKind look = LabelLookKind::Default;
    int32_t foreColour = 0xFFFFFF;
    int32_t backColour = 0;

    TwipRect picture{205, 1065, kLabelSize, kLabelSize};
    bool pictureVisible = false;
    // The picture file shown; empty: none.
    std::filesystem::path picturePath;
    // A media file without a picture (a video whose thumbnail could not be made): the
    // picture's place shows a plain stand-in.
    bool placeholder = false;

    TwipRect frame{180, 1035, kFrameSize, kFrameSize};
    bool frameVisible = false;
    int32_t borderStyle = 1;
    int32_t borderColour = kOutlineGrey;
    int32_t borderWidth = 3;

    // The label and picture at a place, the frame 25 twips up and left of it.
    void placeAt(int32_t left, int32_t top)
    {
        label.left = picture.left = left;
        label.top = picture.top = top;
        frame.left = left - 25;
        frame.top = top - 25;
    }
};

} // namespace brillor
