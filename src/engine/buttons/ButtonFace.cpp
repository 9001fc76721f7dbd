/*
 * Lays out a button's face as plain data; nothing is drawn here. The font size is settled first,
 * since the name's width, and so the choice between one line and two, depends on it. A preview
 * shrinks the name and moves its lines, while the label, the timer icon and the bar keep their
 * places with or without it.
 */
#include "engine/buttons/ButtonFace.h"

#include "engine/buttons/ButtonShortcuts.h"
#include "engine/buttons/PageButton.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"

namespace brillor {

namespace {
constexpr float kInner = kCellSize;

float lineStart(const std::string& text, float perCharacter)
{
    // Centres by character count, not by measured width: five characters at 42 start at 562.5 -
    // 210 = 352.5. From fourteen characters on, the start lies left of the cell, below 0.
    return kInner / 2 - perCharacter * static_cast<float>(text.size());
}
} // namespace

ButtonFace ButtonFace::layout(const FaceInput& in, const FaceMetrics& metrics)
{
    ButtonFace face;
    int32_t size = 8;
    if (in.hasPreview) {
        face.preview = FaceRect{20, 390, 1090, 370};
        size = 7;
    }
    const float width = metrics.textWidth ? metrics.textWidth(in.name, size) : 0;
    if (width >= kCellSize) {
        // Too wide for one line: the first half (rounded, halves to even), then the rest.
        const auto half = static_cast<std::size_t>(roundHalfEven(static_cast<double>(in.name.size()) / 2.0));
        // Thirteen characters halve to 6.5, which rounds to 6: six on the first line, seven on the
        // second.
        const std::string first = in.name.substr(0, half), second = in.name.substr(half);
        const float top = in.hasPreview ? (in.on ? 100.0f : 760.0f) : kCellSize / 2.7f;
        const float height = metrics.lineHeight ? metrics.lineHeight(size) : static_cast<float>(size) * 23;
        face.nameLines.push_back(FaceText{first, lineStart(first, 42), top, size});
        face.nameLines.push_back(FaceText{second, lineStart(second, 42), top + height, size});
    } else {
        // One line: the name part of a file name ("Intro" of "Intro.take").
        std::string text = trimControlChars(in.name);
        // A leading point starts no extension: ".take" stays whole, while "Intro.v2.take" loses
        // only ".take".
        if (const std::size_t dot = text.rfind('.'); dot != std::string::npos && dot > 0)
            text.resize(dot);
        const float top = in.hasPreview ? (in.on ? 100.0f : 250.0f) : kCellSize / 2.7f;
        face.nameLines.push_back(FaceText{text, lineStart(text, 42), top, size});
    }
    if (in.fadingOut) {
        face.fadingBox = FaceRect{0, 0, kInner, kInner / 3};
        face.fadingText = FaceText{"FADING OUT", kInner / 2 - 456, kCellSize / 11, size};
    }
    std::string label = in.shortcut;
    if (const std::string wing = ButtonShortcuts::returnMidiWingString(in.shortcut, in.wingMode); !wing.empty())
        label = wing;
    if (!label.empty()) {
        if (label.size() >= 2)
            face.label = FaceText{label, lineStart(label, 30), 775, 7};
        else
            face.label = FaceText{label, lineStart(label, 50), 775, 10};
    }
    if (in.hasTimer)
        face.timerIcon = FaceRect{kCellSize - kTimerIconSize - 20, 20, kTimerIconSize, kTimerIconSize};
    // At 50 the bar is 562.5 wide; from 100 on there is none.
    if (in.fadeBar >= 0 && in.fadeBar < 100)
        face.bar = FaceRect{0, 0, kInner * static_cast<float>(in.fadeBar) / 100, kInner / 20};
    return face;
}

} // namespace brillor
