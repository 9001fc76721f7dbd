#pragma once
// The monitor chooser's rules: the size of its picture of the desktop, one button per
// monitor drawn to scale, the pick, the "Playback Fullscreen" box and the answer. The
// dialog is a view over one of these, made afresh for each question.

#include "engine/shell/clsMonitors.h"

#include <cstdint>
#include <vector>

namespace brillor {

struct PixelRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

class MonitorChooser {
public:
    static constexpr int32_t kButtonColour = 0x404040;
    static constexpr int32_t kPickedColour = 0xFF0000; // blue

    // baseHandle: the monitor the dialog opens on (its width sets the picture's); fullScreen:
    // the media window's flag, written at each tick of the box and by OK.
    MonitorChooser(const clsMonitors& monitors, int64_t baseHandle, bool& fullScreen);

    // The picture of the desktop in dialog pixels; never 0 wide or high.
    double pictureWidth() const { return pictureWidth_; }
    double pictureHeight() const { return pictureHeight_; }
    std::size_t buttonCount() const { return monitors_.Monitors.size(); }
    // Button i (from 0) in picture pixels, captioned "Monitor " and i + 1.
    PixelRect buttonRect(std::size_t i) const;
    int32_t buttonColour(std::size_t i) const;

    void clickMonitor(std::size_t i);
    void clickFullScreen(bool ticked);
    bool fullScreenTicked() const { return ticked_; }
    // 0 before a pick, else the position of the picked monitor (1 = first).
    int32_t picked() const { return picked_; }

    // The answer: OK gives the picked monitor (0 without one) and sets the media window's
    // flag from the box; Cancel and the close box give 0 and leave the flag as the box left it.
    int32_t ok();
    int32_t cancel() { return 0; }

private:
    const clsMonitors& monitors_;
    bool& fullScreen_;
    double pictureWidth_ = 0;
    double pictureHeight_ = 0;
    int32_t picked_ = 0;
    bool ticked_ = false;
};

} // namespace brillor
