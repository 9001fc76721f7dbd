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

// A renamed section keeps every key under its new name; what stood under the new name goes,
// and nothing is read under the old name afterwards, not even a later section of that name.
TEST(IniBatchTest, ARenamedSectionTakesAllItsKeysAndLeavesNothingUnderTheOldName)
{
    struct Case {
        const char* name;
        const char* before;
        const char* from;
        const char* to;
        const char* after;
    };
    const Case cases[] = {
        {"keys move, others stay", "[Chase]\r\nx=1160\r\nbump=True\r\n[Other]\r\nx=5\r\n", "Chase", "Warm",
         "[Warm]\r\nx=1160\r\nbump=True\r\n[Other]\r\nx=5\r\n"},
        {"an old entry of the new name goes", "[Warm]\r\nx=1\r\ngroup=3\r\n[chase]\r\nx=1160\r\n", "Chase", "Warm",
         "[Warm]\r\nx=1160\r\n"},
        {"a later section of the old name goes", "[Chase]\r\nx=1160\r\n[Chase]\r\nx=7\r\n", "Chase", "Warm",
         "[Warm]\r\nx=1160\r\n"},
        {"no old section: the new name is left without one", "[Warm]\r\nx=1\r\n[Other]\r\nx=5\r\n", "Chase",
         "Warm", "[Other]\r\nx=5\r\n"},
        {"a new letter case only", "[chase]\r\nx=1160\r\n", "chase", "Chase", "[Chase]\r\nx=1160\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "pageSetting.ini";
        writeFileBytes(file, c.before);
        IniBatch batch(file);
        batch.renameSection(c.from, c.to);
        EXPECT_TRUE(batch.changed());
        ASSERT_TRUE(batch.save());
        EXPECT_EQ(readFileBytes(file), c.after);
    }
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
