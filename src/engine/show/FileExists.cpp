/*
 * Tests for a regular file with the error_code overload, so a failed lookup answers false instead
 * of throwing.
 */
#include "engine/show/FileExists.h"

#include <system_error>

namespace brillor {

bool FileExists(const std::filesystem::path& path)
{
    if (path.empty())
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && !ec;
}

} // namespace brillor
