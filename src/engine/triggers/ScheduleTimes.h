#pragma once
// How a schedule row's Start text is read by each trigger, the clock texts the scheduler
// shows, and the day names (1 = Sunday).
//   Relative Time   HH = characters 1-2, MM = 4-5, SS = the first two of the last five,
//                   FF = the last two (hundredths); a Start of five characters or fewer
//                   is not converted.
//   System Time     the first eight characters, blanks removed, as a time of day
//   MIDI Time       the same as a time code hh:mm:ss, the last two characters as frames
//   Media Time      split at ':': field 2 whole minutes, field 3 seconds with a fraction

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brillor {

// Start of a relative row in milliseconds; none for a Start of five characters or fewer.
std::optional<int64_t> relativeStartMs(std::string_view start);
// Seconds since midnight of a time-of-day text ("14:05:00", "9:30"); none when it is no
// time (letters, an hour above 23, a minute or second above 59).
std::optional<int32_t> timeOfDaySeconds(std::string_view text);
// The first eight characters of a Start or time-code text, blanks removed, as seconds.
std::optional<int32_t> leadingTimeOfDay(std::string_view text);
// The target of a "Media Time" row in seconds.
double mediaTargetSeconds(std::string_view start);
// A "MIDI Time" row is due: the time code's hh:mm:ss is at or past Start's, and its frames
// (the last two characters) compare as text at or above Start's.
bool midiTimeDue(std::string_view timeCode, std::string_view start);

// hh:mm:ss.cc of milliseconds of relative time.
std::string relativeClockText(int64_t elapsedMs);
// "00:00:00.00" style text of hours, minutes, seconds and hundredths.
std::string clockText(int64_t hours, int64_t minutes, int64_t seconds, int64_t hundredths);

// 1..7 -> "Sunday".."Saturday", else empty.
std::string dayNameFromNumber(int32_t day);
// The seven names (exact case) -> 1..7, anything else 0.
int32_t dayNumberFromName(std::string_view name);

} // namespace brillor
