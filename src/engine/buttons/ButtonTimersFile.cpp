/*
 * Reads, checks and writes the switch times of one button. The timer file holds them twice: as
 * sections named by minute and day, which the clock looks up, and as a list in the button's own
 * section. load turns that list into ticked days and two times, and sectionsToWrite turns those
 * back into section names, which heldByOthers checks against the file and save writes. saveAsking
 * puts conflicts to the operator first. ownSections_ remembers what was last loaded or saved, so
 * that the next save can remove it.
 */
#include "engine/buttons/ButtonTimersFile.h"

#include "engine/core/IniBatch.h"
#include "engine/core/Prompter.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace brillor {

namespace {

// Put before a day name, these form the keys of the button's own section, such as "TimeOnMonday".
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
    // Signs, spaces and empty text are refused, and with two digits at most the value cannot
    // overflow.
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
        // Either case will do, with or without a space before it: "9:05pm" and "09:05 PM" give the
        // same time.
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
    // Without AM or PM the hour is read on the 24-hour clock, from 0 to 23.
    if (twelveHour == 0)
        return *hour <= 23 ? std::optional<TimeOfDay>(TimeOfDay{*hour, *minute}) : std::nullopt;
    if (*hour < 1 || *hour > 12)
        return std::nullopt;
    // The modulo turns 12 into 0 before the afternoon's 12 hours are added: 12:30 AM is 0:30,
    // 12:30 PM stays 12:30 and 9:05 PM is 21:05.
    return TimeOfDay{*hour % 12 + (twelveHour == 2 ? 12 : 0), *minute};
}

std::string ButtonTimersFile::timeText(TimeOfDay time)
{
    // Hours 0 and 12 both show as 12, and 21 becomes 09 PM. The text is part of the section names,
    // so its two digits and its space must stay as the clock writes them.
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
            // Kept even if the value turns out to be unreadable, so that save can still remove the
            // section it names.
            ownSections_.push_back(value);
            const std::size_t comma = value.find(',');
            // Without a comma the whole text is parsed, but the entry is then refused below for
            // its missing day.
            const auto parsed = parseTime(std::string_view(value).substr(0, comma));
            if (!parsed || comma == std::string::npos) {
                problems_.push_back(key + " \"" + value + "\" is not a time and a day; the entry is skipped");
                continue;
            }
            days[i] = true;
            // All days of a side share one time, so the last valid entry in the order of kDays
            // sets it.
            time = *parsed;
        }
    };
    side(kOn, onDays, onTime);
    side(kOff, offDays, offTime);
}

bool ButtonTimersFile::anyDay() const
{
    auto ticked = [](const std::array<bool, kDayCount>& days) {
        return std::find(days.begin(), days.end(), true) != days.end();
    };
    return ticked(onDays) || ticked(offDays);
}

std::string ButtonTimersFile::noDayText() const
{
    // Entries found in the file mean that saving without a day removes a timer; otherwise there
    // was none to remove.
    if (!ownSections_.empty())
        return "No day is chosen, so the timer of \"" + button_ +
               "\" is removed: the clock no longer switches it on or off.";
    return "No day is chosen, so no timer is saved for \"" + button_ +
           "\": a time switches the button only on the days ticked under it (\"Daily\" for every day).";
}

std::vector<std::pair<std::string, const char*>> ButtonTimersFile::sectionsToWrite() const
{
    std::vector<std::pair<std::string, const char*>> out;
    auto side = [&](const std::array<bool, kDayCount>& days, TimeOfDay time, const char* status) {
        const std::string clock = timeText(time);
        for (std::size_t i = 0; i < kDayCount; ++i) {
            if (!days[i])
                continue;
            // Monday and Friday ticked at 21:05 give "09:05 PM,Monday" and "09:05 PM,Friday".
            out.emplace_back(clock + "," + kDays[i], status);
            if (i == 0)
                break; // every day: the weekdays add nothing
        }
    };
    side(onDays, onTime, "ON");
    side(offDays, offTime, "OFF");
    return out;
}

std::vector<ButtonTimersFile::HeldTime> ButtonTimersFile::heldByOthers() const
{
    std::vector<HeldTime> held;
    if (button_.empty())
        return held;
    const IniBatch timers(file_);
    auto note = [&](const std::string& section) {
        HeldTime h{section, timers.text(section, "PageName", ""), timers.text(section, "Button", ""),
                   timers.text(section, "Status", "")};
        // Skips a section nobody uses and one that is already this button's own.
        if ((h.page.empty() && h.button.empty()) || (h.page == page_ && h.button == button_))
            return;
        // Several ticked days of one minute all check the same daily section, which must be listed
        // only once.
        if (std::none_of(held.begin(), held.end(), [&](const HeldTime& x) { return x.section == section; }))
            held.push_back(std::move(h));
    };
    for (const auto& written : sectionsToWrite()) {
        const std::string& section = written.first;
        const std::string clock = section.substr(0, section.find(','));
        const bool daily = section == clock + "," + kDays[0];
        // A minute's "Daily" section hides its weekdays' sections, and the other way round
        // a weekday written under another button's "Daily" would never be read.
        if (daily) {
            for (const char* day : kDays)
                note(clock + "," + day);
        } else {
            note(section);
            note(clock + "," + kDays[0]);
        }
    }
    return held;
}

