/*
 * Checks the encoder and decoder of a fixture profile file, made of fixed 1727-byte records: one
 * for each channel and then a trailer holding beam angle, pan and tilt range, type caption and
 * version marker. Sample profiles go through encode and decode and are compared field by field,
 * while RecordBuilder lays out the expected bytes by hand, so that an error shared by writer and
 * reader still shows. The remaining tests feed damaged or unstorable input and expect
 * FixProfileError, and check that a refused write leaves the old file as it was.
 */
#include "engine/core/FixProfileFile.h"

#include "engine/core/ProfileScrambler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using brillor::ClsFixture;
using brillor::FixProfileContents;
using brillor::FixProfileError;
using brillor::FixProfileFile;
using brillor::ProfileEditorFields;
using brillor::scrambleProfileText;
using brillor::test::readFileBytes;
using brillor::test::TempDir;
using brillor::test::writeFileBytes;

namespace {

// Sum of the fields used below: 50 name, 2 count, 25 role, 50 texts of 30, 50 lower bounds, 50
// upper bounds and 50 icon path, so 50 + 2 + 25 + 1500 + 50 + 50 + 50 = 1727.
constexpr std::size_t kRecord = 1727;

struct Sample {
    ProfileEditorFields fields;
    ClsFixture profile;
};

// A profile of n channels; channel k has ranges 1, 2 and 50 filled under index k + 1.
Sample sample(int n)
{
    Sample s;
    s.fields.name = "Test Head";
    s.fields.channelCount = std::to_string(n);
    for (int k = 1; k <= n; ++k)
        s.fields.roleNames.push_back(k == 1 ? "pan" : "role " + std::to_string(k));
    s.fields.beamAngle = "15";
    s.fields.panRange = "540";
    s.fields.tiltRange = "270";
    s.fields.fixtureTypeCaption = "Moving Yoke";
    s.profile.iconpath = "head.bmp";
    for (int k = 1; k <= n; ++k) {
        // Ranges 1 and 50 are the ends of the table and catch an index that is off by one; the 47
        // others stay unset and must come back that way too.
        for (int i : {1, 2, 50}) {
            s.profile.setProperties(i, k + 1, "Range " + std::to_string(k) + "." + std::to_string(i));
            // The factors give neighbouring ranges different bytes, and the remainder keeps them
            // within 0 to 255. A lower bound may exceed the upper one: channel 36, range 2 gives
            // 254 and 258 % 256 = 2, which the round trip has to keep.
            s.profile.setFrom(i, k + 1, static_cast<int16_t>((k * 7 + i) % 256));
            s.profile.setToo(i, k + 1, static_cast<int16_t>((k * 7 + i * 3) % 256));
        }
    }
    return s;
}

// Builds a record from the layout table, independently of the writer.
struct RecordBuilder {
    // Bytes that no call fills stay zero, which differs from a text field filled with blanks; the
    // trailer of a profile without channels depends on that.
    std::string bytes = std::string(kRecord, '\0');
    void text(std::size_t offset, std::size_t width, std::string value)
    {
        // Cut first, then pad: a longer value loses its tail, a shorter one gets blanks, and
        // exactly width bytes are copied with no terminating zero.
        value.resize(std::min(width, value.size()));
        value.resize(width, ' ');
        std::memcpy(bytes.data() + offset, value.data(), width);
    }
    void i16(std::size_t offset, int16_t v)
    {
        bytes[offset] = static_cast<char>(v & 0xFF);
        bytes[offset + 1] = static_cast<char>((v >> 8) & 0xFF);
    }
    // i counts from 1: text 1 starts at 77 and text 50 at 77 + 30 * 49 = 1547, ending just before
    // the bounds at 1577.
    void rangeText(int i, const std::string& value) { text(77 + 30 * static_cast<std::size_t>(i - 1), 30, value); }
    void bounds(int i, uint8_t from, uint8_t too)
    {
        // The bases are one less than the first byte because i counts from 1: lower bounds fill
        // 1577 to 1626, upper bounds 1627 to 1676, and the icon path follows at 1677.
        bytes[1576 + static_cast<std::size_t>(i)] = static_cast<char>(from);
        bytes[1626 + static_cast<std::size_t>(i)] = static_cast<char>(too);
    }
};

// Expected role and range texts are scrambled under the same word that the trailer carries as its
// marker.
std::string scrambled(const std::string& text) { return scrambleProfileText(text, "Version2"); }

std::string withCount(std::string bytes, int16_t count)
{
    bytes[50] = static_cast<char>(count & 0xFF);
    bytes[51] = static_cast<char>((count >> 8) & 0xFF);
    return bytes;
}

} // namespace

