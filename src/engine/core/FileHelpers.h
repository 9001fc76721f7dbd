#pragma once
// File-system chores: tests for folders and files, and copying a folder's files.

#include <cstdint>
#include <filesystem>

namespace brillor {

class Prompter;

// True when the path exists and is a folder; false otherwise and on any failure.
bool isDirectory(const std::filesystem::path& path);

// True for an existing file (empty files included); false for folders and on any failure.
bool fileExists(const std::filesystem::path& path);

// Copies every ordinary file of source (no folders, no hidden files) into target, replacing
// files of the same name, in name order. Each file that cannot be copied is reported with
// the message "Error copying file <name>" and the copy goes on. Returns how many were copied.
int16_t copyFolderFiles(const std::filesystem::path& source, const std::filesystem::path& target,
                        Prompter& prompter);

} // namespace brillor
