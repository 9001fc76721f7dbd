// A batch reads its file once and writes it at most once, with readIniString's rules.
#include "engine/core/IniBatch.h"

#include "engine/core/IniFile.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brillor::test {
namespace {

std::size_t renames(const RecordingSaveCalls& calls)
{
    const auto s = calls.steps();
    return static_cast<std::size_t>(std::count(s.begin(), s.end(), SaveStep::Rename));
}

TEST(IniBatchTest, ReadsLikeReadIniStringAndWritesOnceOnlyWhenChanged)
{
    TempDir dir;
    const auto file = dir / "pageSetting.ini";
    writeFileBytes(file, "[Intro]\r\nx = \"1160\"\r\n[1]\r\ntop=10\r\n");
    IniBatch batch(file);
    // Read once: a change made behind the batch's back is not seen.
    writeFileBytes(file, "[Intro]\r\nx=5\r\n");
    EXPECT_EQ(batch.text("intro", "X", "0"), "1160");
    EXPECT_EQ(batch.text("Intro", "y", "7  "), "7");
    EXPECT_EQ(batch.text("Intro", "y", std::string(300, 'a')).size(), iniValueLimit);

    RecordingSaveCalls calls;
    UseSaveCalls use(calls);
    batch.set("Intro", "x", "1160"); // the value it holds: no change
    EXPECT_FALSE(batch.changed());
    EXPECT_TRUE(batch.save());
    EXPECT_EQ(renames(calls), 0u);

    batch.set("Intro", "y", "30");
    batch.set("Outro", "x", "585");
    batch.eraseSection("1");
    EXPECT_TRUE(batch.save());
    EXPECT_EQ(renames(calls), 1u);
    EXPECT_EQ(readIniString(file, "Intro", "x", ""), "1160"); // the batch's lines won
    EXPECT_EQ(readIniString(file, "Intro", "y", ""), "30");
    EXPECT_EQ(readIniString(file, "Outro", "x", ""), "585");
    EXPECT_EQ(readIniString(file, "1", "top", "none"), "none");
    EXPECT_TRUE(batch.save());
    EXPECT_EQ(renames(calls), 1u);
}

TEST(IniBatchTest, NeverWritesOverAFileItCouldNotRead)
{
    TempDir dir;
    const auto folder = dir / "settings.ini"; // a folder where the file should be
    std::filesystem::create_directory(folder);
    // Read as missing, not thrown out of the reader.
    EXPECT_EQ(readIniString(folder, "a", "b", "none"), "none");
    IniBatch batch(folder);
    batch.set("a", "b", "c");
    EXPECT_FALSE(batch.save());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace
} // namespace brillor::test
