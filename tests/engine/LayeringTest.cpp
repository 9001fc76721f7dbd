// Engine areas are layered: each area includes only itself and the areas before it in
// one order, and the whole-program Context is included by no area at all. A file that
// breaks this would make a lower area drag in the windows and devices above it. An area
// that must call a later one does so through an interface declared in the lower area.

#include <gtest/gtest.h>

#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path engineRoot = std::filesystem::path(BRILLOR_SHARE_DIR) / ".." / ".." / "src" / "engine";

// Lowest first. An area may include itself and every area before it.
const std::vector<std::string> areaOrder = {
    "core", "show", "playback", "mainwindow", "output", "patch", "programmer", "palettes",
    "buttons", "remote", "effects", "triggers", "visualizer", "editor", "shell",
};

// Every "engine/..." include of the files below root/area that names an area outside
// allowed (or the engine root itself, as Context.h does), as "file -> included".
std::vector<std::string> includesOutside(const std::filesystem::path& root, const std::string& area,
                                         const std::set<std::string>& allowed)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"engine/([^"]+)")re");
    std::vector<std::string> offending;
    if (!std::filesystem::is_directory(root / area))
        return offending;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / area)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include))
                continue;
            const std::string target = m[1];
            const auto slash = target.find('/');
            const std::string targetArea = slash == std::string::npos ? std::string{} : target.substr(0, slash);
            if (!allowed.count(targetArea))
                offending.push_back(entry.path().filename().string() + " -> " + target);
        }
    }
    return offending;
}

// Each area checked against the areas before it; the list of offences, one per line.
std::string layeringOffences(const std::filesystem::path& root)
{
    std::string list;
    std::set<std::string> allowed;
    for (const std::string& area : areaOrder) {
        allowed.insert(area);
        for (const std::string& o : includesOutside(root, area, allowed))
            list += "\n  " + area + ": " + o;
    }
    return list;
}

TEST(Layering, EveryEngineAreaIncludesOnlyItselfAndTheAreasBeforeIt)
{
    ASSERT_TRUE(std::filesystem::is_directory(engineRoot / "core"));
    EXPECT_EQ(layeringOffences(engineRoot), "") << "includes from above";
}

TEST(Layering, EveryEngineFolderIsAnAreaOfTheOrder)
{
    for (const auto& entry : std::filesystem::directory_iterator(engineRoot)) {
        if (!entry.is_directory())
            continue;
        const std::string name = entry.path().filename().string();
        EXPECT_NE(std::find(areaOrder.begin(), areaOrder.end(), name), areaOrder.end())
            << name << " is not placed in the area order";
    }
}

TEST(Layering, AnUpwardIncludeOrTheContextIsReported)
{
    brillor::test::TempDir dir;
    const auto write = [&](const std::filesystem::path& rel, const std::string& text) {
        std::filesystem::create_directories((dir.path() / rel).parent_path());
        std::ofstream(dir.path() / rel) << text;
    };
    write("core/Fine.h", "#include \"engine/core/Other.h\"\n");
    write("playback/Fine.cpp", "#include \"engine/show/ShowState.h\"\n#include \"engine/core/Text.h\"\n");
    write("playback/Up.h", "  #  include \"engine/programmer/ChannelPriority.h\"\n");
    write("mainwindow/Whole.cpp", "#include \"engine/Context.h\"\n");
    write("shell/Top.cpp", "#include \"engine/editor/Editor.h\"\n#include \"engine/core/Text.h\"\n");

    const std::string offences = layeringOffences(dir.path());
    EXPECT_NE(offences.find("playback: Up.h -> programmer/ChannelPriority.h"), std::string::npos) << offences;
    EXPECT_NE(offences.find("mainwindow: Whole.cpp -> Context.h"), std::string::npos) << offences;
    EXPECT_EQ(offences.find("Fine"), std::string::npos) << offences;
    EXPECT_EQ(offences.find("shell"), std::string::npos) << offences;
}

} // namespace
