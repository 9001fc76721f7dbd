/*
 * Turns Qt key events into Windows key codes and shift masks and passes them to the hot keys. The
 * event filter skips editable fields and repeat sightings of one event, then forward applies the
 * remaining checks before calling the down or up handler. Other code can call forward directly
 * with a key it received elsewhere.
 */
#include "ui/programmer/HotKeyFilter.h"

#include "engine/programmer/HotKeys.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace brillor {

// Returns 0 for a key with no entry here, which forward takes as "not a hot key".
int32_t windowsKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    // F1 to F12 run on from 112, so F5 gives 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return 112 + (qtKey - Qt::Key_F1);
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // Qt's codes of these are their upper-case characters
    return 0;
}

// The bits add up: Shift with Ctrl gives 3, all three give 7.
int32_t windowsShiftMask(Qt::KeyboardModifiers modifiers)
{
    int32_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= 1;
    if (modifiers & Qt::ControlModifier)
        mask |= 2;
    if (modifiers & Qt::AltModifier)
        mask |= 4;
    return mask;
}

bool HotKeyFilter::forward(const QKeyEvent& event)
{
    const bool down = event.type() == QEvent::KeyPress;
    // A held key makes Qt send repeated releases too. These are dropped so that the up handler
    // runs just at the real release, while repeated presses still go through.
    if (!down && event.isAutoRepeat())
        return false;
    return forward(event.key(), windowsShiftMask(event.modifiers()), down,
                   event.modifiers().testFlag(Qt::KeypadModifier));
}

// Keypad digits have their own codes: keypad 5 gives 101, the main row's 5 gives 53. Other keypad
// keys, such as Enter, use the plain table.
int32_t windowsKeyCode(int qtKey, bool keypad)
{
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return 96 + (qtKey - Qt::Key_0);
    if (keypad && qtKey == Qt::Key_Plus)
        return 107;
    return windowsKeyCode(qtKey);
}

// Returns true only when the hot keys were called. The order matters: while keepKeys holds, the
// page is not asked, and a key the page takes does not reach the hot keys.
bool HotKeyFilter::forward(int qtKey, int32_t shift, bool down, bool keypad)
{
    if (keepKeys && keepKeys())
        return false;
    const int32_t code = windowsKeyCode(qtKey, keypad);
    if (code == 0)
        return false;
    if (PageKeyPort* page = pageKeys.get(); page && page->pageKey(code, shift, down))
        return false;
    if (down)
        keys_.Keyshortcuts(code, shift);
    else
        keys_.keyshortcutsup(code, shift);
    return true;
}

// Covers the window and its present descendants; a widget added later needs its own call.
void HotKeyFilter::watch(QWidget& window)
{
    window.installEventFilter(this);
    for (QWidget* child : window.findChildren<QWidget*>())
        child->installEventFilter(this);
}

namespace {

// A read-only field takes no typing, so its keys still count as hot keys.
bool takesTypedKeys(const QObject* o)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(o))
        return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(o))
        return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(o))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(o))
        return !plain->isReadOnly();
    return false;
}

} // namespace

bool HotKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // A key typed into a text or time field is the field's: Space, Delete or a letter
        // there must not strobe, black out or press a button. What the field leaves comes
        // back through its parent, and goes on to the hot keys from there.
        if (takesTypedKeys(watched))
            return QObject::eventFilter(watched, event);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Qt offers an ignored key event to the parent widget, whose filter then sees the same
        // event again. Address, timestamp and type together mark it as seen, so one press acts
        // once; the address alone could be reused by a later event. The stored pointer is
        // compared, not followed.
        const bool seen = event == lastEvent_ && key.timestamp() == lastStamp_ && int(event->type()) == lastType_;
        lastEvent_ = event;
        lastStamp_ = key.timestamp();
        lastType_ = int(event->type());
        if (!seen)
            forward(key);
    }
    // The event is not consumed here even when a hot key ran, so the widget still receives it.
    return QObject::eventFilter(watched, event);
}

} // namespace brillor
