#pragma once
// Deleting to the desktop's trash, so the operator can take a file or folder back.

#include <filesystem>
#include <string>

namespace brillor {

class Trash {
public:
    virtual ~Trash() = default;
    // Moves the file or folder to the trash. Returns an error text, empty on success; on
    // failure the file stays where it was.
    virtual std::string deleteToRecycleBin(const std::filesystem::path& path) = 0;
};

} // namespace brillor
