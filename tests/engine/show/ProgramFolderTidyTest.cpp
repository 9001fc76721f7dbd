// Start-up's clearing up after saves and swaps that a kill cut short.

#include "engine/show/ProgramFolderTidy.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/StagedSwap.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

// An ".old~" whose own name is free holds the only copy, so it gets that name back, while the
// ".new~" here is an unfinished copy and goes. Five leftovers are planted, two to put back and
// three to remove, and the log has a line for each.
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
    // This one lacks the dot in front, and the next has a "-" among the six characters, where only
    // letters and digits count.
    writeFileBytes(p / "Sequences" / "Beta" / "Page 1" / "b.ASQ.AbCdEf.tmp", "mine");
    writeFileBytes(p / "Sequences" / "Beta" / "Page 1" / ".b.ASQ.Ab-dEf.tmp", "mine");
    fs::create_directories(p / "Fixtures");
    // A tidy that followed this link would walk through Sequences a second time.
    fs::create_symlink(p / "Sequences", p / "Fixtures" / "linked");

    const std::vector<std::string> lines = tidyProgramFolder(p).log;
    EXPECT_EQ(lines.size(), 5u);
    // The whole tree is compared, so a leftover anywhere would show. Palettes stays although its
    // only entry was removed.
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
    EXPECT_TRUE(tidyProgramFolder(p).log.empty()) << "a second start finds nothing";
}

// A show's file and two folders swapped for new ones together, cut short by a kill before
// the second exchange: the first folder holds the new copy and its ".new~" the only old one.
// A start whose file system fails moves and removes nothing; the next one finishes the swap.
TEST(ProgramFolderTidy, finishesASwapOfAShowCutShortAndKeepsEveryCopyUntilItCan)
{
    TempDir dir;
    const fs::path p = dir.path();
    // Two folders and a file, swapped in this order.
    const fs::path targets[] = {p / "Sequences" / "Delta", p / "Palettes" / "Delta", p / "Configurations" / "Delta.ACF"};
    writeFileBytes(targets[0] / "Page 1" / "x.ASQ", "old x");
    writeFileBytes(targets[1] / "Color" / "red.USF", "old red");
    writeFileBytes(targets[2], "old show");
    // EXPECT_EXIT runs the block in a child process. The child's end leaves this test running, and
    // the files it wrote stay on disk for the checks below.
    EXPECT_EXIT(
        {
            RecordingSaveCalls calls;
            int exchanges = 0;
            calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
                // The hook runs before the step is carried out, so the first target is exchanged
                // and the second is not. _exit runs no destructors, as with a kill, so the swap
                // cannot clean up after itself.
                if (call.step == SaveStep::Exchange && ++exchanges == 2)
                    ::_exit(0);
                // False lets the step go through.
                return false;
            };
            StagedSwap swap(calls);
            writeFileBytes(swap.stage(targets[0]) / "Page 1" / "x.ASQ", "new x");
            writeFileBytes(swap.stage(targets[1]) / "Color" / "red.USF", "new red");
            writeFileBytes(swap.stage(targets[2]), "new show");
            swap.commit();
        },
        ::testing::ExitedWithCode(0), "");
    const TreeSnapshot cut = snapshotTree(p);
    ASSERT_EQ(cut.at("Sequences/Delta.new~/Page 1/x.ASQ"), "old x") << "the case this test is about";

    {
        RecordingSaveCalls broken;
        // With both steps failing, the tidy can neither finish the swap nor move anything back.
        broken.failWhen = [](const RecordingSaveCalls::Call& call) {
            return call.step == SaveStep::Exchange || call.step == SaveStep::Rename;
        };
        const UseSaveCalls use(broken);
        const ProgramFolderTidyReport report = tidyProgramFolder(p);
        EXPECT_FALSE(report.log.empty());
        // The operator hears what stays where, and what to do.
        EXPECT_NE(report.unsettled.find("could not settle"), std::string::npos) << report.unsettled;
        // The second target is named because the first was already exchanged before the cut.
        EXPECT_NE(report.unsettled.find("Could not finish the swap of " + targets[1].string()), std::string::npos)
            << report.unsettled;
        EXPECT_NE(report.unsettled.find("start the program again"), std::string::npos) << report.unsettled;
    }
    // Comparing with the earlier snapshot covers the staged copies and every other file the cut
    // left.
    EXPECT_EQ(snapshotTree(p), cut) << "nothing goes while the swap cannot be finished";

    // This run uses the real file calls. It goes forward to the new show and not back to the old
    // one, and the ".new~" copies are removed only now.
    EXPECT_EQ(tidyProgramFolder(p).unsettled, "");
    EXPECT_EQ(snapshotTree(p), (TreeSnapshot{
                                   {"Sequences", "<folder>"},
                                   {"Sequences/Delta", "<folder>"},
                                   {"Sequences/Delta/Page 1", "<folder>"},
                                   {"Sequences/Delta/Page 1/x.ASQ", "new x"},
                                   {"Palettes", "<folder>"},
                                   {"Palettes/Delta", "<folder>"},
                                   {"Palettes/Delta/Color", "<folder>"},
                                   {"Palettes/Delta/Color/red.USF", "new red"},
                                   {"Configurations", "<folder>"},
                                   {"Configurations/Delta.ACF", "new show"},
                               }));
    EXPECT_TRUE(tidyProgramFolder(p).log.empty()) << "a second start finds nothing";
}

