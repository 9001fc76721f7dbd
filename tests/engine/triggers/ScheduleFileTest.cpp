/*
 * Checks the schedule file in both directions against records assembled here by hand, so that an
 * error shared by writer and reader cannot cancel itself out. A row becomes 356 bytes of
 * space-padded text followed by a two-byte row count, and the rows follow one another with no
 * header. Reading trusts the count in the first record and throws FormatError when the size or
 * count does not fit. The save and load tests take the same bytes through a real file, and the
 * last test covers the DMX input profile, which uses the same record size.
 */
#include "engine/triggers/ScheduleFile.h"

#include "engine/core/BinaryIo.h"
#include "engine/output/DmxInputProfile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace brillor {
namespace {

// One record built from the layout table, independently of the writer.
std::string field(const std::string& text, std::size_t width)
{
    // Cuts first and pads second, so the result is exactly width bytes for short, long and empty
    // text alike.
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

std::string record(const ScheduleRowRecord& r, int16_t count)
{
    std::string out = field(r.eventType, 25) + field(r.eventToExecute, 255) + field(r.trigger, 25) +
                      field(r.start, 13) + field(r.length, 13) + field(r.playback, 15) + field(r.day, 10);
    // The count goes low byte first: 3 is written as 03 00, and -1 as FF FF.
    out += static_cast<char>(count & 0xFF);
    out += static_cast<char>((count >> 8) & 0xFF);
    return out;
}

const ScheduleRowRecord kButton{"Sequence Button", "Demo\\Page 2\\Colour Chase.asq", "Relative Time", "00:00:05.00",
                                "",                "1",                             ""};
const ScheduleRowRecord kDay{"Stop All Playbacks", "Not Applicable", "System Day/Time", "18:30:00.00",
                             "03:10",              "All Playbacks",  "Friday"};

TEST(ScheduleFile, WritesEachRowAsARecordOfTheLayoutWithTheCountInEveryRecord)
{
    const std::string bytes = encodeSchedule({kButton, kDay});
    EXPECT_EQ(bytes, record(kButton, 2) + record(kDay, 2));
    EXPECT_EQ(bytes.size(), 2 * kScheduleRowRecordSize);
    // The file's order is Start, Length, Playback, Day; the grid's Day, Start, Length, Playback.
    EXPECT_EQ(bytes.substr(305, 11), "00:00:05.00");
    // The second record begins at 358, and Day lies 25 + 255 + 25 + 13 + 13 + 15 = 346 bytes into
    // it.
    EXPECT_EQ(bytes.substr(358 + 346, 6), "Friday");
}

TEST(ScheduleFile, TrimsBlanksAndCutsLongTextsToTheirFields)
{
    ScheduleRowRecord row;
    row.eventType = "  Sequence Button ";
    // 300 characters against a field of 255: the surplus must be dropped and not run on into the
    // trigger field.
    row.eventToExecute = std::string(300, 'x');
    row.trigger = " Manual ";
    const std::string bytes = encodeSchedule({row});
    EXPECT_EQ(bytes.substr(0, 25), field("Sequence Button", 25));
    EXPECT_EQ(bytes.substr(25, 255), std::string(255, 'x'));
    EXPECT_EQ(bytes.size(), kScheduleRowRecordSize);
    const std::vector<ScheduleRowRecord> back = decodeSchedule(bytes);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].trigger, "Manual");
    EXPECT_EQ(back[0].eventToExecute, std::string(255, 'x'));
}

TEST(ScheduleFile, AnEmptyScheduleIsAnEmptyFileAndBack)
{
    EXPECT_EQ(encodeSchedule({}), "");
    EXPECT_TRUE(decodeSchedule("").empty());
}

TEST(ScheduleFile, TheCountOfRecordOneDecidesHowManyRowsLoad)
{
    ScheduleRowRecord r[5];
    std::string bytes;
    for (int i = 0; i < 5; ++i) {
        r[i].eventType = "Manual " + std::to_string(i + 1);
        // Record 1 says 3; the later records' counts are not read.
        bytes += record(r[i], i == 0 ? 3 : 5);
    }
    const std::vector<ScheduleRowRecord> rows = decodeSchedule(bytes);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2].eventType, "Manual 3");
}

TEST(ScheduleFile, ADamagedFileIsRefusedWhole)
{
    // Two sound records make 716 bytes, so the first 500 hold one record and a piece of the
    // second.
    const std::string good = record(kButton, 2) + record(kDay, 2);
    // Not a whole number of records; a count beyond the records; a negative count.
    EXPECT_THROW(decodeSchedule(good.substr(0, 500)), FormatError);
    EXPECT_THROW(decodeSchedule(record(kButton, 3) + record(kDay, 3)), FormatError);
    EXPECT_THROW(decodeSchedule(record(kButton, -1)), FormatError);
}

TEST(ScheduleFile, SavesInOneWriteThatReplacesAnOldLongerFile)
{
    test::TempDir dir;
    const auto file = dir / "Show.ASC";
    ASSERT_EQ(saveSchedule(file, {kButton, kDay, kButton}), "");
    // An empty string means success. The second save shrinks the file from three records to one,
    // and bytes left from the first would break the comparison below.
    ASSERT_EQ(saveSchedule(file, {kDay}), "");
    EXPECT_EQ(readWholeFile(file), record(kDay, 1));
    EXPECT_EQ(loadSchedule(file), std::vector<ScheduleRowRecord>{kDay});
}

TEST(ScheduleFile, DmxInputProfilesKeepTheirBytesOverTheSharedRecord)
{
    // The input profile leaves start and length as zero bytes.
    const std::string bytes = encodeDmxInputProfile({DmxInputRow{"Sequence Button", "a.asq", "128", "5", "1"}});
    ASSERT_EQ(bytes.size(), kScheduleRowRecordSize);
    // Start and length, 13 bytes each from offset 305. Schedule rows pad these fields with spaces
    // instead.
    EXPECT_EQ(bytes.substr(305, 26), std::string(26, '\0'));
    EXPECT_EQ(bytes.substr(331, 15), field("1", 15));
    // The row's fourth value sits in the place of Day and its fifth in the place of Playback.
    EXPECT_EQ(bytes.substr(346, 10), field("5", 10));
    EXPECT_EQ(decodeDmxInputProfile(bytes)[0], (DmxInputRow{"Sequence Button", "a.asq", "128", "5", "1"}));
}

} // namespace
} // namespace brillor
