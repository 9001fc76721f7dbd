#pragma once
// The display monitors as the window system reports them, in pixels of the virtual
// desktop, the primary monitor's top left corner at 0, 0.

#include <vector>

namespace brillor {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The work area: the rectangle less panels and docks.
    int workLeft = 0;
    int workTop = 0;
    int workWidth = 0;
    int workHeight = 0;
};

class ScreenList {
public:
    virtual ~ScreenList() = default;
    // Every monitor, the primary first; empty when the system names none.
    virtual std::vector<ScreenRect> screens() = 0;
    // Twips per pixel on each axis.
    virtual double twipsPerPixelX() { return 15.0; }
    virtual double twipsPerPixelY() { return 15.0; }
    // True when windows cannot be moved to a monitor (a native Wayland session).
    virtual bool placementUnsupported() const = 0;
};

} // namespace brillor
