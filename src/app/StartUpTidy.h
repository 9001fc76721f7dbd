#pragma once
// The first step of a start, under the instance lock: clearing up after saves and swaps
// that a kill cut short, with what was done written to the error log.

#include <filesystem>

namespace brillor {

void tidyProgramFolderAtStart(const std::filesystem::path& programFolder, const std::filesystem::path& appLog);

} // namespace brillor
