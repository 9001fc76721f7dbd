// Strobe all over 64 universes: 2,000 strobe channels (rate, intensity, both, strobe-range
// marked), owned by 8 playbacks, half the fixtures selected. Target: a press and its release
// take at most 3 times the bare loop, which copies the live levels once and writes, then
// restores, the same channels.
#include "ThreadClock.h"
#include "engine/effects/StrobeEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace brillor;
using Clock = bench::ThreadClock; // processor time: a press and release take microseconds

struct EightPlaybacks : PlaybackPriorityQuery {
    int32_t reportPlayBackPriority(int32_t n) const override { return n <= 8 ? 5 : 0; }
    bool holdsSequence(int32_t) const override { return true; }
};

constexpr int32_t kStrobeChannels = 2000;
constexpr int32_t kUniverses = 64;

struct BenchShow {
    ShowState show;
    std::vector<int32_t> channels;
    BenchShow()
    {
        show.channelCount = kUniverses * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        show.fixtureCount = kStrobeChannels;
        const int32_t step = show.channelCount / kStrobeChannels;
        for (int32_t i = 0; i < kStrobeChannels; ++i) {
            const int32_t c = 1 + i * step;
            channels.push_back(c);
            show.channelFixture[c] = static_cast<int16_t>(i + 1);
            show.channelFunction[c] = "shutter";
            show.channelFunction[c + 1] = i % 2 ? "pan" : "tilt";
            show.channelOwner[c] = static_cast<int16_t>(i % 9);
            show.strobeRateMin[c] = 10;
            show.strobeRateMax[c] = 200;
            switch (i % 4) {
            case 0: show.strobeRateChannel[c] = 1; break;
            case 1: show.strobeIntensityChannel[c] = 1; break;
            case 2: show.strobeRateChannel[c] = show.strobeIntensityChannel[c] = 1; break;
            default: show.strobeChaseState[c] = 1; break;
            }
        }
        show.raisePatchChanged();
    }
};

// The bare loop the target is stated against: one copy of the live levels, then the
// same channels written and restored.
void bareCopyWriteRestore(BenchShow& b, std::vector<int32_t>& saved)
{
    saved = b.show.dmxLevels;
    for (int32_t c : b.channels)
        b.show.dmxLevels[c] = 100;
    for (int32_t c : b.channels)
        b.show.dmxLevels[c] = saved[c];
    benchmark::DoNotOptimize(b.show.dmxLevels.data());
}

// A press and its release, timed, with the bare loop timed beside it in the same
// iterations; `ratio` is the figure the target speaks of (at most 3).
void BM_StrobePressRelease(benchmark::State& state)
{
    BenchShow b;
    EightPlaybacks playbacks;
    struct EvenSelected final : StrobeSelection {
        bool isFixtureSelected(int32_t f) const override { return f % 2 == 0; }
    } selection;
    StrobeEngine engine(b.show, playbacks, selection);
    BenchShow bare;
    std::vector<int32_t> saved;
    double strobeNs = 0;
    double bareNs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        engine.StrobeButton_MouseDown();
        engine.StrobeButton_MouseUp();
        benchmark::DoNotOptimize(b.show.dmxLevels.data());
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        strobeNs += ns;
        state.SetIterationTime(ns / 1e9);

        state.PauseTiming();
        start = Clock::now();
        bareCopyWriteRestore(bare, saved);
        bareNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["bare_us"] = bareNs / iterations / 1e3;
    state.counters["ratio"] = strobeNs / bareNs;
}
BENCHMARK(BM_StrobePressRelease)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
