#pragma once
// Clearing up, at start-up, after saves and swaps that a kill or a power cut stopped half
// way: a show folder or backup part left aside as "<name>.old~" goes back where it was,
// copies and old copies beside their places go, and hidden temporary files of saves go.
// Runs only under the instance lock, before anything reads the program folder.

#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

// Tidies the program folder and every folder right below it (swaps), and the whole folder
// (temporary files; links are not followed). Answers one line per thing done or left, for
// the error log.
std::vector<std::string> tidyProgramFolder(const std::filesystem::path& programFolder);

} // namespace brillor
