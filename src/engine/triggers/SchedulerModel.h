#pragma once
// The scheduler as the rest of the program reaches it: one grid shared by the engine, the
// recorder and the window's editors, with the clock the app's timers read. It answers the
// button pages (record a press, load and start a timeline button, stop it, whether it
// runs), the step command "Start Schedule" and the desk's stop button.

#include "engine/buttons/SchedulerService.h"
#include "engine/triggers/ScheduleGridModel.h"
#include "engine/triggers/ScheduleRecorder.h"
#include "engine/triggers/SchedulerActionPort.h"
#include "engine/triggers/SchedulerEngine.h"
#include "engine/triggers/SchedulerMediaPlayers.h"
#include "engine/triggers/SchedulerWindowModel.h"

#include <functional>

namespace brillor {

class SchedulerModel final : public SchedulerService {
public:
    SchedulerModel(Prompter& prompter, SchedulerPagesPort& pages, SchedulerActionPort& actions);

    ScheduleGridModel grid;
    NoMediaPlayers noPlayers;
    SchedulerEngine engine;
    ScheduleRecorder recorder;
    SchedulerWindowModel window;

    // Now, as the app's timers see it; unset: time 0, Sunday.
    std::function<SchedulerClock()> clock;
    SchedulerClock now() const { return clock ? clock() : SchedulerClock{}; }

    // SchedulerService.
    void recordEvent(const std::string& name, const std::string& eventType) override
    {
        recorder.recordEvent(name, eventType);
    }
    // A load that fails leaves the schedule as it was; its error is logged.
    void loadschedule(const std::filesystem::path& file) override;
    void start() override { engine.start(now()); }
    void stop() override { engine.stop(now()); }
    bool scheduleRunning() const override { return engine.scheduleRunning; }
    std::filesystem::path currentScheduleFile() const override { return engine.currentScheduleFile; }
    bool relativetimego() const { return engine.relativetimego; }

    // The step command "Start Schedule": load the file and start it; an empty name does
    // nothing (logged). Answers whether it started.
    bool startSchedule(const std::filesystem::path& file);

    // The app's two timers.
    void triggerTick() { engine.tick(now()); }
    void displayTick() { engine.displayTick(now()); }

private:
    SchedulerActionPort& actions_;
};

} // namespace brillor
