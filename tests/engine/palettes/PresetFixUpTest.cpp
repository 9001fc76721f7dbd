/*
 * Checks how presets follow the removal of a fixture: the removed number leaves the preset and
 * higher numbers move down by one, both in the trailer's text list and in the channel records. One
 * test calls fixPreset on presets in memory. The fixture-based tests write files under a temporary
 * show folder, call run with the folders, the removed number, the fixture count and a log path,
 * then read the files back. They also cover files that must stay byte for byte as they were and
 * files whose contents are damaged or inconsistent.
 */
#include "engine/palettes/PresetFixUp.h"

#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/UsfFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>

namespace brillor {
namespace {

namespace fs = std::filesystem;

// The trailer list and the records are given separately so that a test can make them disagree. The
// fourth record value is the DMX channel, set to ten times the original fixture number, so a
// renumbered record can still be traced: fixture 3 keeps channel 30 after it becomes fixture 2.
PresetFile presetFor(const std::vector<int32_t>& listed, const std::vector<int32_t>& recordFixtures)
{
    PresetFile p;
    for (int32_t f : recordFixtures)
        p.records.push_back({"Fixture " + std::to_string(f), f, 100, f * 10, std::nullopt, "pan"});
    p.trailer.presetName = "Centre";
    p.trailer.fixtureNumberList = fixtureListText(listed);
    p.trailer.representation = "centre.bmp";
    return p;
}

std::vector<int32_t> recordNumbers(const PresetFile& p)
{
    std::vector<int32_t> out;
    for (const auto& r : p.records)
        out.push_back(r.fixtureNumber);
    return out;
}

TEST(PresetFixUp, ListsAndRecordsFollowTheRemoval)
{
    // The count is the number of fixtures before the removal, and it is inclusive: with fixture 2
    // removed from 12, entry 12 becomes 11. In the last row 9 becomes 8, while 15 lies above 12
    // and stays.
    const struct {
        std::vector<int32_t> list;
        int32_t removed, count;
        std::vector<int32_t> wantList;
    } cases[] = {
        {{1, 2, 3}, 2, 3, {1, 2}},
        {{2, 12}, 2, 12, {11}},          // 12 moves as a whole entry
        {{1, 3}, 5, 6, {1, 3}},          // below the removed fixture: unchanged
        {{2, 2, 3}, 2, 3, {2, 2}},       // a duplicate loses only its first entry
        {{1, 9, 15}, 2, 12, {1, 8, 15}}, // past the count: neither taken out nor renumbered
    };
    for (const auto& c : cases) {
        PresetFile p = presetFor(c.list, c.list);
        PresetFixUp::fixPreset(p, c.removed, c.count);
        EXPECT_EQ(fixtureListNumbers(p.trailer.fixtureNumberList), c.wantList);
    }

    // Records are treated differently from the list: both records of fixture 2 go, where the list
    // loses just its first 2. Fixture 3 becomes 2, and 13 stays because it is past the count of
    // 12.
    PresetFile p = presetFor({1, 2, 3}, {1, 2, 2, 3, 13});
    EXPECT_TRUE(PresetFixUp::fixPreset(p, 2, 12));
    EXPECT_EQ(recordNumbers(p), (std::vector<int32_t>{1, 2, 13})) << "records of 2 dropped, 3 renumbered";
    EXPECT_EQ(p.records[1].dmxChannel, 30) << "a fixture keeps its channels";
    EXPECT_EQ(p.trailer.presetName, "Centre");

    // The result says whether the preset changed. Fixtures 1 and 3 both lie below the removed 5,
    // so nothing moves and it is false.
    PresetFile untouched = presetFor({1, 3}, {1, 3});
    EXPECT_FALSE(PresetFixUp::fixPreset(untouched, 5, 6));
}

class PresetFixUpFiles : public ::testing::Test {
protected:
    PresetFixUpFiles() { folders.make(); }
    fs::path file(const std::string& folder, const std::string& name) const
    {
        return dir.path() / "Palettes" / "Demo" / folder / name;
    }
    test::TempDir dir;
    // Must stay below dir: members are built in declaration order, and this one takes its path
    // from dir.
    PaletteFolders folders{dir.path(), "Demo.ACF"};
};

TEST_F(PresetFixUpFiles, RewritesEveryPresetFolderAndReportsDamagedFiles)
{
    for (const char* folder : {"Position", "User", "Misc1", "Misc2", "Misc5", "Color"})
        ASSERT_EQ(UsfFile::write(file(folder, "P.USF"), presetFor({1, 2, 3}, {1, 2, 3})), "");
    // A damaged preset sorts first in its folder; the preset after it is still done.
    test::writeFileBytes(file("Gobo", "A.USF"), std::string(100, 'x'));
    ASSERT_EQ(UsfFile::write(file("Gobo", "B.USF"), presetFor({3}, {3})), "");
    test::writeFileBytes(file("Beam", "Empty.USF"), "");
    // These are valid preset bytes under a .txt name. If run picked files by content instead of
    // extension, the 3 in them would become 2 and the last comparison would fail.
    const std::string notPreset = UsfFile::encode(presetFor({3}, {3}));
    test::writeFileBytes(file("Color", "notes.txt"), notPreset);

    const auto reports = PresetFixUp::run(folders, 2, 3, dir / "app.log");

    // Only the damaged A.USF is reported. The zero-length file in Beam is skipped without a report
    // and stays empty.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("A.USF"), std::string::npos) << reports[0];
    for (const char* folder : {"Position", "User", "Misc1", "Misc2", "Misc5", "Color"}) {
        const auto read = UsfFile::read(file(folder, "P.USF"));
        ASSERT_TRUE(read.ok) << folder;
        EXPECT_EQ(read.decoded.preset.trailer.fixtureNumberList, "1, 2,") << folder;
        EXPECT_EQ(recordNumbers(read.decoded.preset), (std::vector<int32_t>{1, 2})) << folder;
        EXPECT_EQ(read.decoded.preset.trailer.representation, "centre.bmp");
    }
    EXPECT_EQ(UsfFile::read(file("Gobo", "B.USF")).decoded.preset.trailer.fixtureNumberList, "2,");
    EXPECT_EQ(test::readFileBytes(file("Gobo", "A.USF")), std::string(100, 'x'));
    EXPECT_EQ(test::readFileBytes(file("Beam", "Empty.USF")), "");
    EXPECT_EQ(test::readFileBytes(file("Color", "notes.txt")), notPreset);
}

TEST_F(PresetFixUpFiles, APresetOfTheRemovedFixtureAloneBecomesEmpty)
{
    // With its only fixture gone the preset has neither list entries nor records left, and the
    // file is kept on disk with zero bytes instead of being deleted.
    ASSERT_EQ(UsfFile::write(file("Position", "Solo.USF"), presetFor({2}, {2})), "");
    EXPECT_TRUE(PresetFixUp::run(folders, 2, 3, dir / "app.log").empty());
    EXPECT_EQ(test::readFileBytes(file("Position", "Solo.USF")), "");
}

TEST_F(PresetFixUpFiles, AnOverstatedRecordCountIsClampedAndLogged)
{
    std::string bytes = UsfFile::encode(presetFor({1, 3}, {1, 3}));
    const int32_t nine = 9;
    // The trailer follows the two records, so this overwrites the record count held 148 bytes into
    // it. The file then claims 9 records but holds 2; the rewritten file must say 2, with fixture
    // 3 renumbered to 2, and the mismatch goes to the log, not into the reports.
    std::memcpy(bytes.data() + 2 * UsfFile::kRecordSize + 148, &nine, 4);
    test::writeFileBytes(file("Color", "Odd.USF"), bytes);
    EXPECT_TRUE(PresetFixUp::run(folders, 2, 3, dir / "app.log").empty());
    const auto read = UsfFile::read(file("Color", "Odd.USF"));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.decoded.preset.trailer.recordCount, 2);
    EXPECT_EQ(recordNumbers(read.decoded.preset), (std::vector<int32_t>{1, 2}));
    EXPECT_NE(test::readFileBytes(dir / "app.log").find("announces 9 records"), std::string::npos);
}

} // namespace
} // namespace brillor
