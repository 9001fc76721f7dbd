#pragma once
// What the button pages ask of the scheduler: record a press while it records, load a
// timeline button's schedule, start and stop it, and whether it runs which file.
// NoScheduler, for a program run without one, keeps what it was told and runs nothing, so
// a timeline button it "starts" turns off again at the next state refresh.

#include <filesystem>
#include <string>
#include <vector>

namespace brillor {

class SchedulerService {
public:
    virtual ~SchedulerService() = default;
    // Appends a row while the scheduler records; the type is "Sequence Button" for a press.
    virtual void recordEvent(const std::string& name, const std::string& eventType) = 0;
    virtual void loadschedule(const std::filesystem::path& file) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool scheduleRunning() const = 0;
    virtual std::filesystem::path currentScheduleFile() const = 0;
};

class NoScheduler : public SchedulerService {
public:
    void recordEvent(const std::string& name, const std::string& eventType) override
    {
        recorded.push_back(eventType + "|" + name);
    }
    void loadschedule(const std::filesystem::path& file) override { loaded = file; }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    bool scheduleRunning() const override { return false; }
    std::filesystem::path currentScheduleFile() const override { return loaded; }

    std::vector<std::string> recorded;
    std::filesystem::path loaded;
    int starts = 0, stops = 0;
};

} // namespace brillor
