/*
 * Checks where the program folder is looked for and how a new one is filled from the defaults. The
 * filling tests run prepareProgramFolder on two temporary folders and look at what arrives in the
 * second. A marker file in the program folder records that a fill was begun or is done, and it
 * decides whether a later start copies anything.
 */
#include "engine/show/InstanceLock.h"
#include "engine/show/ProgramFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
namespace fs = std::filesystem;

TEST(ProgramFolder, Resolution)
{
    // The command line wins, in both spellings, then the environment value, the XDG folder and the
    // home folder. An empty string counts as not set. The first two are used as given, the others
    // get "brillor" below them.
    EXPECT_EQ(resolveProgramFolder({"--home", "/a/b"}, "/env", "/xdg", "/home/u"), fs::path("/a/b"));
    EXPECT_EQ(resolveProgramFolder({"--home=/c"}, "/env", "/xdg", "/home/u"), fs::path("/c"));
    EXPECT_EQ(resolveProgramFolder({}, "/env", "/xdg", "/home/u"), fs::path("/env"));
    EXPECT_EQ(resolveProgramFolder({}, "", "/xdg", "/home/u"), fs::path("/xdg/brillor"));
    EXPECT_EQ(resolveProgramFolder({}, "", "", "/home/u"), fs::path("/home/u/.local/share/brillor"));
}

struct ProgramFolderFill : ::testing::Test {
    test::TempDir defaults;
    test::TempDir home;
    void SetUp() override
    {
        fs::create_directories(defaults / "Fixtures/Generic");
        fs::create_directories(defaults / "Configurations");
        test::writeFileBytes(defaults / "Fixtures/Generic/Dimmer.FIX", "dimmer");
        test::writeFileBytes(defaults / "Configurations/Demo.ACF", "demo");
        test::writeFileBytes(defaults / "zel.ini", "[StartupConfig]\r\nFile=Demo.ACF\r\n");
    }
    // An empty result means success; otherwise it is the error text.
    std::string prepare() { return prepareProgramFolder(home.path(), defaults.path()); }
};

TEST_F(ProgramFolderFill, BrandNewFolderIsFilledOnceAndWhatGoesNeverComesBack)
{
    ASSERT_EQ(prepare(), "");
    EXPECT_EQ(test::readFileBytes(home / "Fixtures/Generic/Dimmer.FIX"), "dimmer");
    EXPECT_EQ(test::readFileBytes(home / "Configurations/Demo.ACF"), "demo");
    EXPECT_TRUE(fs::exists(home / "zel.ini"));
    EXPECT_TRUE(fs::exists(defaultsFillMarker(home.path())));
    for (const auto& sub : programSubfolders())
        EXPECT_TRUE(fs::is_directory(home / sub)) << sub;

    // The operator deletes the demo; a failed start sets zel.ini aside.
    fs::remove(home / "Configurations/Demo.ACF");
    fs::rename(home / "zel.ini", home / "zel.ini.bad");
    // A missing subfolder is treated differently from a missing file: it is made again at each
    // start, without its contents.
    fs::remove_all(home / "Palettes");
    ASSERT_EQ(prepare(), "");
    EXPECT_FALSE(fs::exists(home / "Configurations/Demo.ACF"));
    EXPECT_FALSE(fs::exists(home / "zel.ini")) << "the next start runs on defaults and asks for a show";
    EXPECT_TRUE(fs::exists(home / "zel.ini.bad"));
    EXPECT_TRUE(fs::is_directory(home / "Palettes")) << "empty subfolders are made again";
}

TEST_F(ProgramFolderFill, FolderThatAlreadyHoldsFilesIsNotFilled)
{
    // A file of the operator's and no marker mean that the folder is in use already.
    test::writeFileBytes(home / "zel.ini", "operator's");
    ASSERT_EQ(prepare(), "");
    EXPECT_EQ(test::readFileBytes(home / "zel.ini"), "operator's");
    EXPECT_FALSE(fs::exists(home / "Configurations/Demo.ACF"));
    EXPECT_FALSE(fs::exists(home / "Fixtures/Generic/Dimmer.FIX"));
    EXPECT_TRUE(fs::is_directory(home / "Fixtures"));
    // The marker is set here as well, although nothing was copied.
    EXPECT_TRUE(fs::exists(defaultsFillMarker(home.path())));
}

TEST_F(ProgramFolderFill, FolderHoldingOnlyTheInstanceLockIsNew)
{
    // The lock file must not count as content, or a start that takes the lock before the fill
    // would find the folder in use.
    test::writeFileBytes(home / kInstanceLockName, "1234");
    ASSERT_EQ(prepare(), "");
    EXPECT_EQ(test::readFileBytes(home / "Configurations/Demo.ACF"), "demo");
}

TEST_F(ProgramFolderFill, FirstFillCutShortIsFinishedWithoutOverwriting)
{
    // This marker says that a fill was begun. Without it, zel.ini alone would make the folder look
    // like an operator's, as in the test above.
    test::writeFileBytes(defaultsFillMarker(home.path()), "started\n");
    test::writeFileBytes(home / "zel.ini", "copied before the cut");
    ASSERT_EQ(prepare(), "");
    EXPECT_EQ(test::readFileBytes(home / "zel.ini"), "copied before the cut");
    EXPECT_EQ(test::readFileBytes(home / "Configurations/Demo.ACF"), "demo");
    // Finished: nothing is copied any more.
    fs::remove(home / "Configurations/Demo.ACF");
    ASSERT_EQ(prepare(), "");
    EXPECT_FALSE(fs::exists(home / "Configurations/Demo.ACF"));
}

TEST(ProgramFolder, UncreatableFolderIsReported)
{
    test::TempDir t;
    // A folder cannot be made below a plain file, whatever rights the user running the test has.
    test::writeFileBytes(t / "file", "x");
    EXPECT_NE(prepareProgramFolder(t / "file" / "sub", {}), "");
}
