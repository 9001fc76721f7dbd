// Generating the palettes of a show of 64 universes: the range names collected from its
// fixture types and one preset file written per name, on 2,000 or 4,000 fixtures, moving
// heads and scanners of the shipped library in turn.
//
// A rare command: ratio is generation's time over kRareCommandMs (target at most 1).
// The baseline in the same run writes the same files' bytes through the same atomic writer:
// the least generation must do. Both sides run with the writer's sync calls stubbed, so the
// disk's flush time does not hide the work; vs_bare is generation over baseline.
// BM_PaletteGenerationScaling reports as growth the 4,000-fixture time over the 2,000-fixture
// time; BM_PaletteGenerationSynced times generation with the real sync calls (ratio against
// the same budget).

#include "engine/core/ClsFixture.h"
#include "engine/core/FileHelpers.h"
#include "engine/core/GenericFixtureLibrary.h"
#include "engine/core/SilentPrompter.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PaletteGenerator.h"
#include "engine/palettes/PaletteProperties.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/ShowContext.h"
#include "engine/show/clsPalettePreset.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace brillor {
namespace {

namespace fs = std::filesystem;
constexpr int32_t kUniverses = 64;

using bench::elapsedNs;

// The writer's calls without the flushes to disk.
struct NoSync final : SaveCalls {
    int sync(int) override { return 0; }
    int syncFolder(const fs::path&) override { return 0; }
};

class Rig {
public:
    explicit Rig(int32_t fixtures)
        : folder_(fs::temp_directory_path() /
                  ("brillor-bench-palettes-" + std::to_string(::getpid()) + "-" + std::to_string(fixtures))),
          ctx_(folder_, prompter_)
    {
        fs::create_directories(folder_);
        ShowState& show = ctx_.show;
        show.channelCount = kUniverses * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        show.currentConfigurationFile = "Bench.ACF";
        int slot = 0;
        std::vector<int32_t> widths;
        for (const LibraryProfile& p : genericFixtureProfiles()) {
            if (p.fields.name != "Generic Moving Head 16bit" && p.fields.name != "Generic Scanner")
                continue;
            ++slot;
            ClsFixture& type = show.fixtureTypeSlot(slot);
            type = *p.profile;
            type.Name = p.fields.name;
            type.fixtureType = p.fields.fixtureTypeCaption;
            type.ChannelsUsed = static_cast<int16_t>(p.fields.roleNames.size());
            for (std::size_t k = 0; k < p.fields.roleNames.size(); ++k)
                type.setChannel_prop(static_cast<int>(k) + 1, p.fields.roleNames[k]);
            type.findColorGoboDimmerChannels();
            widths.push_back(type.ChannelsUsed);
        }
        show.fixtureTypeCount = slot;
        int32_t start = 1;
        for (int32_t f = 1; f <= fixtures; ++f) {
            const int16_t t = static_cast<int16_t>(1 + (f - 1) % slot);
            PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(f)];
            placed.fixtureType = t;
            placed.fixtureStartChannel = start;
            placed.fixtureNames = "Fixture " + std::to_string(f);
            start += widths[static_cast<std::size_t>(t - 1)];
        }
        show.fixtureCount = static_cast<int16_t>(fixtures);
        PaletteFolders(folder_, show.currentConfigurationFile).make();
    }
    ~Rig()
    {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    void generate()
    {
        addPropertiesToCollection(preset_, ctx_.show);
        createPaletteFiles(preset_, ctx_);
    }

    // Every file of the palette set as generation left it.
    std::vector<std::pair<fs::path, std::string>> files() const
    {
        std::vector<std::pair<fs::path, std::string>> out;
        for (const auto& entry : fs::recursive_directory_iterator(folder_ / "Palettes"))
            if (entry.is_regular_file()) {
                std::ifstream in(entry.path(), std::ios::binary);
                out.emplace_back(entry.path(), std::string(std::istreambuf_iterator<char>(in), {}));
            }
        return out;
    }

private:
    fs::path folder_;
    SilentPrompter prompter_;
    ShowContext ctx_;
    DeskPresetEvents desk_;
    clsPalettePreset preset_{desk_};
};

struct Times {
    double generation = 0, baseline = 0;
};

Times measure(Rig& rig, const std::vector<std::pair<fs::path, std::string>>& files)
{
    Times t;
    auto start = std::chrono::steady_clock::now();
    rig.generate();
    t.generation = elapsedNs(start);
    start = std::chrono::steady_clock::now();
    for (const auto& [path, bytes] : files)
        benchmark::DoNotOptimize(writeFileAtomically(path, bytes));
    t.baseline = elapsedNs(start);
    return t;
}

void BM_PaletteGeneration(benchmark::State& state)
{
    NoSync calls;
    UseSaveCalls stubbed(calls);
    Rig rig(static_cast<int32_t>(state.range(0)));
    rig.generate();
    const auto files = rig.files();
    double generation = 0, baseline = 0;
    for (auto _ : state) {
        const Times t = measure(rig, files);
        generation += t.generation;
        baseline += t.baseline;
        state.SetIterationTime(t.generation / 1e9);
    }
    std::size_t bytes = 0;
    for (const auto& f : files)
        bytes += f.second.size();
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["baseline_ms"] = baseline / 1e6 / static_cast<double>(state.iterations());
    state.counters["vs_bare"] = generation / baseline;
    state.counters["ratio"] = generation / 1e6 / static_cast<double>(state.iterations()) / bench::kRareCommandMs;
}
BENCHMARK(BM_PaletteGeneration)->Arg(2000)->Arg(4000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PaletteGenerationScaling(benchmark::State& state)
{
    NoSync calls;
    UseSaveCalls stubbed(calls);
    Rig small(2000), large(4000);
    double smallNs = 0, largeNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        small.generate();
        smallNs += elapsedNs(start);
        start = std::chrono::steady_clock::now();
        large.generate();
        const double largeOnce = elapsedNs(start);
        largeNs += largeOnce;
        state.SetIterationTime(largeOnce / 1e9);
    }
    state.counters["growth"] = largeNs / smallNs;
}
BENCHMARK(BM_PaletteGenerationScaling)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PaletteGenerationSynced(benchmark::State& state)
{
    Rig rig(static_cast<int32_t>(state.range(0)));
    double generation = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.generate();
        generation += elapsedNs(start);
    }
    state.counters["ratio"] = generation / 1e6 / static_cast<double>(state.iterations()) / bench::kRareCommandMs;
}
BENCHMARK(BM_PaletteGenerationSynced)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brillor
