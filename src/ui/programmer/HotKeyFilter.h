#pragma once
// The one way keys of any window reach the desk's hot keys: Qt keys become the virtual-key
// codes and modifier masks the handlers use, and a filter installed on a window hands its
// key-downs and key-ups on. An auto-repeated release is dropped: X11 repeats a held key as
// release/press pairs, which would stop and restart strobe and fog while the key is held.

#include "engine/core/Seat.h"

#include <QObject>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

namespace brillor {

class HotKeys;

// The virtual-key code of a Qt key (Space 32, End 35, Insert 45, Delete 46, Pause 19,
// Escape 27, Enter 13, arrows 37-40, F1-F12 112-123, letters and digits as their upper-case
// character); 0 for a key without one.
int32_t windowsKeyCode(int qtKey);
// The same with the keypad's own codes: digits 96-105, plus 107.
int32_t windowsKeyCode(int qtKey, bool keypad);
// Shift 1, Ctrl 2, Alt 4.
int32_t windowsShiftMask(Qt::KeyboardModifiers modifiers);

// The current button page's keys: a key that is a page shortcut (or a page switch) is served
// there and answers true; it then goes no further.
class PageKeyPort {
public:
    virtual ~PageKeyPort() = default;
    virtual bool pageKey(int32_t keyCode, int32_t shift, bool down) = 0;
};

class HotKeyFilter : public QObject {
public:
    explicit HotKeyFilter(HotKeys& keys, QObject* parent = nullptr) : QObject(parent), keys_(keys) {}

    // The page shortcuts see each key first; while none is seated every key goes on.
    Seat<PageKeyPort> pageKeys;
    // While it answers true the window keeps its keys (the scene name is being typed).
    std::function<bool()> keepKeys;

    // A key event of a forwarding window; answers whether it went to the hot keys.
    bool forward(const QKeyEvent& event);
    // The same for a window that reports its keys itself (a Qt key and the shift mask); an
    // auto-repeated release must not come here.
    bool forward(int qtKey, int32_t shift, bool down, bool keypad = false);
    // Watches the window and every widget in it (the window sees its keys before its
    // controls do).
    void watch(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HotKeys& keys_;
    // A key that a child passes up to its parent is the same event: it counts once.
    const QEvent* lastEvent_ = nullptr;
    quint64 lastStamp_ = 0;
    int lastType_ = 0;
};

} // namespace brillor
