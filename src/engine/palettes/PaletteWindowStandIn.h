#pragma once
// Stands in for the palette window until it exists: there is nothing to show.

#include "engine/show/PaletteWindowService.h"

namespace brillor {

class PaletteWindowStandIn : public PaletteWindowService {
public:
    void showPalettes() override {}
};

} // namespace brillor
