// The shape library over a 64-universe show. Both rows are rare commands: ratio is the
// row's time over kRareCommandMs (target at most 1).
//
//   apply     ShapeApply::ShapeGenerator of a 1,000-step shape file onto 100 selected
//             16-channel heads, with 100 other fixtures the current playback owns, beside a
//             loop making the same stores through recieveChaserValueData (target: vs_bare at
//             most 3);
//   pictures  ShapeLibraryModel::updateShapePictures over 200 shapes, drawn by the window's
//             painter, after one shape was edited (ratio), and with every picture drawn anew
//             (all_new_ms), beside reading the same files and writing BMPs of the same size
//             (target: vs_bare at most 3).
#include "BenchWidgetMain.h"

#include "engine/Context.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/SilentPrompter.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/ShapeApply.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/effects/ShapeLibraryModel.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakeEffectStepsPort.h"
#include "support/FakePlaybackNeighbours.h"
#include "support/FakeShapeGeneratorPort.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "ui/effects/ShapePicturePainter.h"

#include "HeadsAndParsShow.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace brillor;

constexpr int32_t kUniverses = 64;
constexpr int32_t kHeads = 100;
constexpr int32_t kOthers = 100;
constexpr int32_t kChannels = static_cast<int32_t>(bench::HeadsAndParsShow::kChannels);
constexpr int16_t kCurrent = 1;

using bench::elapsedNs;

std::filesystem::path benchFolder(const char* name)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("brillor-bench-" + std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Shapes");
    return folder;
}

ShapeFile circle(int32_t steps)
{
    ShapeFile shape;
    for (int32_t s = 0; s < steps; ++s) {
        const double a = 2 * 3.14159265 * s / steps;
        shape.points.push_back({static_cast<int16_t>(std::lround(127 + 100 * std::cos(a))),
                                static_cast<int16_t>(std::lround(127 + 100 * std::sin(a)))});
    }
    return shape;
}

struct ApplyBench {
    std::filesystem::path folder = benchFolder("apply");
    SilentPrompter prompter;
    Context context{folder, prompter};
    test::FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host{context.playbackRegistry, playbackNeighbours.peers()};
    RegistryPlaybackPeers peers{context.playbackRegistry};
    test::FakeEffectStepsPort stepsPort;
    EffectSteps steps{context.show, context.playbackOperations, peers, stepsPort};
    test::FakeShapeGeneratorPort generatorPort;
    ShapeGeneratorModel model{steps, generatorPort};
    ShapeApply apply{model, context.desk, prompter, folder};
    std::filesystem::path file = folder / "Shapes" / "Circle.ASH";

    ApplyBench()
    {
        ShowState& show = context.show;
        show.channelCount = kUniverses * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        context.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context.playbackContext, host, context.playbackRegistry);
        });
        context.playbackRegistry.clkAddPlaybackControl(kCurrent, false, false, false);
        show.currentPlayback = kCurrent;
        // Lit and owned by the current playback, in no step: the apply fills them.
        bench::HeadsAndParsShow::place(show, kHeads, kOthers, kCurrent, false);
        stepsPort.selected = [](int32_t f) { return f <= kHeads; };
        generatorPort.files = &apply;
        writeShapeFile(file, circle(1000));
    }
    ~ApplyBench() { std::filesystem::remove_all(folder); }

    // An empty sequence again, the fixtures' channels lit and owned as at the start.
    void reset()
    {
        context.playbackOperations.clearSequenceInChaser(kCurrent);
        ShowState& show = context.show;
        for (int32_t f = 1; f <= show.fixtureCount; ++f) {
            const PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
            for (int k = 0; k < kChannels; ++k) {
                show.dmxLevels[static_cast<std::size_t>(p.fixtureStartChannel + k)] = 100;
                show.channelOwner[static_cast<std::size_t>(p.fixtureStartChannel + k)] = kCurrent;
            }
        }
    }

    std::vector<std::tuple<int32_t, int32_t, int16_t>> storedValues()
    {
        std::vector<std::tuple<int32_t, int32_t, int16_t>> out;
        PlaybackOperations& ops = context.playbackOperations;
        const int32_t n = steps.stepCount();
        for (int32_t c = 1; c <= context.show.channelCount; ++c) {
            if (context.show.channelOwner[static_cast<std::size_t>(c)] != kCurrent)
                continue;
            for (int32_t s = 1; s <= n; ++s)
                if (const int16_t v = ops.sendChaserValueFromPlayback(c, s, kCurrent); v > 0)
                    out.emplace_back(c, s, v);
        }
        return out;
    }
};

