#pragma once
// Whether the other windows of the main window's work area wholly cover a window there, so
// that whatever it would draw nobody sees. A window that follows the output tick asks this
// and leaves its drawing work while covered.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace brillor {

// The work-area frame of content: content itself, or the frame (QMdiSubWindow) showing it;
// null when it is neither.
inline const QMdiSubWindow* workAreaFrame(const QWidget& content)
{
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(&content))
        return frame;
    return qobject_cast<const QMdiSubWindow*>(content.parentWidget());
}

// content: the widget a work-area frame shows, or the frame itself. False outside a work
// area and for a frame that is not shown.
inline bool coveredInWorkArea(const QWidget& content)
{
    const QMdiSubWindow* frame = workAreaFrame(content);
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

// Counts the changes to a work area's stacking: a window of it added, removed, moved,
// resized, shown, hidden, raised, lowered, minimised or restyled. One lives on each work
// area's viewport that a WorkAreaCover asked about; the count outlives it, and moves when it
// goes with its viewport.
class WorkAreaStacking final : public QObject {
    Q_OBJECT
public:
    // The viewport's own, made on the first call.
    static WorkAreaStacking& of(QWidget& viewport);
    ~WorkAreaStacking() override;
    std::shared_ptr<const uint64_t> changes() const { return changes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WorkAreaStacking(QWidget& viewport);
    void watch(QObject* child);

    QWidget& viewport_;
    std::shared_ptr<uint64_t> changes_ = std::make_shared<uint64_t>(1);
};

// coveredInWorkArea for one window, asked on every tick: the answer is worked out again only
// after the work area's stacking changed, or the window moved to another frame. While the
// count stands still the frame is alive and still in its work area (its removal moves the
// count), so the question then costs a comparison.
class WorkAreaCover {
public:
    bool covered(const QWidget& content);

private:
    std::shared_ptr<const uint64_t> changes_;
    uint64_t seen_ = 0;
    const QWidget* frame_ = nullptr; // compared, followed only while the count stands still
    bool covered_ = false;
};

} // namespace brillor
