#pragma once

namespace brillor {

// The windows' side of the user-mode lock.
class UserModeControls {
public:
    virtual ~UserModeControls() = default;
    // true enables, false disables every control of saveMenuControls().
    virtual void disableSaveMenu(bool enable) = 0;
};

} // namespace brillor
