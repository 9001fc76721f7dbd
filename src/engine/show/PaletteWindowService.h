#pragma once

#include <string>

namespace brillor {

class PaletteWindowService {
public:
    virtual ~PaletteWindowService() = default;
    virtual void showPalettes() = 0;
    // The palette type of the tab shown (empty when none is).
    virtual std::string activePaletteType() const { return {}; }
};

} // namespace brillor