TEST(FixProfileFile, GoldenBytesFollowTheRecordLayout)
{
    ProfileEditorFields fields;
    fields.name = "Golden Par";
    fields.channelCount = "2";
    // The third row lies beyond the channel count of 2 and must not reach the file.
    fields.roleNames = {"red", "green", "unused row"};
    fields.beamAngle = "25";
    fields.panRange = "0";
    fields.tiltRange = "0";
    fields.fixtureTypeCaption = "LED";
    ClsFixture profile;
    profile.iconpath = "par.bmp";
    // Blanks around the text are gone in the expected bytes, so trimming has to come before
    // scrambling.
    profile.setProperties(1, 2, "  Red full  ");
    profile.setFrom(1, 2, 0);
    profile.setToo(1, 2, 255);
    profile.setProperties(50, 2, "Last");
    profile.setFrom(50, 2, 7);
    profile.setToo(50, 2, 9);
    profile.setProperties(3, 3, "Green third");
    profile.setFrom(3, 3, 100);
    profile.setToo(3, 3, 200);
    profile.setProperties(1, 1, "never written: index 1 holds no channel's ranges");

    auto channelRecord = [&](const std::string& role) {
        RecordBuilder r;
        r.text(0, 50, "Golden Par");
        r.i16(50, 2);
        r.text(52, 25, scrambled(role));
        for (int i = 1; i <= 50; ++i)
            r.rangeText(i, "");
        r.text(1677, 50, "par.bmp");
        return r;
    };
    RecordBuilder one = channelRecord("red");
    one.rangeText(1, scrambled("Red full"));
    one.bounds(1, 0, 255);
    one.rangeText(50, scrambled("Last"));
    one.bounds(50, 7, 9);
    RecordBuilder two = channelRecord("green");
    two.rangeText(3, scrambled("Green third"));
    two.bounds(3, 100, 200);
    // The trailer starts as a copy of the last channel record: name, count, role and bounds stay,
    // and just the first five range texts are replaced, unscrambled. Range 3 therefore keeps the
    // bounds 100 and 200 beside the tilt range.
    RecordBuilder trailer = two;
    trailer.rangeText(1, "25");
    trailer.rangeText(2, "0");
    trailer.rangeText(3, "0");
    trailer.rangeText(4, "LED");
    trailer.rangeText(5, "Version2");

    const std::string expected = one.bytes + two.bytes + trailer.bytes;
    EXPECT_EQ(FixProfileFile::encode(fields, profile), expected);
}

TEST(FixProfileFile, ProfileWithoutChannelsIsOneZeroFilledTrailer)
{
    // With no channel record to copy, everything in the trailer but its five texts stays zero, so
    // the name and icon path set in the sample are not stored.
    Sample s = sample(0);
    const std::string bytes = FixProfileFile::encode(s.fields, s.profile);
    RecordBuilder trailer;
    trailer.rangeText(1, "15");
    trailer.rangeText(2, "540");
    trailer.rangeText(3, "270");
    trailer.rangeText(4, "Moving Yoke");
    trailer.rangeText(5, "Version2");
    EXPECT_EQ(bytes, trailer.bytes);

    const FixProfileContents c = FixProfileFile::decode(bytes);
    EXPECT_TRUE(c.channels.empty());
    EXPECT_EQ(c.name, "");
    EXPECT_EQ(c.iconPath, "");
    EXPECT_EQ(c.beamAngle, 15);
    EXPECT_EQ(c.fixtureType, "Moving Yoke");
}