// The program folder's Sequences kept on another disk, through a link: a swap of a show's
// sequences and file cut short is finished through it, and the old copy it leaves there goes.
// A link of another name in the program folder is not followed.
TEST(ProgramFolderTidy, finishesASwapThroughASequencesFolderOnAnotherDisk)
{
    TempDir dir;
    // Both folders lie side by side in one temporary folder; what the test needs is the link
    // between them.
    const fs::path p = dir / "program";
    const fs::path disk = dir / "disk";
    const fs::path targets[] = {p / "Sequences" / "Delta", p / "Configurations" / "Delta.ACF"};
    writeFileBytes(disk / "Sequences" / "Delta" / "x.ASQ", "old x");
    // The name ends in ".new~", so it would be removed if the tidy went through the link called
    // Other.
    writeFileBytes(disk / "Other" / "Left.new~", "not the program's");
    writeFileBytes(targets[1], "old show");
    fs::create_directory_symlink(disk / "Sequences", p / "Sequences");
    fs::create_directory_symlink(disk / "Other", p / "Other");
    EXPECT_EXIT(
        {
            RecordingSaveCalls calls;
            int exchanges = 0;
            calls.failWhen = [&](const RecordingSaveCalls::Call& call) {
                // The same cut as in the test above: the sequences are exchanged, the show's file
                // is not.
                if (call.step == SaveStep::Exchange && ++exchanges == 2)
                    ::_exit(0);
                return false;
            };
            StagedSwap swap(calls);
            writeFileBytes(swap.stage(targets[0]) / "x.ASQ", "new x");
            writeFileBytes(swap.stage(targets[1]), "new show");
            swap.commit();
        },
        ::testing::ExitedWithCode(0), "");
    // The staged folder lies beside the real one, on the far side of the link, so the tidy has to
    // look there for it.
    ASSERT_EQ(readFileBytes(disk / "Sequences" / "Delta.new~" / "x.ASQ"), "old x") << "the case this test is about";

    EXPECT_EQ(tidyProgramFolder(p).unsettled, "");
    // The snapshot is of the disk and not of the program folder, to show that the old copy is gone
    // there and that Other is untouched.
    EXPECT_EQ(snapshotTree(disk), (TreeSnapshot{
                                      {"Sequences", "<folder>"},
                                      {"Sequences/Delta", "<folder>"},
                                      {"Sequences/Delta/x.ASQ", "new x"},
                                      {"Other", "<folder>"},
                                      {"Other/Left.new~", "not the program's"},
                                  }));
    EXPECT_EQ(readFileBytes(targets[1]), "new show");
    EXPECT_FALSE(fs::exists(p / "Configurations" / "Delta.ACF.new~"));
    // The journal goes once the swap is finished.
    EXPECT_FALSE(fs::exists(p / kSwapJournalName));
}

TEST(ProgramFolderTidy, saveTemporaryNames)
{
    // A save's temporary name is a dot, the file's name, a dot, six letters or digits and ".tmp".
    // The refused ones each miss one part: no file name, five characters, no dot in front, ".TMP"
    // in capitals, and "-" where the second dot belongs.
    const std::pair<const char*, bool> cases[] = {
        {".a.ASQ.Xy12Z9.tmp", true}, {"..Xy12Z9.tmp", false},    {".a.ASQ.Xy12Z.tmp", false},
        {"a.ASQ.Xy12Z9.tmp", false}, {".a.ASQ.Xy12Z9.TMP", false}, {".a.ASQ-Xy12Z9.tmp", false},
    };
    for (const auto& [name, ours] : cases)
        EXPECT_EQ(isSaveTemporaryName(name), ours) << name;
}

} // namespace
