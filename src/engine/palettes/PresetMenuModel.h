#pragma once
// The palettes menu until the palette window takes it over: one submenu per palette type
// whose folder holds presets, an item per preset captioned by its stored name in file-name
// order (letter case ignored), a colour pick and a fine adjust of the last preset applied.
// The view only shows what this answers and passes the operator's choices back.

#include "engine/palettes/PresetApplier.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brillor {

class PaletteFolders;
class clsPalettePreset;

struct PresetMenuItem {
    std::string caption; // the preset's stored name, else its file name
    std::string name;    // the file's base name, what applying it takes
};

struct PresetMenuType {
    std::string type; // "Color", "Gobo", ...
    std::vector<PresetMenuItem> items;
};

class PresetMenuModel {
public:
    // preset: the palette window's preset object the presets are applied with; the palette
    // set is the one of the show services.ctx holds at each call.
    PresetMenuModel(clsPalettePreset& preset, LivePresetServices services)
        : preset_(preset), services_(std::move(services))
    {
    }

    // The palette types that hold presets, in the palette set's order.
    std::vector<PresetMenuType> types() const;

    // Applies the preset of the type to the selection, white and amber included.
    void applyPreset(const std::string& type, const std::string& name);
    // Applies a colour (red in the low byte) to the selection as a "Color" preset.
    void applyColour(int32_t colour);
    // The colour the picker starts from: the one applied last, black at first.
    int32_t lastColour() const { return lastColour_; }

    // The range the last preset can be fine-adjusted in; none without a last preset or
    // when the range spans less than one step.
    std::optional<clsMinMax> fineAdjustRange();
    // The last preset again, with every record's level replaced by value.
    void fineAdjust(int32_t value);
    // "Color: Red", or empty before the first preset.
    std::string lastPresetCaption() const;

private:
    PresetApplier applier() const { return PresetApplier(preset_, services_); }
    PaletteFolders folders() const;

    clsPalettePreset& preset_;
    LivePresetServices services_;
    std::string lastType_, lastName_;
    int32_t lastColour_ = 0;
};

} // namespace brillor
