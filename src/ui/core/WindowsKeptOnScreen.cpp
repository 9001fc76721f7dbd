#include "ui/core/WindowsKeptOnScreen.h"

#include "ui/core/KeepOnScreen.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace brillor {

WindowsKeptOnScreen::WindowsKeptOnScreen(QObject* parent) : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
}

WindowsKeptOnScreen::~WindowsKeptOnScreen()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool WindowsKeptOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The show event comes before the window is mapped: it opens where it is moved here.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !widget->testAttribute(Qt::WA_Moved))
        return false; // placed by the window manager, or by the dialog over its parent
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
    case Qt::SplashScreen:
        keepOnScreen(*widget);
        break;
    default: // menus, tool tips and the like follow the pointer
        break;
    }
    return false;
}

} // namespace brillor
