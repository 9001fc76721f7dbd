#pragma once
// What a show's load asks of the preset windows.

namespace brillor {

class ShowPalettesPort {
public:
    virtual ~ShowPalettesPort() = default;
    // Regenerates the show's palettes, deleting the generated ones first.
    virtual void createPalettes() = 0;
};

} // namespace brillor
