/*
 * Looks up the entry for the current minute and presses its button if the state has to change.
 * checkTimers reads the file anew at each check, so saved edits count from the next one, and
 * passes page, name and state to fireButtonTimer. That remembers the last action, so further
 * checks within the same minute press nothing.
 */
#include "engine/buttons/ButtonTimers.h"

#include "engine/buttons/ButtonTimersFile.h"
#include "engine/core/IniBatch.h"

#include <array>

namespace brillor {

std::string ButtonTimers::timeText(int32_t hour, int32_t minute)
{
    return ButtonTimersFile::timeText(TimeOfDay{hour, minute});
}

std::string ButtonTimers::weekdayName(int32_t weekday)
{
    static const std::array<const char*, 7> names{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
    // The second modulo brings negative numbers into range: -1 gives 6, Saturday, and 7 gives 0,
    // Sunday.
    return names[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
}

void ButtonTimers::checkTimers()
{
    if (!clock || c_.model.currentPage.empty())
        return;
    const ClockReading now = clock();
    const IniBatch timers(c_.model.showFolder() / "buttonTimers.ini");
    const std::string time = timeText(now.hour, now.minute);
    timerDayName = weekdayName(now.weekday);
    auto read = [&](const std::string& day) {
        const std::string section = time + "," + day;
        timerPageName = timers.text(section, "PageName", "");
        timerButtonName = timers.text(section, "Button", "");
        timerStatus = timers.text(section, "Status", "");
    };
    read("Daily");
    // At 21:05 on a Monday "09:05 PM,Daily" is read first, and "09:05 PM,Monday" only if that
    // names neither page nor button.
    if (timerPageName.empty() && timerButtonName.empty())
        read(timerDayName);
    if (!timerPageName.empty() && !timerButtonName.empty()) {
        fireButtonTimer(timerPageName, timerButtonName, timerStatus == "ON");
        timerPageName.clear();
        timerButtonName.clear();
    }
}

void ButtonTimers::fireButtonTimer(const std::string& page, const std::string& button, bool turnOn)
{
    const std::string key = page + button + (turnOn ? "True" : "False");
    if (key == lastTimerAction)
        return;
    // Noted before the search, so a button that is not found is not looked for again at the next
    // check.
    lastTimerAction = key;
    ButtonPageModel& m = c_.model;
    if (page != m.currentPage) {
        const auto& tabs = m.tabs();
        for (std::size_t t = 0; t < tabs.size(); ++t)
            if (tabs[t].name == page) {
                std::string error;
                m.cmdPages_Click(static_cast<int32_t>(t + 1), &error);
                if (!error.empty())
                    c_.tell(error, PressSource::Timer);
                break;
            }
    }
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
        if (m.button(i).name != button)
            continue;
        const std::string& tag = m.button(i).tag;
        // Only the ending counts, so "timeline off" is off as well. The press toggles, hence it is
        // sent only when the wanted state differs from the present one.
        const bool off = tag.size() >= 3 && tag.compare(tag.size() - 3, 3, "off") == 0;
        if (turnOn == off)
            press_.cmdSequence_MouseUp(i, 1, 0, 0, 0, PressSource::Timer);
        return;
    }
}

} // namespace brillor
