#pragma once
// The playback window's commands on its sequence file: load one with the Auto Trigger
// question, save the changes over the loaded file, and a load that takes the desk's grand
// blackout over.

#include "engine/playback/Playback.h"
#include "engine/playback/SequenceLoading.h"

#include <filesystem>
#include <string>

namespace brillor {

// Loads the file (crossFade as the loader takes it), then applies the grand blackout state
// to the playback's shutters.
SequenceLoadReport loadSequenceFile(Playback& p, const std::filesystem::path& file, int16_t crossFade);

struct LoadSequenceOutcome {
    bool loaded = false;         // false: cancelled, nothing changed
    std::string caption;         // the window's new caption (the file's base name)
};

// "Load Seqence Cuelist": the file dialog, the load, the Auto Trigger question and a fade
// from the current output into step 1. Cancel changes nothing.
LoadSequenceOutcome loadSequence(Playback& p);

// Saves the loaded sequence over its own file without a question; nothing when the file is
// gone. Answers what the operator is to be told.
std::string updateSave(Playback& p);

} // namespace brillor