std::string ButtonTimersFile::takeOverQuestion(const std::vector<HeldTime>& held) const
{
    std::string text;
    for (const HeldTime& h : held) {
        const std::size_t comma = h.section.find(',');
        const std::string day = h.section.substr(comma + 1);
        text += "The button \"" + h.button + "\" on " + h.page + " is already switched " +
                (h.status == "OFF" ? "off" : "on") + " at " + h.section.substr(0, comma) +
                (day == kDays[0] ? " every day" : " on " + day) + ".\n";
    }
    return text + "A time can switch one button only. Would you like \"" + button_ + "\" to take over " +
           (held.size() == 1 ? "this time" : "these times") + "?";
}

bool ButtonTimersFile::saveAsking(Prompter& prompter, std::string& error)
{
    // False means that the operator declined and nothing was written. True means that save was
    // tried, and an empty error then tells that it worked.
    if (const std::vector<HeldTime> held = heldByOthers(); !held.empty())
        if (prompter.message(takeOverQuestion(held), MessageButtons::YesNo, MessageIcon::Question) !=
            MessageAnswer::Yes)
            return false;
    error = save();
    return true;
}

std::string ButtonTimersFile::save()
{
    if (button_.empty())
        return {};
    // This list comes from the file on the disk, while the changes below stay in memory until
    // timers.save().
    const std::vector<HeldTime> held = heldByOthers();
    // The file as it is now: another button's dialog may have written since this one read it.
    IniBatch timers(file_);
    // An old section is erased only while it still names this page and button; another button may
    // have taken it over since it was loaded.
    for (const std::string& section : ownSections_)
        if (timers.text(section, "PageName", "") == page_ && timers.text(section, "Button", "") == button_)
            timers.eraseSection(section);
    // The times taken over: the other button no longer lists them, and loses its timer
    // icon when no switch-on time is left.
    for (const HeldTime& h : held) {
        timers.eraseSection(h.section);
        const std::string theirs = h.page + "," + h.button;
        bool anyLeft = false, anyOn = false;
        for (const char* prefix : {kOn, kOff})
            for (const char* day : kDays) {
                const std::string key = std::string(prefix) + day;
                const std::string value = timers.text(theirs, key, "");
                if (value.empty())
                    continue;
                // Only the key that points to the section taken over goes; the other button's
                // remaining times stay.
                if (value == h.section) {
                    timers.eraseKey(theirs, key);
                    continue;
                }
                anyLeft = true;
                // This compares pointers, which works because the loop takes its prefixes from the
                // same constants.
                anyOn = anyOn || prefix == kOn;
            }
        // With no time left the whole section goes. If only switch-off times are left, just
        // "Active" goes, and with a switch-on time left it stays.
        if (!anyLeft)
            timers.eraseSection(theirs);
        else if (!anyOn)
            timers.eraseKey(theirs, "Active");
    }
    const std::string own = autoStartValue();
    // Erased whole before it is rebuilt, so that days no longer ticked leave no keys behind. With
    // no day ticked nothing is written back, which removes the timer.
    timers.eraseSection(own);
    for (const auto& [section, status] : sectionsToWrite()) {
        timers.set(section, "PageName", page_);
        timers.set(section, "Button", button_);
        timers.set(section, "Status", status);
        const std::string day = section.substr(section.find(',') + 1);
        // For "09:05 PM,Monday" with status ON, the key TimeOnMonday gets that section name as its
        // value, which is the form load reads. The string_view makes the comparison one of text
        // and not of pointers.
        timers.set(own, std::string(status == std::string_view("ON") ? kOn : kOff) + day, section);
    }
    // A button with switch-off times only gets no "Active" key.
    if (std::find(onDays.begin(), onDays.end(), true) != onDays.end())
        timers.set(own, "Active", "True");
    // What is written now is what the next save replaces.
    ownSections_.clear();
    for (std::size_t i = 0; i < kDayCount; ++i)
        for (const char* prefix : {kOn, kOff})
            if (std::string value = timers.text(own, std::string(prefix) + kDays[i], ""); !value.empty())
                ownSections_.push_back(std::move(value));
    // The caller takes any returned text as the error, so success must return an empty one.
    if (!timers.save())
        return "The button timers could not be written to " + file_.string();
    return {};
}

} // namespace brillor
