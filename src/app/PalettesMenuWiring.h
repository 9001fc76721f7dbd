#pragma once
// Presets in the running program: Tools ▸ "Palettes" over the palette window's preset
// object, the preset writes wired to the stage, the playbacks and the desk's auto-record,
// the re-applying of a loaded sequence's preset events, and the smoke name "palettes-menu".

#include "engine/palettes/LivePresetServices.h"

#include <cstdint>
#include <memory>
#include <string>

class QMainWindow;

namespace brillor {

class Context;
class DeskController;
class PaletteController;
class PalettesMenu;
class PresetMenuModel;
class StageView;
class WindowFactories;
class clsPalettePreset;

class PalettesMenuWiring {
public:
    PalettesMenuWiring(Context& ctx, QMainWindow& window, StageView& stage, DeskController& desk,
                       PaletteController& palettes);
    ~PalettesMenuWiring();

    void install(WindowFactories& windows);
    PalettesMenu& menu();
    PresetMenuModel& model();
    // What applying and writing presets reaches: the stage, the playbacks, the desk.
    LivePresetServices services();
    // Applies a preset of the palette window's current type (a colour number's text for a
    // colour) to the stage's selection, as the menu applies them.
    void executePreset(std::string& name, int32_t overRideValue, bool addWhiteAmber);
    // Writes a loaded sequence's preset events (its playback's preset object) into its steps.
    void embedPresets(clsPalettePreset& events, int32_t playback);

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
