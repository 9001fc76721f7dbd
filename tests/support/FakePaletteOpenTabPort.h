#pragma once
// The palette window's open tab as the wing's lights ask it: the Joystick tab is open while
// `joystick` is true.

#include "engine/palettes/WingFeedback.h"

namespace brillor::test {

struct FakePaletteOpenTabPort final : PaletteOpenTabPort {
    bool joystick = false;
    bool joystickTabActive() const override { return joystick; }
};

} // namespace brillor::test
