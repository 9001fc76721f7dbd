// The big show running (64 universes, 1,000 heads, 16 sequences on Auto Trigger) with the
// windows of the operator's layout open: the main thread's processor time per output tick
// over three seconds of the running program, against the engine tick alone (the output
// loop's tick without the windows it drives) timed on the same show right after, paced at
// the tick period (engine_paced_ms): each tick starts from the caches a pause leaves, as
// the running program's timer does. ratio = main thread per tick / paced engine tick, to
// stay at most 3. vs_back_to_back compares with the same ticks run back to back instead
// (engine_tick_ms), warm caches the running program never has.
//
// The walk over the playbacks, the bulk of the engine tick, is also timed where it runs:
// in the running program between the windows' work (playbacks_in_place_ms) and in the
// back-to-back ticks (playbacks_back_to_back_ms). Their quotient is the floor of `vs_back_to_back`
// while the output tick shares the main thread with the windows.
//
// BM_RunningShowLongSequences does the same on the big show with sixteen sequences of 1,000
// steps, fifteen running (BigShowFolder.h).
#include "BigShowApp.h"
#include "ThreadClock.h"

#include "engine/output/OutputLoop.h"
#include "engine/output/OutputMaster.h"
#include "ui/core/WindowFactories.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace brillor::bench {
namespace {

RigOnOneShow rigOn;

// Stands in the loop's master seat, passes the calls on to the master it replaced, and
// times what lies between them: the walk over the playbacks.
class PlaybackWalkTimer final : public OutputMaster {
public:
    explicit PlaybackWalkTimer(OutputMaster* inner) : inner_(inner) {}
    void beforePlaybacks() override
    {
        if (inner_)
            inner_->beforePlaybacks();
        start_ = ThreadClock::now();
    }
    void afterPlaybacks() override
    {
        total += ThreadClock::now() - start_;
        ++walks;
        if (inner_)
            inner_->afterPlaybacks();
    }
    ThreadClock::duration total{};
    int64_t walks = 0;

private:
    OutputMaster* inner_;
    ThreadClock::time_point start_{};
};

// The windows of the demo's layout besides the playback windows the start shows.
constexpr const char* kLayout[] = {"top-bar", "button-pages", "stage", "palette", "desk", "group-submasters",
                                   "visualizer"};

void timeRunningShow(benchmark::State& state, RigShow which)
{
    BigShowApp* rig = &rigOn(which);
    if (!rig->error.empty()) {
        state.SkipWithError(rig->error.c_str());
        return;
    }
    BrillorApp& app = *rig->app;
    for (const char* name : kLayout)
        if (app.windows().contains(name))
            app.windows().open(name);
    runEventsFor(std::chrono::milliseconds(1000));

    OutputLoop& loop = app.context().outputLoop;
    double mainNs = 0, engineNs = 0, pacedNs = 0;
    int64_t pacedTicks = 0;
    int64_t firings = 0, engineTicks = 0;
    PlaybackWalkTimer inPlace(loop.hooks.master), backToBack(nullptr);
    for (auto _ : state) {
        const int64_t firedBefore = app.window().tickCount();
        OutputMaster* const master = loop.hooks.master;
        loop.hooks.master = &inPlace;
        const auto cpu = ThreadClock::now();
        runEventsFor(std::chrono::milliseconds(3000));
        mainNs += static_cast<double>((ThreadClock::now() - cpu).count());
        loop.hooks.master = master;
        firings += app.window().tickCount() - firedBefore;

        // The engine tick alone: the same loop on the same show, its windows unhooked.
        app.window().setOutputTimerEnabled(false);
        const OutputTickHooks hooks = loop.hooks;
        loop.hooks = {};
        int64_t nowMs = loop.lastTickMs();
        const auto engine = ThreadClock::now();
        for (int t = 0; t < 120; ++t)
            loop.tick(nowMs += BigShowApp::kTickMs);
        engineNs += static_cast<double>((ThreadClock::now() - engine).count());
        engineTicks += 120;
        // The walk alone, back to back (its timer's clock reads are outside the ticks above).
        loop.hooks.master = &backToBack;
        for (int t = 0; t < 120; ++t)
            loop.tick(nowMs += BigShowApp::kTickMs);
        loop.hooks.master = nullptr;
        // The same ticks paced as the output timer paces them, one every tick period: each
        // starts with the caches the pause left, as it does in the running program.
        {
            auto deadline = std::chrono::steady_clock::now();
            for (int t = 0; t < 60; ++t) {
                deadline += std::chrono::milliseconds(BigShowApp::kTickMs);
                std::this_thread::sleep_until(deadline);
                const auto one = ThreadClock::now();
                loop.tick(nowMs += BigShowApp::kTickMs);
                pacedNs += static_cast<double>((ThreadClock::now() - one).count());
            }
            pacedTicks += 60;
        }
        loop.hooks = hooks;
        app.window().setOutputTimerEnabled(true);
    }
    if (firings == 0) {
        state.SkipWithError("the output timer never fired");
        return;
    }
    const double perTick = mainNs / static_cast<double>(firings);
    const double enginePerTick = engineNs / static_cast<double>(engineTicks);
    state.counters["main_thread_ms_per_tick"] = perTick / 1e6;
    state.counters["engine_tick_ms"] = enginePerTick / 1e6;
    const double pacedPerTick = pacedNs / static_cast<double>(pacedTicks);
    state.counters["engine_paced_ms"] = pacedPerTick / 1e6;
    state.counters["vs_back_to_back"] = enginePerTick > 0 ? perTick / enginePerTick : 0;
    state.counters["ticks"] = static_cast<double>(firings);
    state.counters["ratio"] = pacedPerTick > 0 ? perTick / pacedPerTick : 0;
    const auto walkMs = [](const PlaybackWalkTimer& t) {
        return t.walks > 0 ? static_cast<double>(t.total.count()) / 1e6 / static_cast<double>(t.walks) : 0.0;
    };
    state.counters["playbacks_in_place_ms"] = walkMs(inPlace);
    state.counters["playbacks_back_to_back_ms"] = walkMs(backToBack);
}

void BM_RunningShow(benchmark::State& state) { timeRunningShow(state, RigShow::Big); }
BENCHMARK(BM_RunningShow)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RunningShowLongSequences(benchmark::State& state) { timeRunningShow(state, RigShow::LongSequences); }
BENCHMARK(BM_RunningShowLongSequences)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace brillor::bench

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    brillor::bench::rigOn.running.reset();
    benchmark::Shutdown();
    return 0;
}
