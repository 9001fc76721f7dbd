#pragma once
// Gives chosen windows the mouse wheel: one application event filter turns wheel events
// into calls of the hooked window's mouseWheel(keys, rotation, x, y), with the Windows
// key-state flags, the wheel delta (120 per notch) and the pointer's screen position.
//
// A hooked top-level window hears the wheel while the pointer is inside it, and the event
// goes on to the control under the pointer as usual. A hooked child control hands the wheel
// to its window's target instead, when the pointer lies in the window but outside the
// control and no drop-down list of it is open; the event then stops there.

#include "engine/mainwindow/MouseWheelTarget.h"

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;
class QWheelEvent;

namespace brillor {

class MouseWheelHook final : public QObject {
    Q_OBJECT
public:
    explicit MouseWheelHook(QObject* parent = nullptr);
    ~MouseWheelHook() override;

    // Hooking a window twice changes nothing; a destroyed window unhooks itself.
    void wheelHook(QWidget* window, MouseWheelTarget* target);
    void wheelUnHook(QWidget* window);
    bool isHooked(const QWidget* window) const;

    // Windows key-state flags of a wheel event.
    static int32_t keyFlags(const QWheelEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Hooked {
        QPointer<QWidget> window;
        MouseWheelTarget* target;
    };
    const Hooked* find(const QWidget* w) const;
    std::vector<Hooked> hooked_;
};

} // namespace brillor
