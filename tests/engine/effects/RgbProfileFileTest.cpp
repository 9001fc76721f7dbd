// RGB profiles: the record layout, counts that disagree with the file, atomic saves.

#include "engine/core/BinaryIo.h"
#include "engine/effects/RgbProfileFile.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// The bytes of one record, built from the layout: three reserved zeros, colour, steps, phase,
// fixture offset, count; each 32-bit little-endian.
std::string record(int32_t colour, int32_t steps, int32_t phase, int32_t offset, int32_t count)
{
    std::string out;
    // Eight values of four bytes make 32 bytes a record. Going through uint32_t keeps the sign out
    // of the shift, so a count of -1 becomes four FF bytes.
    for (int32_t v : {0, 0, 0, colour, steps, phase, offset, count})
        for (int b = 0; b < 4; ++b)
            out += static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xFF);
    return out;
}

TEST(RgbProfileFile, GoldenBytesOfThreeColours)
{
    const RgbProfile p{{0x0000FF, 0x00FF00, 0x1020FF}, 12, 1, 2, true};
    const std::string expected = record(0x0000FF, 12, 1, 2, 3) + record(0x00FF00, 12, 1, 2, 3) +
                                 record(0x1020FF, 12, 1, 2, 3);
    // Checks the helper itself first: 3 records of 32 bytes.
    ASSERT_EQ(expected.size(), 96u);
    EXPECT_EQ(RgbProfileFile::toBytes(p), expected);
    const RgbProfile back = RgbProfileFile::fromBytes(expected);
    EXPECT_EQ(back.colours, p.colours);
    EXPECT_EQ(back.numberOfSteps, 12);
    EXPECT_EQ(back.phaseOffset, 1);
    EXPECT_EQ(back.fixtureOffset, 2);
    // Steps, phase and offset are stored in the colour records, so a profile without colours has
    // no bytes at all.
    EXPECT_EQ(RgbProfileFile::toBytes(RgbProfile{}), "");
}

TEST(RgbProfileFile, CountsThatDisagreeWithTheFileReadWhatIsThere)
{
    // A count below the records present cuts the list (2 of 3, 0 of 2), one above them yields what
    // exists (9 gives 2), and a negative one is ignored (-1 gives all 3).
    struct Case {
        int32_t count;
        int records;
        std::size_t colours;
    } cases[] = {{2, 3, 2}, {9, 2, 2}, {-1, 3, 3}, {0, 2, 0}};
    for (const Case& c : cases) {
        std::string bytes;
        for (int i = 0; i < c.records; ++i)
            bytes += record(i + 1, 30, 0, 0, c.count);
        bytes += "xyz"; // a torn record at the end is ignored
        EXPECT_EQ(RgbProfileFile::fromBytes(bytes).colours.size(), c.colours) << c.count << " over " << c.records;
    }
    // Five bytes are less than one record: the result is an empty profile, not an exception.
    EXPECT_TRUE(RgbProfileFile::fromBytes("short").colours.empty());
}

TEST(RgbProfileFile, ASaveReplacesTheWholeFileAndAFailedOneKeepsTheOld)
{
    TempDir dir;
    const auto file = dir / "Mix.ACP";
    RgbProfile five{{1, 2, 3, 4, 5}, 20, 0, 0, true};
    ASSERT_EQ(RgbProfileFile::save(file, five), "");
    EXPECT_EQ(readFileBytes(file).size(), 160u);
    ASSERT_EQ(RgbProfileFile::save(file, RgbProfile{{7, 8}, 20, 0, 0, true}), "");
    // Two records after five: no tail of the longer file may remain, or it would be read as
    // further colours.
    EXPECT_EQ(readFileBytes(file).size(), 64u);
    ASSERT_EQ(RgbProfileFile::save(file, RgbProfile{}), "");
    EXPECT_EQ(readFileBytes(file).size(), 0u);

    // Puts a known good file in place before the failing calls are installed, so this save still
    // succeeds.
    ASSERT_EQ(RgbProfileFile::save(file, five), "");
    RecordingSaveCalls failing;
    failing.failAt = SaveStep::Write;
    UseSaveCalls use(failing);
    // A failed save is told through the returned text, not by an exception.
    EXPECT_NE(RgbProfileFile::save(file, RgbProfile{{9}, 20, 0, 0, true}), "");
    EXPECT_EQ(RgbProfileFile::load(file).colours, five.colours);
}

TEST(RgbProfileFile, AMissingFileIsReportedAndNotCreated)
{
    TempDir dir;
    const auto file = dir / "Nothing.ACP";
    // Caught by hand instead of with EXPECT_THROW, because the message must also name the file.
    try {
        RgbProfileFile::load(file);
        FAIL() << "loaded a missing file";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("Nothing.ACP"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
} // namespace brillor::test
