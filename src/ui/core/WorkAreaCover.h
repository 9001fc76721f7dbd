#pragma once
// Whether the other windows of the main window's work area wholly cover a window there, so
// that whatever it would draw nobody sees. A window that follows the output tick asks this
// at its own pace and leaves its drawing work while covered.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QWidget>

namespace brillor {

// content: the widget a work-area frame (QMdiSubWindow) shows, or the frame itself. False
// outside a work area and for a frame that is not shown.
inline bool coveredInWorkArea(const QWidget& content)
{
    const auto* frame = qobject_cast<const QMdiSubWindow*>(&content);
    if (!frame)
        frame = qobject_cast<const QMdiSubWindow*>(content.parentWidget());
    const QWidget* viewport = frame ? frame->parentWidget() : nullptr;
    if (!viewport || !frame->mdiArea() || !frame->isVisible())
        return false;
    // The work area's windows are its viewport's children, bottom first: the ones after
    // this frame lie above it.
    const QObjectList& stack = viewport->children();
    const qsizetype at = stack.indexOf(const_cast<QMdiSubWindow*>(frame));
    if (at < 0)
        return false;
    QRegion uncovered(frame->geometry());
    for (qsizetype i = at + 1; i < stack.size() && !uncovered.isEmpty(); ++i) {
        const auto* above = qobject_cast<const QMdiSubWindow*>(stack[i]);
        if (!above || !above->isVisible() || above->isMinimized() || above->testAttribute(Qt::WA_TranslucentBackground))
            continue;
        // A framed window's style may round its corners off with a mask: only what the mask
        // keeps covers.
        const QRegion mask = above->mask();
        uncovered -= mask.isEmpty() ? QRegion(above->geometry()) : mask.translated(above->pos());
    }
    return uncovered.isEmpty();
}

} // namespace brillor
