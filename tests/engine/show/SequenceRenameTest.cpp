#include "engine/core/FileHelpers.h"
#include "engine/show/SequenceRename.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace brillor;
using brillor::test::readFileBytes;
using brillor::test::TempDir;
using brillor::test::writeFileBytes;
namespace fs = std::filesystem;

namespace {

struct SequenceRenameTest : ::testing::Test {
    TempDir dir;
    fs::path seq = dir / "Sequences";
    void SetUp() override
    {
        fs::create_directories(seq / "Club" / "Page 1");
        writeFileBytes(seq / "Club" / "Page 1" / "Intro.ASQ", "asq");
        writeFileBytes(seq / "Club" / "Page 1" / "Intro.UQF", "uqf");
        writeFileBytes(seq / "Club" / "Page 1" / "Intro.bmp", "bmp");
    }
    fs::path page() const { return seq / "Club" / "Page 1"; }
};

TEST_F(SequenceRenameTest, RenamesTheSequenceWithItsCompanions)
{
    EXPECT_EQ(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Page 1\\Opening"), "");
    EXPECT_EQ(readFileBytes(page() / "Opening.ASQ"), "asq");
    EXPECT_EQ(readFileBytes(page() / "Opening.UQF"), "uqf");
    EXPECT_EQ(readFileBytes(page() / "Opening.bmp"), "bmp");
    EXPECT_FALSE(fs::exists(page() / "Intro.ASQ"));
    EXPECT_FALSE(fs::exists(page() / "Intro.UQF"));
    EXPECT_FALSE(fs::exists(page() / "Intro.bmp"));
}

TEST_F(SequenceRenameTest, MissingCompanionsAreNoObstacle)
{
    fs::remove(page() / "Intro.UQF");
    fs::remove(page() / "Intro.bmp");
    EXPECT_EQ(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Page 1\\Opening"), "");
    EXPECT_EQ(readFileBytes(page() / "Opening.ASQ"), "asq");
}

TEST_F(SequenceRenameTest, RenamesIntoASubFolder)
{
    fs::create_directories(seq / "Club" / "Page 2");
    EXPECT_EQ(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Page 2\\Intro"), "");
    EXPECT_EQ(readFileBytes(seq / "Club" / "Page 2" / "Intro.ASQ"), "asq");
    EXPECT_EQ(readFileBytes(seq / "Club" / "Page 2" / "Intro.UQF"), "uqf");
}

// An existing target (the sequence or a companion) is refused and nothing moves.
TEST_F(SequenceRenameTest, RefusesAnExistingTarget)
{
    for (const char* taken : {"Busy.ASQ", "Busy.UQF", "Busy.bmp"}) {
        SCOPED_TRACE(taken);
        writeFileBytes(page() / taken, "other");
        const std::string error = renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Page 1\\Busy");
        EXPECT_NE(error.find("already exists"), std::string::npos) << error;
        EXPECT_EQ(readFileBytes(page() / taken), "other");
        EXPECT_EQ(readFileBytes(page() / "Intro.ASQ"), "asq");
        EXPECT_EQ(readFileBytes(page() / "Intro.UQF"), "uqf");
        EXPECT_EQ(readFileBytes(page() / "Intro.bmp"), "bmp");
        fs::remove(page() / taken);
    }
}

TEST_F(SequenceRenameTest, RefusesNamesOutsideTheSequencesFolder)
{
    for (const char* name : {"..\\..\\escape", "/tmp/escape", "Club\\..\\..\\escape", "", "   "}) {
        SCOPED_TRACE(name);
        EXPECT_NE(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", name), "");
        EXPECT_TRUE(fs::exists(page() / "Intro.ASQ"));
    }
    EXPECT_FALSE(fs::exists(dir / "escape.ASQ"));
}

// The save dialog's name rule holds for a rename too, the names the program's own copies go
// by among them. A NUL would cut all three target names at the same place and put the three
// files onto one path.
TEST_F(SequenceRenameTest, RefusesNamesTheSaveDialogRefuses)
{
    using namespace std::string_literals;
    for (const std::string& name :
         {"Club\\Page 1\\X\0.bmp"s, "Club\\Page 1\\Two\nLines"s, "Club\\Page 1\\Tab\tbed"s,
          "Club\\Page 1\\Del\x7f"s, "Club\\Page 1\\   "s, "Club\\Page 1\\"s, "Club\\Page 1\\a:b"s,
          "Club\\Page 1\\what?"s, "Club\\Page 1\\\u6F14\u51FA"s, "Club\\ \\Intro"s, "Club\\Page 1\\."s,
          // The names the program's own copies go by, which the start-up tidy removes or moves.
          "Club\\Page 1\\Intro.new~"s, "Club\\Page 1\\Intro.OLD~"s, "Club\\Page 1\\.swap-journal~"s}) {
        SCOPED_TRACE(name);
        EXPECT_NE(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", name), "");
        EXPECT_EQ(readFileBytes(page() / "Intro.ASQ"), "asq");
        EXPECT_EQ(readFileBytes(page() / "Intro.UQF"), "uqf");
        EXPECT_EQ(readFileBytes(page() / "Intro.bmp"), "bmp");
        EXPECT_EQ(std::distance(fs::directory_iterator(page()), fs::directory_iterator()), 3);
    }
}

// Containment is by real path: a folder under Sequences that is a link to elsewhere is
// no place to rename into, nor one to rename from.
TEST_F(SequenceRenameTest, RefusesAFolderThatLinksOutside)
{
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, seq / "Club" / "Away");
    EXPECT_NE(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Away\\Intro"), "");
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_EQ(readFileBytes(page() / "Intro.ASQ"), "asq");

    writeFileBytes(outside / "Theirs.ASQ", "theirs");
    EXPECT_NE(renameSequenceFile(seq, "Club\\Away\\Theirs.ASQ", "Club\\Page 1\\Mine"), "");
    EXPECT_EQ(readFileBytes(outside / "Theirs.ASQ"), "theirs");
    EXPECT_FALSE(fs::exists(page() / "Mine.ASQ"));

    // A link that stays inside is an ordinary folder.
    fs::create_directories(seq / "Club" / "Page 2");
    fs::create_directory_symlink(seq / "Club" / "Page 2", seq / "Club" / "Second");
    EXPECT_EQ(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Second\\Intro"), "");
    EXPECT_EQ(readFileBytes(seq / "Club" / "Page 2" / "Intro.UQF"), "uqf");
}

// Fails the nth rename that may not replace anything, as a full or failing disk would.
struct FailingRename : SaveCalls {
    int failAt = 0;
    int count = 0;
    int renameNoReplace(const fs::path& from, const fs::path& to) override
    {
        if (++count == failAt) {
            errno = EIO;
            return -1;
        }
        return SaveCalls::renameNoReplace(from, to);
    }
};

// The three files move as one: a failed second or third rename puts back those made.
TEST_F(SequenceRenameTest, AFailedRenameUndoesTheOthers)
{
    for (int failAt : {1, 2, 3}) {
        SCOPED_TRACE(failAt);
        FailingRename calls;
        calls.failAt = failAt;
        const std::string error = renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Page 1\\Opening", calls);
        EXPECT_NE(error.find("could not be renamed"), std::string::npos) << error;
        EXPECT_EQ(readFileBytes(page() / "Intro.ASQ"), "asq");
        EXPECT_EQ(readFileBytes(page() / "Intro.UQF"), "uqf");
        EXPECT_EQ(readFileBytes(page() / "Intro.bmp"), "bmp");
        for (const char* gone : {"Opening.ASQ", "Opening.UQF", "Opening.bmp"})
            EXPECT_FALSE(fs::exists(page() / gone)) << gone;
    }
}

TEST_F(SequenceRenameTest, MissingSourceOrFolderIsReported)
{
    EXPECT_NE(renameSequenceFile(seq, "", "Club\\Page 1\\New"), "");
    EXPECT_NE(renameSequenceFile(seq, "Club\\Page 1\\Gone.ASQ", "Club\\Page 1\\New"), "");
    EXPECT_NE(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Page 9\\New"), "");
    EXPECT_TRUE(fs::exists(page() / "Intro.ASQ"));
}

} // namespace
