#include "ui/show/FormIsLoaded.h"

#include <QApplication>
#include <QWidget>

namespace brillor {

bool FormIsLoaded(const QString& windowName)
{
    const auto widgets = QApplication::allWidgets();
    for (const QWidget* w : widgets)
        if (w->isWindow() && w->objectName() == windowName)
            return true;
    return false;
}

} // namespace brillor
