#pragma once
// The file a save writes, from what its save dialog answered. The dialog asks before it
// replaces the file it answers; a save that then settles the name's extension writes a file
// the dialog never saw ("Club" typed, "Club.ACF" written), so that file is asked about here.
// Every save that settles its extension after the dialog goes through this one routine.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace brillor {

class Prompter;

struct SavedFileKind {
    std::string extension; // ".ACF": every file of the kind is written with it
    std::string noun;      // "an RGB profile": what the question calls the file, with its article
    // Whether the save also replaces something else that goes by the file's name (a show's
    // folders), beyond the file itself and the files of its name in another letter case.
    std::function<bool(const std::filesystem::path&)> alsoReplaces = {};
    // A folder the question names by what it is, not by its own name: the program folder,
    // whose name ("brillor", or whatever the folder was called) means nothing to the operator.
    std::filesystem::path knownFolder = {};
    std::string knownFolderWording = {}; // "the program folder"
};

// Whether a file of that name exists beside it with the extension in any letter case
// ("Gala.acf" for "Gala.ACF"), the file itself included.
bool existsInAnyCaseOfItsExtension(const std::filesystem::path& file);

// The dialog's answer written with the kind's extension: a typed extension that is the kind's
// in any letter case is written as the kind's ("Gala.acf" is "Gala.ACF"); any other is part
// of the name ("Gala.1" is "Gala.1.ACF"), so the name is always the file's name before its
// extension, and the open dialogs offer the file. None when the name is refused (blanks only,
// or ending in a point, or refused by acceptable, the save's own checks: each tells the
// operator why), or when the save would replace a file of that name (in any letter case of
// its extension) the dialog did not answer, or what alsoReplaces finds, and the operator does
// not answer Yes to replacing it: then nothing may be written.
std::optional<std::filesystem::path>
fileToSave(Prompter& prompter, const std::filesystem::path& answer, const SavedFileKind& kind,
           const std::function<bool(const std::filesystem::path&)>& acceptable = {});

} // namespace brillor
