#pragma once
// Rebuilds a stored sequence from its preset events: the events are read from its .UQF, the
// sequence is loaded into the playback it was saved from, every event's preset is written
// again into its step as the preset is now, and the sequence and its events are saved in
// place. The regeneration command asked once for all sequences; no sequence asks again.
// Unreadable events are reported to the operator; a preset that cannot be read is only
// logged, so that a damaged preset does not ask once per step.

#include "engine/palettes/LivePresetServices.h"
#include "engine/programmer/DeskSequenceCommands.h"

#include <string>

namespace brillor {

class DeskPresetEvents;
class clsPalettePreset;

class PresetSequenceRebuilder : public SequenceRebuilder {
public:
    // preset: the palette window's preset object, whose event list and current type the
    // rebuild uses and leaves behind.
    PresetSequenceRebuilder(clsPalettePreset& preset, DeskPresetEvents& desk, LivePresetServices services)
        : preset_(preset), desk_(desk), services_(std::move(services))
    {
    }

    // fileName: the sequence's .UQF or .ASQ path; becomes the .UQF path. Throws when the
    // sequence file is missing or cannot be loaded or saved; the owners of other playbacks'
    // channels are back as they were in every case.
    void alterSequenceFileUsingPresetData(std::string& fileName) override;

private:
    void applyEventsToSequence(const std::string& path, LivePresetServices& s);

    clsPalettePreset& preset_;
    DeskPresetEvents& desk_;
    LivePresetServices services_;
};

} // namespace brillor
