/*
 * Sizes the built-in fixture type tables and maps a stored wall picture path to the program's own
 * texture folder.
 */
#include "engine/show/ShowExtras.h"

namespace brillor {

void BuiltInTypeTables::allocate()
{
    const std::size_t slots = kBuiltInTypeSlots;
    taken.assign(slots, 0);
    Name.assign(slots, {});
    ChannelsUsed.assign(slots, 0);
    iconpath.assign(slots, {});
    // The channel and range tables are flat, with element counts of their own instead of one entry
    // per type. Calling allocate again wipes all of these tables.
    Channel_prop.assign(kChannelElements, {});
    properties.assign(kRangeElements, {});
    from.assign(kRangeElements, 0);
    too.assign(kRangeElements, 0);
    panRange.assign(slots, 0);
    tiltRange.assign(slots, 0);
    beamAngle.assign(slots, 0);
    fixtureType.assign(slots, {});
}

std::filesystem::path resolveWallPicture(const std::filesystem::path& programFolder, std::string_view stored)
{
    // Only the last part counts: "C:\Shows\brick.bmp" and "C:brick.bmp" both give "brick.bmp".
    const auto cut = stored.find_last_of("/\\:");
    std::string_view name = cut == std::string_view::npos ? stored : stored.substr(cut + 1);
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    // These would name a folder, so the answer is an empty path.
    if (name.empty() || name == "." || name == "..")
        return {};
    return programFolder / "3dObjects" / "Wall Textures" / std::string(name);
}

} // namespace brillor
