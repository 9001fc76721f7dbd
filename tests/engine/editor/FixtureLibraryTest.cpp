// The fixture library browser over a small library on disk: manufacturers and files
// listed, the logo, a missing library, the file pattern, clicks and the patch press, a file
// gone since it was listed, and links that lead outside the library.
#include "engine/editor/FixtureLibrary.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace brillor;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// A program folder with a small library and a separate folder outside it. The files are written
// after the library object is built, so windowLoaded must come last to fill the lists.
struct LibraryBench {
    LibraryBench()
    {
        // The names probe the file pattern: "b1.fix" and "b2.FIX" differ in case, "b3.fix2" has a
        // tail and still matches, "b4.fx" and "notes.txt" do not. B is written before A, so the
        // expected order A, B does not follow the order of creation.
        for (const char* f : {"Fixtures/root.FIX", "Fixtures/notes.txt", "Fixtures/B/b1.fix", "Fixtures/B/b2.FIX",
                              "Fixtures/B/b3.fix2", "Fixtures/B/b4.fx", "Fixtures/A/a1.FIX"})
            test::writeFileBytes(home.path() / f, "x");
        test::writeFileBytes(home.path() / "Fixtures/B/logo.jpg", "jpg");
        test::writeFileBytes(outside.path() / "Elsewhere/secret.FIX", "x");
        library.windowLoaded();
    }
    // Gives the position in the list now shown, which is what clickFile takes. A missing name
    // gives -1, the same value as no selection, so a test that expects an entry has to check for
    // it.
    int indexOf(const std::string& name) const
    {
        const Names& f = library.files();
        const auto it = std::find(f.begin(), f.end(), name);
        return it == f.end() ? -1 : static_cast<int>(it - f.begin());
    }
    test::TempDir home;
    test::TempDir outside;
    // Built from the path of "home", so it must be declared after it.
    FixtureLibrary library{home.path()};
};

} // namespace

TEST(FixtureLibrary, ListsFoldersAndTheRootsFilesFirst)
{
    LibraryBench b;
    EXPECT_EQ(b.library.manufacturers(), (Names{"A", "B"}));
    EXPECT_EQ(b.library.files(), Names{"root.FIX"});
    EXPECT_EQ(b.library.caption, FixtureLibrary::kButtonCaption);
    // The button starts enabled in its own colour although nothing is selected; picking a
    // manufacturer is what first disables it.
    EXPECT_TRUE(b.library.loadEnabled);
    EXPECT_EQ(b.library.loadColour, FixtureLibrary::kLoadColour);
}

TEST(FixtureLibrary, PickingAManufacturer)
{
    LibraryBench b;
    b.library.pickManufacturer("B");
    EXPECT_EQ(b.library.caption, "B");
    EXPECT_EQ(b.library.logo.filename(), "logo.jpg");
    EXPECT_EQ(b.library.files(), (Names{"b1.fix", "b2.FIX", "b3.fix2"})) << "\"*.fix*\" in any case";
    // A new list has no selection, so loading is off until a file in it is clicked.
    EXPECT_FALSE(b.library.loadEnabled);
    EXPECT_EQ(b.library.loadColour, FixtureLibrary::kRed);

    b.library.pickManufacturer("A");
    EXPECT_TRUE(b.library.logo.empty()) << "no logo: no picture";
    EXPECT_EQ(b.library.files(), Names{"a1.FIX"});

    // A folder gone: caption follows, the list keeps its folder.
    b.library.pickManufacturer("Gone");
    EXPECT_EQ(b.library.caption, "Gone");
    // The caption changes before the folder is found missing, so caption and list can belong to
    // different folders.
    EXPECT_EQ(b.library.files(), Names{"a1.FIX"});
}

TEST(FixtureLibrary, MissingLibraryGivesEmptyLists)
{
    test::TempDir empty;
    FixtureLibrary library(empty.path());
    library.windowLoaded();
    EXPECT_TRUE(library.manufacturers().empty());
    EXPECT_TRUE(library.files().empty());
    EXPECT_TRUE(library.fileToPatch().empty()) << "a press with nothing selected does nothing";
    // Picking by name must also be harmless when there is no library folder at all.
    library.pickManufacturer("A");
    EXPECT_TRUE(library.files().empty());
}

TEST(FixtureLibrary, ClickAndPress)
{
    LibraryBench b;
    EXPECT_TRUE(b.library.fileToPatch().empty()) << "nothing selected yet";
    b.library.pickManufacturer("B");
    // The click returns the path of the file to read, and fileToPatch gives the same path until
    // the selection changes.
    const fs::path read = b.library.clickFile(b.indexOf("b2.FIX"));
    EXPECT_EQ(read, b.home.path() / "Fixtures/B/b2.FIX");
    EXPECT_TRUE(b.library.loadEnabled);
    EXPECT_EQ(b.library.loadColour, FixtureLibrary::kGreen);
    EXPECT_EQ(b.library.fileToPatch(), read);

    // No entry selected: disabled and red, nothing read.
    EXPECT_TRUE(b.library.clickFile(-1).empty());
    EXPECT_FALSE(b.library.loadEnabled);
    EXPECT_EQ(b.library.loadColour, FixtureLibrary::kRed);
}

TEST(FixtureLibrary, VanishedFileReadsNothing)
{
    LibraryBench b;
    b.library.pickManufacturer("B");
    // The index is taken while the file exists. The list is not refreshed by the removal, so the
    // click has to look at the disk again.
    const int index = b.indexOf("b1.fix");
    fs::remove(b.home.path() / "Fixtures/B/b1.fix");
    EXPECT_TRUE(b.library.clickFile(index).empty());
    // The red was set by picking the manufacturer, and the failed click leaves it.
    EXPECT_EQ(b.library.loadColour, FixtureLibrary::kRed) << "the click does nothing";
    EXPECT_TRUE(b.library.fileToPatch().empty());
}

TEST(FixtureLibrary, LinksOutsideTheLibraryShowNothing)
{
    LibraryBench b;
    std::error_code ec;
    // The error_code form reports a failed link through the assertion below and does not throw.
    fs::create_directory_symlink(b.outside.path() / "Elsewhere", b.home.path() / "Fixtures/Linked", ec);
    ASSERT_FALSE(ec);
    fs::create_symlink(b.outside.path() / "Elsewhere/secret.FIX", b.home.path() / "Fixtures/B/linked.FIX", ec);
    ASSERT_FALSE(ec);
    // The constructor loaded the lists before the links existed, so they must be read again.
    b.library.windowLoaded();
    EXPECT_EQ(b.library.manufacturers(), (Names{"A", "B"})) << "a folder leading outside is not listed";
    // The name is passed directly although the list does not offer it; the root's files stay in
    // place.
    b.library.pickManufacturer("Linked");
    EXPECT_EQ(b.library.files(), Names{"root.FIX"}) << "nothing of it shown";

    b.library.pickManufacturer("B");
    const int linked = b.indexOf("linked.FIX");
    // A linked file is listed, unlike a linked folder, and is refused on the click. Without this
    // check an index of -1 would also return an empty path, and the test would pass without trying
    // the link.
    ASSERT_GE(linked, 0);
    EXPECT_TRUE(b.library.clickFile(linked).empty());
    EXPECT_TRUE(b.library.fileToPatch().empty());
}
