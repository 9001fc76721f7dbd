#include "engine/core/StoredPath.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using brillor::resolveStoredPath;
using brillor::test::TempDir;
using brillor::test::writeFileBytes;

TEST(StoredPath, ResolvesBackslashPathsForgivingCase)
{
    TempDir base;
    std::filesystem::create_directories(base / "Images" / "Gobos");
    writeFileBytes(base / "Images" / "Gobos" / "Star.BMP", "x");
    writeFileBytes(base / "images.txt", "x");

    EXPECT_EQ(resolveStoredPath(base.path(), "\\images\\gobos\\star.bmp"), base / "Images" / "Gobos" / "Star.BMP");
    EXPECT_EQ(resolveStoredPath(base.path(), "Images/Gobos/Star.BMP"), base / "Images" / "Gobos" / "Star.BMP");
    // Missing parts stay as written.
    EXPECT_EQ(resolveStoredPath(base.path(), "images\\New\\Moon.bmp"), base / "Images" / "New" / "Moon.bmp");
    EXPECT_EQ(resolveStoredPath(base.path(), ".\\images.txt"), base / "images.txt");
}

TEST(StoredPath, RefusesPathsThatLeaveTheBase)
{
    const std::filesystem::path base = "/nowhere";
    for (const char* stored : {"", "\\", "..\\x.bmp", "a\\..\\..\\x.bmp", "a/../b", "C:\\x.bmp", "c:x.bmp"})
        EXPECT_TRUE(resolveStoredPath(base, stored).empty()) << stored;
}
