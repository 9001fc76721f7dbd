#pragma once
// The MASTER shortcuts a DMX-input event presses.

#include <cstdint>

namespace brillor {

class MasterShortcutPressPort {
public:
    virtual ~MasterShortcutPressPort() = default;
    // Button b pressed without any box; false when nothing takes the press (the button's
    // file is then loaded directly).
    virtual bool pressFromInput(int32_t button) = 0;
};

} // namespace brillor
