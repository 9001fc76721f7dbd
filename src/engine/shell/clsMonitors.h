#pragma once
// The display monitors of the virtual desktop, probed once when the list is made: a grid
// of 640 x 480 pixel cells is walked over the desktop, rows from the top down and each row
// from the left, and every monitor under a cell's centre is added the first time it is
// met. So item 1 is the top-left monitor, not necessarily the primary one. Each user makes
// its own list; a new list probes again.

#include "engine/shell/ScreenList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// One monitor, in pixels of the virtual desktop (Right and Bottom exclusive).
struct clsMonitor {
    int64_t handle = 0; // 0 for the single-screen record
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Top = 0;
    int32_t Bottom = 0;
    int32_t WorkLeft = 0;
    int32_t WorkRight = 0;
    int32_t WorkTop = 0;
    int32_t WorkBottom = 0;
};

// The desktop the system reports when it names no monitor: it stands in for one screen.
inline constexpr int32_t kFallbackScreenWidth = 1280;
inline constexpr int32_t kFallbackScreenHeight = 1024;

class clsMonitors {
public:
    explicit clsMonitors(ScreenList& screens);

    // In probe order; position 1 is the first item.
    std::vector<clsMonitor> Monitors;
    // The collection's key of an item: its handle as decimal text.
    static std::string key(const clsMonitor& monitor) { return std::to_string(monitor.handle); }

    // The bounding box of every monitor; the fallback screen when there is none.
    int32_t DesktopLeft() const;
    int32_t DesktopTop() const;
    int32_t DesktopWidth() const;
    int32_t DesktopHeight() const;

    // The handle of the monitor under the pixel; 0 when none (defaultToPrimary: the primary's).
    int64_t GetMonitorFromXYPoint(int32_t x, int32_t y, bool defaultToPrimary) const;
    // The item of that handle, or null.
    const clsMonitor* byHandle(int64_t handle) const;
    // The primary monitor's item (the single-screen record when there is no monitor).
    const clsMonitor& primary() const;

    // Where a form of that size (twips) goes to stand in the middle of the monitor of that
    // handle (0: the primary): the room is the work area's size but the offset starts at the
    // monitor's own corner, so a panel along its top or left shifts the form by the panel's
    // size. Desktop twips, the primary's corner at 0, 0.
    struct TwipsPoint {
        int64_t left = 0;
        int64_t top = 0;
    };
    TwipsPoint CenterFormOnMonitor(int64_t formWidth, int64_t formHeight, int64_t handle = 0) const;

    // Probes the desktop again.
    void Refresh();

    double twipsPerPixelX() const { return tppX_; }
    double twipsPerPixelY() const { return tppY_; }

private:
    ScreenList& list_;
    std::vector<ScreenRect> screens_;
    double tppX_ = 15.0;
    double tppY_ = 15.0;
};

} // namespace brillor
