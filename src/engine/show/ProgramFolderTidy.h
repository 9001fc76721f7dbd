#pragma once
// Clearing up, at start-up, after saves and swaps that a kill or a power cut stopped half
// way: a show folder or backup part left aside as "<name>.old~" goes back where it was,
// copies and old copies beside their places go, and hidden temporary files of saves go.
// Runs only under the instance lock, before anything reads the program folder.

#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

struct ProgramFolderTidyReport {
    // One line per thing done or left, for the error log.
    std::vector<std::string> log;
    // For the operator: empty when every swap a kill cut short is settled, else what stays
    // where and what to do. The show read next may then be partly old and partly new.
    std::string unsettled;
};

// Tidies the program folder and every folder right below it (swaps), and the whole folder
// (temporary files; links are not followed).
// The program folder's own subfolders may be links to another disk: a swap's journal there
// reaches its targets through them.
ProgramFolderTidyReport tidyProgramFolder(const std::filesystem::path& programFolder);

// Why Save Show As and Restore are refused while a swap journal the tidy kept stands in the
// program folder, with what to do.
std::string programFolderSwapRefusal(const std::filesystem::path& programFolder);

} // namespace brillor
