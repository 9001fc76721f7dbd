/*
 * Turns the Start texts of schedule rows into numbers that can be compared, and turns clock values
 * and weekdays back into text. Times of day and media positions are cut at their colons by
 * splitAt(), while relativeStartMs() picks its fields by character position. A time of day that
 * cannot be read comes back as nullopt; the relative and media readers count an unreadable field
 * as 0. Nothing here keeps state, so the order of calls does not matter.
 */
#include "engine/triggers/ScheduleTimes.h"

#include "engine/core/VbNumbers.h"

#include <array>
#include <cstdio>
#include <vector>

namespace brillor {

namespace {
constexpr std::array<const char*, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    return out;
}

bool allDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The parts are views into `text` and must not outlive it. Empty fields are kept: "9::30" gives
// "9", "" and "30", and an empty text gives one empty part.
std::vector<std::string_view> splitAt(std::string_view text, char at)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = text.find(at, from);
        parts.push_back(text.substr(from, found == std::string_view::npos ? std::string_view::npos : found - from));
        if (found == std::string_view::npos)
            return parts;
        from = found + 1;
    }
}
} // namespace

std::optional<int64_t> relativeStartMs(std::string_view start)
{
    const std::string t = withoutBlanks(start);
    if (t.size() <= 5)
        return std::nullopt;
    // Hours and minutes are taken from the front, seconds and hundredths from the end:
    // "00:01:30.50" gives 60,000 + 30,000 + 500 = 90,500.
    const auto part = [](std::string_view s) { return static_cast<int64_t>(leadingNumberOrZero(s)); };
    const int64_t hh = part(std::string_view(t).substr(0, 2));
    const int64_t mm = part(std::string_view(t).substr(3, 2));
    const int64_t ss = part(std::string_view(t).substr(t.size() - 5, 2));
    const int64_t ff = part(std::string_view(t).substr(t.size() - 2, 2));
    return hh * 3'600'000 + mm * 60'000 + ss * 1'000 + ff * 10;
}

std::optional<int32_t> timeOfDaySeconds(std::string_view text)
{
    const std::vector<std::string_view> parts = splitAt(text, ':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    // The third value stays 0 when there are two fields, so "9:30" gives 9 * 3600 + 30 * 60 =
    // 34,200.
    int32_t values[3] = {0, 0, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!allDigits(parts[i]) || parts[i].size() > 2)
            return std::nullopt;
        values[i] = static_cast<int32_t>(leadingNumberOrZero(parts[i]));
    }
    if (values[0] > 23 || values[1] > 59 || values[2] > 59)
        return std::nullopt;
    return values[0] * 3600 + values[1] * 60 + values[2];
}

std::optional<int32_t> leadingTimeOfDay(std::string_view text)
{
    // The cut comes before the blanks are removed, so blanks count among the eight characters.
    // "14:05:00.25" loses its ".25" and gives 50,700.
    return timeOfDaySeconds(withoutBlanks(text.substr(0, 8)));
}

double mediaTargetSeconds(std::string_view start)
{
    const std::vector<std::string_view> fields = splitAt(start, ':');
    const double minutes = fields.size() > 1 ? leadingNumberOrZero(fields[1]) : 0;
    const double seconds = fields.size() > 2 ? leadingNumberOrZero(fields[2]) : 0;
    // Stays 0 if the rounding throws, which leaves the seconds as the whole target. "00:02:15.5"
    // gives 120 + 15.5 = 135.5; the first field is not read.
    int32_t wholeMinutes = 0;
    try {
        wholeMinutes = roundHalfEven(minutes * 60);
    } catch (const std::exception&) {
    }
    return wholeMinutes + seconds;
}

bool midiTimeDue(std::string_view timeCode, std::string_view start)
{
    const std::optional<int32_t> now = leadingTimeOfDay(timeCode);
    const std::optional<int32_t> at = leadingTimeOfDay(start);
    // A time that cannot be read on either side leaves the row not due.
    if (!now || !at || *now - *at < 0)
        return false;
    const std::string_view nowFrames = timeCode.size() >= 2 ? timeCode.substr(timeCode.size() - 2) : timeCode;
    const std::string_view startFrames = start.size() >= 2 ? start.substr(start.size() - 2) : start;
    return nowFrames >= startFrames;
}

std::string clockText(int64_t hours, int64_t minutes, int64_t seconds, int64_t hundredths)
{
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds),
                  static_cast<long long>(hundredths));
    return text;
}

std::string relativeClockText(int64_t elapsedMs)
{
    if (elapsedMs < 0)
        elapsedMs = 0;
    const int64_t hours = elapsedMs / 3'600'000;
    const int64_t minutes = (elapsedMs - hours * 3'600'000) / 60'000;
    const int64_t seconds = (elapsedMs - hours * 3'600'000 - minutes * 60'000) / 1'000;
    // Hundredths are cut, not rounded: 3,723,459 ms shows as "01:02:03.45".
    return clockText(hours, minutes, seconds, (elapsedMs % 1000) / 10);
}

std::string dayNameFromNumber(int32_t day)
{
    return day >= 1 && day <= 7 ? kDayNames[static_cast<std::size_t>(day - 1)] : std::string();
}

int32_t dayNumberFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kDayNames.size(); ++i)
        if (name == kDayNames[i])
            return static_cast<int32_t>(i + 1);
    return 0;
}

} // namespace brillor
