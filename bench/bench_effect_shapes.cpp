// The movement shapes over a 64-universe show: 100 selected 16-channel moving heads and 100
// other 16-channel fixtures whose lit channels the stopped current playback owns, at 100 and
// 1,000 steps. Each is a rare command: ratio is its time over kRareCommandMs (target at
// most 1).
//
//   circle    one ShapeGeneratorModel::drawCircle, beside a loop making the same stores
//             through recieveChaserValueData (target: vs_bare at most 3);
//   scaling   drawCircle at 1,000 steps beside drawCircle at 100, in the same iterations
//             (counter growth, target: at most 12);
//   rotate    ShapeTransforms::rotateMovementShape, beside the same pan/tilt reads and
//             stores (target: vs_bare at most 3);
//   shift     ShapeTransforms::shiftMovementShape over the whole step range, beside the
//             same reads and stores (target: vs_bare at most 3).
#include "engine/Context.h"
#include "engine/core/SilentPrompter.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakeEffectStepsPort.h"
#include "support/FakePlaybackNeighbours.h"
#include "support/FakeShapeGeneratorPort.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"

#include "HeadsAndParsShow.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace brillor;

constexpr int32_t kUniverses = 64;
constexpr int32_t kHeads = 100;
constexpr int32_t kOthers = 100;
constexpr int16_t kCurrent = 1;

using bench::elapsedNs;

struct ShapeBench {
    SilentPrompter prompter;
    Context context{std::filesystem::temp_directory_path(), prompter};
    test::FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host{context.playbackRegistry, playbackNeighbours.peers()};
    RegistryPlaybackPeers peers{context.playbackRegistry};
    test::FakeEffectStepsPort stepsPort;
    EffectSteps steps{context.show, context.playbackOperations, peers, stepsPort};
    test::FakeShapeGeneratorPort generatorPort;
    ShapeGeneratorModel model{steps, generatorPort};
    std::vector<int32_t> heads; // pan, tilt of each head
    int32_t stepCount;

    explicit ShapeBench(int32_t steps_) : stepCount(steps_)
    {
        ShowState& show = context.show;
        show.channelCount = kUniverses * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        context.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context.playbackContext, host, context.playbackRegistry);
        });
        context.playbackRegistry.clkAddPlaybackControl(kCurrent, false, false, false);
        show.currentPlayback = kCurrent;
        // Lit and owned by the current playback: drawCircle keeps the heads' other
        // channels and fills the other fixtures in.
        heads = bench::HeadsAndParsShow::place(show, kHeads, kOthers, kCurrent, true);
        stepsPort.selected = [](int32_t f) { return f <= kHeads; };
        steps.setStepCount(stepCount);
    }

    // Every value the playback holds on the steps, as (channel, step, value): what one
    // drawCircle stored.
    std::vector<std::tuple<int32_t, int32_t, int16_t>> storedValues()
    {
        std::vector<std::tuple<int32_t, int32_t, int16_t>> out;
        PlaybackOperations& ops = context.playbackOperations;
        const int32_t n = steps.stepCount();
        for (int32_t c = 1; c <= context.show.channelCount; ++c) {
            if (context.show.channelOwner[static_cast<std::size_t>(c)] != kCurrent)
                continue;
            for (int32_t s = 1; s <= n; ++s) {
                const int16_t v = ops.sendChaserValueFromPlayback(c, s, kCurrent);
                if (v > 0)
                    out.emplace_back(c, s, v);
            }
        }
        return out;
    }
};

