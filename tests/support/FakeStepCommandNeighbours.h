#pragma once
// The windows around the playbacks as step commands see them, for tests that run step
// commands without them: no scheduler, video output, MASTER Shortcuts panel or submaster
// faders, and the log heard through `logged` (dropped unless a test sets it).

#include "engine/mainwindow/RegistryStepCommandHost.h"

#include <functional>
#include <string>

namespace brillor::test {

struct FakeStepCommandNeighbours final : TickErrorLog,
                                         MasterShortcutPressPort,
                                         SubmasterFadersPort,
                                         StepCommandNeighboursPort {
    std::function<void(const std::string&)> logged = [](const std::string&) {};

    // Every port above, for a host made over these neighbours.
    StepCommandPeers peers() { return StepCommandPeers{*this, *this, *this, *this}; }

    void logError(std::string_view text) override { logged(std::string(text)); }
    void startSchedule(const std::filesystem::path&) override {}
    void playMedia(const std::filesystem::path&, const std::string&, int32_t, const std::string&) override {}
    bool pressFromInput(int32_t) override { return false; }
    int32_t submasterCount() const override { return 0; }
    void setSubmaster(int32_t, double) override {}
};

} // namespace brillor::test
