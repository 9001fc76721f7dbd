#include "ui/core/FormOnTop.h"

#include <QWidget>

namespace brillor {

void setFormOnTop(QWidget& window, int16_t mode)
{
    if (mode == 0) {
        window.raise();
        return;
    }
    if (mode == 1) {
        window.lower();
        return;
    }
    if (mode != formOnTop && mode != formNotOnTop)
        return;
    const bool onTop = mode == formOnTop;
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing a window flag hides the window and may let it be placed anew.
    const bool visible = window.isVisible();
    const QRect geometry = window.geometry();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.setGeometry(geometry);
    if (visible)
        window.show();
}

} // namespace brillor
