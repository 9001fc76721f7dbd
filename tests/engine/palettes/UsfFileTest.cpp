/*
 * Checks that presets are encoded to a fixed byte layout and decoded back, and that damaged input
 * is refused or cut down to what is really there. Several tests encode the same two-record preset,
 * then compare the bytes, alter them or decode them again. The expected bytes are put together by
 * hand, so a mistake shared by encoder and decoder still shows. The later tests cover the text
 * form of the fixture list and a round trip through a file on disk.
 */
#include "engine/palettes/UsfFile.h"

#include "engine/core/BinaryIo.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace brillor {
namespace {

// Builds bytes field by field from the file's layout table, independently of the codec.
class LayoutBytes {
public:
    // Texts are cut to the field width and padded with blanks, so every later field keeps its
    // offset.
    void text(const std::string& s, std::size_t width)
    {
        std::string f = s.substr(0, width);
        f.resize(width, ' ');
        bytes += f;
    }
    void zeros(std::size_t width) { bytes += std::string(width, '\0'); }
    // Copies the number in the machine's own byte order, without swapping.
    void i32(int32_t v)
    {
        char b[4];
        std::memcpy(b, &v, 4);
        bytes.append(b, 4);
    }
    void f32(float v)
    {
        char b[4];
        std::memcpy(b, &v, 4);
        bytes.append(b, 4);
    }
    std::string bytes;
};

PresetFile twoRecordPreset()
{
    // The trailer's recordCount is not set here; the 2 expected in the bytes has to come from the
    // number of records.
    PresetFile p;
    p.records.push_back({"Par 1", 1, 200, 5, std::nullopt, "red"});
    p.records.push_back({"Spot 3", 3, 17, 40, std::string("Blue"), "color"});
    p.trailer.presetName = "Mix";
    p.trailer.fixtureNumberList = " 1, 3,";
    p.trailer.representation = "blue.bmp";
    return p;
}

TEST(UsfFile, TwoRecordPresetMatchesTheLayoutByteForByte)
{
    LayoutBytes want;
    // Record 1: stored from the live look, no property name (zero bytes).
    want.text("Par 1", 128);
    want.i32(1);
    want.i32(200);
    want.i32(5);
    // A missing name is zero bytes, not blanks, and that is how decoding tells it from a stored
    // text.
    want.zeros(128);
    want.text("red", 128);
    want.zeros(128);
    want.zeros(2);
    // Record 2: a property name.
    want.text("Spot 3", 128);
    want.i32(3);
    want.i32(17);
    want.i32(40);
    want.text("Blue", 128);
    want.text("color", 128);
    want.zeros(128);
    want.zeros(2);
    // Trailer: the five leading numbers, then the texts and counts.
    want.i32(0);
    want.i32(0);
    want.f32(1.0f);
    want.i32(0);
    want.f32(11111.1f);
    want.text("Mix", 128);
    want.i32(2);
    want.text(" 1, 3,", 2500);
    want.text("blue.bmp", 255);
    want.i32(0);

    const std::string got = UsfFile::encode(twoRecordPreset());
    // A record takes 4 * 128 + 3 * 4 + 2 = 526 bytes and the trailer 20 + 128 + 4 + 2500 + 255 + 4
    // = 2911, so two records give 1052 + 2911 = 3963.
    ASSERT_EQ(got.size(), 3963u);
    EXPECT_EQ(got, want.bytes);

    const auto back = UsfFile::decode(got);
    EXPECT_TRUE(back.clampNote.empty());
    ASSERT_EQ(back.preset.records.size(), 2u);
    EXPECT_FALSE(back.preset.records[0].propertyName.has_value());
    EXPECT_EQ(back.preset.records[1].propertyName, std::optional<std::string>("Blue"));
    EXPECT_EQ(back.preset.records[1].channelName, "color");
    EXPECT_EQ(back.preset.records[1].dmxChannel, 40);
    // The blank before the first entry is lost in decoding, so the list does not come back exactly
    // as it was given.
    EXPECT_EQ(back.preset.trailer.fixtureNumberList, "1, 3,");
    EXPECT_EQ(back.preset.trailer.representation, "blue.bmp");
    EXPECT_EQ(back.preset.trailer.recordCount, 2);
}

TEST(UsfFile, NoRecordGivesNoBytes)
{
    PresetFile p;
    p.trailer.presetName = "Empty";
    EXPECT_TRUE(UsfFile::encode(p).empty());
}

TEST(UsfFile, LongTextsAreCutToTheirFields)
{
    PresetFile p = twoRecordPreset();
    p.trailer.presetName = std::string(200, 'x');
    const std::string bytes = UsfFile::encode(p);
    EXPECT_EQ(bytes.size(), 3963u);
    EXPECT_EQ(UsfFile::decode(bytes).preset.trailer.presetName, std::string(128, 'x'));
}

TEST(UsfFile, DamagedFilesAreRefusedOrClamped)
{
    const std::string good = UsfFile::encode(twoRecordPreset());
    auto withCount = [&](int32_t count) {
        std::string bytes = good;
        // The count stands 148 bytes into the trailer, after five 4-byte numbers and the 128-byte
        // preset name.
        std::memcpy(bytes.data() + 2 * UsfFile::kRecordSize + 148, &count, 4);
        return bytes;
    };
    EXPECT_THROW(UsfFile::decode(std::string(100, 'a')), FormatError);
    // One byte short of a bare 2911-byte trailer.
    EXPECT_THROW(UsfFile::decode(std::string(2910, '\0')), FormatError);
    EXPECT_THROW(UsfFile::decode(""), FormatError);
    EXPECT_THROW(UsfFile::decode(withCount(-1)), FormatError);

    // Nine records are announced but only two are present: the two are read, the note reports the
    // cut, and recordCount keeps the 9 from the file.
    const auto clamped = UsfFile::decode(withCount(9));
    EXPECT_EQ(clamped.preset.records.size(), 2u);
    EXPECT_FALSE(clamped.clampNote.empty());
    EXPECT_EQ(clamped.preset.trailer.recordCount, 9);

    // A bare trailer holds no records whatever it announces.
    const auto bare = UsfFile::decode(good.substr(2 * UsfFile::kRecordSize));
    EXPECT_TRUE(bare.preset.records.empty());
}

TEST(UsfFile, LongFixtureListIsCutAfterTheLastWholeEntry)
{
    std::vector<int32_t> numbers;
    for (int32_t n = 1; n <= 600; ++n)
        numbers.push_back(n);
    // Entries take 3, 4 or 5 characters by number of digits: 27 + 360 + 2505 = 2892 for 1 to 600,
    // which is more than the field holds.
    const std::string list = fixtureListText(numbers);
    ASSERT_GT(list.size(), 2500u);
    // The entries up to 521 fill 387 + 422 * 5 = 2497 characters. Entry 522 would end at 2502, so
    // a plain cut at 2500 would leave a false number 52 at the end.
    const std::string stored = UsfFile::storedFixtureList(list);
    ASSERT_LE(stored.size(), 2500u);
    EXPECT_EQ(stored.back(), ',');
    EXPECT_EQ(list.compare(0, stored.size(), stored), 0);
    // Every number kept is whole: the entries are 1 .. n in order.
    const auto kept = fixtureListNumbers(stored);
    ASSERT_FALSE(kept.empty());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], static_cast<int32_t>(i + 1));
}

TEST(UsfFile, FixtureListsReadIgnoringBlanksAndEmptyEntries)
{
    EXPECT_EQ(fixtureListNumbers(" 1, 4, 7,"), (std::vector<int32_t>{1, 4, 7}));
    EXPECT_EQ(fixtureListNumbers("3,4,,12"), (std::vector<int32_t>{3, 4, 12}));
    // 99999999999 does not fit an int32_t; the entry is dropped and the one before it is kept.
    EXPECT_EQ(fixtureListNumbers(" 2, 99999999999,"), (std::vector<int32_t>{2}));
    EXPECT_EQ(fixtureListText({1, 4, 7}), " 1, 4, 7,");
}

TEST(UsfFile, ReadsBackWhatItWrote)
{
    test::TempDir dir;
    const auto file = dir / "Mix.USF";
    // An empty string from write means success; otherwise the text shows up in the failure output.
    ASSERT_EQ(UsfFile::write(file, twoRecordPreset()), "");
    const auto read = UsfFile::read(file);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.decoded.preset.records.size(), 2u);
    EXPECT_FALSE(UsfFile::read(dir / "missing.USF").ok);
}

} // namespace
} // namespace brillor
