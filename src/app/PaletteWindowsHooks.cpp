/*
 * Answers the palette model's questions from the stage and top bar, and forwards palette and
 * preset calls to the preset windows in the seat. With the seat empty, those calls do nothing.
 */
#include "PaletteWindowsHooks.h"

#include "engine/patch/StageView.h"
#include "engine/shell/TopBar.h"

namespace brillor {

void PaletteWindowsHooks::createPalettes()
{
    if (PalettePresetWindowsPort* p = presets.get())
        p->createPalettes();
}

bool PaletteWindowsHooks::isSelected(int32_t fixture) const { return stage_.isSelected(fixture); }

bool PaletteWindowsHooks::programmingMode() const { return topBar_.programingMode; }

void PaletteWindowsHooks::executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber)
{
    // With no preset windows seated, name goes back to the caller unchanged.
    if (PalettePresetWindowsPort* p = presets.get())
        p->executePreset(name, overRideValue, addWhiteAmber);
}

void PaletteWindowsHooks::regeneratePalettes()
{
    if (PalettePresetWindowsPort* p = presets.get())
        p->regeneratePalettes();
}

} // namespace brillor
