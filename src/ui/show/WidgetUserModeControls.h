#pragma once
// The windows' side of the user-mode lock. Each switched control is found by its window's
// object name and its own (the design names: window "Main", control "cmdSaveChanges";
// control arrays as "cmdTop(1)"), among widgets and actions. Windows whose switch is not
// a plain enable (the fog control locks its sliders) listen to lockChanged.

#include "engine/show/UserModeControls.h"

#include <QObject>

namespace brillor {

class WidgetUserModeControls : public QObject, public UserModeControls {
    Q_OBJECT
public:
    using QObject::QObject;
    void disableSaveMenu(bool enable) override;

signals:
    void lockChanged(bool enable);
};

} // namespace brillor
