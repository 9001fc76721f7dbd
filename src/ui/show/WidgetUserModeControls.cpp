#include "ui/show/WidgetUserModeControls.h"

#include "engine/show/UserMode.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace brillor {

void WidgetUserModeControls::disableSaveMenu(bool enable)
{
    const auto windows = QApplication::topLevelWidgets();
    for (const auto& control : saveMenuControls()) {
        const QString windowName = QString::fromLatin1(control.window);
        const QString controlName = QString::fromLatin1(control.control);
        for (QWidget* top : windows) {
            // The window may be a top-level window or a child window of the main window.
            QList<QWidget*> candidates{top};
            candidates += top->findChildren<QWidget*>(windowName);
            for (QWidget* window : candidates) {
                if (window->objectName() != windowName)
                    continue;
                for (QWidget* w : window->findChildren<QWidget*>(controlName))
                    w->setEnabled(enable);
                for (QAction* a : window->findChildren<QAction*>(controlName))
                    a->setEnabled(enable);
            }
        }
    }
    emit lockChanged(enable);
}

} // namespace brillor
