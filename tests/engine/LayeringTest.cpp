// The lowest engine areas must not reach up: core knows only core, show knows core and
// show, and the whole-program Context is included by no engine area at all. A file that
// breaks this would make the lower area drag in the playbacks and devices above it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path engineRoot = std::filesystem::path(BRILLOR_SHARE_DIR) / ".." / ".." / "src" / "engine";

// Every "engine/..." include of the files in one area, as "file -> included".
std::vector<std::string> includesOutside(const std::string& area, const std::set<std::string>& allowed)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"engine/([^"]+)")re");
    std::vector<std::string> offending;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engineRoot / area)) {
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

TEST(Layering, LowerEngineAreasIncludeNothingAboveThem)
{
    ASSERT_TRUE(std::filesystem::is_directory(engineRoot / "core"));
    struct Case {
        std::string area;
        std::set<std::string> allowed;
    };
    const std::vector<Case> cases = {
        {"core", {"core"}},
        {"show", {"core", "show"}},
        {"playback", {"core", "show", "playback"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> offending = includesOutside(c.area, c.allowed);
        std::string list;
        for (const std::string& o : offending)
            list += "\n  " + o;
        EXPECT_TRUE(offending.empty()) << c.area << " includes from above:" << list;
    }
}

} // namespace