TEST(FixProfileFile, RoundTripsOneAndThirtySixChannels)
{
    for (int n : {1, 36}) {
        SCOPED_TRACE(n);
        Sample s = sample(n);
        const std::string bytes = FixProfileFile::encode(s.fields, s.profile);
        ASSERT_EQ(bytes.size(), kRecord * static_cast<std::size_t>(n + 1));
        const FixProfileContents c = FixProfileFile::decode(bytes);
        EXPECT_EQ(c.marker, "Version2");
        EXPECT_EQ(c.name, "Test Head");
        EXPECT_EQ(c.iconPath, "head.bmp");
        ASSERT_EQ(c.channels.size(), static_cast<std::size_t>(n));
        for (int k = 1; k <= n; ++k) {
            const auto& ch = c.channels[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(ch.role, s.fields.roleNames[static_cast<std::size_t>(k - 1)]);
            for (int i = 1; i <= 50; ++i) {
                const auto& r = ch.ranges[static_cast<std::size_t>(i - 1)];
                EXPECT_EQ(r.text, s.profile.properties(i, k + 1)) << k << "/" << i;
                EXPECT_EQ(r.from, s.profile.from(i, k + 1));
                EXPECT_EQ(r.too, s.profile.too(i, k + 1));
            }
        }
        EXPECT_EQ(c.beamAngleText, "15");
        EXPECT_EQ(c.panRange, 540);
        EXPECT_EQ(c.tiltRange, 270);
        EXPECT_EQ(c.fixtureType, "Moving Yoke");
    }
}

TEST(FixProfileFile, TextsAreCutToTheirFieldsAndKeepTheirCharacters)
{
    Sample s = sample(1);
    s.fields.name = std::string(60, 'N');
    s.fields.roleNames[0] = "abcdefghijklmnopqrstuvwxyz1234"; // 30 characters
    s.profile.setProperties(1, 2, std::string(40, 'r'));
    s.profile.setProperties(2, 2, "Café crème 50%"); // Windows-1252 on disk
    s.profile.iconpath = "icons\\" + std::string(60, 'i');
    const std::string bytes = FixProfileFile::encode(s.fields, s.profile);
    const FixProfileContents c = FixProfileFile::decode(bytes);
    EXPECT_EQ(c.name, std::string(50, 'N'));
    EXPECT_EQ(c.channels[0].role, "abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(c.channels[0].ranges[0].text, std::string(30, 'r'));
    EXPECT_EQ(c.channels[0].ranges[1].text, "Café crème 50%");
    EXPECT_EQ(c.iconPath, ("icons\\" + std::string(60, 'i')).substr(0, 50));
}

TEST(FixProfileFile, RoleWithLeadingBlankStillReadsBack)
{
    Sample s = sample(1);
    s.fields.roleNames[0] = "  tilt ";
    const FixProfileContents c = FixProfileFile::decode(FixProfileFile::encode(s.fields, s.profile));
    EXPECT_EQ(c.channels[0].role, "tilt");
}

TEST(FixProfileFile, SavingAShorterProfileLeavesNoOldRecords)
{
    TempDir dir;
    const auto path = dir / "head.FIX";
    Sample big = sample(5);
    ASSERT_EQ(FixProfileFile::write(path, big.fields, big.profile), "");
    ASSERT_EQ(readFileBytes(path).size(), 6 * kRecord);

    Sample small = sample(2);
    small.fields.name = "Smaller";
    ASSERT_EQ(FixProfileFile::write(path, small.fields, small.profile), "");
    // Three records must replace six: writing over the old bytes without shortening the file would
    // leave the last three, and the reader takes the marker from the last record.
    EXPECT_EQ(readFileBytes(path), FixProfileFile::encode(small.fields, small.profile));
    const FixProfileContents c = FixProfileFile::read(path);
    EXPECT_EQ(c.name, "Smaller");
    EXPECT_EQ(c.channels.size(), 2u);
}

TEST(FixProfileFile, FileWithoutVersionMarkerIsPlainText)
{
    // Texts are written here without scrambling, and trailer text 5 is blank, so the reader must
    // take role and ranges as they stand.
    RecordBuilder channel;
    channel.text(0, 50, "Old Scanner");
    channel.i16(50, 1);
    channel.text(52, 25, "pan");
    for (int i = 1; i <= 50; ++i)
        channel.rangeText(i, "");
    channel.rangeText(1, "Left to right");
    channel.bounds(1, 0, 255);
    channel.text(1677, 50, "");
    RecordBuilder trailer = channel;
    trailer.rangeText(1, "25 degrees");
    trailer.rangeText(2, "");
    trailer.rangeText(3, "abc");
    trailer.rangeText(4, "Moving Mirror");
    trailer.rangeText(5, "");

    const FixProfileContents c = FixProfileFile::decode(channel.bytes + trailer.bytes);
    EXPECT_EQ(c.marker, "");
    EXPECT_EQ(c.channels.at(0).role, "pan");
    EXPECT_EQ(c.channels.at(0).ranges[0].text, "Left to right");
    EXPECT_EQ(c.beamAngleText, "25 degrees");
    // The number is read from the front of the text; an empty text or one without leading digits
    // gives 0.
    EXPECT_EQ(c.beamAngle, 25);
    EXPECT_EQ(c.panRange, 0);
    EXPECT_EQ(c.tiltRange, 0);
}

TEST(FixProfileFile, MarkerIsTakenFromTheLastRecord)
{
    // An old file with an extra record after the trailer: the marker of the last record counts.
    Sample s = sample(1);
    std::string bytes = FixProfileFile::encode(s.fields, s.profile);
    RecordBuilder extra;
    // Three records for one channel: records 1 and 2 are channel and trailer, and this third one
    // decides only the marker.
    extra.rangeText(5, "Version1");
    const FixProfileContents c = FixProfileFile::decode(bytes + extra.bytes);
    EXPECT_EQ(c.marker, "Version1");
    EXPECT_EQ(c.channels.at(0).role, scrambleProfileText("pan", "Version2")); // read as plain text
    EXPECT_EQ(c.beamAngle, 15); // trailer values still from record N + 1
}

TEST(FixProfileFile, DamagedFilesAreRefused)
{
    Sample s = sample(3);
    const std::string good = FixProfileFile::encode(s.fields, s.profile);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The good file has 3 channels and 4 records. Cut to 3 records it lacks the trailer. In the 37
    // channels case 4 + 34 = 38 records fit the patched count exactly, so it is not the size that
    // rules it out but the limit of 36 channels.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than a record", good.substr(0, 1000)},
        {"not whole records", good.substr(0, 2 * kRecord + 5)},
        {"one byte too many", good + "x"},
        {"fewer records than channels", good.substr(0, 3 * kRecord)},
        {"37 channels", withCount(good, 37) + std::string(34 * kRecord, ' ')},
        {"negative count", withCount(good, -1)},
        {"huge count", withCount(good, 32767)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            FixProfileFile::decode(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const FixProfileError& e) {
            EXPECT_STRNE(e.what(), "");
            EXPECT_NE(e.number, 0);
        }
    }
}

TEST(FixProfileFile, TrailerNumberBeyondSixteenBitsIsRefused)
{
    Sample s = sample(1);
    // 70000 is more than the 32767 a signed 16-bit number can hold; the value must be refused, not
    // wrapped to 4464.
    s.fields.panRange = "70000";
    EXPECT_THROW(FixProfileFile::decode(FixProfileFile::encode(s.fields, s.profile)), FixProfileError);
}

TEST(FixProfileFile, WriterRefusesWhatItCannotStoreAndKeepsTheOldFile)
{
    struct Case {
        const char* what;
        // Each lambda captures nothing and so converts to a plain function pointer; it spoils a
        // fresh sample, so no case sees another's change.
        void (*spoil)(Sample&);
    };
    // For 37 channels the role rows are enlarged too, so that missing rows cannot be the reason
    // for the refusal. The bound cases touch channel 2 (grid index 3) and channel 1 (grid index
    // 2).
    const Case cases[] = {
        {"count not a number", [](Sample& s) { s.fields.channelCount = "two"; }},
        {"empty count", [](Sample& s) { s.fields.channelCount = ""; }},
        {"negative count", [](Sample& s) { s.fields.channelCount = "-1"; }},
        {"37 channels", [](Sample& s) { s.fields.channelCount = "37"; s.fields.roleNames.resize(37); }},
        {"more channels than grid rows", [](Sample& s) { s.fields.channelCount = "3"; }},
        {"bound above 255", [](Sample& s) { s.profile.setToo(4, 3, 256); }},
        {"bound below 0", [](Sample& s) { s.profile.setFrom(1, 2, -1); }},
        {"name outside Windows-1252", [](Sample& s) { s.fields.name = "Spot \u03A9"; }},
        {"range text outside Windows-1252", [](Sample& s) { s.profile.setProperties(2, 3, "\u7EA2"); }},
    };
    TempDir dir;
    const auto path = dir / "keep.FIX";
    writeFileBytes(path, "previous profile");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sample s = sample(2);
        c.spoil(s);
        EXPECT_THROW(FixProfileFile::encode(s.fields, s.profile), FixProfileError);
        EXPECT_NE(FixProfileFile::write(path, s.fields, s.profile), "");
        EXPECT_EQ(readFileBytes(path), "previous profile");
    }
}

TEST(FixProfileFile, RefusalNamesEveryTextThatWouldTurnIntoQuestionMarks)
{
    Sample s = sample(2);
    s.fields.roleNames[1] = "tilt \u2192";
    s.profile.setProperties(50, 2, "Gobo \u2605");
    try {
        FixProfileFile::encode(s.fields, s.profile);
        FAIL() << "encoded";
    } catch (const FixProfileError& e) {
        const std::string text = e.what();
        // Both problems must appear in one message, counted from 1: roleNames[1] is channel 2 and
        // grid index 2 is channel 1. The role pan can be stored and must not be listed.
        EXPECT_NE(text.find("the role of channel 2 \"tilt \u2192\""), std::string::npos) << text;
        EXPECT_NE(text.find("range 50 of channel 1 \"Gobo \u2605\""), std::string::npos) << text;
        EXPECT_EQ(text.find("channel 1 \"pan\""), std::string::npos) << text;
    }
}

TEST(FixProfileFile, CountWithBlanksOrAFractionIsANumber)
{
    Sample s = sample(2);
    s.fields.channelCount = " 2 ";
    EXPECT_EQ(FixProfileFile::encode(s.fields, s.profile).size(), 3 * kRecord);
    s.fields.channelCount = "1.5"; // halves to even: 2
    EXPECT_EQ(FixProfileFile::encode(s.fields, s.profile).size(), 3 * kRecord);
}

TEST(FixProfileFile, MissingFileIsFileNotFound)
{
    TempDir dir;
    try {
        FixProfileFile::read(dir / "none.FIX");
        ADD_FAILURE() << "read a missing file";
    } catch (const FixProfileError& e) {
        // A missing file is told apart by its number, 53, since other failures throw the same
        // type.
        EXPECT_EQ(e.number, 53);
    }
}
