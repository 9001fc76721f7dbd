#pragma once
// The playback window's design layout in twips and what a resize does to its right-hand
// area: the shortcut frame follows the window's size, its vertical bar keeps to the
// frame's right edge and the horizontal bar lies under the frame.

#include <cstdint>

namespace brillor {

struct PlaybackWindowLayout {
    static constexpr int32_t kWidth = 11535, kHeight = 5010;
    static constexpr int32_t kRightAreaLeft = 3885;
    static constexpr int32_t kFrameTop = 45;
    static constexpr int32_t kBackColour = 0x404040;   // RGB(64, 64, 64)
    static constexpr int32_t kActiveColour = 0x0040C0; // RGB(192, 64, 0)

    int32_t frameWidth = 7605, frameHeight = 4890;
    int32_t vScrollLeft = 0, vScrollHeight = 0;
    int32_t hScrollTop = 0;

    // The right-hand area for a window of that size, with a vertical bar of that width.
    static PlaybackWindowLayout resized(int32_t windowWidth, int32_t windowHeight, int32_t vScrollWidth)
    {
        PlaybackWindowLayout l;
        l.frameWidth = windowWidth - kRightAreaLeft - 100;
        l.frameHeight = windowHeight - 400;
        l.vScrollLeft = l.frameWidth - vScrollWidth;
        l.hScrollTop = l.frameHeight;
        l.vScrollHeight = l.frameHeight - 100;
        return l;
    }
};

} // namespace brillor
