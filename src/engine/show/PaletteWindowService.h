#pragma once

#include <cstdint>
#include <string>

namespace brillor {

class clsEvent;

// The palette window's tabs that other windows open.
enum class PaletteTab {
    Groups, Faders, Color, Gobo, Movements, Rgb,
    Position, Beam, Rotation, Shutter, Function
};

class PaletteWindowService {
public:
    virtual ~PaletteWindowService() = default;
    virtual void showPalettes() = 0;
    // The palette type of the tab shown (empty when none is).
    virtual std::string activePaletteType() const { return {}; }
    // Opens a tab (the tab buttons' commands); nothing while there is no palette window.
    virtual void openTab(PaletteTab) {}
    // The movements tab is the open one (its tab button carries the open-tab colour).
    virtual bool movementsTabActive() const { return false; }
    // The shape speed slider (0..100) and its scroll handler.
    virtual void setShapeSpeed(int32_t) {}
    // A shape event of a loaded sequence: its name, centre, size and offset go to the shape
    // controls.
    virtual void loadShapeDataFromPreset(const clsEvent&) {}
};

} // namespace brillor
