#pragma once
// What a folder holds, file by file, to compare the whole of it before and after an
// operation: every file's bytes, every link's target and every folder, by relative path.

#include <filesystem>
#include <map>
#include <string>

namespace brillor::test {

using TreeSnapshot = std::map<std::string, std::string>;

// Folders map to "<folder>", links to "-> target"; a missing folder gives an empty map.
TreeSnapshot snapshotTree(const std::filesystem::path& folder);

// The entries of part ("Sequences/Gala" or "zel.ini") and below it.
TreeSnapshot partOf(const TreeSnapshot& tree, const std::string& part);

} // namespace brillor::test
