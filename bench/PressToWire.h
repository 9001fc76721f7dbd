#pragma once
// A press timed from the call until an Art-Net datagram carrying the pressed channel's new
// level leaves the program (the wire's thread hands it to the socket): p50 and p99 in ms,
// ratio = p99 over the tick period (target at most 2). Beside it, the time until the output
// loop published the frame with the change, so the share of the tick and of the wire's
// thread shows. Each press waits for the level to settle and then lands at a random moment
// of the tick.
#include "BigShowApp.h"
#include "ThreadClock.h"

#include "engine/output/WireFrame.h"
#include "io/output/DmxFrameSender.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace brillor::bench {

using Clock = std::chrono::steady_clock;

// Sits between the output loop and the sender: notes when a published frame first carries a
// level of the watched channel other than the one published before the press.
class FrameProbe final : public FrameSink {
public:
    FrameProbe(FrameSink& next, int32_t channel) : next_(next), index_(static_cast<std::size_t>(channel - 1)) {}
    void publish(const WireFrame& frame) override
    {
        const int32_t level = index_ < frame.artNetLevels.size() ? frame.artNetLevels[index_] : -1;
        if (armed_ && level != before_) {
            armed_ = false;
            seenAt_ = Clock::now();
            seenTick_ = frame.tick;
        }
        steady_ = level == last_ ? steady_ + 1 : 0;
        last_ = level;
        lastTick_ = frame.tick;
        next_.publish(frame);
    }
    void arm()
    {
        before_ = last_;
        armedTick_ = lastTick_;
        armed_ = true;
    }
    bool seen() const { return !armed_; }
    Clock::time_point seenAt() const { return seenAt_; }
    // Engine ticks from the last frame before the press to the frame that carried it.
    uint64_t ticksTaken() const { return seenTick_ - armedTick_; }
    int32_t last() const { return last_; }
    // Frames in a row that carried the level of the frame before them.
    int32_t steadyFrames() const { return steady_; }

private:
    FrameSink& next_;
    std::size_t index_;
    bool armed_ = false;
    int32_t before_ = -1, last_ = -1, steady_ = 0;
    uint64_t lastTick_ = 0, armedTick_ = 0, seenTick_ = 0;
    Clock::time_point seenAt_;
};

// Frames of an unchanged level that count as settled: a fifth of a second.
constexpr int32_t kSteadyFrames = 8;

inline double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

template <class Press> void pressToWire(benchmark::State& state, BigShowApp& rig, Press press)
{
    if (!rig.error.empty()) {
        state.SkipWithError(rig.error.c_str());
        return;
    }
    BrillorApp& app = *rig.app;
    FrameProbe probe(app.frameSender(), rig.show.pressedChannel);
    app.context().outputLoop.setFrameSink(&probe);
    runEventsFor(std::chrono::milliseconds(100));
    if (probe.last() < 0) {
        app.context().outputLoop.setFrameSink(&app.frameSender());
        state.SkipWithError("no Art-Net levels in the published frames");
        return;
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phase(0, BigShowApp::kTickMs - 1);
    rig.wire.watch(rig.show.pressedChannel);
    std::vector<double> ms, publishMs, ticks, pressMs, pressCpuMs;
    for (auto _ : state) {
        // Once the watched level has settled (a press that starts a fade and the press that
        // ends it each show as a change from a steady level), at some moment of the tick.
        runEventsFor(std::chrono::milliseconds(300));
        const Clock::time_point settling = Clock::now() + std::chrono::seconds(10);
        while (probe.steadyFrames() < kSteadyFrames && Clock::now() < settling)
            runEventsFor(std::chrono::milliseconds(BigShowApp::kTickMs));
        runEventsFor(std::chrono::milliseconds(phase(random)));
        probe.arm();
        rig.wire.arm(probe.last());
        const Clock::time_point start = Clock::now();
        const ThreadClock::time_point cpu = ThreadClock::now();
        press(app);
        pressMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        pressCpuMs.push_back(std::chrono::duration<double, std::milli>(ThreadClock::now() - cpu).count());
        const Clock::time_point deadline = start + std::chrono::seconds(1);
        while (!(probe.seen() && rig.wire.seen()) && Clock::now() < deadline)
            runEventsFor(std::chrono::milliseconds(2));
        if (!probe.seen() || !rig.wire.seen()) {
            state.SkipWithError("a press never reached the wire");
            break;
        }
        const double took = std::chrono::duration<double>(rig.wire.seenAt() - start).count();
        state.SetIterationTime(took);
        ms.push_back(took * 1000.0);
        publishMs.push_back(std::chrono::duration<double, std::milli>(probe.seenAt() - start).count());
        ticks.push_back(static_cast<double>(probe.ticksTaken()));
    }
    app.context().outputLoop.setFrameSink(&app.frameSender());
    if (ms.empty())
        return;
    const double tickMs = app.window().outputInterval();
    const double p99 = percentile(ms, 0.99);
    state.counters["p50_ms"] = percentile(ms, 0.5);
    state.counters["p99_ms"] = p99;
    state.counters["tick_ms"] = tickMs;
    // Until the output loop published the frame (the rest is the wire's thread).
    state.counters["publish_p50_ms"] = percentile(publishMs, 0.5);
    state.counters["publish_p99_ms"] = percentile(publishMs, 0.99);
    // Engine ticks the press took to reach a frame (a batch after a late timer counts all
    // its ticks): where the time went, beside the times.
    state.counters["press_p50_ms"] = percentile(pressMs, 0.5); // the press call itself
    state.counters["press_p99_ms"] = percentile(pressMs, 0.99);
    state.counters["press_cpu_p50_ms"] = percentile(pressCpuMs, 0.5); // of which on the processor
    state.counters["press_cpu_p99_ms"] = percentile(pressCpuMs, 0.99);
    // The presses toggle: every other one turns the button on (a start), the rest turn it
    // off (a stop). Each kind's own median, as the two cost differently.
    std::vector<double> onCpuMs, offCpuMs;
    for (std::size_t i = 0; i < pressCpuMs.size(); ++i)
        (i % 2 == 0 ? onCpuMs : offCpuMs).push_back(pressCpuMs[i]);
    if (!offCpuMs.empty()) {
        state.counters["press_cpu_on_p50_ms"] = percentile(onCpuMs, 0.5);
        state.counters["press_cpu_off_p50_ms"] = percentile(offCpuMs, 0.5);
    }
    state.counters["p50_ticks"] = percentile(ticks, 0.5);
    state.counters["max_ticks"] = percentile(ticks, 1.0);
    state.counters["ratio"] = p99 / tickMs;
}

} // namespace brillor::bench
