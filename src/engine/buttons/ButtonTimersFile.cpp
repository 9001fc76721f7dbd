#include "engine/buttons/ButtonTimersFile.h"

#include "engine/core/IniBatch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace brillor {

namespace {

constexpr const char* kOn = "TimeOn";
constexpr const char* kOff = "TimeOff";

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A whole number of one or two digits.
std::optional<int32_t> smallNumber(std::string_view text)
{
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    int32_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

ButtonTimersFile::ButtonTimersFile(std::filesystem::path showFolder, std::string page, std::string button)
    : file_(fileOf(showFolder)), page_(std::move(page)), button_(std::move(button))
{
    load();
}

std::optional<TimeOfDay> ButtonTimersFile::parseTime(std::string_view text)
{
    text = trimmed(text);
    int32_t twelveHour = 0; // 0: no AM/PM, 1: AM, 2: PM
    if (text.size() >= 2) {
        const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(text[text.size() - 2])));
        const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(text.back())));
        if ((a == 'A' || a == 'P') && m == 'M') {
            twelveHour = a == 'A' ? 1 : 2;
            text = trimmed(text.substr(0, text.size() - 2));
        }
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const auto hour = smallNumber(text.substr(0, colon));
    const auto minute = smallNumber(text.substr(colon + 1));
    if (!hour || !minute || *minute > 59)
        return std::nullopt;
    if (twelveHour == 0)
        return *hour <= 23 ? std::optional<TimeOfDay>(TimeOfDay{*hour, *minute}) : std::nullopt;
    if (*hour < 1 || *hour > 12)
        return std::nullopt;
    return TimeOfDay{*hour % 12 + (twelveHour == 2 ? 12 : 0), *minute};
}

std::string ButtonTimersFile::timeText(TimeOfDay time)
{
    const int32_t h = time.hour % 12 == 0 ? 12 : time.hour % 12;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d %s", static_cast<int>(h), static_cast<int>(time.minute),
                  time.hour < 12 ? "AM" : "PM");
    return text;
}

void ButtonTimersFile::load()
{
    const IniBatch timers(file_);
    const std::string own = autoStartValue();
    auto side = [&](const char* prefix, std::array<bool, kDayCount>& days, TimeOfDay& time) {
        for (std::size_t i = 0; i < kDayCount; ++i) {
            const std::string key = std::string(prefix) + kDays[i];
            const std::string value = timers.text(own, key, "");
            if (value.empty())
                continue;
            ownSections_.push_back(value);
            const std::size_t comma = value.find(',');
            const auto parsed = parseTime(std::string_view(value).substr(0, comma));
            if (!parsed || comma == std::string::npos) {
                problems_.push_back(key + " \"" + value + "\" is not a time and a day; the entry is skipped");
                continue;
            }
            days[i] = true;
            time = *parsed;
        }
    };
    side(kOn, onDays, onTime);
    side(kOff, offDays, offTime);
}

std::string ButtonTimersFile::save()
{
    if (button_.empty())
        return {};
    // The file as it is now: another button's dialog may have written since this one read it.
    IniBatch timers(file_);
    for (const std::string& section : ownSections_)
        if (timers.text(section, "PageName", "") == page_ && timers.text(section, "Button", "") == button_)
            timers.eraseSection(section);
    const std::string own = autoStartValue();
    timers.eraseSection(own);
    auto side = [&](const char* prefix, const std::array<bool, kDayCount>& days, TimeOfDay time, const char* status) {
        const std::string clock = timeText(time);
        for (std::size_t i = 0; i < kDayCount; ++i) {
            if (!days[i])
                continue;
            const std::string section = clock + "," + kDays[i];
            timers.set(section, "PageName", page_);
            timers.set(section, "Button", button_);
            timers.set(section, "Status", status);
            timers.set(own, std::string(prefix) + kDays[i], section);
            if (i == 0)
                break; // every day: the weekdays add nothing
        }
    };
    side(kOn, onDays, onTime, "ON");
    if (std::find(onDays.begin(), onDays.end(), true) != onDays.end())
        timers.set(own, "Active", "True");
    side(kOff, offDays, offTime, "OFF");
    // What is written now is what the next save replaces.
    ownSections_.clear();
    for (std::size_t i = 0; i < kDayCount; ++i)
        for (const char* prefix : {kOn, kOff})
            if (std::string value = timers.text(own, std::string(prefix) + kDays[i], ""); !value.empty())
                ownSections_.push_back(std::move(value));
    if (!timers.save())
        return "The button timers could not be written to " + file_.string();
    return {};
}

} // namespace brillor
