#pragma once
// Stands in for the palette window until it exists: there is nothing to show, and no fader
// or joystick tab that could follow the live levels. The output tick still calls it; the
// count of those calls shows that it is reached. It already keeps the window's preset
// engine object and does the window's work on the show's palette set: making its folders
// and bringing its presets up to date after a fixture is removed.

#include "engine/output/PaletteFollower.h"
#include "engine/show/PaletteWindowService.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brillor {

class DeskPresetEvents;
class ShowContext;
class clsPalettePreset;

class PaletteWindowStandIn : public PaletteWindowService, public PaletteFollower {
public:
    PaletteWindowStandIn(ShowContext& ctx, DeskPresetEvents& desk);
    ~PaletteWindowStandIn() override;

    void showPalettes() override {}
    void updateDMXValueDisplay(bool) override { ++followUps; }
    void loadAllSelectedFixturePositions(bool) override {}
    // The palette type its preset object applies from: what its tabs would show.
    std::string activePaletteType() const override;

    // The window's preset engine object, created on first use.
    clsPalettePreset& myPaletteCls();
    // The palette folders of the current show.
    void makePalleteDirectories();
    // The presets of the current show after fixture `removed` goes, called while the patch
    // still counts it; each preset file that cannot be fixed is reported to the operator.
    void fixPresetsForFixtureRemove(int32_t removed);

    int64_t followUps = 0;

private:
    ShowContext& ctx_;
    DeskPresetEvents& desk_;
    std::unique_ptr<clsPalettePreset> myPaletteCls_;
};

} // namespace brillor
