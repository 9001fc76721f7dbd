/*
 * Collects the matching top-level windows first and closes them in a second pass, so that closing
 * cannot disturb the list being walked.
 */
#include "ui/core/UnloadForms.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace brillor {

void unloadFormsExcept(const QString& windowName)
{
    // Closing one window may delete others; hold them by guarded pointers.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool && type != Qt::SubWindow)
            continue;
        const QString name = w->objectName();
        // An empty windowName must spare only the palette window; compared directly, it would
        // match every window without an object name.
        if (name == QLatin1String("frmPalettes") || (!windowName.isEmpty() && name == windowName))
            continue;
        windows.emplace_back(w);
    }
    for (const auto& w : windows)
        if (w)
            w->close();
}

} // namespace brillor
