#pragma once
// The windows' side of the user-mode lock. Each switched control is found by its window's
// object name and its own (the design names: window "Main", control "cmdSaveChanges";
// control arrays as "cmdTop(1)"), among widgets and actions. A control that reaches one of
// those commands from elsewhere (the main window's File menu) carries the property
// kSwitchedByUserMode and is switched with them. Windows whose switch is not a plain enable
// (the fog control locks its sliders) listen to lockChanged.
//
// The lock holds for windows made later too: once set, it is applied to every window as it
// is first shown (a window of the program, or a child window of the main window).

#include "engine/show/UserModeControls.h"

#include <QObject>

#include <optional>

class QWidget;

namespace brillor {

inline constexpr const char* kSwitchedByUserMode = "switchedByUserMode";

class WidgetUserModeControls : public QObject, public UserModeControls {
    Q_OBJECT
public:
    explicit WidgetUserModeControls(QObject* parent = nullptr);
    void disableSaveMenu(bool enable) override;
    // Applies the current lock to one window and what it holds (nothing before the first
    // disableSaveMenu).
    void applyLock(QWidget& window);

signals:
    void lockChanged(bool enable);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTo(QWidget& root, bool enable);

    std::optional<bool> enabled_;
};

} // namespace brillor
