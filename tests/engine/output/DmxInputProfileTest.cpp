/*
 * Checks the fixed-width profile records in both directions: rows are encoded or saved and
 * compared with bytes built by hand, then decoded or loaded and compared with the rows. Damaged
 * data and missing files must throw, whereas a failed save returns a message and leaves the
 * earlier file readable. The record helper builds the expected bytes independently of the encoder,
 * so a mistake shared by encoding and decoding would still show.
 */
#include "engine/core/BinaryIo.h"
#include "engine/output/DmxInputProfile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace brillor {
namespace {

using test::TempDir;

// Pads with spaces up to the width, and cuts a longer text to it.
std::string field(const std::string& text, std::size_t width)
{
    std::string f = text;
    f.resize(width, ' ');
    return f;
}

// One record built from the layout: type, target, trigger, 26 zero bytes, playback, day, count.
std::string record(const std::string& type, const std::string& target, const std::string& trigger,
                   const std::string& playback, const std::string& day, int16_t count)
{
    // The parts add up to 25 + 255 + 25 + 26 + 15 + 10 = 356 bytes; with the two count bytes a
    // record is 358 long.
    std::string r = field(type, 25) + field(target, 255) + field(trigger, 25) + std::string(26, '\0') +
                    field(playback, 15) + field(day, 10);
    // The count is stored low byte first, at offsets 356 and 357.
    r.push_back(static_cast<char>(count & 0xFF));
    r.push_back(static_cast<char>((count >> 8) & 0xFF));
    return r;
}

const std::vector<DmxInputRow> kThreeRows{
    {"Sequence Shortcut", "Intro\\Opening.ASQ", "128", "5", "1"},
    {"Patch 1 To 1", "Not Applicable", "1", "10", "101"},
    {"Submaster", "Not Applicable", "1", "7", "3"},
};

TEST(DmxInputProfile, ThreeRowsWriteTheRecordLayoutByteForByte)
{
    // A row's last two cells change places in the file: the first row ends in "5", "1" but is
    // written as "1" and then "5". Each record repeats the total of three rows.
    const std::string expected = record("Sequence Shortcut", "Intro\\Opening.ASQ", "128", "1", "5", 3) +
                                 record("Patch 1 To 1", "Not Applicable", "1", "101", "10", 3) +
                                 record("Submaster", "Not Applicable", "1", "3", "7", 3);
    // Three records of 358 bytes.
    ASSERT_EQ(expected.size(), 1074u);
    TempDir dir;
    ASSERT_EQ(saveDmxInputProfile(dir / "show.ADI", kThreeRows), "");
    EXPECT_EQ(test::readFileBytes(dir / "show.ADI"), expected);
    EXPECT_EQ(loadDmxInputProfile(dir / "show.ADI"), kThreeRows);
}

TEST(DmxInputProfile, CellsAreTrimmedCutToWidthAndKeptAcrossTheCodePage)
{
    // The name with the accent takes five bytes in UTF-8 but four in the file, where the accented
    // letter is the single byte 0xE9.
    const std::vector<DmxInputRow> rows{{"  Submaster ", std::string(300, 'x'), " 12 ", "4", "Caf\u00e9"}};
    const std::string bytes = encodeDmxInputProfile(rows);
    ASSERT_EQ(bytes.size(), 358u);
    EXPECT_EQ(bytes.substr(0, 10), "Submaster ");
    // The playback field starts at 25 + 255 + 25 + 26 = 331; the space after the name is padding.
    EXPECT_EQ(bytes.substr(331, 5), "Caf\xe9 ");
    const auto back = decodeDmxInputProfile(bytes);
    EXPECT_EQ(back[0].eventType, "Submaster");
    EXPECT_EQ(back[0].target, std::string(255, 'x'));
    EXPECT_EQ(back[0].threshold, "12");
    EXPECT_EQ(back[0].playback, "Caf\u00e9");
}

TEST(DmxInputProfile, DamagedFilesAreRefused)
{
    const std::string good = encodeDmxInputProfile(kThreeRows);
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string zeroCount = good;
    // Clears both count bytes of the first record.
    zeroCount[356] = 0;
    zeroCount[357] = 0;
    // Cutting at 1000 leaves two whole records (716 bytes) and 284 bytes of a third; the added
    // byte makes 1075. Neither is a multiple of 358, so both are refused.
    const Case cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, 1000)},
        {"trailing byte", good + "x"},
        {"no rows counted", zeroCount},
    };
    for (const Case& c : cases)
        EXPECT_THROW(decodeDmxInputProfile(c.bytes), FormatError) << c.what;
}

TEST(DmxInputProfile, ACountBeyondTheRecordsPresentReadsOnlyThoseRecords)
{
    // Keeps two whole records, so the size is valid and only the count is wrong.
    std::string bytes = encodeDmxInputProfile(kThreeRows).substr(0, 2 * 358);
    bytes[356] = 9; // the first record claims nine rows
    const auto rows = decodeDmxInputProfile(bytes);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], kThreeRows[1]);
    // A smaller count than records present reads that many.
    bytes[356] = 1;
    // The first record's count decides here, although the second record still says three.
    EXPECT_EQ(decodeDmxInputProfile(bytes).size(), 1u);
}

TEST(DmxInputProfile, AMissingFileThrowsAndAFailedSaveKeepsTheOldFile)
{
    TempDir dir;
    EXPECT_THROW(loadDmxInputProfile(dir / "none.ADI"), FormatError);
    ASSERT_EQ(saveDmxInputProfile(dir / "keep.ADI", kThreeRows), "");
    // A disk that fills up while the new profile is written.
    struct FullDisk : SaveCalls {
        ssize_t write(int, const char*, std::size_t) override
        {
            // The save reports the failure through errno, so it is set as a full disk would set
            // it.
            errno = ENOSPC;
            return -1;
        }
    } full;
    UseSaveCalls failing(full);
    EXPECT_NE(saveDmxInputProfile(dir / "keep.ADI", {kThreeRows[0]}), "");
    // All three old rows are still there, so the failed save of a single row did not touch the
    // existing file.
    EXPECT_EQ(loadDmxInputProfile(dir / "keep.ADI"), kThreeRows);
}

} // namespace
} // namespace brillor
