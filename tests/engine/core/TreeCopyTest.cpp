// The one tree copy: ordinary files only, links refused or kept as links, every failure listed.

#include "engine/core/TreeCopy.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"
#include "support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

// SetUp runs anew for each test, so every one starts with two files, a subfolder and an empty
// folder under "from", and no "to" yet. The file "outside.txt" lies beside "from", so its text can
// reach "to" only by way of a link.
struct TreeCopyTest : ::testing::Test {
    TempDir dir;
    fs::path from = dir / "from";
    fs::path to = dir / "to";
    fs::path outside = dir / "outside.txt";
    void SetUp() override
    {
        writeFileBytes(from / "a.ASQ", "a");
        writeFileBytes(from / "Page 1" / "b.ASQ", "b");
        fs::create_directories(from / "Empty");
        writeFileBytes(outside, "secret");
    }
};

TEST_F(TreeCopyTest, copiesFilesAndFoldersOverWhatIsThere)
{
    // "a.ASQ" exists on both sides and must end with the source's bytes; "kept.ASQ" is in the
    // target alone and must survive, so the copy merges and does not mirror.
    writeFileBytes(to / "a.ASQ", "older a");
    writeFileBytes(to / "kept.ASQ", "kept");
    EXPECT_TRUE(copyTree(from, to).empty());
    EXPECT_EQ(snapshotTree(to), (TreeSnapshot{{"a.ASQ", "a"},
                                              {"kept.ASQ", "kept"},
                                              {"Page 1", "<folder>"},
                                              {"Page 1/b.ASQ", "b"},
                                              {"Empty", "<folder>"}}));
}

TEST_F(TreeCopyTest, linksAreRefusedAndNeverFollowed)
{
    fs::create_symlink(outside, from / "host.rgb");
    fs::create_directories(dir / "elsewhere");
    writeFileBytes(dir / "elsewhere" / "c.ASQ", "c");
    fs::create_symlink(dir / "elsewhere", from / "Linked page");
    ::mkfifo((from / "pipe").c_str(), 0600);

    const std::vector<CopyFailure> failures = copyTree(from, to);
    // One failure each for the file link, the folder link and the pipe. ASSERT stops here on a
    // wrong count, before the texts are checked.
    ASSERT_EQ(failures.size(), 3u);
    for (const CopyFailure& f : failures)
        EXPECT_NE(f.error.find(f.from.string()), std::string::npos) << f.error;
    // The refusals do not end the copy: both ordinary files and the empty folder still arrive.
    EXPECT_EQ(snapshotTree(to), (TreeSnapshot{{"a.ASQ", "a"}, {"Page 1", "<folder>"}, {"Page 1/b.ASQ", "b"},
                                              {"Empty", "<folder>"}}))
        << "the rest is copied, nothing through a link";

    // The program's own trees keep their links as links.
    fs::remove(from / "pipe");
    // Without a fresh target, leftovers of the first copy could hide what Keep does.
    fs::remove_all(to);
    EXPECT_TRUE(copyTree(from, to, TreeLinks::Keep).empty());
    EXPECT_TRUE(fs::is_symlink(to / "host.rgb"));
    EXPECT_EQ(fs::read_symlink(to / "host.rgb"), outside);
    // The link was copied as a link, with its target path unchanged, and the file behind it still
    // holds its bytes.
    EXPECT_EQ(readFileBytes(outside), "secret");

    // A linked folder at the top is not a folder to copy.
    EXPECT_EQ(copyTree(from / "Linked page", dir / "to2").size(), 1u);
    EXPECT_FALSE(fs::exists(dir / "to2"));
}

TEST_F(TreeCopyTest, everyFileThatCannotBeWrittenIsListed)
{
    RecordingSaveCalls calls;
    calls.failAt = SaveStep::Write;
    const UseSaveCalls use(calls);
    // With the write step failing, "a.ASQ" and "Page 1/b.ASQ" are both listed, so the first
    // failure does not stop the walk. Folders add no entry.
    EXPECT_EQ(copyTree(from, to).size(), 2u);
    // A source that does not exist is reported as one failure, not as an empty success.
    EXPECT_EQ(copyTree(dir / "missing", to).size(), 1u);
}

TEST(ReadRegularFile, readsOnlyAnOrdinaryFile)
{
    TempDir dir;
    writeFileBytes(dir / "file", "bytes");
    fs::create_symlink(dir / "file", dir / "link");
    EXPECT_EQ(readRegularFile(dir / "file"), "bytes");
    // The link is refused although it points to the very file read above.
    for (const fs::path& refused : {dir / "link", dir.path(), dir / "missing"})
        EXPECT_THROW(readRegularFile(refused), FormatError) << refused;
}

} // namespace
