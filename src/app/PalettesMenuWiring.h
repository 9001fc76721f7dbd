#pragma once
// Presets in the running program: Tools ▸ "Palettes" over the palette window's preset
// object, the preset writes wired to the stage, the playbacks and the desk's auto-record,
// the re-applying of a loaded sequence's preset events, and the smoke name "palettes-menu".

#include "engine/palettes/LivePresetServices.h"

#include <memory>

class QMainWindow;

namespace brillor {

class Context;
class DeskController;
class PaletteWindowStandIn;
class PalettesMenu;
class PresetMenuModel;
class StageView;
class WindowFactories;

class PalettesMenuWiring {
public:
    PalettesMenuWiring(Context& ctx, QMainWindow& window, StageView& stage, DeskController& desk,
                       PaletteWindowStandIn& palettes);
    ~PalettesMenuWiring();

    void install(WindowFactories& windows);
    PalettesMenu& menu();
    PresetMenuModel& model();
    // What applying and writing presets reaches: the stage, the playbacks, the desk.
    LivePresetServices services();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
