#pragma once
// One button group of a page as its settings file keeps it: the rectangle in twips, the
// fill colour (&HBBGGRR), the name under its fader and the fader's settings.

#include <cstdint>
#include <string>

namespace brillor {

struct ButtonGroup {
    float top = 0, left = 0, width = 0, height = 0;
    int32_t color = 0;
    std::string name;
    int32_t subMaster = 100; // fader level in Dimmer mode
    int32_t subSpeed = 100;  // fader level in Speed mode
    std::string mode = "Dimmer";

    // The fader's level in its mode.
    int32_t faderValue() const { return mode == "Speed" ? subSpeed : subMaster; }
};

} // namespace brillor
