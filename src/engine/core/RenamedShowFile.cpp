/*
 * Works on the paths' text alone, without touching the disk: the file is taken relative to the
 * folder, and only its first part is swapped.
 */
#include "engine/core/RenamedShowFile.h"

#include "engine/core/TextHelpers.h"

namespace brillor {

std::optional<std::filesystem::path> renamedShowFile(const std::filesystem::path& file,
                                                     const std::filesystem::path& folder, const std::string& oldShow,
                                                     const std::string& newShow)
{
    if (file.empty() || oldShow.empty() || newShow.empty())
        return std::nullopt;
    const std::filesystem::path root = folder.lexically_normal();
    const std::filesystem::path inside = file.lexically_normal().lexically_relative(root);
    auto part = inside.begin();
    // For folder "Shows" and file "Shows/Gala/a.ASQ", inside is "Gala/a.ASQ"; a file outside the
    // folder gives an empty path or one starting with "..".
    if (part == inside.end() || !equalsIgnoringCase(part->string(), oldShow))
        return std::nullopt;
    std::filesystem::path moved = root / newShow;
    for (++part; part != inside.end(); ++part)
        moved /= *part;
    return moved;
}

} // namespace brillor
