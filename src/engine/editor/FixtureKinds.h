#pragma once
// The kinds of fixture the profile editor offers, in the order of its drop-down, with the
// beam angle and pan and tilt ranges a pick fills in, and where each kind's default icon
// lies (images\Fixture Icons\<kind>.BMP in the program folder).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace brillor {

struct FixtureKind {
    const char* name;
    int16_t beamAngle;
    int16_t panRange;
    int16_t tiltRange;
};

// The 11 kinds, "Moving Mirror" first and "Other" last.
std::span<const FixtureKind> fixtureKinds();
// The kind of that exact name (letter case counts); null for any other text.
const FixtureKind* findFixtureKind(std::string_view name);

// The icon path a profile stores for a picture of the icon folder: "\Fixture Icons\" and
// the file's name and extension.
inline constexpr const char* kFixtureIconsPrefix = "\\Fixture Icons\\";
std::string fixtureIconPath(const std::filesystem::path& file);
// The icon folder of the program folder (an existing folder of another letter case counts).
std::filesystem::path fixtureIconsFolder(const std::filesystem::path& programFolder);
// The default icon file of a kind: <icon folder>\<kind>.BMP, an existing file of another
// letter case counting; whether it exists is the caller's question.
std::filesystem::path defaultFixtureIcon(const std::filesystem::path& programFolder, std::string_view kind);

} // namespace brillor