void BM_DrawCircle(benchmark::State& state)
{
    ShapeBench b(static_cast<int32_t>(state.range(0)));
    b.model.drawCircle(64, 64, 1, 1, false);
    const auto stores = b.storedValues();
    PlaybackOperations& ops = b.context.playbackOperations;
    double circleNs = 0, bareNs = 0;
    for (auto _ : state) {
        b.steps.setStepCount(b.stepCount);
        auto start = std::chrono::steady_clock::now();
        b.model.drawCircle(64, 64, 1, 1, false);
        circleNs += elapsedNs(start);

        start = std::chrono::steady_clock::now();
        for (const auto& [c, s, v] : stores)
            ops.recieveChaserValueData(c, s, v, kCurrent);
        bareNs += elapsedNs(start);
    }
    state.counters["vs_bare"] = circleNs / bareNs;
    state.counters["ratio"] = circleNs / 1e6 / static_cast<double>(state.iterations()) / bench::kRareCommandMs;
    state.counters["stores"] = static_cast<double>(stores.size());
    state.counters["circle_us"] = benchmark::Counter(circleNs / 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_us"] = benchmark::Counter(bareNs / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawCircle)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DrawCircleScaling(benchmark::State& state)
{
    ShapeBench small(100);
    ShapeBench large(1000);
    // The first run lays out each playback's rows; the target speaks of redrawing a shape.
    small.model.drawCircle(64, 64, 1, 1, false);
    large.model.drawCircle(64, 64, 1, 1, false);
    double smallNs = 0, largeNs = 0;
    for (auto _ : state) {
        small.steps.setStepCount(small.stepCount);
        large.steps.setStepCount(large.stepCount);
        auto start = std::chrono::steady_clock::now();
        small.model.drawCircle(64, 64, 1, 1, false);
        smallNs += elapsedNs(start);
        start = std::chrono::steady_clock::now();
        large.model.drawCircle(64, 64, 1, 1, false);
        largeNs += elapsedNs(start);
    }
    state.counters["growth"] = largeNs / smallNs;
    state.counters["steps_100_us"] = benchmark::Counter(smallNs / 1000, benchmark::Counter::kAvgIterations);
    state.counters["steps_1000_us"] = benchmark::Counter(largeNs / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DrawCircleScaling)->Unit(benchmark::kMillisecond);

// The same pan/tilt reads and stores a transform makes over every head and step.
double barePanTiltPass(ShapeBench& b)
{
    PlaybackOperations& ops = b.context.playbackOperations;
    const int32_t n = b.steps.stepCount();
    std::vector<int16_t> values(static_cast<std::size_t>(n));
    const auto start = std::chrono::steady_clock::now();
    for (int32_t c : b.heads) {
        for (int32_t s = 1; s <= n; ++s)
            values[static_cast<std::size_t>(s - 1)] = ops.sendChaserValueFromPlayback(c, s, kCurrent);
        for (int32_t s = 1; s <= n; ++s)
            ops.recieveChaserValueData(c, s, static_cast<int16_t>(255 - values[static_cast<std::size_t>(s - 1)]),
                                       kCurrent);
    }
    return elapsedNs(start);
}

void BM_RotateShape(benchmark::State& state)
{
    ShapeBench b(static_cast<int32_t>(state.range(0)));
    b.model.drawCircle(64, 64, 1, 1, false);
    TransformParams p;
    p.stepEnd = b.steps.stepCount();
    p.fixtureOffset = "1";
    p.rotatePan = p.rotateTilt = "10";
    double rotateNs = 0, bareNs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b.model.transforms.rotateMovementShape(p);
        rotateNs += elapsedNs(start);
        bareNs += barePanTiltPass(b);
    }
    state.counters["vs_bare"] = rotateNs / bareNs;
    state.counters["ratio"] = rotateNs / 1e6 / static_cast<double>(state.iterations()) / bench::kRareCommandMs;
    state.counters["rotate_us"] = benchmark::Counter(rotateNs / 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_us"] = benchmark::Counter(bareNs / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RotateShape)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ShiftMovement(benchmark::State& state)
{
    ShapeBench b(static_cast<int32_t>(state.range(0)));
    b.model.drawCircle(64, 64, 1, 1, false);
    TransformParams p;
    p.stepStart = 1;
    p.stepEnd = b.steps.stepCount();
    p.fixtureOffset = "1";
    p.stepOffset = "1";
    double shiftNs = 0, bareNs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        b.model.transforms.shiftMovementShape(false, false, true, p);
        shiftNs += elapsedNs(start);
        bareNs += barePanTiltPass(b);
    }
    state.counters["vs_bare"] = shiftNs / bareNs;
    state.counters["ratio"] = shiftNs / 1e6 / static_cast<double>(state.iterations()) / bench::kRareCommandMs;
    state.counters["shift_us"] = benchmark::Counter(shiftNs / 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_us"] = benchmark::Counter(bareNs / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShiftMovement)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
