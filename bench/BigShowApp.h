#pragma once
// The whole program on the big show (BigShowFolder.h), as the operator runs it: BrillorApp on
// a fresh program folder, the output timer at 40 Hz, Art-Net to a socket that goes nowhere,
// no USB interface, and the sixteen sequences of Page 1 started by stack presses. The
// benchmarks that drive it make the QApplication (offscreen) first and drop the rig before it.
#include "BigShowFolder.h"

#include "app/BrillorApp.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/core/SilentPrompter.h"
#include "engine/output/ArtDmxPacket.h"
#include "engine/output/ByteTransport.h"
#include "engine/output/DatagramSocket.h"
#include "engine/output/DmxDevices.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/ShowState.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace brillor::bench {

// Where the Art-Net datagrams go: nowhere, but on their way out (on the wire's thread) one
// channel is watched, so a benchmark can stamp the moment a change of it left the program.
class WireWatch {
public:
    using Clock = std::chrono::steady_clock;

    // The channel (1-based, of the whole show) whose level is watched.
    void watch(int32_t channel)
    {
        const auto index = static_cast<std::size_t>(channel - 1);
        constexpr auto universe = static_cast<std::size_t>(kChannelsPerUniverse);
        portAddress_ = static_cast<uint16_t>(index / universe);
        offset_ = kArtDmxHeaderSize + index % universe;
    }
    // From now on, the first datagram that carries a level other than `before` is stamped.
    void arm(int32_t before)
    {
        before_.store(before);
        seenAt_.store(0);
        armed_.store(true);
    }
    bool seen() const { return !armed_.load(); }
    Clock::time_point seenAt() const { return Clock::time_point(Clock::duration(seenAt_.load())); }

    // The wire's thread.
    void sent(std::span<const uint8_t> datagram)
    {
        if (!armed_.load(std::memory_order_relaxed) || datagram.size() <= offset_ || datagram.size() < kArtDmxHeaderSize)
            return;
        if ((datagram[14] | datagram[15] << 8) != portAddress_ || datagram[offset_] == before_.load())
            return;
        seenAt_.store(Clock::now().time_since_epoch().count());
        armed_.store(false);
    }

private:
    uint16_t portAddress_ = 0;
    std::size_t offset_ = kArtDmxHeaderSize;
    std::atomic<bool> armed_{false};
    std::atomic<int32_t> before_{-1};
    std::atomic<Clock::rep> seenAt_{0};
};

struct NowhereSocket final : DatagramSocket {
    explicit NowhereSocket(WireWatch& w) : watch(w) {}
    std::string open(const std::string&, uint16_t) override { return {}; }
    bool send(std::span<const uint8_t> datagram) override
    {
        watch.sent(datagram);
        return true;
    }
    void close() override {}
    WireWatch& watch;
};

// No USB interface is plugged in.
struct NoInterfaces final : ByteTransportFactory {
    struct None final : ByteTransport {
        int32_t open(int32_t) override { return ftDeviceNotFound; }
        void close() override {}
        int32_t setTimeouts(int32_t, int32_t) override { return ftInvalidHandle; }
        int32_t read(std::span<uint8_t>, std::size_t& n) override { return n = 0, ftInvalidHandle; }
        int32_t write(std::span<const uint8_t>, std::size_t& n) override { return n = 0, ftInvalidHandle; }
        int32_t purge(uint32_t) override { return ftInvalidHandle; }
        int32_t getStatus(TransportStatus&) override { return ftInvalidHandle; }
        int32_t userAreaSize(uint32_t& size) override { return size = 0, ftInvalidHandle; }
        int32_t userAreaRead(std::span<uint8_t>, std::size_t& n) override { return n = 0, ftInvalidHandle; }
        int32_t userAreaWrite(std::span<const uint8_t>) override { return ftInvalidHandle; }
    };
    std::unique_ptr<ByteTransport> create() override { return std::make_unique<None>(); }
};

// Nobody answers, but what the program tells the operator goes to the log, so a benchmark
// that stops short says why.
struct SaysOnStderr final : SilentPrompter {
    MessageAnswer message(const std::string& text, MessageButtons buttons, MessageIcon icon,
                          const std::string& title) override
    {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        return SilentPrompter::message(text, buttons, icon, title);
    }
};

struct StaysOn final : ComputerShutdown {
    void powerOff() override {}
};

