#include "engine/show/ProgramFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
namespace fs = std::filesystem;

TEST(ProgramFolder, Resolution)
{
    EXPECT_EQ(resolveProgramFolder({"--home", "/a/b"}, "/env", "/xdg", "/home/u"), fs::path("/a/b"));
    EXPECT_EQ(resolveProgramFolder({"--home=/c"}, "/env", "/xdg", "/home/u"), fs::path("/c"));
    EXPECT_EQ(resolveProgramFolder({}, "/env", "/xdg", "/home/u"), fs::path("/env"));
    EXPECT_EQ(resolveProgramFolder({}, "", "/xdg", "/home/u"), fs::path("/xdg/brillor"));
    EXPECT_EQ(resolveProgramFolder({}, "", "", "/home/u"), fs::path("/home/u/.local/share/brillor"));
}

TEST(ProgramFolder, FirstStartCopiesDefaultsWithoutOverwriting)
{
    test::TempDir defaults;
    test::TempDir home;
    fs::create_directories(defaults / "Fixtures/Generic");
    test::writeFileBytes(defaults / "Fixtures/Generic/Dimmer.FIX", "new");
    test::writeFileBytes(defaults / "zel.ini", "defaults");
    test::writeFileBytes(home / "zel.ini", "operator's");

    EXPECT_EQ(prepareProgramFolder(home.path(), defaults.path()), "");
    EXPECT_EQ(test::readFileBytes(home / "zel.ini"), "operator's");
    EXPECT_EQ(test::readFileBytes(home / "Fixtures/Generic/Dimmer.FIX"), "new");
    for (const auto& sub : programSubfolders())
        EXPECT_TRUE(fs::is_directory(home / sub)) << sub;
}

TEST(ProgramFolder, UncreatableFolderIsReported)
{
    test::TempDir t;
    test::writeFileBytes(t / "file", "x");
    EXPECT_NE(prepareProgramFolder(t / "file" / "sub", {}), "");
}
