#pragma once
// What besides the playbacks decides the state words of a page: the running multi buttons,
// the running auto-pilot and the scheduler's schedule.

#include <string>
#include <vector>

namespace brillor {

struct PageRunState {
    std::vector<std::string> runningMultiNames;
    std::string runningAutoPilotName;
    bool scheduleRunning = false;
    std::string currentScheduleName; // the schedule file's name without folder and extension
    // The same of the schedule the running run began with, before its "Load Schedule" rows
    // handed it over.
    std::string startedScheduleName;
};

} // namespace brillor
