// A schedule along time: where each Start puts its block, the blocks of a file's rows, and
// what a blank, damaged or missing file shows.
#include "engine/triggers/TimelineBlocks.h"

#include "engine/core/FileHelpers.h"
#include "engine/triggers/ScheduleFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(TimelineBlocks, StartTextsGiveHundredthsOfASecond)
{
    // Positions count hundredths: 1 min 30.50 s is 9050. A fourth part after a colon is itself in
    // hundredths, so 10:25 ends up as 1025. Blank or unreadable text counts as 0, but a number too
    // large for the result gives no position.
    struct Case {
        const char* start;
        std::optional<int32_t> left;
    };
    for (const Case& c : {Case{"00:01:30.50", 9050}, Case{"00:00:10:25", 1025}, Case{"", 0},
                          Case{"01:00:00.00", 360000}, Case{"00:00:05.00", 500}, Case{"  :  :  .  ", 0},
                          // Halves go to the even neighbour at each stage.
                          Case{"00:00:00:0.5", 0}, Case{"00:00:00:1.5", 2}, Case{"00:00:00.005", 0},
                          Case{"ab:cd", 0}, Case{"1E300", std::nullopt}})
        EXPECT_EQ(timelinePosition(c.start), c.left) << c.start;
}

TEST(TimelineBlocks, EachRowIsABlockTwoThousandWideLabelledWithItsEvent)
{
    // The width stays at 2000 hundredths whatever the distance to the next row, so blocks may
    // overlap: these start at 100, 1000 and 1500. Labels lose their outer spaces, and a blank
    // event still gives a block.
    const std::vector<ScheduleRowRecord> rows{
        {"Sequence Button", "Demo\\Page 1\\Colour Chase.ASQ", "Relative Time", "00:00:01.00", "", "1", ""},
        {"Sequence Button", "   ", "Relative Time", "00:00:10.00", "", "1", ""},
        {"Start Media File", "  song.wav ", "Relative Time", "00:00:15.00", "", "", ""}};
    const std::vector<TimelineBlock> blocks = timelineBlocks(rows);
    const std::vector<TimelineBlock> expected{{100, 2000, "Demo\\Page 1\\Colour Chase.ASQ"},
                                              {1000, 2000, ""},
                                              {1500, 2000, "song.wav"}};
    EXPECT_EQ(blocks, expected);
}

TEST(TimelineBlocks, AFileGivesItsRowsAndADamagedOneTheWholeRecordsBeforeTheDamage)
{
    test::TempDir dir;
    const std::vector<ScheduleRowRecord> rows{
        {"Sequence Button", "A", "Relative Time", "00:00:01.00", "", "1", ""},
        {"Sequence Button", "B", "Relative Time", "00:00:02.00", "", "1", ""},
        {"Sequence Button", "C", "Relative Time", "00:00:03.00", "", "1", ""}};
    const std::filesystem::path file = dir / "Show.ASC";
    // An empty string is the success result, both here and from writeFileAtomically.
    ASSERT_EQ(saveSchedule(file, rows), "");
    ASSERT_EQ(readTimeline(file).size(), 3U);
    EXPECT_EQ(readTimeline(file).at(2), (TimelineBlock{300, 2000, "C"}));

    // Cut inside the third record: the first two stay.
    const std::string bytes = encodeSchedule(rows);
    // Two whole records and ten bytes of the third remain; the incomplete one must give no block
    // and must not cost the first two theirs.
    ASSERT_EQ(writeFileAtomically(file, bytes.substr(0, 2 * kScheduleRowRecordSize + 10)), "");
    const std::vector<TimelineBlock> cut = readTimeline(file);
    ASSERT_EQ(cut.size(), 2U);
    EXPECT_EQ(cut.at(1).text, "B");

    // A missing file, an empty path and an empty file all end in an empty list, so the caller
    // needs no separate error path.
    EXPECT_TRUE(readTimeline(dir / "missing.ASC").empty());
    EXPECT_TRUE(readTimeline("").empty());
    ASSERT_EQ(writeFileAtomically(file, ""), "");
    EXPECT_TRUE(readTimeline(file).empty());
}

} // namespace
} // namespace brillor
