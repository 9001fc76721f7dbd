/*
 * Gives the keypad digits and common editing keys their codes here, and leaves the other keys to
 * windowsKeyCode(int).
 */
#include "ui/core/WindowsKeyEvent.h"

#include "ui/programmer/HotKeyFilter.h"

namespace brillor {

int32_t windowsKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    // Qt reports the same key for both rows of digits, so only the modifier separates them: keypad
    // 5 gives 101.
    if ((event.modifiers() & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Shift: return 16;
    default: break;
    }
    return windowsKeyCode(key);
}

} // namespace brillor
