#include "ui/palettes/PaletteWheelRoutes.h"

#include <QEvent>

namespace brillor {

PaletteWheelRoutes::PaletteWheelRoutes(QWidget& window) : QObject(&window), window_(window) {}

void PaletteWheelRoutes::add(QWidget& control, Turn turn) { routes_.push_back(Route{&control, std::move(turn)}); }

void PaletteWheelRoutes::watch(QWidget& control) { control.installEventFilter(this); }

void PaletteWheelRoutes::hovered(const QWidget& control) { point_ = control.mapTo(&window_, QPoint(1, 1)); }

bool PaletteWheelRoutes::route(int32_t keys, int32_t rotation)
{
    if (!point_)
        return false;
    // A control made and dropped with its tab leaves no route behind.
    std::erase_if(routes_, [](const Route& r) { return r.control.isNull(); });
    // Copied: a turn may add routes (a tab opened by it).
    const std::vector<Route> routes = routes_;
    for (const Route& r : routes) {
        QWidget* c = r.control;
        if (!c || !c->isVisibleTo(&window_))
            continue;
        // Strictly inside, as the point lies one pixel in from the corner.
        const QRect at(c->mapTo(&window_, QPoint(0, 0)), c->size());
        if (point_->x() > at.left() && point_->x() < at.left() + at.width() && point_->y() > at.top() &&
            point_->y() < at.top() + at.height() && r.turn(keys, rotation))
            return true;
    }
    return false;
}

bool PaletteWheelRoutes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        if (auto* w = qobject_cast<QWidget*>(watched))
            hovered(*w);
    return QObject::eventFilter(watched, event);
}

} // namespace brillor
