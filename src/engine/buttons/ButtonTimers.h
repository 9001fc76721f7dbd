#pragma once
// Button timers: buttonTimers.ini in the show folder names, per minute of the day, a
// button to switch on or off daily or on a weekday. Sections are "hh:mm AM" on the
// 12-hour clock with "Daily" or an English weekday name, whatever the operator's locale;
// a daily entry hides the weekday entry of the same minute. An entry is carried out once:
// the same page, button and state fire again only after another entry has fired.

#include "engine/buttons/ClockReading.h"
#include "engine/buttons/PressEngine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

class ButtonTimers {
public:
    ButtonTimers(PressContext& context, PressEngine& press) : c_(context), press_(press) {}

    std::function<ClockReading()> clock;

    // Fires the entry due now (called about every 26th output tick).
    void checkTimers();
    void fireButtonTimer(const std::string& page, const std::string& button, bool turnOn);

    // "09:05 PM".
    static std::string timeText(int32_t hour, int32_t minute);
    // "Sunday" .. "Saturday".
    static std::string weekdayName(int32_t weekday);

    std::string timerPageName, timerButtonName, timerStatus, timerDayName;
    std::string lastTimerAction;

private:
    PressContext& c_;
    PressEngine& press_;
};

} // namespace brillor
