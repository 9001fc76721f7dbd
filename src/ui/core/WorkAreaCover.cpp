/*
 * Remembers whether a window is covered and uses a shared change count to tell when that answer is
 * out of date. WorkAreaStacking moves the count as it filters events of the viewport and its child
 * widgets; WorkAreaCover calls coveredInWorkArea again once the count differs from the one it saw.
 */
#include "ui/core/WorkAreaCover.h"

#include <QChildEvent>
#include <QEvent>

namespace brillor {

WorkAreaStacking& WorkAreaStacking::of(QWidget& viewport)
{
    // Direct children only, so a work area nested deeper keeps its own counter.
    if (auto* existing = viewport.findChild<WorkAreaStacking*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new WorkAreaStacking(viewport);
}

WorkAreaStacking::WorkAreaStacking(QWidget& viewport) : QObject(&viewport), viewport_(viewport)
{
    viewport.installEventFilter(this);
    for (QObject* child : viewport.children())
        watch(child);
}

// Moves the count so that holders stop relying on their frame pointer.
WorkAreaStacking::~WorkAreaStacking() { ++*changes_; }

void WorkAreaStacking::watch(QObject* child)
{
    if (child != this && child->isWidgetType())
        child->installEventFilter(this);
}

bool WorkAreaStacking::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        if (watched == &viewport_) {
            if (event->type() == QEvent::ChildAdded)
                watch(static_cast<QChildEvent*>(event)->child());
            ++*changes_;
        }
        break;
    // A window's mask follows its size and style, set while these are handled: the count
    // moves first, so the next question reads the new mask.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
    case QEvent::WindowStateChange:
    case QEvent::StyleChange:
    case QEvent::ParentChange:
        ++*changes_;
        break;
    default:
        break;
    }
    return false;
}

bool WorkAreaCover::covered(const QWidget& content)
{
    // The count is checked first, and frame_ is only compared, not dereferenced.
    if (changes_ && *changes_ == seen_ && frame_ && (&content == frame_ || content.parentWidget() == frame_))
        return covered_;
    const QMdiSubWindow* frame = workAreaFrame(content);
    QWidget* viewport = frame ? frame->parentWidget() : nullptr;
    if (!viewport || !frame->mdiArea()) {
        // Without a count the next call looks for the frame afresh.
        changes_.reset();
        frame_ = nullptr;
        return covered_ = false;
    }
    changes_ = WorkAreaStacking::of(*viewport).changes();
    seen_ = *changes_;
    frame_ = frame;
    return covered_ = coveredInWorkArea(content);
}

} // namespace brillor
