#include "ui/core/ShownWithFirstChild.h"

#include <QChildEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace brillor {

namespace {

// Watches the child windows of the area. A child shown inside a hidden window gets no Show
// event, only ShowToParent, so that is the one to wait for.
class FirstChildWatcher : public QObject {
public:
    FirstChildWatcher(QMainWindow& window, QMdiArea& area)
        : QObject(&window), window_(window), viewport_(area.viewport())
    {
        viewport_->installEventFilter(this);
        for (QMdiSubWindow* child : area.subWindowList())
            watch(child);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The viewport is kept from the start: events still arrive while the area is
        // being destroyed, when it can no longer be asked for it.
        if (watched == viewport_) {
            if (event->type() == QEvent::ChildAdded)
                watch(static_cast<QChildEvent*>(event)->child());
        } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::Show) {
            reveal();
        }
        return false;
    }

private:
    void watch(QObject* child)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(child)) {
            sub->installEventFilter(this);
            if (sub->isVisibleTo(&window_))
                reveal();
        } else if (child && child->isWidgetType()) {
            // Under construction: a subwindow is a QMdiSubWindow only once constructed.
            child->installEventFilter(this);
        }
    }

    void reveal()
    {
        if (done_)
            return;
        done_ = true;
        if (!window_.isVisible())
            window_.showMaximized();
        deleteLater(); // the filters go with it
    }

    QMainWindow& window_;
    QObject* viewport_;
    bool done_ = false;
};

} // namespace

void showWithFirstChild(QMainWindow& window, QMdiArea& area)
{
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    new FirstChildWatcher(window, area);
}

} // namespace brillor
