/*
 * Checks the directory and file tests and the folder copy against real temporary folders. Each
 * copy gets a scripted prompter that records what was asked, so the tests can compare three
 * things: the returned count, the bytes in the target and the messages shown.
 */
#include "engine/core/FileHelpers.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brillor;
namespace fs = std::filesystem;

TEST(FileHelpers, DirectoryAndFileTests)
{
    test::TempDir dir;
    test::writeFileBytes(dir / "empty.txt", "");
    EXPECT_TRUE(isDirectory(dir.path()));
    EXPECT_FALSE(isDirectory(dir / "empty.txt"));
    EXPECT_FALSE(isDirectory(dir / "missing"));
    // An empty path gives plain false here and in fileExists below, not an exception.
    EXPECT_FALSE(isDirectory(""));
    EXPECT_TRUE(fileExists(dir / "empty.txt"));
    EXPECT_FALSE(fileExists(dir.path()));
    EXPECT_FALSE(fileExists(dir / "missing"));
    EXPECT_FALSE(fileExists(""));
}

TEST(FileHelpers, CopiesOrdinaryFilesReplacingOldOnes)
{
    test::TempDir src;
    test::TempDir dst;
    test::writeFileBytes(src / "b.ASQ", "bee");
    test::writeFileBytes(src / "a.ACF", "ay");
    test::writeFileBytes(src / ".hidden", "h");
    fs::create_directories(src / "Sub");
    test::writeFileBytes(src / "Sub" / "inner", "i");
    test::writeFileBytes(dst / "a.ACF", "old");

    test::ScriptedPrompter prompter;
    // Four entries lie directly in the source, yet the count is 2: the dot file and the folder Sub
    // are passed over, and inner is not reached through it.
    EXPECT_EQ(copyFolderFiles(src.path(), dst.path(), prompter), 2);
    EXPECT_EQ(test::readFileBytes(dst / "a.ACF"), "ay");
    EXPECT_EQ(test::readFileBytes(dst / "b.ASQ"), "bee");
    EXPECT_FALSE(fs::exists(dst / ".hidden"));
    EXPECT_FALSE(fs::exists(dst / "Sub"));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST(FileHelpers, EachFailedCopyIsReportedAndTheRestGoOn)
{
    test::TempDir src;
    test::TempDir dst;
    test::writeFileBytes(src / "one", "1");
    test::writeFileBytes(src / "two", "2");
    test::ScriptedPrompter prompter;
    EXPECT_EQ(copyFolderFiles(src.path(), dst / "missing", prompter), 0);
    // The list is compared in order, so the copy must take one before two.
    EXPECT_EQ(prompter.messages(), (std::vector<std::string>{"Error copying file one", "Error copying file two"}));

    // A folder in the target where one file should go fails that file only.
    test::ScriptedPrompter second;
    fs::create_directories(dst / "one");
    EXPECT_EQ(copyFolderFiles(src.path(), dst.path(), second), 1);
    EXPECT_EQ(second.messages(), std::vector<std::string>{"Error copying file one"});
    EXPECT_EQ(test::readFileBytes(dst / "two"), "2");

    test::ScriptedPrompter none;
    // A source folder that does not exist counts as nothing to copy, with no message, unlike the
    // missing target above.
    EXPECT_EQ(copyFolderFiles(src / "absent", dst.path(), none), 0);
    EXPECT_TRUE(none.asked.empty());
}
