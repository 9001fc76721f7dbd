#pragma once

#include <filesystem>

namespace brillor {

// The scheduler as a step command and the desk reach it.
class ScheduleStepPort {
public:
    virtual ~ScheduleStepPort() = default;
    // A step command's "Start Schedule": the schedule loads and starts, and its window shows.
    virtual void startScheduleFromStep(const std::filesystem::path& file) = 0;
    // The desk's stop button stops a relative-time schedule.
    virtual void stopSchedule() = 0;
};

} // namespace brillor
