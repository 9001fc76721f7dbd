/*
 * Finds the area a window may use, fits the window's frame into it and hands Qt the matching
 * inside geometry. For top-level windows the frame margins are added to the size first, clampInto
 * or clearOf places the whole frame, and the margins come off again before setGeometry. A window
 * inside a parent is placed in the parent's own coordinates, without margins.
 */
#include "ui/core/KeepOnScreen.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace brillor {

namespace {

QMargins marginsOfHandle(const QWidget& window)
{
    // There is no handle until the native window exists; the margins are then zero, which
    // frameMarginsOf takes as unknown.
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

const QMainWindow* mainWindowOf(const QWidget& window)
{
    const QWidget* parent = window.parentWidget();
    return parent ? qobject_cast<const QMainWindow*>(parent->window()) : nullptr;
}

} // namespace

QRect windowWorkArea(const QWidget& window)
{
    const QMainWindow* main = mainWindowOf(window);
    const QScreen* screen = window.screen();
    // The main window's screen wins over the window's own, so a window left on another monitor is
    // brought back to where the main window is.
    if (main && main->screen())
        screen = main->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    QRect area = screen->availableGeometry();
    if (main && main != &window && main->isVisible() && main->menuWidget() && main->menuWidget()->isVisible()) {
        const QWidget* bar = main->menuWidget();
        const int below = bar->mapToGlobal(QPoint(0, bar->height())).y();
        // The bar's lower edge counts only when it falls inside the area. With an area from 0 to
        // 1079 and a bar 25 high at y 100, the top becomes 125 and the bottom stays.
        if (below > area.top() && below < area.bottom())
            area.setTop(below);
    }
    return area;
}

QMargins frameMarginsOf(const QWidget& window)
{
    // Equal rectangles mean that no frame is known yet, so the guesses below take over.
    // Subtracting like edges, right from right and bottom from bottom, cancels QRect's habit of
    // naming the last pixel inside.
    if (window.isVisible() && window.frameGeometry() != window.geometry())
        return QMargins(window.geometry().left() - window.frameGeometry().left(),
                        window.geometry().top() - window.frameGeometry().top(),
                        window.frameGeometry().right() - window.geometry().right(),
                        window.frameGeometry().bottom() - window.geometry().bottom());
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    const QMargins own = marginsOfHandle(window);
    if (!own.isNull())
        return own;
    if (const QWidget* parent = window.parentWidget())
        return marginsOfHandle(*parent->window());
    return {};
}

QRect clampInto(const QRect& frame, const QRect& area)
{
    // Without a screen the area is empty and the frame passes through untouched.
    if (area.isEmpty())
        return frame;
    // Shrinking comes first because std::clamp needs its lower limit not to exceed its upper one.
    // A frame 300 wide at 1800 in an area from 0 to 1919 has 1620 as its largest left, and moves
    // there.
    QRect r(frame.topLeft(), QSize(std::min(frame.width(), area.width()), std::min(frame.height(), area.height())));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

void keepOnScreen(QWidget& window)
{
    // Maximized and full-screen windows keep the geometry that state gave them; setting another
    // would work against it.
    if (!window.isWindow() || window.isMaximized() || window.isFullScreen())
        return;
    const QMargins margins = frameMarginsOf(window);
    // A window's position is its frame's (before the frame is known, the position move()
    // gave it, which the frame is meant to take).
    const QRect frame(window.pos(), window.size().grownBy(margins));
    const QRect inside = clampInto(frame, windowWorkArea(window));
    if (inside == frame)
        return;
    // Placed by its inside: the frame's width is known here, while a frame position given
    // to a window not yet framed may be taken for its inside's.
    window.setGeometry(inside.marginsRemoved(margins));
}

QRect clearOf(const QRect& frame, const QRect& area, const QRect& keepClear)
{
    const QRect inside = clampInto(frame, area);
    if (keepClear.isEmpty() || !inside.intersects(keepClear))
        return inside;
    const QSize size = inside.size();
    // Tried in this order. QRect's bottom and right are the last pixels inside, hence the + 1: a
    // control from y 100 to 129 puts the frame below it at 130.
    const QRect sides[] = {
        QRect(QPoint(inside.left(), keepClear.bottom() + 1), size),
        QRect(QPoint(inside.left(), keepClear.top() - size.height()), size),
        QRect(QPoint(keepClear.right() + 1, inside.top()), size),
        QRect(QPoint(keepClear.left() - size.width(), inside.top()), size),
    };
    // Clamping can push a candidate back over the control, so it is tested again. A frame 200 high
    // above a control at y 100 would start at -100, is moved to 0, covers the control and is
    // passed over.
    for (const QRect& side : sides) {
        const QRect placed = clampInto(side, area);
        if (placed.size() == size && !placed.intersects(keepClear))
            return placed;
    }
    return inside;
}

void openInFront(QWidget& window, const QRect& openerGlobal)
{
    if (window.isWindow()) {
        // A window of the main window stays in front of it: the window manager raises the
        // main window whenever a box of its own closes, and would bury the window otherwise.
        if (const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
            owner && owner->windowHandle()) {
            // Called for its side effect: it creates the native window, without which there is no
            // handle to give a transient parent before the window is shown. A transient parent
            // already set is kept.
            window.winId();
            if (QWindow* handle = window.windowHandle(); handle && !handle->transientParent())
                handle->setTransientParent(owner->windowHandle());
        }
        // Restored first, so that the place worked out below is that of the normal window.
        if (window.isMinimized())
            window.showNormal();
        if (!window.isMaximized() && !window.isFullScreen()) {
            const QMargins margins = frameMarginsOf(window);
            const QRect frame(window.pos(), window.size().grownBy(margins));
            const QRect placed = clearOf(frame, windowWorkArea(window), openerGlobal);
            if (placed != frame)
                window.setGeometry(placed.marginsRemoved(margins));
        }
        window.show();
        window.raise();
        window.activateWindow();
        return;
    }
    if (QWidget* parent = window.parentWidget()) {
        // The opener comes in global coordinates while the window's geometry is relative to its
        // parent, so the corner is mapped. An empty opener stays empty, and clearOf then only
        // clamps.
        const QRect opener = openerGlobal.isEmpty()
                                 ? QRect()
                                 : QRect(parent->mapFromGlobal(openerGlobal.topLeft()), openerGlobal.size());
        const QRect placed = clearOf(window.geometry(), parent->rect(), opener);
        if (placed != window.geometry())
            window.setGeometry(placed);
    }
    window.show();
    window.raise();
    // Raising alone changes the stacking; the MDI area has to be told which of its windows is
    // active.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(&window); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
}

QRect shownGlobalRect(const QWidget* widget)
{
    return widget && widget->isVisible() ? QRect(widget->mapToGlobal(QPoint()), widget->size()) : QRect();
}

} // namespace brillor