// Runs the event loop for the time given (the thread sleeps while nothing is due). A precise
// timer: a coarse one may be moved by up to 5% to wake with another timer, which would
// line a press up with the output timer's firing instead of landing at any moment of it.
inline void runEventsFor(std::chrono::milliseconds ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// The show the program runs: the generated big show, or the demo show that ships with the
// program, with Art-Net on and nothing running; its pressed button is "Dimmer Fade", whose
// first dimmer is the pressed channel. Or the big show with long sequences (BigShowFolder.h),
// fifteen of them running, the sixteenth the pressed button.
enum class RigShow { Big, Demo, LongSequences };

class BigShowApp {
public:
    static constexpr int kTickMs = 25; // 40 Hz

    explicit BigShowApp(RigShow which = RigShow::Big)
        : home_(std::filesystem::temp_directory_path() / ("brillor-bench-big-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(home_);
        std::filesystem::create_directories(home_ / "config");
        error = prepareProgramFolder(home_ / "program", BRILLOR_SHARE_DIR);
        const int32_t webPort = 20000 + ::getpid() % 20000;
        show.longSequences = which == RigShow::LongSequences;
        if (error.empty())
            error = which == RigShow::Demo ? useDemoShow(home_ / "program", webPort, show)
                                           : writeBigShow(home_ / "program", webPort, show);
        if (!error.empty())
            return;
        BrillorAppOptions o;
        o.programFolder = home_ / "program";
        o.version = ProgramVersion{4, 6, 2};
        o.placementStore = home_ / "config" / "windows.ini";
        o.prompter = &prompter_;
        o.computer = &computer_;
        o.watchDeviceArrival = false;
        o.timeOfDay = [] { return ClockReading{3, 0, 3}; }; // no button timer fires
        o.makeDevices = [this](Context& ctx) {
            return std::make_unique<DmxDevices>(std::make_unique<NoInterfaces>(), std::make_unique<NowhereSocket>(wire),
                                                ctx.show, ProgramVersion{4, 6, 2}, ctx.zelIni(), &ctx.mainState);
        };
        app = std::make_unique<BrillorApp>(std::move(o));
        if (app->start() != StartUpResult::Running) {
            error = "the program did not start";
            return;
        }
        app->window().setOutputInterval(kTickMs);
        // The restore and the first page come with the button timer's first tick.
        runEventsFor(std::chrono::milliseconds(1000));
        ButtonPageModel& model = app->buttonPages().model;
        for (const std::string& name : show.sequences) {
            const int32_t i = buttonIndex(name);
            if (i <= 0) {
                error = "Page 1 has no button " + name;
                return;
            }
            app->buttonPages().press.cmdSequence_MouseUp(i, 1, 0, 0, 700, PressSource::Mouse);
            if (model.button(i).tag != "on") {
                error = name + " did not start";
                return;
            }
        }
        pressIndex = buttonIndex(show.pressButton);
        if (pressIndex <= 0)
            error = "Page 1 has no button " + show.pressButton;
        runEventsFor(std::chrono::milliseconds(1000));
    }
    ~BigShowApp()
    {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }

    int32_t buttonIndex(const std::string& name) const
    {
        const ButtonPageModel& model = app->buttonPages().model;
        for (int32_t i = 1; i <= model.currentPageButtonCount(); ++i)
            if (model.button(i).name == name)
                return i;
        return 0;
    }

    std::string error;
    BigShow show;
    // Goes after the program, whose Art-Net socket reports to it.
    WireWatch wire;
    std::unique_ptr<BrillorApp> app;
    int32_t pressIndex = 0;

private:
    std::filesystem::path home_;
    SaysOnStderr prompter_;
    StaysOn computer_;
};

// One show's program at a time, for benchmarks whose rows run on several shows: the rows of
// one show run in a row, and the next show's program starts when the last one has gone.
// The main drops it (rigOn's `running`) before the QApplication goes.
struct RigOnOneShow {
    std::unique_ptr<BigShowApp> running;
    RigShow runningShow = RigShow::Big;

    BigShowApp& operator()(RigShow which)
    {
        if (!running || runningShow != which) {
            running.reset();
            running = std::make_unique<BigShowApp>(which);
            runningShow = which;
        }
        return *running;
    }
};

// The benchmarks' main: the offscreen application, the big show started and handed to the
// benchmarks through rig while they run.
inline int runOnBigShow(int argc, char** argv, BigShowApp*& rig, RigShow which = RigShow::Big)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        BigShowApp big(which);
        rig = &big;
        benchmark::RunSpecifiedBenchmarks();
        rig = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace brillor::bench
