#pragma once
// The desk's two doors to the preset-event file: the writer every sequence save goes
// through, and the reader that makes a file's events a playback's list.

#include "engine/show/clsEvent.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace brillor {

class DeskPresetEvents;
class clsPalettePreset;

// Writes the desk's current event list to fileName, whole or not at all, and remembers the
// path in lastDialogPath. Steps are kept within maxSteps, the step count of the playback
// whose sequence is saved. The list is released (a new empty one takes its place) only when
// the file is written; a failure keeps it and answers "Error Saving File " and the reason.
std::string saveAsFixtureData(DeskPresetEvents& desk, std::string& lastDialogPath,
                              const std::filesystem::path& fileName, int32_t maxSteps);

// Writes the preset object's own event list to fileName, whole or not at all; the list stays
// as it is. Steps are kept within maxSteps, the step count of the sequence that owns the
// list; without it (the count is not known) every step is stored as it is. A failure
// answers "Error Saving File " and the reason; success an empty text.
std::string saveMyEventCollection(const clsPalettePreset& preset, const std::filesystem::path& fileName,
                                  std::optional<int32_t> maxSteps);

// The preset-event file of a sequence file: the same folder and name with ".UQF".
std::filesystem::path presetEventsPath(const std::filesystem::path& sequenceFile);

// Reads the .UQF that belongs to filename (any extension; filename comes back as the .UQF
// path) into a new list of the preset object and makes it the desk's current list. A
// missing file gives an empty list. A damaged file answers "Sequence Not Recognized " and
// the reason, a file whose events would take more than limitBytes of memory is refused
// from its size before it is read; either takes no events and leaves both lists as they were.
std::string loadEventsIntoCollection(clsPalettePreset& preset, DeskPresetEvents& desk,
                                     std::filesystem::path& filename, std::uintmax_t limitBytes);

} // namespace brillor
