// Decoded preset files kept between presses: a kept copy is used only while the file is
// the one that was read.
#include "engine/palettes/PresetFileCache.h"

#include "engine/core/FileHelpers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace brillor {
namespace {

// Checks that a decoded preset is reused only while its file stays as it was read. The value put
// into each record tells which version of the file a read returned. The tests save, replace,
// damage or remove files in a temporary folder and see whether the cache hands back the kept copy,
// reads again or reports an error.
PresetFile presetWithValue(int32_t value, int32_t records = 1)
{
    PresetFile file;
    for (int32_t i = 0; i < records; ++i)
        file.records.push_back(PresetChannelRecord{"Par", 1, value, 0, std::string("Red"), "color"});
    file.trailer.presetName = "Red";
    return file;
}

// -1 stands for a failed read or a preset without records. The tests store only values from 0 up,
// so it cannot be taken for a real one.
int32_t firstValue(const PresetFileCache::Result& r)
{
    return r.decoded && !r.decoded->preset.records.empty() ? r.decoded->preset.records.front().value : -1;
}

class PresetFileCacheTest : public ::testing::Test {
protected:
    test::TempDir dir;
    std::filesystem::path file = dir.path() / "Red.USF";
    PresetFileCache cache;
};

TEST_F(PresetFileCacheTest, AnUnchangedFileIsDecodedOnce)
{
    ASSERT_EQ(UsfFile::write(file, presetWithValue(10)), "");
    const auto first = cache.read(file);
    const auto second = cache.read(file);
    // Two failed reads would also compare equal, so the first result is checked before the
    // comparison.
    ASSERT_TRUE(first.decoded);
    EXPECT_EQ(first.decoded, second.decoded);
    EXPECT_EQ(firstValue(second), 10);
}

TEST_F(PresetFileCacheTest, ChangedFilesAreReadAgain)
{
    const struct {
        const char* how;
        std::function<void(const std::filesystem::path&)> change;
        int32_t expected;
    } cases[] = {
        // Same size, written within the same clock tick: only the write count tells.
        {"saved by this program", [](const auto& f) { ASSERT_EQ(UsfFile::write(f, presetWithValue(20)), ""); }, 20},
        {"replaced by another program",
         [](const auto& f) { ASSERT_EQ(writeFileAtomically(f, UsfFile::encode(presetWithValue(30, 2))), ""); }, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each round saves and reads 10 first, so the cache holds a copy that the change must make
        // stale. The second case writes two records, so there the file size differs as well.
        ASSERT_EQ(UsfFile::write(file, presetWithValue(10)), "");
        ASSERT_EQ(firstValue(cache.read(file)), 10);
        c.change(file);
        EXPECT_EQ(firstValue(cache.read(file)), c.expected);
    }
}

TEST_F(PresetFileCacheTest, FailedReadsKeepNothing)
{
    ASSERT_EQ(UsfFile::write(file, presetWithValue(10)), "");
    ASSERT_EQ(firstValue(cache.read(file)), 10);

    // The copy read a moment ago must not cover for the damaged file: the read fails with an error
    // and the old entry is dropped, leaving the cache empty.
    ASSERT_EQ(writeFileAtomically(file, "short"), "");
    const auto damaged = cache.read(file);
    EXPECT_FALSE(damaged.decoded);
    EXPECT_FALSE(damaged.error.empty());
    EXPECT_EQ(cache.size(), 0u);

    std::filesystem::remove(file);
    const auto missing = cache.read(file);
    EXPECT_FALSE(missing.decoded);
    EXPECT_FALSE(missing.error.empty());
}

TEST_F(PresetFileCacheTest, StartsOverPastItsSize)
{
    // The loop includes kMaxFiles itself, which makes one file more than the cache may keep. Every
    // read must still return its own file's value, index modulo 200, while the size stays within
    // the limit.
    for (std::size_t i = 0; i <= PresetFileCache::kMaxFiles; ++i) {
        const auto f = dir.path() / ("P" + std::to_string(i) + ".USF");
        ASSERT_EQ(UsfFile::write(f, presetWithValue(static_cast<int32_t>(i % 200))), "");
    }
    for (std::size_t i = 0; i <= PresetFileCache::kMaxFiles; ++i)
        EXPECT_EQ(firstValue(cache.read(dir.path() / ("P" + std::to_string(i) + ".USF"))),
                  static_cast<int32_t>(i % 200));
    EXPECT_LE(cache.size(), PresetFileCache::kMaxFiles);
}

} // namespace
} // namespace brillor
