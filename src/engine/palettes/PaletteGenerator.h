#pragma once
// The generated palettes: one preset file per collected range name in the Color, Gobo,
// Shutter, Beam, Function, Rotation and Speed folders of the show's palette set. A preset
// records, per placed fixture whose type has the name on one of the category's channels,
// that channel at the range's lower bound. Shutter presets hold a record for every fixture
// with a shutter channel: those without the name at 0 with the property "none".

#include "engine/palettes/PaletteFileRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class ShowContext;
class clsPalettePreset;

// The file name (without ".USF") a range name is generated under: file-name safe, then
// without its last extension.
std::string generatedPresetName(std::string_view propertyName);

// Writes the preset files of the object's seven category lists into the show's palette
// folders, each file whole. A preset that cannot be written is logged as "error generating
// presets:" and the next one goes on. A name no placed fixture has on the category's channels
// gives no file: it is logged the same way and answered as "<palette>/<name>". A missing
// Shutter folder asks whether to try again (Yes makes the folders and starts over); another
// shutter failure is shown and ends the run. lastDialogPath follows the file being written;
// the object's current type ends at "Color".
std::vector<std::string> createPaletteFiles(clsPalettePreset& preset, ShowContext& ctx);

// The same generation with each file drawn into files, in the order it would be written,
// and nothing written: a PaletteFileRun writes them later. Only a missing Shutter folder asks
// the operator here (whether to make the folders and start over).
std::vector<std::string> drawPaletteFiles(clsPalettePreset& preset, ShowContext& ctx,
                                          std::vector<PaletteFileRun::File>& files);

// What regenerating the palettes reaches outside the engine.
class PaletteRegenerationPort {
public:
    virtual ~PaletteRegenerationPort() = default;
    // Shows (true) and closes (false) the "Working....... Please Wait" window.
    virtual void showWorking(bool shown) = 0;
    // Opens the palette window's Color tab afterwards.
    virtual void openColorTab() = 0;
};

// The regenerate command with the operator's answer as text: "2" (Cancel) does nothing,
// "6" (Yes) first deletes the generated presets, "6" and "7" (No) then make the folders,
// collect the names from the fixture types and write the files; one message then names the
// presets no fixture carries (the generation after a patch only logs them).
void createPalletes(clsPalettePreset& preset, ShowContext& ctx, std::string_view answer,
                    PaletteRegenerationPort& around);

// The makes, collection and generation every caller runs in this order; answers the presets
// not written.
std::vector<std::string> regeneratePalettes(clsPalettePreset& preset, ShowContext& ctx);

} // namespace brillor
