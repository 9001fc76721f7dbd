#pragma once

#include <filesystem>

namespace brillor {

// True for an existing regular file, empty files included; false for a missing file,
// an empty path, a folder and any failure of the test.
bool FileExists(const std::filesystem::path& path);

} // namespace brillor
