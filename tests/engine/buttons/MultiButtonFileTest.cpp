// The .MUL and .ATO records: golden bytes built here from the layout, a round trip, a file
// replaced whole, a length that is not whole records, and a failed write that keeps the
// old file.
#include "engine/buttons/MultiButtonFile.h"

#include "engine/core/FileHelpers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace brillor::test {
namespace {

// Each flag is passed apart from its number because the record stores them apart. A flag that is
// off goes with a number of 0 in these tests.
clsSequence member(const std::string& name, const std::string& page, bool beats, float beat, bool time, float minutes,
                   bool release)
{
    clsSequence d;
    d.theName = name;
    d.myPage = page;
    d.beatBool = beats;
    d.theBeat = beat;
    d.timeBool = time;
    d.theTime = minutes;
    d.releaseActive = release;
    d.mySequenceType = 7; // never written: the writer decides the type
    return d;
}

std::vector<clsSequence> threeMembers()
{
    // One member runs by beats, one by minutes and one by neither, so both flags are seen on and
    // off. The last name holds a letter that takes two bytes in memory and a single byte, E9, on
    // disk.
    return {member("Colour Chase", "Page 1", true, 32, false, 0, true),
            member("Dimmer Fade", "Page 1", false, 0, true, 1.5f, false),
            member("Caf\xc3\xa9", "Page 2", false, 0, false, 0, true)};
}

// One record from the layout: text blank-padded, flags -1/0, little-endian numbers.
std::string golden(const std::string& ansiName, const std::string& page, int16_t beat, int16_t time, float theBeat,
                   float theTime, int32_t type, int16_t release)
{
    // The record starts as 768 zero bytes, so whatever no field covers, such as bytes 512 to 551
    // between name and page, is expected to be zero.
    std::string r(768, '\0');
    // Copies the value's bytes as the machine holds them, which gives the little-endian layout on
    // a little-endian machine.
    auto put = [&r](std::size_t at, const void* v, std::size_t n) { std::memcpy(r.data() + at, v, n); };
    std::string name = ansiName;
    // Fills up with blanks to the fixed width. A longer text would be cut at the same place.
    name.resize(512, ' ');
    put(0, name.data(), 512);
    std::string p = page;
    p.resize(128, ' ');
    put(552, p.data(), 128);
    put(700, &beat, 2);
    put(702, &time, 2);
    put(704, &theBeat, 4);
    put(708, &theTime, 4);
    put(712, &type, 4);
    put(766, &release, 2);
    return r;
}

TEST(MultiButtonFileTest, ThreeMembersGiveTheLayoutsBytes)
{
    // A flag that is on is stored as -1 in two bytes, not as 1. The type is 0 in every record
    // although the members carry a 7.
    const std::string expected = golden("Colour Chase", "Page 1", -1, 0, 32, 0, 0, -1) +
                                 golden("Dimmer Fade", "Page 1", 0, -1, 0, 1.5f, 0, 0) +
                                 golden("Caf\xe9", "Page 2", 0, 0, 0, 0, 0, -1);
    const std::string bytes = MultiButtonFile::encode(threeMembers(), false);
    // Three records of 768 bytes.
    ASSERT_EQ(bytes.size(), 2304u);
    EXPECT_EQ(bytes, expected) << "a multi from the running buttons, and every .ATO, has type 0";

    std::string hidden = expected;
    for (std::size_t r = 0; r < 3; ++r) {
        const int32_t type = 99;
        // Only the type field differs between the two kinds of multi. It sits at byte 712 of each
        // record, so at 712, 1480 and 2248 of the whole.
        std::memcpy(hidden.data() + r * 768 + 712, &type, 4);
    }
    EXPECT_EQ(MultiButtonFile::encode(threeMembers(), true), hidden) << "a multi from all playbacks: type 99";
}

TEST(MultiButtonFileTest, ARoundTripKeepsOrderFieldsAndPadding)
{
    const auto read = MultiButtonFile::decode(MultiButtonFile::encode(threeMembers(), true), true);
    ASSERT_EQ(read.members.size(), 3u);
    EXPECT_EQ(read.leftoverBytes, 0u);
    const auto want = threeMembers();
    for (std::size_t i = 0; i < 3; ++i) {
        const clsSequence& m = read.members[i];
        EXPECT_EQ(m.theName.substr(0, want[i].theName.size()), want[i].theName);
        // The 512 bytes on disk become 513 in memory for this name, because its one accented byte
        // turns into two.
        const std::size_t twoByteLetters = want[i].theName == "Caf\xc3\xa9" ? 1 : 0;
        EXPECT_EQ(m.theName.size(), 512u + twoByteLetters) << "names come back blank-padded to 512 bytes on disk";
        EXPECT_EQ(m.myPage.size(), 128u);
        EXPECT_EQ(m.beatBool, want[i].beatBool);
        EXPECT_EQ(m.theBeat, want[i].theBeat);
        EXPECT_EQ(m.timeBool, want[i].timeBool);
        EXPECT_EQ(m.theTime, want[i].theTime);
        EXPECT_EQ(m.releaseActive, want[i].releaseActive);
        EXPECT_EQ(m.mySequenceType, 99);
    }
    // The bytes do hold 99 here. The second argument of decode decides whether the type is taken
    // over, and with false it stays 0.
    EXPECT_EQ(MultiButtonFile::decode(MultiButtonFile::encode(threeMembers(), true), false).members[0].mySequenceType, 0)
        << "an auto-pilot's steps never take the type";
}

TEST(MultiButtonFileTest, ALengthThatIsNotWholeRecordsReadsTheWholeOnes)
{
    const std::string one = MultiButtonFile::encode({member("a", "p", false, 0, false, 0, false)}, false);
    const struct {
        std::size_t length;
        std::size_t members, leftover;
    } cases[] = {{0, 0, 0}, {767, 0, 767}, {1000, 1, 232}, {768, 1, 0}};
    for (const auto& c : cases) {
        // One whole record and a second one of filler, cut to the length under test. At 1000 the
        // first 768 bytes make a member and 232 are left over; at 767 there is no whole record, so
        // all of it is left over.
        std::string bytes = one + std::string(768, 'z');
        bytes.resize(c.length);
        const auto read = MultiButtonFile::decode(bytes, true);
        EXPECT_EQ(read.members.size(), c.members) << c.length;
        EXPECT_EQ(read.leftoverBytes, c.leftover) << c.length;
    }
}

TEST(MultiButtonFileTest, ASaveReplacesALongerFileWhole)
{
    TempDir dir;
    const auto file = dir.path() / "m.MUL";
    ASSERT_EQ(MultiButtonFile::save(file, threeMembers(), false), "");
    // The new content is 768 bytes against 2304 before. If the file were overwritten in place
    // without being cut, two old members would still be read after the new one.
    ASSERT_EQ(MultiButtonFile::save(file, {threeMembers()[1]}, false), "");
    const auto read = MultiButtonFile::load(file, true);
    ASSERT_EQ(read.members.size(), 1u);
    EXPECT_EQ(read.members[0].theName.substr(0, 11), "Dimmer Fade");
}

// Only the rename is replaced, so the save does its other steps as usual and fails when the new
// file should take the old one's place.
struct FailingRename final : SaveCalls {
    int rename(const std::filesystem::path&, const std::filesystem::path&) override
    {
        // Set as a real failing call would set it, for code that looks up the reason.
        errno = EIO;
        return -1;
    }
};

TEST(MultiButtonFileTest, AFailedWriteKeepsTheOldFile)
{
    TempDir dir;
    const auto file = dir.path() / "m.MUL";
    ASSERT_EQ(MultiButtonFile::save(file, threeMembers(), false), "");
    FailingRename calls;
    // Declared after calls, so it ends before the object it refers to.
    UseSaveCalls use(calls);
    EXPECT_NE(MultiButtonFile::save(file, {threeMembers()[0]}, false), "");
    // Three members mean the old file: the failed save would have left one.
    EXPECT_EQ(MultiButtonFile::load(file, true).members.size(), 3u);
}

} // namespace
} // namespace brillor::test
