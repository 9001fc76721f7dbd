// A preset event arriving at a playback whose list holds n events, half of them equal to
// it (same type and fixtures, other steps) while the playback runs: every equal one goes.
// The list sizes {1000, 10000, 100000, 200000} show how the cost grows with n.
//
// Beside it, the baseline: one plain pass over the same list that compares every event with
// the incoming one, the least any replacement must do. ratio is the replacement's time over
// the baseline's; a replacement in one pass keeps it flat as n grows, one that closes the
// gap after each removal makes it grow with n.

#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/core/SilentPrompter.h"
#include "engine/playback/Playback.h"
#include "engine/playback/PlaybackEvents.h"
#include "engine/show/clsPalettePreset.h"

#include "ElapsedNs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace brillor;

namespace {

using bench::BenchHost;

clsEvent colourEvent(const char* fixtures, int32_t step)
{
    clsEvent e;
    e.eventType = "Color";
    e.eventName = "Red";
    e.eventStepNumber = step;
    e.setEventFixtureNumbers(fixtures);
    return e;
}

// n events, every other one equal to colourEvent("1,2,", ...).
EventCollection halfEqual(int64_t n)
{
    EventCollection events;
    events.reserve(static_cast<std::size_t>(n));
    for (int64_t i = 0; i < n; ++i)
        events.push_back(colourEvent(i % 2 == 0 ? "1,2," : "3,4,", static_cast<int32_t>(i % 1000 + 1)));
    return events;
}

using bench::elapsedNs;

void BM_ReceiveReplacingEqualEvents(benchmark::State& state)
{
    SilentPrompter prompter;
    Context context{"/nonexistent-brillor-bench", prompter};
    BenchHost host;
    Playback p(context.playbackContext, host);
    p.setMyPlayBackNumber(1);
    const EventCollection full = halfEqual(state.range(0));
    const clsEvent incoming = colourEvent("1,2,", 1);

    double receiveNs = 0;
    double plainNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        *p.eventPresetCls().myEventCollection = full;
        clsEvent arriving = incoming;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        recieveEvent(p, arriving, true);
        const double ns = elapsedNs(start);
        receiveNs += ns;
        state.SetIterationTime(ns / 1e9);

        state.PauseTiming();
        const auto plainStart = std::chrono::steady_clock::now();
        const auto equal = std::count_if(full.begin(), full.end(), [&](const clsEvent& e) {
            return e.eventType == incoming.eventType && e.eventFixtureNumbers() == incoming.eventFixtureNumbers();
        });
        benchmark::DoNotOptimize(equal);
        plainNs += elapsedNs(plainStart);
        state.ResumeTiming();
    }
    if (p.eventPresetCls().myEventCollection->size() != full.size() / 2 + 1)
        state.SkipWithError("the equal events were not all replaced");
    state.counters["plain_ns"] = plainNs / static_cast<double>(state.iterations());
    state.counters["ratio"] = receiveNs / plainNs;
    state.SetLabel(std::to_string(state.range(0)) + " events");
}

} // namespace

BENCHMARK(BM_ReceiveReplacingEqualEvents)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
