#pragma once

#include <cstdint>

namespace brillor {

class clsPalettePreset;

// The palettes menu, the preset windows and the 3D visualizer as the playbacks, the desk
// and the patch reach them.
class PresetToolsPort {
public:
    virtual ~PresetToolsPort() = default;
    // A load embeds the presets its events name.
    virtual void embedPresets(clsPalettePreset& events, int32_t playback) = 0;
    virtual void showPresetData() = 0;
    virtual bool addPresetShown() const = 0;
    virtual void createPreset() = 0;
    // Every patch and removal brings the generated palettes up to date.
    virtual void addPropertiesToCollection() = 0;
    virtual void createPaletteFiles() = 0;
    virtual void closeVisualizer() = 0;
    virtual void openVisualizer() = 0;
};

} // namespace brillor
