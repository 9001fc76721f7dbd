/*
 * Keeps a video window's geometry in a widget, reports it in twips, and chooses its monitor
 * through a plain list dialog. The stored placement is loaded once, before geometry is first read,
 * changed or saved. setGeometry leaves the store alone until savePosition, whereas a monitor
 * choice resizes the window to the whole chosen area and saves at once.
 */
#include "ui/show/VideoWindowStandIn.h"
#include "ui/core/Twips.h"

#include "ui/core/FormPosition.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>

namespace brillor {
namespace {
}

VideoWindowStandIn::VideoWindowStandIn(std::filesystem::path placementStore, QWidget* dialogParent)
    : store_(std::move(placementStore)), dialogParent_(dialogParent)
{
    window_.setObjectName(QStringLiteral("frmMediaPlayer"));
    window_.setGeometry(0, 0, 640, 360);
}

void VideoWindowStandIn::load()
{
    // A second read would replace geometry that was set but not yet saved.
    if (loaded_)
        return;
    loaded_ = true;
    saveRestoreFormPosition(window_, QStringLiteral("GET"), QString(), store_);
}

VideoGeometry VideoWindowStandIn::geometry()
{
    load();
    const QRect g = window_.geometry();
    return {g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel, g.height() * kTwipsPerPixel};
}

void VideoWindowStandIn::setGeometry(const VideoGeometry& twips)
{
    load();
    window_.setGeometry(twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
                        twips.height / kTwipsPerPixel);
}

int32_t VideoWindowStandIn::screenWidthPixels()
{
    // Falls back to the primary screen when the widget has none, and to a width of 0 without any
    // screen.
    const QScreen* s = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

int32_t VideoWindowStandIn::screenHeightPixels()
{
    const QScreen* s = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

void VideoWindowStandIn::clkVideoOptions_Click()
{
    load();
    const QList<QScreen*> screens = QGuiApplication::screens();
    QStringList names;
    // The running number keeps entries distinct even when screens share a name, which the search
    // by text below relies on.
    for (int i = 0; i < screens.size(); ++i)
        names << QStringLiteral("Monitor %1 (%2)").arg(i + 1).arg(screens[i]->name());
    names << QStringLiteral("Virtual Desktop");
    bool ok = false;
    const QString chosen = QInputDialog::getItem(dialogParent_, QStringLiteral("Choose a monitor"),
                                                 QStringLiteral("Choose a monitor"), names, 0, false, &ok);
    if (!ok)
        return;
    const int index = static_cast<int>(names.indexOf(chosen));
    // The extra entry comes after the screens: with two of them, indexes 0 and 1 are monitors and
    // 2 is the virtual desktop, which spans them all.
    const QRect area = index < screens.size() ? screens[index]->geometry() : screens.front()->virtualGeometry();
    window_.setGeometry(area);
    savePosition();
}

void VideoWindowStandIn::savePosition()
{
    load();
    saveRestoreFormPosition(window_, QStringLiteral("SET"), QString(), store_);
}

} // namespace brillor