void BM_ApplyShape(benchmark::State& state)
{
    ApplyBench b;
    b.reset();
    b.model.ShapeGenerator(false, false, b.file, 0, 0, 0, 0, false);
    const auto stores = b.storedValues();
    PlaybackOperations& ops = b.context.playbackOperations;
    double applyNs = 0, bareNs = 0;
    for (auto _ : state) {
        // Each run starts again from an empty playback, as the first apply did.
        b.reset();
        auto start = std::chrono::steady_clock::now();
        b.model.ShapeGenerator(false, false, b.file, 0, 0, 0, 0, false);
        applyNs += elapsedNs(start);
        b.reset();
        start = std::chrono::steady_clock::now();
        for (const auto& [c, s, v] : stores)
            ops.recieveChaserValueData(c, s, v, kCurrent);
        bareNs += elapsedNs(start);
    }
    state.counters["vs_bare"] = applyNs / bareNs;
    state.counters["ratio"] = applyNs / 1e6 / static_cast<double>(state.iterations()) / bench::kRareCommandMs;
    state.counters["stores"] = static_cast<double>(stores.size());
    state.counters["apply_ms"] = benchmark::Counter(applyNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bareNs / 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ApplyShape)->Unit(benchmark::kMillisecond);

void BM_RebuildPictures(benchmark::State& state)
{
    const std::filesystem::path folder = benchFolder("pictures");
    constexpr int kShapes = 200;
    const auto shapeFile = [&folder](int i) { return folder / "Shapes" / ("Shape " + std::to_string(1000 + i) + ".ASH"); };
    for (int i = 0; i < kShapes; ++i)
        writeShapeFile(shapeFile(i), circle(20 + i % 40));
    struct NoLog final : TickErrorLog {
        void logError(std::string_view) override {}
    } log;
    ShapeLibraryModel library(folder, log);
    library.render = shapePictureBmp;
    library.refresh();
    library.updateShapePictures();
    const std::string sameSize = shapePictureBmp({});
    double rebuildNs = 0, bareNs = 0, allNewNs = 0;
    int edits = 0;
    for (auto _ : state) {
        // The bare loop first: it leaves blank pictures, which the rebuilds below replace.
        auto start = std::chrono::steady_clock::now();
        for (const std::string& entry : library.entries) {
            benchmark::DoNotOptimize(readWholeFile(folder / "Shapes" / entry));
            writeFileAtomically(library.pictureOf(entry), sameSize);
        }
        bareNs += elapsedNs(start);
        // Every picture drawn anew, as when the pictures' folder was lost.
        std::filesystem::remove_all(folder / "images");
        start = std::chrono::steady_clock::now();
        int32_t written = library.updateShapePictures();
        allNewNs += elapsedNs(start);
        if (written != kShapes)
            state.SkipWithError("not every picture was written");
        // The rebuild that follows an edit: one shape drawn otherwise, the others' pictures
        // as the library drew them.
        ++edits;
        writeShapeFile(shapeFile(edits % kShapes), circle(20 + (edits * 7) % 40));
        start = std::chrono::steady_clock::now();
        written = library.updateShapePictures();
        rebuildNs += elapsedNs(start);
        if (written != kShapes)
            state.SkipWithError("not every picture was in place");
    }
    state.counters["vs_bare"] = rebuildNs / bareNs;
    state.counters["ratio"] = rebuildNs / 1e6 / static_cast<double>(state.iterations()) / bench::kRareCommandMs;
    state.counters["rebuild_ms"] = benchmark::Counter(rebuildNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["all_new_ms"] = benchmark::Counter(allNewNs / 1e6, benchmark::Counter::kAvgIterations);
    state.counters["bare_ms"] = benchmark::Counter(bareNs / 1e6, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RebuildPictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return brillor::bench::runWidgetBenchmarks(argc, argv); }
