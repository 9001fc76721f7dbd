#pragma once
// What a show's load asks of the palette window and the preset windows around it.

namespace brillor {

class ShowPalettesPort {
public:
    virtual ~ShowPalettesPort() = default;
    // Regenerates the show's palettes, deleting the generated ones first.
    virtual void createPalettes() = 0;
    // The palette window's Color tab.
    virtual void openColourTab() = 0;
};

} // namespace brillor
