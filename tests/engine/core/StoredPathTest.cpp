#include "engine/core/StoredPath.h"

#include "engine/core/ProfileLoader.h"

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

// Stored paths come from files and the network: whatever they name, and wherever the links
// in the folder lead, the result stays inside the base folder or is refused.
TEST(StoredPath, HostilePathsAndLinksOutOfTheBaseAreRefused)
{
    TempDir program;
    TempDir outside;
    namespace fs = std::filesystem;
    const fs::path images = program / "images";
    fs::create_directories(images / "Gobos");
    fs::create_directories(outside / "pictures");
    writeFileBytes(outside / "secret.bmp", "s");
    writeFileBytes(outside / "pictures" / "p.bmp", "p");
    writeFileBytes(images / "Gobos" / "star.bmp", "x");
    writeFileBytes(program / "top.bmp", "t");
    fs::create_symlink(outside / "secret.bmp", images / "out.bmp");
    fs::create_symlink(outside / "pictures", images / "Shared");
    fs::create_symlink(outside / "missing.bmp", images / "dangling.bmp");
    fs::create_symlink("../top.bmp", images / "up.bmp");        // inside the program folder, outside images
    fs::create_symlink("Gobos/star.bmp", images / "alias.bmp"); // inside images
    fs::create_symlink(outside.path(), images / "Loop");

    struct Case {
        const char* stored;
        bool refused;
    };
    const Case cases[] = {
        {"out.bmp", true},
        {"OUT.BMP", true}, // found without regard to case, refused all the same
        {"Shared\\p.bmp", true},
        {"shared\\p.bmp", true},
        {"Shared\\new.bmp", true}, // a file yet to be made through the link
        {"dangling.bmp", true},
        {"up.bmp", true},
        {"Loop\\pictures\\p.bmp", true},
        {"..\\top.bmp", true},
        {"Gobos\\..\\..\\top.bmp", true},
        {"C:\\Windows\\x.bmp", true},
        {"alias.bmp", false},
        {"Gobos\\star.bmp", false},
        {"/etc/hostname", false}, // a leading separator means the base: images/etc/hostname
        {"\\\\server\\share\\x.bmp", false},
    };
    for (const Case& c : cases) {
        const fs::path resolved = resolveStoredPath(images, c.stored);
        if (c.refused) {
            EXPECT_TRUE(resolved.empty()) << c.stored << " -> " << resolved;
        } else {
            ASSERT_FALSE(resolved.empty()) << c.stored;
            EXPECT_EQ(fs::weakly_canonical(resolved).string().rfind(fs::canonical(images).string() + "/", 0), 0u)
                << c.stored << " -> " << resolved;
        }
    }
}

TEST(StoredPath, AProgramFolderReachedThroughALinkStillWorks)
{
    TempDir real;
    TempDir links;
    namespace fs = std::filesystem;
    fs::create_directories(real / "images");
    writeFileBytes(real / "images" / "a.bmp", "a");
    fs::create_symlink(real.path(), links / "program");
    EXPECT_EQ(resolveStoredPath(links / "program" / "images", "a.bmp"), links / "program" / "images" / "a.bmp");
    EXPECT_TRUE(resolveStoredPath("", "a.bmp").empty()); // no base: no lookup in the working folder
}

// A fixture's icon is looked up under the program folder's images: an "images" that is a link
// out of the program folder, or an icon link out of it, gives no icon.
TEST(StoredPath, ProfileIconsLeaveNeitherImagesNorTheProgramFolder)
{
    TempDir program;
    TempDir outside;
    namespace fs = std::filesystem;
    writeFileBytes(outside / "icon.bmp", "i");
    fs::create_directories(program / "images");
    writeFileBytes(program / "images" / "own.bmp", "o");
    fs::create_symlink(outside / "icon.bmp", program / "images" / "icon.bmp");
    EXPECT_EQ(brillor::profileIconFile(program.path(), "own.bmp"), program / "images" / "own.bmp");
    EXPECT_TRUE(brillor::profileIconFile(program.path(), "icon.bmp").empty());

    TempDir linked;
    fs::create_symlink(outside.path(), linked / "Images");
    EXPECT_TRUE(brillor::profileIconFile(linked.path(), "icon.bmp").empty());
}
