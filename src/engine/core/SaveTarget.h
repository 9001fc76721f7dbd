#pragma once
// The file a save writes, from what its save dialog answered. The dialog asks before it
// replaces the file it answers; a save that then adds its own extension writes a file the
// dialog never saw ("Club" typed, "Club.ACF" written), so that file is asked about here.
// Every save that adds its extension after the dialog goes through this one routine.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace brillor {

class Prompter;

struct SavedFileKind {
    std::string extension; // ".ACF": added to a typed name that has none
    std::string noun;      // "an RGB profile": what the question calls the file, with its article
};

// The dialog's answer with the kind's extension added where the typed name has none. None
// when acceptable (the save's own checks of the name, which tell the operator why they
// refuse) refuses it, or when that file already exists, is not the one the dialog answered,
// and the operator does not answer Yes to replacing it: then nothing may be written.
std::optional<std::filesystem::path>
fileToSave(Prompter& prompter, const std::filesystem::path& answer, const SavedFileKind& kind,
           const std::function<bool(const std::filesystem::path&)>& acceptable = {});

} // namespace brillor
