// Moving a re-patched fixture's values through the show's sequence files: a temporary show
// with a small sequence in each of two page folders, a damaged file, a loaded playback.
#include "engine/buttons/SequenceDataMove.h"

#include "engine/playback/SequenceFile.h"
#include "../playback/PlaybackTestSupport.h"
#include "TinySequence.h"
#include "support/FakeSequenceMovePort.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

struct ShowFolder {
    ShowFolder()
    {
        fs::create_directories(pageA);
        fs::create_directories(pageB);
        EXPECT_EQ(SequenceFile::write(pageA / "Intro.ASQ", tinySequence(2)), "");
        EXPECT_EQ(SequenceFile::write(pageB / "Chase.asq", tinySequence(1, 2)), "");
        writeFileBytes(pageB / "notes.txt", "not a sequence");
    }
    TempDir dir;
    fs::path show = dir / "Show";
    fs::path pageA = show / "Page 1";
    fs::path pageB = show / "Page 2";
};

TEST(SequenceDataMove, MovesStepAndMaskValuesInEveryPageAndLeavesTheRest)
{
    ShowFolder f;
    const std::string chaseBefore = readFileBytes(f.pageB / "Chase.asq");
    fs::permissions(f.pageA / "Intro.ASQ", fs::perms(0640));
    FakeSequenceMovePort program;
    const SequenceMoveResult r = moveSequenceData(f.show, 1, 101, 4, 104, 1, program);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.moved.size(), 2u);
    EXPECT_TRUE(r.skipped.empty());

    const SequenceData intro = SequenceFile::read(f.pageA / "Intro.ASQ");
    const SequenceUniverse& u = intro.universes[0];
    for (int32_t s = 1; s <= 2; ++s)
        for (int32_t a = 1; a <= 4; ++a) {
            EXPECT_EQ(u.level(s, 100 + a), s * 10 + a);
            EXPECT_EQ(u.level(s, a), 0);
        }
    EXPECT_EQ(u.mask[100], 255);
    EXPECT_EQ(u.mask[0], 0);
    EXPECT_EQ(intro.steps[1].command, "0,x,0,0");

    EXPECT_EQ(fs::status(f.pageA / "Intro.ASQ").permissions(), fs::perms(0640)) << "the file keeps its permissions";

    // Universe 2 of the two-universe file is untouched byte for byte outside universe 1.
    const std::string chaseAfter = readFileBytes(f.pageB / "Chase.asq");
    ASSERT_EQ(chaseAfter.size(), chaseBefore.size());
    EXPECT_EQ(chaseAfter.substr(2 * kSequenceRecordSize), chaseBefore.substr(2 * kSequenceRecordSize));
}

TEST(SequenceDataMove, DamagedFilesAreSkippedListedAndLeftWhole)
{
    ShowFolder f;
    std::string bytes = readFileBytes(f.pageA / "Intro.ASQ");
    // The last record claims 9 universes: the counts no longer fit the length.
    bytes[bytes.size() - kSequenceRecordSize + asq::kUniverseTotal] = 9;
    writeFileBytes(f.pageA / "Intro.ASQ", bytes);
    writeFileBytes(f.pageB / "Short.ASQ", std::string(100, '\0'));

    std::vector<std::string> messages;
    int saves = 0, refreshes = 0;
    FakeSequenceMovePort program;
    program.onMessage = [&](const std::string& t) { messages.push_back(t); };
    program.onSaveConfiguration = [&] { ++saves; };
    program.onRefreshCurrentlyPlaying = [&] { ++refreshes; };
    const SequenceMoveResult r = moveSequenceData(f.show, 1, 101, 4, 104, 1, program);
    EXPECT_EQ(r.moved.size(), 1u);
    EXPECT_EQ(r.skipped.size(), 2u);
    EXPECT_EQ(readFileBytes(f.pageA / "Intro.ASQ"), bytes);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::HasSubstr("Intro.ASQ"));
    EXPECT_THAT(messages[0], ::testing::HasSubstr("Short.ASQ"));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(refreshes, 1);
}

