#include "ui/show/FormIsLoaded.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

namespace brillor {
namespace {

// A window of the program: a top-level window, or a child window of the main window
// (the content of one of its sub-windows, or the sub-window itself).
bool isForm(const QWidget* w)
{
    if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w))
        return true;
    const auto* frame = qobject_cast<const QMdiSubWindow*>(w->parentWidget());
    return frame && frame->widget() == w;
}

} // namespace

bool FormIsLoaded(const QString& windowName)
{
    const auto widgets = QApplication::allWidgets();
    for (const QWidget* w : widgets)
        if (w->objectName() == windowName && isForm(w))
            return true;
    return false;
}

} // namespace brillor
