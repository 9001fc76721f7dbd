#pragma once
// A window that takes the mouse wheel: keys are the Windows key-state flags of the wheel
// message (left button 1, right button 2, Shift 4, Ctrl 8, middle button 16), rotation the
// wheel delta (120 per notch, positive away from the user), x and y the pointer's screen
// position.

#include <cstdint>

namespace brillor {

class MouseWheelTarget {
public:
    virtual ~MouseWheelTarget() = default;
    virtual void mouseWheel(int32_t keys, int32_t rotation, int32_t x, int32_t y) = 0;
};

} // namespace brillor
