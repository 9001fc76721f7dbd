/*
 * Holds the desktop twice: screens_ has the rectangles as reported, without the empty ones, and
 * Monitors has the records found by the grid walk. A handle is a position in screens_ plus one,
 * with 0 for the fallback record, and it links the two lists. Refresh rebuilds both, so pointers
 * from byHandle or primary do not outlive it, and a handle may then mean another monitor.
 */
#include "engine/shell/clsMonitors.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>

namespace brillor {

namespace {
clsMonitor recordOf(int64_t handle, const ScreenRect& s)
{
    clsMonitor m;
    m.handle = handle;
    m.Left = s.left;
    m.Top = s.top;
    m.Right = s.left + s.width;
    m.Bottom = s.top + s.height;
    m.Width = s.width;
    m.Height = s.height;
    m.WorkLeft = s.workLeft;
    m.WorkTop = s.workTop;
    m.WorkRight = s.workLeft + s.workWidth;
    m.WorkBottom = s.workTop + s.workHeight;
    return m;
}
} // namespace

clsMonitors::clsMonitors(ScreenList& screens) : list_(screens) { Refresh(); }

int32_t clsMonitors::DesktopLeft() const
{
    // Starting at 0 keeps the origin inside the box: the result is 0 or negative, never the left
    // edge of a desktop lying wholly to the right.
    int32_t v = 0;
    for (const ScreenRect& s : screens_)
        v = std::min(v, s.left);
    return v;
}

int32_t clsMonitors::DesktopTop() const
{
    int32_t v = 0;
    for (const ScreenRect& s : screens_)
        v = std::min(v, s.top);
    return v;
}

int32_t clsMonitors::DesktopWidth() const
{
    if (screens_.empty())
        return kFallbackScreenWidth;
    int32_t right = 0;
    for (const ScreenRect& s : screens_)
        right = std::max(right, s.left + s.width);
    // With a 1280 wide monitor at -1280 and a 1920 wide one at 0, this is 1920 - (-1280) = 3200.
    return right - DesktopLeft();
}

int32_t clsMonitors::DesktopHeight() const
{
    if (screens_.empty())
        return kFallbackScreenHeight;
    int32_t bottom = 0;
    for (const ScreenRect& s : screens_)
        bottom = std::max(bottom, s.top + s.height);
    return bottom - DesktopTop();
}

int64_t clsMonitors::GetMonitorFromXYPoint(int32_t x, int32_t y, bool defaultToPrimary) const
{
    for (std::size_t i = 0; i < screens_.size(); ++i) {
        const ScreenRect& s = screens_[i];
        // The far edges are exclusive, so of two monitors meeting at x = 1920 only the right one
        // holds that pixel.
        if (x >= s.left && x < s.left + s.width && y >= s.top && y < s.top + s.height)
            return static_cast<int64_t>(i) + 1;
    }
    if (defaultToPrimary)
        return screens_.empty() ? 0 : 1;
    return 0;
}

const clsMonitor* clsMonitors::byHandle(int64_t handle) const
{
    for (const clsMonitor& m : Monitors)
        if (m.handle == handle)
            return &m;
    return nullptr;
}

const clsMonitor& clsMonitors::primary() const
{
    // The walk can miss the first screen while finding others; the first item found then serves
    // instead. This relies on Monitors never being empty.
    if (const clsMonitor* m = byHandle(screens_.empty() ? 0 : 1))
        return *m;
    return Monitors.front();
}

clsMonitors::TwipsPoint clsMonitors::CenterFormOnMonitor(int64_t formWidth, int64_t formHeight, int64_t handle) const
{
    const clsMonitor* m = handle != 0 ? byHandle(handle) : nullptr;
    // A handle that is no longer in the list is treated like 0 and gives the primary.
    if (!m)
        m = &primary();
    if (m->handle == 0) { // no monitor: the primary screen as a whole
        const int64_t w = roundHalfEven(m->Width * tppX_), h = roundHalfEven(m->Height * tppY_);
        // At 15 twips per pixel, 1280 pixels are 19200 twips, so a form 9600 wide goes to 4800.
        return TwipsPoint{(w - formWidth) / 2, (h - formHeight) / 2};
    }
    const int64_t roomW = roundHalfEven((m->WorkRight - m->WorkLeft) * tppX_);
    const int64_t roomH = roundHalfEven((m->WorkBottom - m->WorkTop) * tppY_);
    // A form larger than the room gets a negative share here and starts before the monitor's
    // corner.
    return TwipsPoint{roundHalfEven(m->Left * tppX_) + (roomW - formWidth) / 2,
                      roundHalfEven(m->Top * tppY_) + (roomH - formHeight) / 2};
}

void clsMonitors::Refresh()
{
    Monitors.clear();
    screens_ = list_.screens();
    // A scale of zero or less would shrink every twips size to nothing, so 15 replaces it.
    tppX_ = list_.twipsPerPixelX() > 0 ? list_.twipsPerPixelX() : 15.0;
    tppY_ = list_.twipsPerPixelY() > 0 ? list_.twipsPerPixelY() : 15.0;
    // A monitor of no size cannot be under any point.
    std::erase_if(screens_, [](const ScreenRect& s) { return s.width <= 0 || s.height <= 0; });
    if (screens_.empty()) {
        ScreenRect whole{0, 0, kFallbackScreenWidth, kFallbackScreenHeight, 0, 0, kFallbackScreenWidth,
                         kFallbackScreenHeight};
        Monitors.push_back(recordOf(0, whole));
        return;
    }
    // The limits are the desktop's width and height, not its far edges: with a monitor
    // left of or above the primary the walk runs past them, and those cells find nothing.
    const int32_t left = DesktopLeft(), top = DesktopTop();
    const int32_t width = DesktopWidth(), height = DesktopHeight();
    for (int32_t y = top; y <= height; y += 480) {
        for (int32_t x = left; x <= width; x += 640) {
            // The cell's centre is tested, not its corner: the cell at 640, 0 asks for pixel 960,
            // 240. A large monitor is met by several cells, and byHandle lets it in only once.
            const int64_t h = GetMonitorFromXYPoint(x + 320, y + 240, false);
            if (h == 0 || byHandle(h))
                continue;
            Monitors.push_back(recordOf(h, screens_[static_cast<std::size_t>(h - 1)]));
        }
    }
    // Every monitor may lie between cell centres (all smaller than a cell): the primary
    // stands in, so that the list is never empty.
    if (Monitors.empty())
        Monitors.push_back(recordOf(1, screens_.front()));
}

} // namespace brillor
