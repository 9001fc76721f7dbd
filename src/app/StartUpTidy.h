#pragma once
// The first step of a start, under the instance lock: clearing up after saves and swaps
// that a kill cut short, with what was done written to the error log. A swap it cannot
// settle is told to the operator as well: the show is then read as the copies stand.

#include <filesystem>

namespace brillor {

class Prompter;

void tidyProgramFolderAtStart(const std::filesystem::path& programFolder, const std::filesystem::path& appLog,
                              Prompter& prompter);

} // namespace brillor
