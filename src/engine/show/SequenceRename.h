#pragma once
// Renaming a sequence file together with its companions: the preset events (.UQF) and
// the preview picture (.bmp) that share its name. An existing target is never replaced.

#include <filesystem>
#include <string>

namespace brillor {

class SaveCalls;

// Renames sequencesFolder/originalName (sub-folder and file, "\" or "/" separated) to
// sequencesFolder/newName + ".ASQ", moving its companions with it. newName (blanks at
// its ends ignored) may name an existing sub-folder of the sequences folder; every part of
// it follows the sequence name rule (SequenceName.h), and the folder, with its links
// followed, must lie inside the sequences folder. The files move as one: when one of the
// renames fails, those already made are undone. Returns an error text for the operator,
// empty on success; on failure nothing has changed.
std::string renameSequenceFile(const std::filesystem::path& sequencesFolder, const std::string& originalName,
                               const std::string& newName);
std::string renameSequenceFile(const std::filesystem::path& sequencesFolder, const std::string& originalName,
                               const std::string& newName, SaveCalls& calls);

} // namespace brillor
