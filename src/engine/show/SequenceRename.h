#pragma once
// Renaming a sequence file together with its companions: the preset events (.UQF) and
// the preview picture (.bmp) that share its name. An existing target is never replaced.

#include <filesystem>
#include <string>

namespace brillor {

// Renames sequencesFolder/originalName (sub-folder and file, "\" or "/" separated) to
// sequencesFolder/newName + ".ASQ", moving its companions with it. newName may name a
// sub-folder of the sequences folder but may not leave it. Returns an error text for the
// operator, empty on success; on failure nothing has changed.
std::string renameSequenceFile(const std::filesystem::path& sequencesFolder, const std::string& originalName,
                               const std::string& newName);

} // namespace brillor
