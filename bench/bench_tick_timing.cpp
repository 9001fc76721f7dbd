// The real output path against the clock: a 64-universe show with 16 running playbacks,
// the output tick driven by its schedule at 40 Hz, composition, the sender thread and
// Art-Net over UDP to a sink on 127.0.0.1 that stamps each datagram as the kernel receives
// it. Two runs of 20 s: the main thread idle between ticks, and the main thread blocked
// for 300 ms every 2 s (a window holding it).
//
// From the sink's stamps of universe 1 (one per frame on the wire): datagrams per second
// per universe, the interval between frames (p50, p99, max), each frame's lateness against
// t0 + n x 25 ms (p50, p99, max), the drift in ms per minute, and the gaps longer than two
// intervals, and the frames that followed the one before closer than half an interval (a
// catch-up after a late frame). From the engine: ticks lost (deadlines passed minus engine
// ticks run) and its wall-clock error (engine ticks x 25 ms minus the time run), plus the
// schedule's counts.
//
// The baseline: a bare thread at the sender's priority that waits on nothing but its own
// 25 ms deadlines and touches no memory, run beside the sender. How late it woke (max, and
// how often by more than 50 ms) is what the system gives any thread of that priority; a gap
// on the wire no longer than that is the system's, not a wait of the program's.
#include "engine/core/IniFile.h"
#include "engine/core/SilentPrompter.h"
#include "engine/output/ArtNetSender.h"
#include "engine/output/DmxOutput.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/output/TickSchedule.h"
#include "engine/playback/Playback.h"
#include "engine/Context.h"
#include "io/output/DmxFrameSender.h"
#include "io/output/UdpDatagramSocket.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <ctime>

using namespace brillor;

namespace {

constexpr int32_t kUniverses = 64;
constexpr int32_t kPlaybacks = 16;
constexpr int32_t kIntervalMs = 25;
constexpr auto kRun = std::chrono::seconds(20);
constexpr auto kBlockEvery = std::chrono::seconds(2);
constexpr auto kBlockFor = std::chrono::milliseconds(300);

// Art-Net only, as the devices offer it while it is on.
class ArtNetOnly : public DmxOutputs {
public:
    explicit ArtNetOnly(ArtNetSender& artNet) : artNet_(artNet) {}
    bool usbOutputActive() const override { return false; }
    int32_t usbInterfaceCount() const override { return 0; }
    UsbUniverseOutput& usbInterface(int32_t) override { throw std::out_of_range("no interface"); }
    ArtNetOutput* artNetOutput() override { return &artNet_; }

private:
    ArtNetSender& artNet_;
};

// Receives every datagram on 127.0.0.1 and keeps the kernel's receive time of each
// universe-1 packet, and the number of datagrams.
class Sink {
public:
    Sink()
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int big = 32 << 20;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUFFORCE, &big, sizeof big);
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
        const int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~Sink()
    {
        finish();
        ::close(fd_);
    }
    uint16_t port() const { return port_; }
    // Call after the sender stopped.
    void finish()
    {
        if (!thread_.joinable())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the last datagrams
        stop_ = true;
        thread_.join();
    }
    const std::vector<int64_t>& frameStamps() const { return stamps_; }
    uint64_t datagrams() const { return datagrams_; }

private:
    void run()
    {
        constexpr int kBatch = 64;
        std::vector<std::array<uint8_t, 600>> buffers(kBatch);
        std::vector<std::array<char, 128>> controls(kBatch);
        std::vector<iovec> iov(kBatch);
        std::vector<mmsghdr> msgs(kBatch);
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            for (int i = 0; i < kBatch; ++i) {
                iov[i] = {buffers[i].data(), buffers[i].size()};
                msgs[i] = {};
                msgs[i].msg_hdr.msg_iov = &iov[i];
                msgs[i].msg_hdr.msg_iovlen = 1;
                msgs[i].msg_hdr.msg_control = controls[i].data();
                msgs[i].msg_hdr.msg_controllen = controls[i].size();
            }
            const int n = ::recvmmsg(fd_, msgs.data(), kBatch, MSG_DONTWAIT, nullptr);
            for (int i = 0; i < n; ++i) {
                ++datagrams_;
                const uint8_t* b = buffers[i].data();
                if (msgs[i].msg_len < 18 || b[14] != 0 || b[15] != 0)
                    continue; // universe 1 (Port-Address 0) clocks the frames
                for (cmsghdr* c = CMSG_FIRSTHDR(&msgs[i].msg_hdr); c; c = CMSG_NXTHDR(&msgs[i].msg_hdr, c))
                    if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
                        timespec t{};
                        std::memcpy(&t, CMSG_DATA(c), sizeof t);
                        stamps_.push_back(int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec);
                    }
            }
        }
    }

    int fd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<int64_t> stamps_;
    uint64_t datagrams_ = 0;
};

