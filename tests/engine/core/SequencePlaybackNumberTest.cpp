/*
 * Checks which playback number is read from a sequence file, using records built in memory and
 * written to a temporary folder. The answer is 0 when there is no file to read, the stored number
 * when it is 1 to 7, and 1 for the other field values tried, save one that throws.
 */
#include "engine/core/SequencePlaybackNumber.h"
#include "engine/core/VbNumbers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace brillor;

namespace {
// One 608-byte step record whose last 30 bytes (offset 578) hold the playback field.
std::string oneRecord(const std::string& playbackField)
{
    std::string record(578, '\x01');
    std::string field = playbackField;
    // Pads with blanks to exactly 30 bytes; a longer text would be cut.
    field.resize(30, ' ');
    record += field;
    EXPECT_EQ(record.size(), 608u);
    return record;
}
} // namespace

TEST(SequencePlaybackNumber, MissingFilesAndTheWildcardAnswerZero)
{
    test::TempDir dir;
    EXPECT_EQ(readSequencePlaybackNumber(""), 0);
    EXPECT_EQ(readSequencePlaybackNumber(dir / "none.ASQ"), 0);
    EXPECT_EQ(readSequencePlaybackNumber("*.ASQ"), 0);
    EXPECT_EQ(readSequencePlaybackNumber(dir.path()), 0); // a folder is no file
}

TEST(SequencePlaybackNumber, StoredNumbersOneToSevenElseOne)
{
    test::TempDir dir;
    const auto file = dir / "s.ASQ";
    struct Case { const char* field; int32_t expected; };
    for (const Case c : {Case{"1", 1}, {"3", 3}, {"7", 7}, {" 5 ", 5}, {"0", 1}, {"8", 1}, {"12", 1},
                         {"", 1}, {"-2", 1}, {"abc", 1},
                         // A damaged number names no playback; it never escapes as an overflow.
                         {"1E999", 1}, {"NaN", 1}, {"3E", 1}, {"1.#INF", 1}})
    {
        // The second record's filler must not affect the answer, which comes from the first.
        test::writeFileBytes(file, oneRecord(c.field) + std::string(608, '\x02'));
        EXPECT_EQ(readSequencePlaybackNumber(file), c.expected) << '"' << c.field << '"';
    }
}

TEST(SequencePlaybackNumber, ShortFilesReadAsBlanks)
{
    test::TempDir dir;
    const auto file = dir / "short.ASQ";
    // An empty file still exists, so it answers 1, not the 0 of a missing one.
    test::writeFileBytes(file, "");
    EXPECT_EQ(readSequencePlaybackNumber(file), 1);
    // 578 + 1 = 579 bytes keep just the "4".
    test::writeFileBytes(file, oneRecord("4").substr(0, 579)); // only the field's first byte
    EXPECT_EQ(readSequencePlaybackNumber(file), 4);
    std::string nulPadded = oneRecord("6");
    // NULs fill offsets 579 to 607, after the digit, and must count like blanks.
    nulPadded.replace(579, 29, std::string(29, '\0'));
    test::writeFileBytes(file, nulPadded);
    EXPECT_EQ(readSequencePlaybackNumber(file), 6);
}

TEST(SequencePlaybackNumber, NumberWithTrailingCharactersIsAConversionError)
{
    test::TempDir dir;
    const auto file = dir / "bad.ASQ";
    // Unlike "abc" or "3E", which answer 1, this field makes the read throw.
    test::writeFileBytes(file, oneRecord("3x"));
    EXPECT_THROW(readSequencePlaybackNumber(file), NumberConversionError);
}
