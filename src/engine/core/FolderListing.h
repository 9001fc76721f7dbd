#pragma once
// The entries of one folder, with the failure to read it told rather than passed over: a
// command that must treat every file of a tree alike cannot go on as if an unreadable folder
// were empty.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

struct FolderListing {
    // Sub-folders and files (links followed), each in name order. Other entries (devices,
    // links that lead nowhere) are in neither.
    std::vector<std::filesystem::path> folders;
    std::vector<std::filesystem::path> files;
    // Why the folder or one of its entries could not be read (the first failure; the entries
    // read all the same are listed); empty when all was read. A folder that does not exist is
    // read as empty.
    std::string error;
    bool ok() const { return error.empty(); }
};

FolderListing listFolder(const std::filesystem::path& folder);

// listFolder, or a stand-in of a test's.
using FolderLister = std::function<FolderListing(const std::filesystem::path&)>;

} // namespace brillor
