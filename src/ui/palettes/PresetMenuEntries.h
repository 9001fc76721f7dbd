#pragma once
// The preset commands in Tools ▸ Palettes, added on every rebuild of the menu: under each
// palette type the add command and the update submenu of its presets; under the types the
// regeneration of the palette files and of the assigned sequences, and the checkable
// preset-data list.

#include "engine/core/Subscription.h"

#include <cstdint>

namespace brillor {

class AddPresetWindow;
class PaletteRegenerationView;
class PalettesMenu;
class PresetDataView;

// The sequences that hold palette presets written again with the presets' present values.
class AssignedSequencesRefresh {
public:
    virtual ~AssignedSequencesRefresh() = default;
    // How many sequences were written.
    virtual int32_t updateSequences() = 0;
};

class PresetMenuEntries {
public:
    // Fills the menu at once and on every later rebuild.
    PresetMenuEntries(PalettesMenu& menu, AddPresetWindow& add, PaletteRegenerationView& regeneration,
                      PresetDataView& data, AssignedSequencesRefresh& sequences);
    PresetMenuEntries(const PresetMenuEntries&) = delete;
    PresetMenuEntries& operator=(const PresetMenuEntries&) = delete;

private:
    Subscription typeFilled_;
    Subscription filled_;
};

} // namespace brillor
