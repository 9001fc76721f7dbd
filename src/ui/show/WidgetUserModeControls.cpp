/*
 * Enables or disables a table of named controls, plus those marked with a property, and remembers
 * the last setting for windows shown later. disableSaveMenu stores the setting, runs applyTo on
 * the top-level windows, then emits lockChanged, so listeners find the controls already switched.
 * eventFilter and applyLock bring single windows into line through the same applyTo. The argument
 * means enable: false locks the controls, true frees them.
 */
#include "ui/show/WidgetUserModeControls.h"

#include "engine/show/UserMode.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

namespace brillor {

WidgetUserModeControls::WidgetUserModeControls(QObject* parent) : QObject(parent)
{
    // A filter on the application sees the show events of windows that did not exist when the lock
    // was set.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void WidgetUserModeControls::applyTo(QWidget& root, bool enable)
{
    for (const auto& control : saveMenuControls()) {
        const QString windowName = QString::fromLatin1(control.window);
        const QString controlName = QString::fromLatin1(control.control);
        // The window may be the root itself or a child window inside it.
        QList<QWidget*> candidates{&root};
        // findChildren leaves out the root itself, so the root is listed first and dropped by the
        // name test below if it is another window.
        candidates += root.findChildren<QWidget*>(windowName);
        for (QWidget* window : candidates) {
            if (window->objectName() != windowName)
                continue;
            for (QWidget* w : window->findChildren<QWidget*>(controlName))
                w->setEnabled(enable);
            for (QAction* a : window->findChildren<QAction*>(controlName))
                a->setEnabled(enable);
        }
    }
    // A property that was not set reads as false, so unmarked actions keep their state.
    for (QAction* a : root.findChildren<QAction*>())
        if (a->property(kSwitchedByUserMode).toBool())
            a->setEnabled(enable);
    for (QWidget* w : root.findChildren<QWidget*>())
        if (w->property(kSwitchedByUserMode).toBool())
            w->setEnabled(enable);
}

void WidgetUserModeControls::disableSaveMenu(bool enable)
{
    enabled_ = enable;
    for (QWidget* top : QApplication::topLevelWidgets())
        applyTo(*top, enable);
    emit lockChanged(enable);
}

void WidgetUserModeControls::applyLock(QWidget& window)
{
    if (enabled_)
        applyTo(window, *enabled_);
}

bool WidgetUserModeControls::eventFilter(QObject* watched, QEvent* event)
{
    // Only a lock needs applying: a window comes up with its controls in their own state,
    // which the lock lifted leaves alone.
    if (enabled_ == false && event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Child widgets get show events too; limiting the work to real windows and MDI children
        // avoids a search of the tree for each of them.
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            applyTo(*w, *enabled_);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brillor
