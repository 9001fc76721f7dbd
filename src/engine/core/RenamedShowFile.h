#pragma once
// Where a file of a show's folder lies once Save Show As took the folder to a new name.

#include <filesystem>
#include <optional>
#include <string>

namespace brillor {

// The same file under <folder>/<newShow> when it lies under <folder>/<oldShow> (the folder
// as the show names it, or as the disk spells it where a look-up fell back to another letter
// case); none for a file of another show's folder or outside folder.
std::optional<std::filesystem::path> renamedShowFile(const std::filesystem::path& file,
                                                     const std::filesystem::path& folder, const std::string& oldShow,
                                                     const std::string& newShow);

} // namespace brillor
