// The sequence file cache: a file read once is taken again while it stays as it is on
// disk, and any change to it (a new file renamed over it, a rewrite in place) is read,
// even when the change leaves its size and modification time as they were.
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceFileCache.h"
#include "support/TempDir.h"

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using namespace brillor;
using namespace brillor::test;

namespace {

// Two universes, three steps: universe 2 holds `level` at address 7 of step 2.
SequenceData sequenceWith(uint8_t level)
{
    SequenceData d;
    d.resize(2, 3);
    d.universes[1].level(2, 7) = level;
    d.universes[1].level(3, 9) = 1;
    return d;
}

struct timespec modifiedTime(const std::filesystem::path& file)
{
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_mtim;
}

void setModifiedTime(const std::filesystem::path& file, const struct timespec& when)
{
    const std::array<struct timespec, 2> times{when, when};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times.data(), 0), 0);
}

// A file whose status changed just now is read again next time whatever its identity:
// these tests let it age past that first.
void letTheFileAge()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
}

class SequenceFileCacheTest : public ::testing::Test {
protected:
    TempDir dir;
    SequenceFileCache cache;
    int reads = 0;

    void SetUp() override
    {
        cache.setReader([this](const std::filesystem::path& file) {
            ++reads;
            return SequenceFileCache::readFile(file);
        });
    }
    // The level of address 7, step 2, universe 2 as the cache gives it.
    int levelNow(const std::filesystem::path& file)
    {
        std::shared_ptr<const CachedSequence> s = cache.find(file);
        if (!s)
            s = cache.read(file);
        std::array<uint8_t, kSequenceAddresses> scratch{};
        return s->levelsOf(2, 2, scratch)[6];
    }
};

TEST_F(SequenceFileCacheTest, KeepsWhatTheSequenceHoldsPackedByUniverse)
{
    const auto file = dir / "a.ASQ";
    ASSERT_EQ(SequenceFile::write(file, sequenceWith(42)), "");
    const CachedSequence s = SequenceFileCache::readFile(file);
    EXPECT_EQ(s.shape.steps, 3);
    EXPECT_EQ(s.shape.universes, 2);
    EXPECT_TRUE(s.universes[0].addresses.empty());
    EXPECT_EQ(s.universes[1].addresses, (std::vector<int32_t>{7, 9}));
    EXPECT_EQ(s.universes[1].cells, (std::vector<uint8_t>{0, 0, 42, 0, 0, 1}));
    std::array<uint8_t, kSequenceAddresses> scratch{};
    const uint8_t* step3 = s.levelsOf(2, 3, scratch);
    for (int a = 1; a <= kSequenceAddresses; ++a)
        EXPECT_EQ(step3[a - 1], a == 9 ? 1 : 0) << a;
    EXPECT_EQ(s.levelsOf(1, 2, scratch)[6], 0);
}

TEST_F(SequenceFileCacheTest, AnUnchangedFileIsReadOnce)
{
    const auto file = dir / "a.ASQ";
    ASSERT_EQ(SequenceFile::write(file, sequenceWith(42)), "");
    letTheFileAge();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(levelNow(file), 42);
    EXPECT_EQ(reads, 1);
}

// Each edit writes the same number of bytes and puts the modification time back: only
// the inode and the status-change time tell the file has changed.
TEST_F(SequenceFileCacheTest, AnEditThatKeepsSizeAndModificationTimeIsRead)
{
    struct Edit {
        const char* name;
        void (*write)(const std::filesystem::path& file, const std::string& bytes);
    };
    const Edit edits[] = {
        {"a new file renamed over it",
         [](const std::filesystem::path& file, const std::string& bytes) {
             const auto next = file.string() + ".new";
             std::ofstream(next, std::ios::binary) << bytes;
             setModifiedTime(next, modifiedTime(file));
             std::filesystem::rename(next, file);
         }},
        {"rewritten in place",
         [](const std::filesystem::path& file, const std::string& bytes) {
             const struct timespec was = modifiedTime(file);
             std::fstream(file, std::ios::binary | std::ios::in | std::ios::out) << bytes;
             setModifiedTime(file, was);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        const auto file = dir / (std::string(edit.name) + ".ASQ");
        ASSERT_EQ(SequenceFile::write(file, sequenceWith(42)), "");
        letTheFileAge();
        ASSERT_EQ(levelNow(file), 42);
        const uint64_t size = std::filesystem::file_size(file);
        const int64_t mtime = modifiedTime(file).tv_sec * 1'000'000'000LL + modifiedTime(file).tv_nsec;

        edit.write(file, SequenceFile::encode(sequenceWith(99)));
        ASSERT_EQ(std::filesystem::file_size(file), size);
        ASSERT_EQ(modifiedTime(file).tv_sec * 1'000'000'000LL + modifiedTime(file).tv_nsec, mtime);
        EXPECT_EQ(levelNow(file), 99);
    }
}

// A file changed within the file clock's grain of its read may show the same identity
// after a second change: it is read again until its last change lies further back.
TEST_F(SequenceFileCacheTest, AFileJustChangedIsReadAgain)
{
    const auto file = dir / "a.ASQ";
    ASSERT_EQ(SequenceFile::write(file, sequenceWith(42)), "");
    ASSERT_EQ(levelNow(file), 42);
    const auto identity = SequenceFileCache::identityOf(file);
    ASSERT_TRUE(identity);
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    if (now - identity->changedNs > 50'000'000)
        GTEST_SKIP() << "the machine took too long to look at the file while it was fresh";
    EXPECT_FALSE(cache.find(file));
}

TEST_F(SequenceFileCacheTest, HoldsNoMoreThanItsBound)
{
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(dir / ("s" + std::to_string(i) + ".ASQ"));
        ASSERT_EQ(SequenceFile::write(files.back(), sequenceWith(static_cast<uint8_t>(10 + i))), "");
    }
    letTheFileAge();
    const std::size_t one = SequenceFileCache::readFile(files[0]).bytes();
    SequenceFileCache small(2 * one + one / 2);
    for (const auto& f : files)
        small.read(f);
    EXPECT_LE(small.heldBytes(), 2 * one + one / 2);
    EXPECT_FALSE(small.find(files[0])) << "the one used longest ago went";
    EXPECT_TRUE(small.find(files[1]));
    EXPECT_TRUE(small.find(files[2]));
}

} // namespace
