// A time typed whole into a picker, read at every length the operator can leave it at.
#include "engine/core/TypedClockTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace brillor::test {
namespace {

// Both times share minute 30 and lie in different halves of the day. A 30 in a result therefore
// shows a kept minute, and the hour shows which half was kept.
constexpr TimeOfDay kEvening{19, 30}; // 07:30 PM shown before the typing
constexpr TimeOfDay kMorning{7, 30};  // 07:30 AM

// Each case gives the typed text, the time shown before it and the time expected, where nullopt
// means the text is refused.
TEST(TypedClockTime, EveryLengthTypedReadsAsTheTimeThePickerKeeps)
{
    struct Case {
        const char* typed;
        TimeOfDay before;
        std::optional<TimeOfDay> time;
    };
    // Two digits are tried as an hour first: "21" gives 21:30. 25 is no hour, so "25" splits into
    // hour 2 and minute 5, which in the evening half is 14:05. Three digits split where the hour
    // allows it: "083" is 8:03, "213" is 2:13. Without A or P the shown half decides, so "12:15"
    // is 12:15 over the evening and 0:15 over the morning.
    const Case cases[] = {
        // Whole times.
        {"08:45 PM", kMorning, TimeOfDay{20, 45}},
        {"9:15 am", kEvening, TimeOfDay{9, 15}},
        {"0845p", kMorning, TimeOfDay{20, 45}},
        {"845", kMorning, TimeOfDay{8, 45}},
        {"8 45", kEvening, TimeOfDay{20, 45}},
        {"2130", kMorning, TimeOfDay{21, 30}},
        {"12:15", kEvening, TimeOfDay{12, 15}},
        {"12:15", kMorning, TimeOfDay{0, 15}},
        {"11:05 AM ", kEvening, TimeOfDay{11, 5}},
        // Hour 00 without A or P is the hour after midnight, whatever half was shown.
        {"00:30", kEvening, TimeOfDay{0, 30}},
        {"0030", kEvening, TimeOfDay{0, 30}},
        {"00", kEvening, TimeOfDay{0, 30}},
        {"0:", kEvening, TimeOfDay{0, 30}},
        // Part of a time: the fields typed over the time shown before.
        {"", kEvening, kEvening},
        {"0", kEvening, kEvening},
        {"9", kEvening, TimeOfDay{21, 30}},
        {"1", kEvening, TimeOfDay{13, 30}},
        {"10", kEvening, TimeOfDay{22, 30}},
        {"21", kMorning, TimeOfDay{21, 30}},
        {"25", kEvening, TimeOfDay{14, 5}},
        {"08:", kEvening, TimeOfDay{20, 30}},
        {"08:4", kEvening, TimeOfDay{20, 4}},
        {"083", kMorning, TimeOfDay{8, 3}},
        {"213", kMorning, TimeOfDay{2, 13}},
        // No time.
        {"25:", kEvening, std::nullopt},
        {"99", kEvening, std::nullopt},
        {"08:6", kEvening, std::nullopt},
        {"08:61", kEvening, std::nullopt},
        {"13:30 AM", kEvening, std::nullopt},
        {"08 PM", kEvening, std::nullopt},
        {"08:4 PM", kEvening, std::nullopt},
        {"086", kEvening, std::nullopt},
        {"12345", kEvening, std::nullopt},
        {"08:45 PX", kEvening, std::nullopt},
        {"08:45x", kEvening, std::nullopt},
        {"123:45", kEvening, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<TypedClockTime> read = readTypedClockTime(c.typed, c.before);
        // Both sides must agree on whether there is a time before either is dereferenced; ASSERT
        // ends the test otherwise.
        ASSERT_EQ(read.has_value(), c.time.has_value()) << '"' << c.typed << '"';
        if (read) {
            EXPECT_EQ(read->time, *c.time) << '"' << c.typed << "\" gave " << read->time.hour << ":"
                                           << read->time.minute;
        }
    }
}

// The field moves on once the typing settles the current one. "1" stays on the hour, since "10"
// may follow, while "10" and "8:" go to the minute. "8:4" still waits for a minute digit, but
// "845" is complete and goes to the half.
TEST(TypedClockTime, TheNextFieldFollowsTheTyping)
{
    using Field = TypedClockTime::Field;
    struct Case {
        const char* typed;
        Field field;
    };
    const Case cases[] = {
        {"", Field::Hour},     {"1", Field::Hour},   {"10", Field::Minute},  {"8:", Field::Minute},
        {"8:4", Field::Minute}, {"845", Field::Half}, {"08:45", Field::Half}, {"08:45 p", Field::Half},
    };
    for (const Case& c : cases) {
        const std::optional<TypedClockTime> read = readTypedClockTime(c.typed, kEvening);
        // A refused text has no field to compare, so the test must stop before the dereference.
        ASSERT_TRUE(read) << c.typed;
        EXPECT_EQ(read->field, c.field) << c.typed;
    }
}

} // namespace
} // namespace brillor::test
