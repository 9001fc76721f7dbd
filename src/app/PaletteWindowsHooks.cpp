#include "PaletteWindowsHooks.h"

#include "engine/palettes/PaletteController.h"
#include "engine/patch/StageView.h"
#include "engine/shell/TopBar.h"

namespace brillor {

void PaletteWindowsHooks::refreshButtons()
{
    if (PaletteController* p = palettes.get())
        p->refreshButtons();
}

void PaletteWindowsHooks::openColourTab()
{
    if (PaletteController* p = palettes.get())
        p->openTab(PaletteTab::Color);
}

void PaletteWindowsHooks::createPalettes()
{
    if (PalettePresetWindowsPort* p = presets.get())
        p->createPalettes();
}

bool PaletteWindowsHooks::paletteLiveMode() const
{
    const LiveMode* live = liveMode.get();
    return live && live->liveMode();
}

bool PaletteWindowsHooks::isSelected(int32_t fixture) const { return stage_.isSelected(fixture); }

bool PaletteWindowsHooks::programmingMode() const { return topBar_.programingMode; }

void PaletteWindowsHooks::executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber)
{
    if (PalettePresetWindowsPort* p = presets.get())
        p->executePreset(name, overRideValue, addWhiteAmber);
}

void PaletteWindowsHooks::regeneratePalettes()
{
    if (PalettePresetWindowsPort* p = presets.get())
        p->regeneratePalettes();
}

} // namespace brillor