// The show: 64 universes, 16 playbacks each crossfading through its own 4 universes.
struct Rig {
    Rig() : context("/nonexistent-brillor-bench", prompter)
    {
        ShowState& show = context.show;
        show.redimForMoreUniverses(kUniverses * kChannelsPerUniverse);
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            show.channelFunction[static_cast<std::size_t>(c)] = "dimmer";
            show.fadeChannel[static_cast<std::size_t>(c)] = 1;
            show.fadeOutChannel[static_cast<std::size_t>(c)] = 1;
        }
        playbackNeighbours.outputIntervalMs = [] { return kIntervalMs; };
        context.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(context.playbackContext, host, context.playbackRegistry); });
        std::mt19937 random(7);
        const int32_t perPlayback = show.channelCount / kPlaybacks;
        for (int32_t n = 1; n <= kPlaybacks; ++n) {
            context.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
            auto& window = static_cast<PlaybackWindowAdapter&>(context.playbackRegistry.window(n));
            Playback& p = window.playback();
            p.setMaxSequenceSteps(2);
            for (int32_t s = 1; s <= 2; ++s) {
                auto row = p.stepRow(s);
                for (int32_t c = 1; c <= show.channelCount; ++c)
                    row[c] = static_cast<int32_t>(random() % 256);
                p.fadeUpTimes[static_cast<std::size_t>(s)] = 100000.0f; // longer than the run
                p.fadeDownTimes[static_cast<std::size_t>(s)] = 100000.0f;
            }
            for (int32_t c = (n - 1) * perPlayback + 1; c <= n * perPlayback; ++c) {
                p.channelInSequence[static_cast<std::size_t>(c)] = 1;
                show.channelOwner[static_cast<std::size_t>(c)] = static_cast<int16_t>(n);
            }
            p.sliderDimmer = 80;
            p.currentStep = 0;
            p.advanceStep(false);
            p.isRunning = true;
            window.setVisible(true);
        }
    }
    SilentPrompter prompter;
    Context context;
    test::FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host{context.playbackRegistry, playbackNeighbours.peers()};
};

// The baseline thread (see the top).
class BareWaker {
public:
    BareWaker()
    {
        late_.reserve(8192);
        thread_ = std::thread([this] { run(); });
        sched_param param{};
        param.sched_priority = sched_get_priority_min(SCHED_FIFO);
        realTime_ = pthread_setschedparam(thread_.native_handle(), SCHED_FIFO, &param) == 0;
    }
    ~BareWaker() { finish(); }
    void finish()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    double maxLateMs() const { return late_.empty() ? 0 : *std::max_element(late_.begin(), late_.end()); }
    int lateOver(double ms) const { return static_cast<int>(std::count_if(late_.begin(), late_.end(), [ms](double l) { return l > ms; })); }
    bool realTime() const { return realTime_; }

private:
    static int64_t now()
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
    }
    void run()
    {
        const int64_t step = int64_t{kIntervalMs} * 1'000'000;
        int64_t deadline = now();
        while (!stop_ && late_.size() < late_.capacity()) {
            deadline += step;
            const timespec wake{static_cast<time_t>(deadline / 1'000'000'000), static_cast<long>(deadline % 1'000'000'000)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
            late_.push_back(double(now() - deadline) / 1e6);
        }
    }
    std::vector<double> late_;
    std::atomic<bool> stop_{false};
    bool realTime_ = false;
    std::thread thread_;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::min<double>(v.size() - 1, std::floor(p * (v.size() - 1) + 0.5)));
    return v[i];
}

