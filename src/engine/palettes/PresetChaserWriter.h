#pragma once
// Presets written into the steps of a playback's sequence: after a load, the sequence's
// preset events are applied again to their steps, so that the steps carry what the presets
// mean for the present patch; a rebuild writes one event's preset into a step of the current
// playback. Writes go through the playback's own step storage and priority check.

#include "engine/palettes/LivePresetServices.h"

#include <cstdint>
#include <string>
#include <utility>

namespace brillor {

class clsEvent;
class clsPalettePreset;

// What writing presets into steps tells the program around it.
class PresetChaserPort {
public:
    virtual ~PresetChaserPort() = default;
    // A message for the operator; a load may run inside the output tick, so the program
    // sends it where the load's messages go.
    virtual void tell(const std::string& text) = 0;
    // The palette window takes a shape event's centre, size and offset.
    virtual void loadShapeDataFromPreset(const clsEvent& event) = 0;
};

class PresetChaserWriter {
public:
    PresetChaserWriter(clsPalettePreset& preset, LivePresetServices services, PresetChaserPort& port)
        : preset_(preset), s_(std::move(services)), port_(port)
    {
    }

    // Re-applies the object's events to playback theplayback as the settings' embedding
    // mode asks: 1 every event, 0 the "Position" events, anything else none. A mode that
    // is not a number is logged and nothing is re-applied. Shape events reach the palette
    // window whatever the mode.
    void updatePresetIntoChaser(int32_t theplayback);
    // Writes preset theFilename (base name only; it takes it) of type setCurrentType into
    // step theStepNumber of playback theplayback, for the listed fixtures, on the channels
    // that playback owns.
    void loadPresetIntoChaser(std::string& theFilename, const std::string& theFixtureList,
                              const std::string& setCurrentType, int32_t theStepNumber, int32_t theplayback);
    // Makes the listed fixtures the stage's selection and writes the preset into step
    // theStepNumber of the current playback, taking the granted channels for it.
    void executePresetOnChaser(std::string& theFilename, const std::string& theFixtureList,
                               const std::string& setCurrentType, int32_t theStepNumber);

private:
    template <class Apply>
    void forEachRecord(std::string& theFilename, const std::string& setCurrentType, Apply&& apply);

    clsPalettePreset& preset_;
    LivePresetServices s_;
    PresetChaserPort& port_;
};

} // namespace brillor
