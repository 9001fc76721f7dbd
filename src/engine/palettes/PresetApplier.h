#pragma once
// Applying a preset live to the fixtures selected on the stage: each record's level goes
// straight into the output under the playback priorities, a numeric name also mixes that
// colour on the selected colour-mixing fixtures (their cells included), and the press is
// auto-recorded into the current step and kept there as a preset event. Also answers the
// value range a preset can be fine-adjusted in.

#include "engine/core/ClsFixture.h"
#include "engine/palettes/LivePresetServices.h"
#include "engine/palettes/PresetFileCache.h"
#include "engine/playback/clsMinMax.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace brillor {

class clsPalettePreset;

class PresetApplier {
public:
    PresetApplier(clsPalettePreset& preset, LivePresetServices services)
        : preset_(preset), s_(std::move(services))
    {
    }

    // Applies the preset theFilename (only its cleaned base name counts; theFilename takes
    // it) of the object's current palette type. overRideValue 0 or more replaces the level
    // of every record (never a colour level); above 0 the event only removes its equal.
    // addWhiteAmber: a colour also drives white and amber. A damaged preset file or a record
    // of a negative fixture number ends the call with one line in app.log: neither the
    // auto-record nor the event follow.
    void executePreset(std::string& theFilename, int32_t overRideValue, bool addWhiteAmber);

    // The value range of the preset's property on the selected fixtures: the last record of
    // a selected fixture whose type has it wins; a record of fixture 0 ends the scan. None
    // when the file is missing or no record names a selected fixture.
    std::optional<clsMinMax> mouseWheelProperties(std::string& theFilename);

    // The level on every cell of one colour of a multi-cell fixture.
    void setMultiCellRed(int32_t level, int32_t fixture);
    void setMultiCellBlue(int32_t level, int32_t fixture);
    void setMultiCellGreen(int32_t level, int32_t fixture);
    void setMultiCellAmber(int32_t level, int32_t fixture);
    void setMultiCellWhite(int32_t level, int32_t fixture);

    // The step a preset pressed now is kept on in the playback: the next one when the
    // playback has no steps or stands on its last with record-plus on, else the current one.
    static int32_t eventStepFor(PlaybackOperations& pb, int32_t playback);

    // The one live write: the priority gate, the level, the current playback (read after
    // the gate) as owner, that playback told, the chase-record mark. p is the value the
    // playback is told. Levels outside 0..255 are not written. False when refused.
    bool writeLive(int32_t channel, int32_t level, int32_t p);

private:
    // Through the kept copies when the services have them.
    PresetFileCache::Result readPreset(const std::filesystem::path& file);

    using CellChannels = std::array<int32_t, ClsFixture::maxSegments + 1>;
    // Every numbered cell of one colour of the fixture's type, at the level.
    void setMultiCell(CellChannels ClsFixture::*cells, int32_t level, int32_t fixture);

    clsPalettePreset& preset_;
    LivePresetServices s_;
};

// The colour a preset name stands for: its trimmed text, an optional minus and decimal
// digits within 32 bits; none otherwise ("1 Red" is no colour).
std::optional<int32_t> presetColourNumber(std::string_view name);

} // namespace brillor
