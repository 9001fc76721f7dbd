/*
 * Keeps the video window's position and size in a widget and converts between its pixels and the
 * callers' twips. The stored placement is read on first need: the geometry calls, the monitor
 * choice and savePosition run load first, so the starting geometry cannot be saved over a stored
 * one unread. setGeometry changes the widget alone until savePosition writes it, while choosing a
 * monitor does both.
 */
#include "ui/show/VideoWindowPlacement.h"
#include "ui/core/Twips.h"

#include "ui/core/FormPosition.h"
#include "ui/shell/QtScreenList.h"
#include "ui/shell/frmMonitor.h"

#include <QGuiApplication>
#include <QScreen>

namespace brillor {

VideoWindowPlacement::VideoWindowPlacement(std::filesystem::path placementStore, QWidget* dialogParent)
    : store_(std::move(placementStore)), dialogParent_(dialogParent)
{
    window_.setObjectName(QStringLiteral("frmMediaPlayer"));
    window_.setGeometry(0, 0, 640, 360);
}

void VideoWindowPlacement::load()
{
    if (loaded_)
        return;
    // One read per object: reading again would undo geometry set since but not yet saved.
    loaded_ = true;
    saveRestoreFormPosition(window_, QStringLiteral("GET"), QString(), store_);
}

VideoGeometry VideoWindowPlacement::geometry()
{
    load();
    const QRect g = window_.geometry();
    return {g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel, g.height() * kTwipsPerPixel};
}

void VideoWindowPlacement::setGeometry(const VideoGeometry& twips)
{
    load();
    // Integer division drops the twips that do not fill a pixel, so geometry may give back a
    // slightly different value than was set.
    window_.setGeometry(twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
                        twips.height / kTwipsPerPixel);
}

int32_t VideoWindowPlacement::screenWidthPixels()
{
    const QScreen* s = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int32_t VideoWindowPlacement::screenHeightPixels()
{
    const QScreen* s = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

void VideoWindowPlacement::clkVideoOptions_Click()
{
    load();
    QtScreenList screens;
    const clsMonitors monitors(screens);
    const int32_t picked = ShowMonitorDialog(monitors, fullScreen, QStringLiteral("Choose a monitor"),
                                             QStringLiteral("Virtual Desktop"), dialogParent_);
    // The pick counts from 1; a number outside the list leaves both window and store as they were.
    if (picked < 1 || picked > static_cast<int32_t>(monitors.Monitors.size()))
        return;
    const clsMonitor& m = monitors.Monitors[static_cast<std::size_t>(picked - 1)];
    // Monitor pixels count from the primary's corner; the window system's from its own origin.
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QPoint origin = primary ? primary->geometry().topLeft() : QPoint();
    // With the primary screen at x 1280, a monitor whose Left is 1920 starts at x 3200 for the
    // window system.
    const QRect area(m.Left + origin.x(), m.Top + origin.y(), m.Width, m.Height);
    if (fullScreen) {
        window_.setGeometry(area);
    } else {
        // Keeps the size and moves the centre: a 640 by 360 window sent to a 1920 by 1080 area at
        // 0,0 lands at 640,360.
        QRect r = window_.geometry();
        r.moveCenter(area.center());
        window_.setGeometry(r);
    }
    savePosition();
}

void VideoWindowPlacement::savePosition()
{
    load();
    saveRestoreFormPosition(window_, QStringLiteral("SET"), QString(), store_);
}

} // namespace brillor
