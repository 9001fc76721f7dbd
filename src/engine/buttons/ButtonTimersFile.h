#pragma once
// The timer of one button as the timer dialog edits it: one switch-on time and one
// switch-off time, each with the days it applies on ("Daily" or weekdays), over the show's
// buttonTimers.ini. The file holds per minute and day a switching section ("07:30 PM,Friday":
// PageName, Button, Status "ON"/"OFF") that the clock check reads, and per button a section
// ("Page 1,Colour Chase": TimeOn<Day>, TimeOff<Day>, Active "True") that feeds the dialog
// and the timer icon.
//
// Reading never changes the file: an entry that cannot be read is reported and skipped.
// save() writes the file once: the switching sections that the button's own entries named
// go (only while they still name this button), then the ticked days are written anew.
// "Daily" on a side skips that side's weekdays. Times are written on the 12-hour clock
// with "AM"/"PM" whatever the operator's locale.
//
// A minute and day switch one button only, and the clock reads a minute's "Daily" section
// before the weekday's, so a "Daily" entry hides the weekdays' at its minute. A time that
// another button holds is therefore taken over: the dialog asks first (saveAsking), and
// on Yes the other button's section goes with its own reference to it.

#include "engine/core/TimeOfDay.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brillor {

class Prompter;

class ButtonTimersFile {
public:
    static constexpr std::size_t kDayCount = 8;
    // The day boxes' captions, the day names of the file; 0 is "Daily".
    static constexpr std::array<const char*, kDayCount> kDays{"Daily",    "Sunday", "Monday",  "Tuesday",
                                                              "Wednesday", "Thursday", "Friday", "Saturday"};

    ButtonTimersFile(std::filesystem::path showFolder, std::string page, std::string button);

    static std::filesystem::path fileOf(const std::filesystem::path& showFolder)
    {
        return showFolder / "buttonTimers.ini";
    }

    const std::string& page() const { return page_; }
    const std::string& button() const { return button_; }

    // What the dialog shows; when several days hold a time, the last day read gives it.
    TimeOfDay onTime{};
    TimeOfDay offTime{};
    std::array<bool, kDayCount> onDays{};
    std::array<bool, kDayCount> offDays{};

    // Some day is ticked, on either side.
    bool anyDay() const;
    // What a save with no day ticked does to the button, told to the operator: the timer it
    // had is removed, or it gets none.
    std::string noDayText() const;

    // The entries of the button's section that could not be read, one line each.
    const std::vector<std::string>& problems() const { return problems_; }

    // Another button's switching section that writing what is shown would replace or hide.
    struct HeldTime {
        std::string section; // "07:30 PM,Daily"
        std::string page, button, status;
    };
    // From the file as it is now; empty when every time is free or this button's own.
    std::vector<HeldTime> heldByOthers() const;
    // The question asked before those times are taken over.
    std::string takeOverQuestion(const std::vector<HeldTime>& held) const;

    // Writes what is shown (nothing for an empty button name), taking over the times that
    // other buttons hold; an error text, empty when written.
    std::string save();
    // The dialog's save: when another button holds a time, the prompter asks first; after
    // No nothing is written and the answer is false.
    bool saveAsking(Prompter& prompter, std::string& error);

    // The [AutoStart] "Button" value that starts this button with the program.
    std::string autoStartValue() const { return page_ + "," + button_; }

    // "07:30 PM" (also "7:30 pm"); a text without AM/PM is read on the 24-hour clock.
    static std::optional<TimeOfDay> parseTime(std::string_view text);
    static std::string timeText(TimeOfDay time);

private:
    void load();
    // The switching sections a save writes, each with its status.
    std::vector<std::pair<std::string, const char*>> sectionsToWrite() const;

    std::filesystem::path file_;
    std::string page_;
    std::string button_;
    // Switching sections the button's own entries named when it was read.
    std::vector<std::string> ownSections_;
    std::vector<std::string> problems_;
};

} // namespace brillor
