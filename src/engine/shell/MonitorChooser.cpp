/*
 * Scales the desktop's monitors into a small picture and keeps track of which one is picked. The
 * constructor fixes the picture's size, and buttonRect() maps each monitor into it. The monitor
 * list and the full-screen flag are held by reference, so both must outlive the chooser.
 */
#include "engine/shell/MonitorChooser.h"

#include "engine/core/VbNumbers.h"

#include <algorithm>

namespace brillor {

MonitorChooser::MonitorChooser(const clsMonitors& monitors, int64_t baseHandle, bool& fullScreen)
    : monitors_(monitors), fullScreen_(fullScreen)
{
    const double desktopWidth = monitors.DesktopWidth();
    const double desktopHeight = monitors.DesktopHeight();
    const clsMonitor* base = monitors.byHandle(baseHandle);
    // An unknown handle falls back to the desktop's width, and a desktop without width to a
    // constant, so the division by pictureWidth_ below never meets zero.
    double baseWidth = base && base->Width > 0 ? base->Width : desktopWidth;
    if (baseWidth <= 0)
        baseWidth = kFallbackScreenWidth;
    pictureWidth_ = baseWidth * 0.25;
    // The picture keeps the desktop's shape at a fixed fraction of its height.
    const int64_t tpp = std::max<int64_t>(1, roundHalfEven(monitors.twipsPerPixelX()));
    const double f = desktopWidth > desktopHeight ? 0.5 : 0.75;
    const double scaledWidth = static_cast<double>(static_cast<int64_t>(desktopWidth) / tpp);
    // For a 1920 x 1080 desktop and base monitor at 15 twips per pixel: 1920 / 15 = 128, the
    // picture is 480 wide, and 128 / 480 * 1080 * 0.5 = 144 high.
    pictureHeight_ = scaledWidth / pictureWidth_ * desktopHeight * f;
    if (pictureHeight_ < 1)
        pictureHeight_ = 1;
}

PixelRect MonitorChooser::buttonRect(std::size_t i) const
{
    const clsMonitor& m = monitors_.Monitors.at(i);
    const double sx = pictureWidth_ / monitors_.DesktopWidth();
    const double sy = pictureHeight_ / monitors_.DesktopHeight();
    // Taking off the desktop's origin puts a monitor with a negative Left inside the picture: with
    // both at -1920, the button starts at 0.
    return PixelRect{(m.Left - monitors_.DesktopLeft()) * sx, (m.Top - monitors_.DesktopTop()) * sy, m.Width * sx,
                     m.Height * sy};
}

int32_t MonitorChooser::buttonColour(std::size_t i) const
{
    // picked_ counts from 1, as 0 means no pick, while i counts from 0.
    return picked_ == static_cast<int32_t>(i) + 1 ? kPickedColour : kButtonColour;
}

void MonitorChooser::clickMonitor(std::size_t i)
{
    if (i < buttonCount())
        picked_ = static_cast<int32_t>(i) + 1;
}

void MonitorChooser::clickFullScreen(bool ticked)
{
    ticked_ = ticked;
    fullScreen_ = ticked;
}

int32_t MonitorChooser::ok()
{
    fullScreen_ = ticked_;
    return picked_;
}

} // namespace brillor
