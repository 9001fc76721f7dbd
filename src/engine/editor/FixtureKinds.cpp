/*
 * Holds a fixed table of fixture kinds with their angles and builds the icon paths that go with
 * them. Lookups hand out views and pointers into that table, which lives as long as the program,
 * so callers may keep them. The icon folder and default icon go through resolveStoredPath, while
 * the path a profile stores is plain text.
 */
#include "engine/editor/FixtureKinds.h"

#include "engine/core/StoredPath.h"

#include <array>

namespace brillor {

namespace {

constexpr std::array<FixtureKind, 11> kKinds{{
    {"Moving Mirror", 16, 190, 170},
    {"Moving Yoke", 20, 360, 270},
    {"Mini Mac", 20, 360, 270},
    {"Strobe", 40, 0, 0},
    {"Color Changer", 20, 0, 0},
    {"Par 64", 20, 0, 0},
    {"LED", 40, 0, 0},
    {"Fog Machine", 0, 0, 0},
    {"Laser", 5, 0, 0},
    {"Effect Light", 100, 0, 0},
    {"Other", 0, 0, 0},
}};

} // namespace

std::span<const FixtureKind> fixtureKinds() { return kKinds; }

const FixtureKind* findFixtureKind(std::string_view name)
{
    for (const FixtureKind& kind : kKinds) {
        if (name == kind.name)
            return &kind;
    }
    return nullptr;
}

// Only the file name survives: a picture Strobe.BMP in whatever folder gives "\Fixture
// Icons\Strobe.BMP".
std::string fixtureIconPath(const std::filesystem::path& file)
{
    return std::string(kFixtureIconsPrefix) + file.filename().string();
}

std::filesystem::path fixtureIconsFolder(const std::filesystem::path& programFolder)
{
    return resolveStoredPath(programFolder, "images\\Fixture Icons");
}

std::filesystem::path defaultFixtureIcon(const std::filesystem::path& programFolder, std::string_view kind)
{
    // A kind with a separator in it would name another folder; none of the list has one.
    if (kind.empty() || kind.find_first_of("\\/:") != std::string_view::npos || kind == "." || kind == "..")
        return {};
    return resolveStoredPath(programFolder, "images\\Fixture Icons\\" + std::string(kind) + ".BMP");
}

} // namespace brillor
