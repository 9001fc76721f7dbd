/*
 * Lists the screens with the primary one first, and tells from Qt's platform name whether windows
 * can be placed.
 */
#include "ui/shell/QtScreenList.h"

#include <QGuiApplication>
#include <QScreen>

namespace brillor {

std::vector<ScreenRect> QtScreenList::screens()
{
    std::vector<ScreenRect> list;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return list;
    // With the primary at 1920, 0, a screen at 0, 0 is listed at -1920, 0, so coordinates can be
    // negative.
    const QPoint origin = primary->geometry().topLeft();
    auto rect = [&](const QScreen* s) {
        const QRect g = s->geometry().translated(-origin);
        const QRect a = s->availableGeometry().translated(-origin);
        return ScreenRect{g.x(), g.y(), g.width(), g.height(), a.x(), a.y(), a.width(), a.height()};
    };
    list.push_back(rect(primary));
    for (const QScreen* s : QGuiApplication::screens())
        if (s != primary)
            list.push_back(rect(s));
    return list;
}

bool QtScreenList::placementUnsupported() const
{
    // A prefix test, so that "wayland-egl" counts too.
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

} // namespace brillor
