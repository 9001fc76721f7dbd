/*
 * One event filter on the application sees each wheel event before its receiver does. It walks up
 * from the widget under the pointer to the nearest hooked one and calls a MouseWheelTarget,
 * returning true only where the event is to stop. hooked_ guards its windows with QPointer, but
 * holds targets as plain pointers, so a target must stay alive until its window is unhooked or
 * destroyed.
 */
#include "ui/mainwindow/MouseWheelHook.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace brillor {

MouseWheelHook::MouseWheelHook(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

MouseWheelHook::~MouseWheelHook()
{
    // qApp is null once the application object has gone, and there is then no filter to remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

void MouseWheelHook::wheelHook(QWidget* window, MouseWheelTarget* target)
{
    if (!window || !target || isHooked(window))
        return;
    hooked_.push_back({window, target});
}

void MouseWheelHook::wheelUnHook(QWidget* window)
{
    // Entries of destroyed windows are swept out here as well; until then find() passes over them.
    std::erase_if(hooked_, [&](const Hooked& h) { return h.window == window || h.window.isNull(); });
}

bool MouseWheelHook::isHooked(const QWidget* window) const { return find(window) != nullptr; }

const MouseWheelHook::Hooked* MouseWheelHook::find(const QWidget* w) const
{
    for (const Hooked& h : hooked_)
        if (h.window && h.window == w)
            return &h;
    return nullptr;
}

// The flags add up: the left button held with Control gives 0x01 | 0x08 = 0x09.
int32_t MouseWheelHook::keyFlags(const QWheelEvent& e)
{
    int32_t keys = 0;
    if (e.buttons() & Qt::LeftButton)
        keys |= 0x01;
    if (e.buttons() & Qt::RightButton)
        keys |= 0x02;
    if (e.modifiers() & Qt::ShiftModifier)
        keys |= 0x04;
    if (e.modifiers() & Qt::ControlModifier)
        keys |= 0x08;
    if (e.buttons() & Qt::MiddleButton)
        keys |= 0x10;
    return keys;
}

bool MouseWheelHook::eventFilter(QObject* watched, QEvent* event)
{
    // Both casts below rely on this test.
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint global = wheel->globalPosition().toPoint();
    // Qt offers an event nobody accepted to each parent in turn; only its first delivery,
    // to the innermost widget under the pointer, counts.
    if (receiver->childAt(receiver->mapFromGlobal(global)))
        return false;
    const int32_t keys = keyFlags(*wheel);
    const int32_t rotation = wheel->angleDelta().y();
    // The nearest hooked ancestor alone decides; hooked widgets further up are not tried after it.
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        const Hooked* h = find(w);
        if (!h)
            continue;
        const QRect own(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (w->isWindow()) {
            if (own.contains(global))
                h->target->mouseWheel(keys, rotation, global.x(), global.y());
            return false;
        }
        QWidget* window = w->window();
        const QRect outer(window->mapToGlobal(QPoint(0, 0)), window->size());
        const auto* combo = qobject_cast<const QComboBox*>(w);
        const bool dropped = combo && combo->view() && combo->view()->isVisible();
        if (outer.contains(global) && !own.contains(global) && !dropped) {
            // The window's own target comes first; if the window is not hooked, the control's
            // target gets the wheel.
            const Hooked* owner = find(window);
            (owner ? owner : h)->target->mouseWheel(keys, rotation, global.x(), global.y());
            return true;
        }
        return false;
    }
    return false;
}

} // namespace brillor
