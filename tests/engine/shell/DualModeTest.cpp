/*
 * Checks when dual view counts as on: at least two monitors, a truth value under DualView/Enabled
 * in the ini file, and a desktop that lets windows be placed. Each test builds a DualMode from
 * fake screens, a temporary ini file and a fake error log, then changes one of these and asks
 * getDualMode again. The answer must follow the screens and the file at every call, while a
 * complaint is logged only the first time. ZelIni, which reads the same key, has to agree with it.
 */
#include "engine/core/IniFile.h"
#include "engine/shell/DualMode.h"
#include "engine/show/ZelIni.h"
#include "ShellFakes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace brillor::test {
namespace {

struct DualCase {
    int screens;
    std::optional<std::string> enabled; // none: the key is missing
    bool expected;
};

TEST(DualModeTest, AtLeastTwoMonitorsAndATruthValue)
{
    const std::vector<DualCase> cases = {
        {1, "True", false}, {1, "true", false}, {1, "1", false}, {1, "0", false}, {1, std::nullopt, false},
        {1, "yes", false},  {2, "True", true},  {2, "true", true}, {2, "1", true},  {2, "0", false},
        {2, std::nullopt, false}, {2, "yes", false},
    };
    for (const DualCase& c : cases) {
        TempDir dir;
        const auto ini = dir / "zel.ini";
        // Without a value nothing is written, so DualMode meets an ini path with no file behind
        // it.
        if (c.enabled)
            writeIniString(ini, "DualView", "Enabled", *c.enabled);
        FakeScreens screens;
        screens.list.push_back(FakeScreens::at(0, 0, 1920, 1080));
        if (c.screens == 2)
            screens.list.push_back(FakeScreens::at(1920, 0, 1920, 1080));
        FakeErrorLog log;
        DualMode dual(screens, ini, log);
        EXPECT_EQ(dual.getDualMode(), c.expected) << c.screens << " " << c.enabled.value_or("(missing)");
    }
}

TEST(DualModeTest, ANonTruthValueReadsFalseAndIsLoggedOnce)
{
    TempDir dir;
    const auto ini = dir / "zel.ini";
    writeIniString(ini, "DualView", "Enabled", "yes");
    FakeScreens screens;
    screens.list = {FakeScreens::at(0, 0, 1920, 1080), FakeScreens::at(1920, 0, 1920, 1080)};
    FakeErrorLog log;
    DualMode dual(screens, ini, log);
    std::vector<std::string> logged;
    log.onError = [&](const std::string& t) { logged.push_back(t); };
    EXPECT_FALSE(dual.getDualMode());
    EXPECT_FALSE(dual.getDualMode());
    // Two calls, one entry: the DualMode object has to remember that it has already complained.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("yes"), std::string::npos);
    // The Preferences page reads the file by the same rule: its box stays unticked.
    EXPECT_FALSE(ZelIni(ini).dualViewEnabled());
    // A new ZelIni reads the changed file, which shows that the earlier false came from the value
    // "yes" and not from the key's place.
    writeIniString(ini, "DualView", "Enabled", "true");
    EXPECT_TRUE(ZelIni(ini).dualViewEnabled());
}

TEST(DualModeTest, EachCallProbesAndReadsAgain)
{
    TempDir dir;
    const auto ini = dir / "zel.ini";
    writeIniString(ini, "DualView", "Enabled", "True");
    FakeScreens screens;
    screens.list = {FakeScreens::at(0, 0, 1920, 1080)};
    FakeErrorLog log;
    DualMode dual(screens, ini, log);
    EXPECT_FALSE(dual.getDualMode());
    // The second monitor differs in size from the first; only the number of monitors matters.
    screens.list.push_back(FakeScreens::at(1920, 0, 1280, 1024));
    EXPECT_TRUE(dual.getDualMode());
    writeIniString(ini, "DualView", "Enabled", "False");
    EXPECT_FALSE(dual.getDualMode());
}

TEST(DualModeTest, WithoutWindowPlacementDualViewIsOffAndLoggedOnce)
{
    TempDir dir;
    const auto ini = dir / "zel.ini";
    writeIniString(ini, "DualView", "Enabled", "True");
    FakeScreens screens;
    screens.list = {FakeScreens::at(0, 0, 1920, 1080), FakeScreens::at(1920, 0, 1920, 1080)};
    FakeErrorLog log;
    DualMode dual(screens, ini, log);
    int logged = 0;
    log.onError = [&](const std::string&) { ++logged; };
    // This is set after DualMode was built, so the ability to place windows must be queried during
    // the call. Two monitors and "True" are in place, which leaves this as the only reason for
    // false.
    screens.unplaceable = true;
    EXPECT_FALSE(dual.getDualMode());
    EXPECT_FALSE(dual.getDualMode());
    EXPECT_EQ(logged, 1);
}

} // namespace
} // namespace brillor::test
