#pragma once
// What the palette window's model asks of the program for its whole life: the stage's
// selection, the top bar's mode and, through a seat, the preset windows; and what a show's
// load asks of the preset windows. The palette window's own parts sit in the model's seats
// (PalettePeers) while they stand; until then the stand-in answers.

#include "engine/core/Seat.h"
#include "engine/palettes/PalettePeersStandIn.h"
#include "ui/show/ShowPalettesPort.h"

namespace brillor {

class StageView;
class TopBar;

// The preset windows: the palettes a new show generates, the presets a palette applies.
class PalettePresetWindowsPort {
public:
    virtual ~PalettePresetWindowsPort() = default;
    virtual void createPalettes() = 0;
    virtual void regeneratePalettes() = 0;
    virtual void executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber) = 0;
};

class PaletteWindowsHooks final : public PalettePresetsPort, public ShowPalettesPort {
public:
    // The top bar answers whether the program is in programming mode.
    PaletteWindowsHooks(StageView& stage, const TopBar& topBar) : stage_(stage), topBar_(topBar) {}

    Seat<PalettePresetWindowsPort> presets;

    PalettePeers peers() { return standIn_.peers(*this); }

    // A new show's palettes generated.
    void createPalettes() override;

    // PalettePresetsPort. The window outlines the presets of the current step only in
    // programming mode.
    bool isSelected(int32_t fixture) const override;
    void executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber) override;
    bool programmingMode() const override;
    void regeneratePalettes() override;

private:
    StageView& stage_;
    const TopBar& topBar_;
    PalettePeersStandIn standIn_;
};

} // namespace brillor
