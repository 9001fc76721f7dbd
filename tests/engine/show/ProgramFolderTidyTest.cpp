// Start-up's clearing up after saves and swaps that a kill cut short.

#include "engine/show/ProgramFolderTidy.h"

#include "engine/core/FileHelpers.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    writeFileBytes(file, bytes);
}

TEST(ProgramFolderTidy, putsBackAFolderLeftAsideAndRemovesLeftovers)
{
    TempDir dir;
    const fs::path p = dir.path();
    put(p / "Sequences" / "Alpha.old~" / "Page 1" / "a.ASQ", "alpha");     // restore cut between renames
    put(p / "Palettes" / "Alpha.new~" / "colours.pal", "half");             // a copy never swapped in
    put(p / "Shapes.old~" / "circle.shp", "circle");                        // in the program folder itself
    put(p / "Sequences" / "Beta" / "Page 1" / ".b.ASQ.Xy12Z9.tmp", "cut");  // a save cut short
    put(p / ".zel.ini.AbCdEf.tmp", "cut");
    put(p / "Sequences" / "Beta" / "Page 1" / "b.ASQ", "beta");
    // Names that are not a save's temporary files stay.
    put(p / "Sequences" / "Beta" / "Page 1" / ".b.ASQ.tmp", "mine");
    put(p / "Sequences" / "Beta" / "Page 1" / "b.ASQ.AbCdEf.tmp", "mine");
    put(p / "Sequences" / "Beta" / "Page 1" / ".b.ASQ.Ab-dEf.tmp", "mine");
    fs::create_directories(p / "Fixtures");
    fs::create_symlink(p / "Sequences", p / "Fixtures" / "linked");

    const std::vector<std::string> lines = tidyProgramFolder(p);
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_EQ(snapshotTree(p), (TreeSnapshot{
                                   {"Sequences", "<folder>"},
                                   {"Sequences/Alpha", "<folder>"},
                                   {"Sequences/Alpha/Page 1", "<folder>"},
                                   {"Sequences/Alpha/Page 1/a.ASQ", "alpha"},
                                   {"Palettes", "<folder>"},
                                   {"Shapes", "<folder>"},
                                   {"Shapes/circle.shp", "circle"},
                                   {"Sequences/Beta", "<folder>"},
                                   {"Sequences/Beta/Page 1", "<folder>"},
                                   {"Sequences/Beta/Page 1/b.ASQ", "beta"},
                                   {"Sequences/Beta/Page 1/.b.ASQ.tmp", "mine"},
                                   {"Sequences/Beta/Page 1/b.ASQ.AbCdEf.tmp", "mine"},
                                   {"Sequences/Beta/Page 1/.b.ASQ.Ab-dEf.tmp", "mine"},
                                   {"Fixtures", "<folder>"},
                                   {"Fixtures/linked", "-> " + (p / "Sequences").string()},
                               }));
    EXPECT_TRUE(tidyProgramFolder(p).empty()) << "a second start finds nothing";
}

TEST(ProgramFolderTidy, saveTemporaryNames)
{
    const std::pair<const char*, bool> cases[] = {
        {".a.ASQ.Xy12Z9.tmp", true}, {"..Xy12Z9.tmp", false},    {".a.ASQ.Xy12Z.tmp", false},
        {"a.ASQ.Xy12Z9.tmp", false}, {".a.ASQ.Xy12Z9.TMP", false}, {".a.ASQ-Xy12Z9.tmp", false},
    };
    for (const auto& [name, ours] : cases)
        EXPECT_EQ(isSaveTemporaryName(name), ours) << name;
}

} // namespace
