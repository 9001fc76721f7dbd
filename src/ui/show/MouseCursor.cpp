/*
 * Hides the mouse by pushing one blank cursor onto Qt's override stack, and shows it by popping
 * until the top one isn't blank.
 */
#include "ui/show/MouseCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace brillor {

bool mouseHidden()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::BlankCursor;
}

void HideMouse()
{
    if (!mouseHidden())
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
}

void ShowMouse()
{
    while (mouseHidden())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace brillor
