#pragma once
// The file a save writes, from what its save dialog answered. The dialog asks before it
// replaces the file it answers; a save that then settles the name's extension writes a file
// the dialog never saw ("Club" typed, "Club.ACF" written), so that file is asked about here.
// Every save that settles its extension after the dialog goes through this one routine.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// The files beside it of its name with the extension in another letter case ("Gala.acf" and
// "Gala.Acf" for "Gala.ACF"), not the file itself.
std::vector<std::filesystem::path> otherSpellingsOf(const std::filesystem::path& file);

// The dialog's answer written with the kind's extension: a typed extension that is the kind's
// in any letter case is written as the kind's ("Gala.acf" is "Gala.ACF"); any other is part
// of the name ("Gala.1" is "Gala.1.ACF"), so the name is always the file's name before its
// extension, and the open dialogs offer the file. None when the name is refused (blanks only,
// ending in a point, beginning with a point or beginning or ending with a blank, or refused
// by acceptable, the save's own checks: each tells the operator why), or when the save would
// replace a file of that name (in any letter case of its extension) the dialog did not
// answer, or what alsoReplaces finds, and the operator does not answer Yes to replacing it:
// then nothing may be written. A file answered holds the save: once it is written,
// replaceOtherSpellings takes the files of its name in another letter case away.
std::optional<std::filesystem::path>
fileToSave(Prompter& prompter, const std::filesystem::path& answer, const SavedFileKind& kind,
           const std::function<bool(const std::filesystem::path&)>& acceptable = {});

// After a save wrote the file fileToSave answered: the files of its name with the extension
// in another letter case, which the save was agreed to replace, go, so that the one name is
// one file. Until the new file stands they stay, so a save cut short leaves the old file or
// the new one. One that cannot be removed is told to the operator.
void replaceOtherSpellings(Prompter& prompter, const std::filesystem::path& written);

} // namespace brillor
