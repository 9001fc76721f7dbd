#pragma once
// Relative paths stored inside the formats (an icon path, a gobo picture) use '\' between
// folders and may have been written on a system that ignores letter case. This resolves
// them under their base folder on this system.

#include <filesystem>
#include <string_view>

namespace brillor {

// The stored path under base. Both '\' and '/' separate folders; a leading separator is
// ignored. Each part is taken as written when it exists, else an entry of the same name
// without regard to case (A-Z) is used; parts that exist in neither form are kept as
// written. Returns an empty path for an empty stored path or base and for one that would
// leave base: a ".." part, a part with ':' (a drive such as "C:"), or a link in it that
// leads outside base or nowhere.
std::filesystem::path resolveStoredPath(const std::filesystem::path& base, std::string_view stored);

} // namespace brillor
