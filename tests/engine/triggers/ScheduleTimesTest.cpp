/*
 * Checks the conversions between the schedule's time texts, its day names and the numbers the
 * scheduler compares. Texts that cannot be converted give no value, an empty name or 0 instead of
 * an exception.
 */
#include "engine/triggers/ScheduleTimes.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(ScheduleTimes, RelativeStartsInMilliseconds)
{
    // The first case is 1 minute and 30.5 seconds, 60'000 + 30'500 ms. Blanks around the text are
    // ignored.
    const struct {
        const char* start;
        std::optional<int64_t> ms;
    } cases[] = {
        {"00:01:30.50", 90'500},
        {"01:00:00.00", 3'600'000},
        {"00:00:00.07", 70},
        {" 00:00:02.50 ", 2'500},
        {"12:00", std::nullopt}, // five characters or fewer: not converted
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relativeStartMs(c.start), c.ms) << c.start;
}

TEST(ScheduleTimes, TimeOfDayAndMediaTargets)
{
    EXPECT_EQ(leadingTimeOfDay("18:30:05.00"), 18 * 3600 + 30 * 60 + 5);
    EXPECT_EQ(leadingTimeOfDay("9:30"), 9 * 3600 + 30 * 60);
    EXPECT_EQ(leadingTimeOfDay("25:00:00.00"), std::nullopt);
    EXPECT_EQ(leadingTimeOfDay("ab:cd:ef.gh"), std::nullopt);
    // Field 2 minutes, field 3 seconds with fraction; the hours are ignored.
    EXPECT_DOUBLE_EQ(mediaTargetSeconds("07:02:03.50"), 123.5);
}

TEST(ScheduleTimes, MidiTimeComparesSecondsThenFramesAsText)
{
    EXPECT_TRUE(midiTimeDue("00:01:10.25", "00:01:10.20"));
    // Frames are compared on their own, even when the seconds have moved on: 11 is past 10, but
    // \"05\" sorts before \"20\", so the row is not due until frame 20 of that second.
    EXPECT_FALSE(midiTimeDue("00:01:11.05", "00:01:10.20"));
    EXPECT_TRUE(midiTimeDue("00:01:11.20", "00:01:10.20"));
    EXPECT_FALSE(midiTimeDue("00:01:09.29", "00:01:10.20"));
}

TEST(ScheduleTimes, ClockTextsAndDayNames)
{
    EXPECT_EQ(relativeClockText(2'500), "00:00:02.50");
    // 3'600'000 + 2 * 60'000 + 3'450 ms.
    EXPECT_EQ(relativeClockText(3'723'450), "01:02:03.45");
    EXPECT_EQ(dayNameFromNumber(1), "Sunday");
    EXPECT_EQ(dayNameFromNumber(7), "Saturday");
    EXPECT_EQ(dayNameFromNumber(8), "");
    EXPECT_EQ(dayNumberFromName("Monday"), 2);
    // Names match by case, and 0 stands for no day because real days run from 1 to 7.
    EXPECT_EQ(dayNumberFromName("monday"), 0);
    EXPECT_EQ(dayNumberFromName(""), 0);
}

} // namespace
} // namespace brillor
