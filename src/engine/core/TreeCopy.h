#pragma once
// Copies a folder with everything below it, ordinary files only, each file through the
// atomic writer: the copy that Save Show As, the drive backup and the restore build their
// staged folders with.

#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

struct CopyFailure {
    std::filesystem::path from;
    std::filesystem::path to;
    std::string error;
};

enum class TreeLinks {
    Refuse, // a link is not followed and not copied: it is a failure (folders from outside)
    Keep,   // a link is copied as the link it is (the program folder's own trees)
};

// Copies from's files and folders into to (created when missing), replacing files of the
// same name there. Goes on past a failure and answers every one; a folder that cannot be
// listed is one. from itself must be a folder, not a link to one.
std::vector<CopyFailure> copyTree(const std::filesystem::path& from, const std::filesystem::path& to,
                                  TreeLinks links = TreeLinks::Refuse);

// Copies one ordinary file (not a link) through the atomic writer, creating the target's
// folders. Answers an error text, empty on success.
std::string copyRegularFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace brillor
