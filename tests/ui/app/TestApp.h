#pragma once
// What the whole-program tests give BrillorApp: a program folder, a window-placement store
// of their own, the scripted prompter, no power-off, no device-arrival watch, and DMX
// devices over the tests' fake interfaces and a socket of the test's choosing.
#include "app/BrillorApp.h"
#include "engine/buttons/ButtonPages.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "engine/Context.h"
#include "engine/buttons/ClockReading.h"
#include "engine/output/DatagramSocket.h"
#include "engine/output/DmxDevices.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/show/ProgramFolder.h"
#include "engine/triggers/ScheduleFile.h"
#include "support/FakeDmxInterface.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace brillor::test {

// Art-Net that goes nowhere.
struct QuietSocket final : DatagramSocket {
    std::string open(const std::string&, uint16_t) override { return {}; }
    bool send(std::span<const uint8_t>) override { return true; }
    void close() override {}
};

struct NoShutdown final : ComputerShutdown {
    void powerOff() override {}
};

inline BrillorAppOptions testAppOptions(const std::filesystem::path& home, const std::filesystem::path& config,
                                        Prompter& prompter, ComputerShutdown& computer,
                                        std::function<std::unique_ptr<ByteTransportFactory>()> transports,
                                        std::function<std::unique_ptr<DatagramSocket>()> socket)
{
    BrillorAppOptions o;
    o.programFolder = home;
    o.version = ProgramVersion{4, 6, 2};
    o.placementStore = config / "windows.ini";
    o.prompter = &prompter;
    o.computer = &computer;
    o.watchDeviceArrival = false;
    o.lockMemory = false;
    // A quiet hour: no timer of the demo show fires while a test runs.
    o.timeOfDay = [] { return ClockReading{3, 0, 3}; };
    o.makeDevices = [transports = std::move(transports), socket = std::move(socket)](Context& ctx) {
        return std::make_unique<DmxDevices>(transports(), socket(), ctx.show, ProgramVersion{4, 6, 2}, ctx.zelIni(),
                                            &ctx.mainState);
    };
    return o;
}

// The entries of a show's stored button states (Sequences/<show>/shortcutsStatus.ini) that
// the next start would run: "[button] page=on" and the multi, auto and timeline kinds.
inline std::vector<std::string> storedRunningStates(const std::filesystem::path& programFolder,
                                                    const std::string& show)
{
    std::vector<std::string> on;
    std::ifstream in(programFolder / "Sequences" / show / "shortcutsStatus.ini");
    std::string section, line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('['))
            section = line;
        else
            for (const char* word : {"=on", "=multi on", "=auto on", "=timeline on"})
                if (line.ends_with(word))
                    on.push_back(section + " " + line);
    }
    return on;
}

// A timeline button "Opening" on the demo show's Page 2 whose one row, at 1 s, hands the run
// over to the demo's own timeline with "Load Schedule" (by its full path, as the scheduler's
// file dialog writes it). An error text, empty when written.
inline std::string writeHandOverTimeline(const std::filesystem::path& programFolder)
{
    const std::filesystem::path page = programFolder / "Sequences" / "Demo" / "Page 2";
    return saveSchedule(page / "Opening.ASC", {{"Load Schedule", (page / "Demo Timeline.ASC").string(),
                                                "Relative Time", "00:00:01.00", "", "", ""}});
}

// For tests that tick the output themselves: the output timer goes off once the button
// timer's first tick has restored the start-up sequences (that restore takes the frame
// output back from the sender, and would drop a frame the test waits for).
inline void driveOutputByHand(BrillorApp& app)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.buttonPages().firstLoad(); }, 10000));
    app.window().setOutputTimerEnabled(false);
}

// The running program on a fresh copy of the demo show, started as an operator starts it.
class DemoApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(prepareProgramFolder(home.path(), BRILLOR_SHARE_DIR), "");
        startApp();
    }

    // The program started on the program folder, as the operator starts it.
    void startApp()
    {
        app = std::make_unique<BrillorApp>(testAppOptions(
            home.path(), config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); }));
        ASSERT_EQ(app->start(), StartUpResult::Running);
    }

    void driveOutputByHand() { test::driveOutputByHand(*app); }

    TempDir home;
    TempDir config;
    ScriptedPrompter prompter;
    NoShutdown computer;
    std::vector<std::shared_ptr<FakeDmxInterface>> interfaces{std::make_shared<FakeDmxInterface>()};
    std::unique_ptr<BrillorApp> app;
};

} // namespace brillor::test
