#pragma once
// The desk's share of the preset events: the event list of the sequence being worked on
// (a playback that stores an event makes it that playback's own list), the desk's preset
// engine object, and the windows the events are shown in.

#include "engine/show/PresetDataWindowService.h"
#include "engine/show/clsPalettePreset.h"
#include "engine/show/PaletteWindowService.h"

#include <memory>

namespace brillor {

class DeskPresetEvents {
public:
    DeskPresetEvents() = default;
    DeskPresetEvents(const DeskPresetEvents&) = delete;
    DeskPresetEvents& operator=(const DeskPresetEvents&) = delete;

    SharedEventCollection eventCollection = std::make_shared<EventCollection>();
    // The palette window, for its active palette type; null: none.
    const PaletteWindowService* palettes = nullptr;
    // The preset-event editor; NoPresetDataWindow while the program has none.
    PresetDataWindowService* presetData = &noPresetData_;

    // The desk's preset engine object, created on first use.
    clsPalettePreset& myPresetCls()
    {
        if (!myPresetCls_)
            myPresetCls_ = std::make_unique<clsPalettePreset>(*this);
        return *myPresetCls_;
    }

private:
    NoPresetDataWindow noPresetData_;
    std::unique_ptr<clsPalettePreset> myPresetCls_;
};

} // namespace brillor
