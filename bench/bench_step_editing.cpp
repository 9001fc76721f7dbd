// Step editing of one playback on universes {1, 8, 64} x steps {10, 1000}: record-and-add,
// re-store of the current step, insert and delete at step 1 (every later step moves), and
// an undo snapshot. Beside insert and delete, a plain block move of the same rows gives
// the floor they are compared with.
//
// Time per call is the benchmark's time per iteration; insert and delete also report
// ns_per_call (the edit alone), plain_ns (the plain move) and ratio_to_plain.

#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/core/SilentPrompter.h"
#include "engine/playback/Playback.h"
#include "engine/playback/StepEditing.h"
#include "engine/playback/StepRecording.h"
#include "engine/programmer/PlaybackListPeers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

using namespace brillor;

namespace {

using bench::BenchHost;

// A playback of `steps` steps over every channel of `universes` universes, all owned by it.
struct Rig {
    SilentPrompter prompter;
    Context context{"/nonexistent-brillor-bench", prompter};
    BenchHost host;
    std::unique_ptr<Playback> p;
    std::unique_ptr<PlaybackListPeers> peers;

    Rig(int32_t universes, int32_t steps)
    {
        auto& show = context.show;
        show.redimForMoreUniverses(512 * universes);
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            show.channelFunction[c] = (c % 4 == 0) ? "dimmer" : "gobo";
            show.fadeOutChannel[c] = (c % 4 == 0) ? 1 : 0;
            show.channelOwner[c] = 1;
            show.dmxLevels[c] = c % 256;
        }
        show.currentPlayback = 1;
        p = std::make_unique<Playback>(context.playbackContext, host);
        p->setMyPlayBackNumber(1);
        p->setMaxSequenceSteps(steps);
        for (int32_t s = 1; s <= steps; ++s) {
            auto row = p->stepRow(s);
            for (int32_t c = 1; c <= show.channelCount; ++c)
                row[c] = (s + c) % 256;
        }
        p->currentStep = 1;
        std::fill(show.copiedSceneValues.begin(), show.copiedSceneValues.end(), -1);
        peers = std::make_unique<PlaybackListPeers>(show, std::vector<Playback*>{p.get()});
    }
};

void setLabel(benchmark::State& state)
{
    state.SetLabel(std::to_string(state.range(0)) + " universes, " + std::to_string(state.range(1)) + " steps");
}

// Record-and-add in the middle of the sequence: one step advance, one pass over the row.
void BM_RecordAndAdd(benchmark::State& state)
{
    Rig rig(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    Playback& p = *rig.p;
    const int32_t middle = p.stepCount / 2;
    for (auto _ : state) {
        p.currentStep = middle;
        recordScene(p, true);
        benchmark::DoNotOptimize(p.stepValue(1, middle + 1));
    }
    setLabel(state);
}

void BM_Restore(benchmark::State& state)
{
    Rig rig(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    Playback& p = *rig.p;
    p.masterScale = 0.8f;
    for (auto _ : state) {
        updateCurrentSceneValues(p);
        benchmark::DoNotOptimize(p.stepValue(4, 1));
    }
    setLabel(state);
}

// The plain move of the rows an insert or delete at step 1 moves, timed on its own table.
double plainMoveNs(int32_t universes, int32_t steps, bool up)
{
    const std::size_t row = static_cast<std::size_t>(512 * universes + 1);
    std::vector<int32_t> table(row * static_cast<std::size_t>(steps + 3), 1);
    const int32_t repeats = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t r = 0; r < repeats; ++r) {
        int32_t* first = table.data() + row;
        int32_t* last = table.data() + row * static_cast<std::size_t>(steps + 1);
        if (up)
            std::copy_backward(first, last, last + row);
        else
            std::copy(first + row, last + row, first);
        benchmark::DoNotOptimize(table.data());
        benchmark::ClobberMemory();
    }
    const auto ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    return ns / repeats;
}

void BM_Insert(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    const auto steps = static_cast<int32_t>(state.range(1));
    Rig rig(universes, steps);
    Playback& p = *rig.p;
    p.ensureStepRoom(steps + 2);
    double total = 0;
    for (auto _ : state) {
        p.currentStep = 1;
        const auto start = std::chrono::steady_clock::now();
        insertscene(p, *rig.peers, false, false);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        p.currentStep = 1;
        clkDeleteScene_Click(p); // back to the same length
        state.ResumeTiming();
    }
    const double ns = total / static_cast<double>(state.iterations());
    const double plain = plainMoveNs(universes, steps, true);
    state.counters["ns_per_call"] = ns;
    state.counters["plain_ns"] = plain;
    state.counters["ratio_to_plain"] = ns / plain;
    setLabel(state);
}

void BM_Delete(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    const auto steps = static_cast<int32_t>(state.range(1));
    Rig rig(universes, steps);
    Playback& p = *rig.p;
    p.ensureStepRoom(steps + 2);
    double total = 0;
    for (auto _ : state) {
        p.currentStep = 1;
        const auto start = std::chrono::steady_clock::now();
        clkDeleteScene_Click(p);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        p.currentStep = 1;
        insertscene(p, *rig.peers, false, false); // back to the same length
        state.ResumeTiming();
    }
    const double ns = total / static_cast<double>(state.iterations());
    const double plain = plainMoveNs(universes, steps, false);
    state.counters["ns_per_call"] = ns;
    state.counters["plain_ns"] = plain;
    state.counters["ratio_to_plain"] = ns / plain;
    setLabel(state);
}

void BM_AddUndo(benchmark::State& state)
{
    Rig rig(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    Playback& p = *rig.p;
    for (auto _ : state) {
        p.addUndo();
        state.PauseTiming();
        p.clearUndo();
        state.ResumeTiming();
    }
    setLabel(state);
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int64_t universes : {1, 8, 64})
        for (int64_t steps : {10, 1000})
            b->Args({universes, steps});
    b->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_RecordAndAdd)->Apply(sizes);
BENCHMARK(BM_Restore)->Apply(sizes);
BENCHMARK(BM_Insert)->Apply(sizes)->UseRealTime();
BENCHMARK(BM_Delete)->Apply(sizes)->UseRealTime();
BENCHMARK(BM_AddUndo)->Apply(sizes);