TEST(SequenceDataMove, RangesOutsideTheUniverseChangeNothing)
{
    ShowFolder f;
    const std::string before = readFileBytes(f.pageA / "Intro.ASQ");
    int saves = 0;
    std::vector<std::string> messages;
    FakeSequenceMovePort program;
    program.onSaveConfiguration = [&] { ++saves; };
    program.onMessage = [&](const std::string& t) { messages.push_back(t); };
    EXPECT_FALSE(moveSequenceData(f.show, 510, 1, 513, 4, 1, program).ok());
    EXPECT_FALSE(moveSequenceData(f.show, 1, 510, 4, 513, 1, program).ok());
    EXPECT_EQ(readFileBytes(f.pageA / "Intro.ASQ"), before);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(messages.size(), 2u);
}

TEST(SequenceDataMove, TheLastAddressOfUniverse64)
{
    TempDir dir;
    const fs::path page = dir / "Show" / "Page";
    fs::create_directories(page);
    SequenceData d = tinySequence(1, kMaxSequenceUniverses);
    d.universes[63].level(1, 1) = 77;
    ASSERT_EQ(SequenceFile::write(page / "Big.ASQ", d), "");
    std::vector<int32_t> followed;
    FakeSequenceMovePort program;
    program.onFollowLoaded = [&](const std::vector<fs::path>&, int32_t o, int32_t n, int32_t c) {
        followed = {o, n, c};
    };
    ASSERT_TRUE(moveSequenceData(dir / "Show", 1, 512, 1, 512, 64, program).ok());
    const SequenceData after = SequenceFile::read(page / "Big.ASQ");
    EXPECT_EQ(after.universes[63].level(1, 512), 77);
    EXPECT_EQ(after.universes[63].level(1, 1), 0);
    EXPECT_EQ(after.universes[62].level(1, 1), 11);
    // Channel 32 768 is box 512 of universe 64.
    EXPECT_THAT(followed, ::testing::ElementsAre(63 * 512 + 1, 32768, 1));
}

// Up to half a record of bytes after the last whole record: the reader ignores them, and the
// move must see the same records, or it takes the universe count out of the final record's
// mode text and rewrites the wrong record, or writes past the end of the file's bytes.
TEST(SequenceDataMove, BytesAfterTheLastRecordDoNotShiftTheRecordsMoved)
{
    std::string bytes = SequenceFile::encode(tinySequence(0));
    ASSERT_EQ(bytes.size(), 2 * kSequenceRecordSize); // the mask record and the final record
    bytes[kSequenceRecordSize] = 9;                     // a level in the final record, which no move touches
    bytes += std::string(6, '\0');
    ASSERT_NO_THROW(SequenceFile::decode(bytes));

    for (const int32_t universe : {1, 2, 3, 64}) {
        SCOPED_TRACE(universe);
        TempDir dir;
        const fs::path page = dir / "Show" / "Page 1";
        fs::create_directories(page);
        writeFileBytes(page / "Empty.ASQ", bytes);
        FakeSequenceMovePort program;
        const SequenceMoveResult r = moveSequenceData(dir / "Show", 1, 101, 4, 104, universe, program);
        ASSERT_TRUE(r.ok());
        EXPECT_TRUE(r.skipped.empty());
        const std::string after = readFileBytes(page / "Empty.ASQ");
        ASSERT_EQ(after.size(), bytes.size());
        // Only universe 1's mask record is the file's; the rest stays byte for byte.
        EXPECT_TRUE(after.substr(kSequenceRecordSize) == bytes.substr(kSequenceRecordSize));
        const SequenceData d = SequenceFile::decode(after);
        if (universe == 1) {
            EXPECT_EQ(r.moved.size(), 1u);
            EXPECT_EQ(d.universes[0].mask[0], 0);
            EXPECT_EQ(d.universes[0].mask[100], 255);
        } else {
            EXPECT_TRUE(r.moved.empty());
            EXPECT_TRUE(after == bytes);
        }
    }
}

class LoadedSequenceMove : public PlaybackFixture {};

TEST_F(LoadedSequenceMove, ALoadedPlaybackTakesTheSameMove)
{
    auto p = makePlayback(1);
    loadSteps(*p, {{{1, 11}, {2, 12}}, {{1, 21}, {2, 22}}});
    moveLoadedSequenceChannels(*p, 1, 101, 2);
    EXPECT_EQ(p->stepValue(101, 1), 11);
    EXPECT_EQ(p->stepValue(102, 2), 22);
    EXPECT_EQ(p->stepValue(1, 1), 0);
    EXPECT_EQ(p->channelInSequence[101], 1);
    EXPECT_EQ(p->channelInSequence[1], 0);
}

} // namespace
} // namespace brillor::test
