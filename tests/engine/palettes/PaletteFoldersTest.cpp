/*
 * Checks how a show's palette folders are named, made, searched and emptied, using real files in a
 * temporary directory. A PaletteFolders is built from a root and a show file's path, and make has
 * to run before the tests put files in its folders. The mapping from type names to folders is
 * tested apart, on a preset object and without touching the disk. Two small helpers list a folder
 * in sorted order and create a file with one byte in it.
 */
#include "engine/palettes/PaletteFolders.h"

#include "engine/show/DeskPresetEvents.h"
#include "engine/show/clsPalettePreset.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brillor {
namespace {

namespace fs = std::filesystem;

TEST(PaletteFolders, TypeNamesMapToFoldersExactly)
{
    // The match is exact, letter case included: "ShapeShortcuts" has a folder while
    // "ShapeShortCuts" and "color" give an empty one. Video and Misc3 share a folder.
    const struct {
        const char* type;
        const char* folder;
    } cases[] = {{"Color", "\\Color\\"},       {"Video", "\\Misc3\\"},        {"Misc3", "\\Misc3\\"},
                 {"ShapeShortcuts", "\\Shapes\\"}, {"ShapeShortCuts", ""},       {"RGBProfiles", "\\RGB\\"},
                 {"color", ""},                  {"Groups", ""},                {"Position", "\\Position\\"}};
    DeskPresetEvents desk;
    clsPalettePreset preset(desk);
    for (const auto& c : cases) {
        EXPECT_EQ(setFilenameToLoadPresets(preset, c.type), c.folder) << c.type;
        EXPECT_EQ(preset.currentTypeName, c.type) << "the type name itself is kept";
    }
}

std::vector<std::string> entriesOf(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
}

void touch(const fs::path& file)
{
    std::ofstream(file) << "x";
}

TEST(PaletteFolders, MakeBuildsTheShowsFoldersAndCanRunTwice)
{
    test::TempDir dir;
    const PaletteFolders folders(dir.path(), "C:\\Shows\\My Show.ACF");
    EXPECT_EQ(folders.showFolder(), dir.path() / "Palettes" / "My Show");
    folders.make();
    folders.make();
    std::vector<std::string> want(PaletteFolders::kMadeFolders.begin(), PaletteFolders::kMadeFolders.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(entriesOf(dir.path() / "Palettes" / "My Show"), want);
}

TEST(PaletteFolders, NothingWithoutAShowFileOrOutsideThePaletteSet)
{
    test::TempDir dir;
    // None of these leaves a usable folder name. Taken literally, ".." under Palettes would be the
    // root itself, so make and deletePresets must do nothing here.
    for (const char* show : {"", "..", "\\", "."}) {
        const PaletteFolders folders(dir.path(), show);
        EXPECT_TRUE(folders.showFolder().empty()) << show;
        folders.make();
        folders.deletePresets();
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));

    const PaletteFolders folders(dir.path(), "Demo.ACF");
    EXPECT_TRUE(folders.presetFile("..\\..", "x").empty());
    EXPECT_TRUE(folders.presetFile("Color", "").empty());
    EXPECT_EQ(folders.presetFile("Color", "Red"), dir.path() / "Palettes" / "Demo" / "Color" / "Red.USF");
}

TEST(PaletteFolders, PresetFilesAreFoundWhateverTheirLetterCase)
{
    test::TempDir dir;
    const PaletteFolders folders(dir.path(), "Demo.ACF");
    folders.make();
    touch(dir.path() / "Palettes" / "Demo" / "Color" / "red.usf");
    // The path returned carries the spelling found on the disk, not the one asked for. On a
    // case-sensitive file system "Red.USF" would miss the existing file.
    EXPECT_EQ(folders.presetFile("Color", "Red"), dir.path() / "Palettes" / "Demo" / "Color" / "red.usf");
}

TEST(PaletteFolders, DeleteEmptiesThePresetFoldersOnly)
{
    test::TempDir dir;
    const PaletteFolders folders(dir.path(), "Demo.ACF");
    folders.make();
    const fs::path show = dir.path() / "Palettes" / "Demo";
    fs::create_directory(show / "Shapes");
    fs::create_directory(show / "RGB");
    // A preset file in a subfolder shows that the delete does not descend.
    fs::create_directory(show / "Color" / "Sub");
    for (const char* f : {"Color/Red.USF", "Position/Centre.USF", "User/Mine.USF", "Misc5/a.USF", "Misc3/clip.USF",
                          "Misc3/clip.jpg", "Shapes/Circle.USF", "RGB/Chase.USF", "settings.ini", "Color/Sub/x.USF"})
        touch(show / f);
    const fs::path outside = dir.path() / "keep.USF";
    touch(outside);
    // The link sits in a folder that is emptied but points outside the show. Only its target is
    // checked afterwards, not the link itself.
    fs::create_symlink(outside, show / "Gobo" / "link.USF");

    folders.deletePresets();

    for (const char* gone : {"Color/Red.USF", "Position/Centre.USF", "User/Mine.USF", "Misc5/a.USF"})
        EXPECT_FALSE(fs::exists(show / gone)) << gone;
    for (const char* kept : {"Misc3/clip.USF", "Misc3/clip.jpg", "Shapes/Circle.USF", "RGB/Chase.USF", "settings.ini",
                             "Color/Sub/x.USF"})
        EXPECT_TRUE(fs::exists(show / kept)) << kept;
    EXPECT_TRUE(fs::exists(outside)) << "a link's target stays";
    for (const char* name : PaletteFolders::kMadeFolders)
        EXPECT_TRUE(fs::is_directory(show / name)) << name;
}

} // namespace
} // namespace brillor
