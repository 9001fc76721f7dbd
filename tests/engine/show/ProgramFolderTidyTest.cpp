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

TEST(ProgramFolderTidy, putsBackAFolderLeftAsideAndRemovesLeftovers)
{
    TempDir dir;
    const fs::path p = dir.path();
    writeFileBytes(p / "Sequences" / "Alpha.old~" / "Page 1" / "a.ASQ", "alpha");     // restore cut between renames
    writeFileBytes(p / "Palettes" / "Alpha.new~" / "colours.pal", "half");             // a copy never swapped in
    writeFileBytes(p / "Shapes.old~" / "circle.shp", "circle");                        // in the program folder itself
    writeFileBytes(p / "Sequences" / "Beta" / "Page 1" / ".b.ASQ.Xy12Z9.tmp", "cut");  // a save cut short
    writeFileBytes(p / ".zel.ini.AbCdEf.tmp", "cut");
    writeFileBytes(p / "Sequences" / "Beta" / "Page 1" / "b.ASQ", "beta");
    // Names that are not a save's temporary files stay.
    writeFileBytes(p / "Sequences" / "Beta" / "Page 1" / ".b.ASQ.tmp", "mine");
    writeFileBytes(p / "Sequences" / "Beta" / "Page 1" / "b.ASQ.AbCdEf.tmp", "mine");
    writeFileBytes(p / "Sequences" / "Beta" / "Page 1" / ".b.ASQ.Ab-dEf.tmp", "mine");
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
