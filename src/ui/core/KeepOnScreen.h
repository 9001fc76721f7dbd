#pragma once
// Where a window of the program may lie: inside the available area of its screen (no task
// bar, no panel) and, for a window over the main window, below the main window's menu bar,
// so that its title bar, its close button and the menus all stay in reach.

#include <QMargins>
#include <QRect>

class QWidget;

namespace brillor {

// The area a top-level window's frame may take.
QRect windowWorkArea(const QWidget& window);

// The frame's width on each side of a top-level window: its own once the window manager has
// framed it, before that the frame of the window it belongs to (the same decorations), else
// none.
QMargins frameMarginsOf(const QWidget& window);

// The frame rectangle moved (and shrunk where it is larger) into the area.
QRect clampInto(const QRect& frame, const QRect& area);

// Moves a top-level window, and shrinks it where it is larger, so that its frame lies inside
// its work area. Its position afterwards is its frame's.
void keepOnScreen(QWidget& window);

// The frame moved inside the area and, where it would lie over the control to keep clear
// of, beside that control instead: below it, above it, right or left of it, whichever
// holds the frame whole first. A frame no side holds whole stays where the area puts it.
QRect clearOf(const QRect& frame, const QRect& area, const QRect& keepClear);

// A shown widget's rectangle in global coordinates; empty for none or a hidden one (what
// openInFront takes as the control to keep clear of).
QRect shownGlobalRect(const QWidget* widget);

// Brings up a window the operator opened: inside its work area (a top-level window, kept in
// front of the window it belongs to) or its parent (a window of the main window's work area),
// clear of the control that opened it (global coordinates; empty: none), shown, in front and
// active.
void openInFront(QWidget& window, const QRect& openerGlobal = {});

} // namespace brillor
