#pragma once

namespace brillor {

class PaletteWindowService {
public:
    virtual ~PaletteWindowService() = default;
    virtual void showPalettes() = 0;
};

} // namespace brillor
