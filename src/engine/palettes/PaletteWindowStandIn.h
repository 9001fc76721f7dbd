#pragma once
// Stands in for the palette window until it exists: there is nothing to show, and no fader
// or joystick tab that could follow the live levels. The output tick still calls it; the
// count of those calls shows that it is reached.

#include "engine/output/PaletteFollower.h"
#include "engine/show/PaletteWindowService.h"

#include <cstdint>

namespace brillor {

class PaletteWindowStandIn : public PaletteWindowService, public PaletteFollower {
public:
    void showPalettes() override {}
    void updateDMXValueDisplay(bool) override { ++followUps; }
    void loadAllSelectedFixturePositions(bool) override {}

    int64_t followUps = 0;
};

} // namespace brillor
