#pragma once
// What a benchmark's presses ask of the windows around the pages: nothing is shown or
// logged, the clock stands at 0, the scheduler never runs and keeps no record, and the
// multis and the auto-pilot are reached only where the benchmark sets multiPress.

#include "engine/buttons/PressContext.h"
#include "engine/buttons/SchedulerService.h"

#include <functional>

namespace brillor {

class IdleScheduler final : public SchedulerService {
public:
    void recordEvent(const std::string&, const std::string&) override {}
    void loadschedule(const std::filesystem::path&) override {}
    void start() override {}
    void stop() override {}
    bool scheduleRunning() const override { return false; }
    std::filesystem::path currentScheduleFile() const override { return {}; }
};

class BenchPressPort final : public PressPort, public PressPeers {
public:
    std::function<void(int32_t index, bool stack, PressSource source)> multiPress_;

    // PressPort.
    void log(const std::string&) override {}
    void status(const std::string&) override {}
    int64_t steadyMs() const override { return 0; }
    void openStartWizard() override {}
    void clearAll() override {}
    SchedulerService& scheduler() override { return scheduler_; }
    void openScheduler() override {}
    void closeScheduler() override {}
    void setWebButtonState(const std::string&, const std::string&, const std::string&) override {}
    void showSceneList(int32_t) override {}
    void showContextMenu(int32_t) override {}
    bool wingMode() const override { return false; }
    void startButtonTimer() override {}
    void stopWebServer() override {}
    void updateWebInterface() override {}
    void resetMasterButton(int32_t) override {}
    void hideMouse() override {}
    void showMouse() override {}
    void closeMultiWizard() override {}
    void programmingMode() override {}
    void selectCurrentChaserActiveFixtures() override {}
    int32_t grandMasterWidth() const override { return 0; }

    // PressPeers.
    void multiPress(int32_t index, bool stack, PressSource source) override
    {
        if (multiPress_)
            multiPress_(index, stack, source);
    }
    void autoPilotPress(int32_t) override {}
    void releaseAllMultiOnPage(int32_t, bool) override {}
    void stopAutoPilotButton() override {}
    void recordAutoPilotPress(int32_t, int32_t) override {}
    // No auto-pilot runs in the benchmarks.
    bool autoPilotPresses(const std::string&, const std::string&) const override { return false; }

private:
    IdleScheduler scheduler_;
};

} // namespace brillor
