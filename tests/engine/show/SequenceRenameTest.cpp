#include "engine/show/SequenceRename.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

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

TEST_F(SequenceRenameTest, MissingSourceOrFolderIsReported)
{
    EXPECT_NE(renameSequenceFile(seq, "", "Club\\Page 1\\New"), "");
    EXPECT_NE(renameSequenceFile(seq, "Club\\Page 1\\Gone.ASQ", "Club\\Page 1\\New"), "");
    EXPECT_NE(renameSequenceFile(seq, "Club\\Page 1\\Intro.ASQ", "Club\\Page 9\\New"), "");
    EXPECT_TRUE(fs::exists(page() / "Intro.ASQ"));
}

} // namespace
