#pragma once
// Brings a show's preset files up to date when a placed fixture is removed and the fixtures
// numbered above it move down by one: the fixture list of every preset and the fixture
// number of every channel record follow, and the removed fixture's records go. Runs before
// the patch renumbers, so fixtureCount is still the count with the removed fixture.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class PaletteFolders;
struct PresetFile;

class PresetFixUp {
public:
    // The folders visited, in order: every folder that holds presets.
    static const std::vector<const char*>& folders();

    // The preset with `removed` taken out and the numbers above it (up to fixtureCount)
    // lowered by one. In the fixture list only the first entry of the removed fixture goes;
    // numbers above fixtureCount stay as they are. Answers whether anything changed.
    static bool fixPreset(PresetFile& preset, int32_t removed, int32_t fixtureCount);

    // Rewrites, whole, every .USF file of the show's preset folders that changes. An empty
    // file is passed over; one that cannot be read or written is reported (its reason and
    // path) and the others are still done. A file that announces more records than it holds
    // is noted in the app log at appLog. Links and other files are left alone.
    static std::vector<std::string> run(const PaletteFolders& folders, int32_t removed, int32_t fixtureCount,
                                        const std::filesystem::path& appLog);
};

} // namespace brillor
