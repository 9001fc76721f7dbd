#pragma once
// The first step of a start, under the instance lock: clearing up after saves and swaps
// that a kill cut short, with what was done written to the error log. Answers, for the
// operator, what a swap it could not settle leaves where and what to do (empty when all is
// settled): the show is then read as the copies stand.

#include <filesystem>
#include <string>

namespace brillor {

std::string tidyProgramFolderAtStart(const std::filesystem::path& programFolder, const std::filesystem::path& appLog);

} // namespace brillor