void BM_TickTiming(benchmark::State& state)
{
    const bool blocked = state.range(0) != 0;
    for (auto _ : state) {
        Rig rig;
        Sink sink;
        const auto dir = std::filesystem::temp_directory_path() / ("brillor-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        writeIniString(dir / "zel.ini", "ArtNet", "Destination", "127.0.0.1");
        UdpDatagramSocket socket;
        ArtNetSender artNet(socket, dir / "zel.ini", sink.port());
        if (artNet.startArtNet() != ArtNetSender::kEnabledText) {
            state.SkipWithError("Art-Net did not start");
            return;
        }
        ArtNetOnly outputs(artNet);
        OutputLoop& loop = rig.context.outputLoop;
        loop.setOutputs(&outputs);
        DmxFrameSender sender(kIntervalMs);
        // As in the running program: memory locked where allowed, so a run under memory
        // pressure (stress --vm) measures the wire, not the pager.
        sender.lockProgramMemory = true;
        loop.setFrameSink(&sender);
        sender.start();
        BareWaker baseline;

        // The main thread: the output timer's slot on its schedule, for 20 s of deadlines.
        using Clock = std::chrono::steady_clock;
        const auto nanos = [] { return std::chrono::duration_cast<TickSchedule::Nanos>(Clock::now().time_since_epoch()); };
        const auto ticksWanted = static_cast<uint64_t>(kRun / std::chrono::milliseconds(kIntervalMs));
        TickSchedule schedule;
        const TickSchedule::Nanos start = nanos();
        schedule.start(start, kIntervalMs);
        TickSchedule::Nanos nextBlock = start + kBlockEvery;
        TickSchedule::Nanos now = start;
        while (loop.outputTicks() < ticksWanted) {
            std::this_thread::sleep_until(Clock::time_point(schedule.nextDue()));
            now = nanos();
            if (blocked && now >= nextBlock) {
                std::this_thread::sleep_for(kBlockFor); // a window holds the main thread
                nextBlock += kBlockEvery;
                now = nanos();
            }
            const TickSchedule::Due due = schedule.onTimer(now);
            if (due.ticks > 0)
                loop.tickBatch(due.ticks, std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        }
        const TickSchedule::Nanos end = now; // the last batch
        sender.stop();
        baseline.finish();
        sink.finish();
        artNet.stopArtnet();
        std::filesystem::remove_all(dir);

        // The engine against the clock, at its last batch: the deadlines passed by then
        // against the engine ticks run.
        const double runMs = std::chrono::duration<double, std::milli>(end - start).count();
        const auto deadlines = static_cast<int64_t>((end - start) / std::chrono::milliseconds(kIntervalMs));
        const auto engineTicks = static_cast<int64_t>(loop.outputTicks());
        state.counters["engine_ticks_lost"] = static_cast<double>(std::max<int64_t>(0, deadlines - engineTicks));
        state.counters["engine_clock_error_ms"] = engineTicks * double{kIntervalMs} - runMs;
        state.counters["sched_late"] = static_cast<double>(schedule.lateTicks());
        state.counters["sched_caught_up"] = static_cast<double>(schedule.caughtUpTicks());
        state.counters["sched_reanchors"] = static_cast<double>(schedule.reanchors());

        // The wire, from the sink's stamps.
        // The first frame is the cold start's (its tick composed a show that had never run,
        // and the grid starts at its deadline whenever it came); the last is the stop's own
        // send, half an interval after the one before whatever the grid. Neither is a frame
        // of the running output.
        std::vector<int64_t> t = sink.frameStamps();
        if (t.size() >= 2)
            t = std::vector<int64_t>(t.begin() + 1, t.end() - 1);
        const double wireSeconds = t.size() > 1 ? double(t.back() - t.front()) / 1e9 : 0;
        // n frames span n - 1 intervals.
        state.counters["dgram_per_s_per_univ"] =
            wireSeconds > 0 ? double(sink.datagrams() - 2 * kUniverses) / kUniverses * double(t.size() - 1) / double(t.size()) / wireSeconds
                            : 0;
        // Frame k belongs to the deadline nearest to it on the grid through the first frame,
        // so a frame missing on the wire shows as a gap, not as every later frame being
        // late (a frame later than half an interval would be taken for the next deadline's:
        // the interval maximum shows that). The grid t0 + n x 25 ms is then laid through
        // the earliest frame, so lateness is never negative.
        const int64_t step = int64_t{kIntervalMs} * 1'000'000;
        std::vector<int64_t> grid(t.size(), 0);
        for (std::size_t k = 1; k < t.size(); ++k)
            grid[k] = (t[k] - t[0] + step / 2) / step;
        int64_t t0 = t.empty() ? 0 : t[0];
        for (std::size_t k = 0; k < t.size(); ++k)
            t0 = std::min<int64_t>(t0, t[k] - grid[k] * step);
        std::vector<double> intervals, lateness;
        int gaps = 0, catchUps = 0;
        double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
        for (std::size_t k = 0; k < t.size(); ++k) {
            const double late = double(t[k] - t0 - grid[k] * step) / 1e6;
            lateness.push_back(late);
            const double x = double(t[k] - t[0]) / 1e6;
            sumX += x;
            sumY += late;
            sumXX += x * x;
            sumXY += x * late;
            if (k > 0) {
                const double gap = double(t[k] - t[k - 1]) / 1e6;
                intervals.push_back(gap);
                gaps += gap > 2.0 * kIntervalMs;
                catchUps += gap < 0.5 * kIntervalMs;
            }
        }
        const double count = double(t.size());
        const double slope = count > 1 ? (count * sumXY - sumX * sumY) / (count * sumXX - sumX * sumX) : 0;
        state.counters["frames_on_wire"] = count;
        state.counters["wire_frames_missing"] = t.empty() ? 0 : double(grid.back() + 1) - count;
        state.counters["interval_p50_ms"] = percentile(intervals, 0.50);
        state.counters["interval_p99_ms"] = percentile(intervals, 0.99);
        state.counters["interval_max_ms"] = intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end());
        state.counters["late_p50_ms"] = percentile(lateness, 0.50);
        state.counters["late_p99_ms"] = percentile(lateness, 0.99);
        state.counters["late_max_ms"] = lateness.empty() ? 0 : *std::max_element(lateness.begin(), lateness.end());
        state.counters["drift_ms_per_min"] = slope * 60'000;
        state.counters["gaps_over_2_intervals"] = gaps;
        state.counters["catch_up_frames"] = catchUps;
        state.counters["interval_min_ms"] = intervals.empty() ? 0 : *std::min_element(intervals.begin(), intervals.end());
        state.counters["bare_late_max_ms"] = baseline.maxLateMs();
        state.counters["bare_late_over_50ms"] = baseline.lateOver(50);
        state.counters["bare_realtime"] = baseline.realTime() ? 1 : 0;
        state.counters["sender_missed_deadlines"] = static_cast<double>(sender.missedDeadlines());
        state.counters["sender_realtime"] = sender.realTimePriority() ? 1 : 0;
        state.counters["sender_memory_locked"] = sender.memoryLocked() ? 1 : 0;
        state.SetLabel(blocked ? "main thread blocked 300 ms every 2 s" : "idle");
    }
}

} // namespace

BENCHMARK(BM_TickTiming)->ArgName("blocked")->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
