#pragma once
// A time of day typed whole into a picker of the 12-hour clock, read as it grows, one
// character at a time: "08:45 PM", "9:15 am", "0845p", "2130". The hour and the minutes
// stand apart by a colon or blanks, or run together ("845" is 8:45, "0030" half past
// midnight); A or P (its M may follow) sets the half of the day.
//
// Whatever has been typed reads as one whole time, the one the picker shows and keeps when
// it is left: the fields typed so far replace those of the time shown before the typing
// began, a field counting from its first digit ("9" is nine o'clock with the minutes shown
// before, "08:4" four minutes past eight; a lone 0 still waits for its hour). Without A or
// P an hour from 1 to 12 keeps the half of the day shown before, one from 13 to 23 is read
// on the 24-hour clock and 0 is the hour after midnight. A text that can no longer become a
// time ("25:", "99", "13:30 AM", a letter) reads as none.

#include "engine/core/TimeOfDay.h"

#include <optional>
#include <string_view>

namespace brillor {

struct TypedClockTime {
    enum class Field { Hour, Minute, Half };
    TimeOfDay time;
    // The field the next character goes on.
    Field field = Field::Hour;
};

std::optional<TypedClockTime> readTypedClockTime(std::string_view typed, TimeOfDay before);

} // namespace brillor
