// Reading the Color tab of the palette window: a Color folder of 500 presets (a tenth named
// by colour numbers), 1,000 placed fixtures, 1,000 or 100 of them selected.
//
//   read     PresetTabReader::readInPalettePresets: which presets apply, rows, saved places
//            and looks;
//   refresh  the whole refresh of the open tab (PaletteController::refreshButtons) with
//            the palette window offscreen, its preset widgets updated in place.
//
// Both are what a press or a menu command costs: ratio is the row's time over kPressMs
// (target at most 1). Beside each, the floor in the same run: UsfFile reading the 500
// preset files' trailers and first records; vs_bare is the row's time over the floor's
// (targets: read 1.5, refresh 3).
#include "BenchWidgetMain.h"

#include "engine/core/SilentPrompter.h"
#include "engine/core/TickErrorLog.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetTabReader.h"
#include "engine/palettes/UsfFile.h"
#include "engine/show/DeskPresetEvents.h"
#include "engine/show/ShowContext.h"
#include "ui/core/Twips.h"
#include "ui/palettes/frmPalettes.h"

#include "ElapsedNs.h"
#include "support/FakePalettePeers.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <unistd.h>

namespace {

using namespace brillor;

constexpr int32_t kPresets = 500;
constexpr int32_t kFixtures = 1000;

using bench::elapsedNs;

// Both rows work on this show: the constructor writes the preset files under home, floor() and
// read() go over them, and the destructor removes the folder. Members are built in the order
// declared, so prompter and home must stay above ctx, which takes both.
struct PaletteRig {
    SilentPrompter prompter;
    // The process id keeps two runs at the same time in separate folders; without it one run's
    // destructor would delete files the other is still reading.
    std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("brillor-bench-palette-" + std::to_string(getpid()));
    ShowContext ctx{home, prompter};
    DeskPresetEvents desk;
    // Fixtures 1 to selectedCount count as selected. The benchmarks set it after construction, and
    // isSelected() looks at it on each call, so no rebuild is needed.
    int32_t selectedCount = kFixtures;
    std::vector<std::filesystem::path> files;

    PaletteRig()
    {
        ShowState& s = ctx.show;
        s.channelCount = 512;
        s.redimForMoreUniverses(512);
        // Fixtures are numbered from 1 and slot 0 is not filled here, so fixture 1000 needs 1,001
        // entries; a vector already that long keeps its size.
        if (s.fixtures.size() < static_cast<std::size_t>(kFixtures) + 1)
            s.fixtures.resize(static_cast<std::size_t>(kFixtures) + 1);
        s.fixtureCount = kFixtures;
        for (int32_t f = 1; f <= kFixtures; ++f)
            s.fixtures[static_cast<std::size_t>(f)].fixtureHasColorMixer = f % 2 == 0;
        // The preset folders here, in read() and in BM_PaletteTabRead are built from this name, so
        // it is set before the first PaletteFolders and must not change afterwards.
        s.currentConfigurationFile = "Bench.ACF";
        std::filesystem::create_directories(home);
        const PaletteFolders folders(home, s.currentConfigurationFile);
        folders.make();
        std::vector<int32_t> all;
        for (int32_t f = 1; f <= kFixtures; ++f)
            all.push_back(f);
        const std::string everyFixture = fixtureListText(all);
        for (int32_t k = 1; k <= kPresets; ++k) {
            PresetFile p;
            // For example k = 10 gives the name "10000" and k = 500 gives "500000", 50 such
            // presets in all, while k = 11 gives "Preset 11" and "Look 11".
            const bool colour = k % 10 == 0;
            p.trailer.presetName = colour ? std::to_string(k * 1000) : "Preset " + std::to_string(k);
            p.trailer.fixtureNumberList = everyFixture;
            p.trailer.representation = colour ? std::to_string(k * 1000) : "Look " + std::to_string(k);
            p.records.push_back(PresetChannelRecord{"Spot", 1, k % 256, 2, std::string("Red"), "color"});
            files.push_back(folders.presetFile("Color", p.trailer.presetName));
            const std::string error = UsfFile::write(files.back(), p);
            if (!error.empty())
                throw std::runtime_error(error);
        }
    }
    ~PaletteRig()
    {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // must not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    bool isSelected(int32_t f) const { return f <= selectedCount; }

    void floor()
    {
        for (const auto& file : files) {
            UsfFile::ReadResult r = UsfFile::read(file);
            benchmark::DoNotOptimize(r);
        }
    }
    // The input is put together anew on each call, saved places included, so that work is part of
    // the read time. The caller owns the list and passes the same one each time.
    PresetTab read(FileList& list)
    {
        PresetTabInput in;
        in.fixtureCount = ctx.show.fixtureCount;
        in.isSelected = [this](int32_t f) { return isSelected(f); };
        in.hasColorMixer = [this](int32_t f) { return ctx.show.fixtures[static_cast<std::size_t>(f)].fixtureHasColorMixer; };
        in.windowWidth = 14000;
        in.colorTab = true;
        in.imagesFolder = home / "images";
        in.positions = PresetPositions(PresetPositions::pageSettingFile(
            PaletteFolders(home, ctx.show.currentConfigurationFile).showFolder(), "Color"));
        return PresetTabReader::readInPalettePresets(list, in, noLog);
    }
    // The folder holds no damaged file: nothing is logged.
    struct NoLog final : TickErrorLog {
        void logError(std::string_view) override {}
    } noLog;
};

void BM_PaletteTabRead(benchmark::State& state)
{
    PaletteRig rig;
    rig.selectedCount = static_cast<int32_t>(state.range(0));
    FileList list;
    list.setPattern("*.USF");
    list.setPath(PaletteFolders(rig.home, rig.ctx.show.currentConfigurationFile).folder("Color"));
    double readNs = 0, floorNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        PresetTab tab = rig.read(list);
        const double ns = elapsedNs(start);
        benchmark::DoNotOptimize(tab);
        readNs += ns;
        state.SetIterationTime(ns / 1e9);
        // Read and floor alternate within an iteration, so a change in the machine's speed touches
        // both sums alike. The floor goes into the counters alone: SetIterationTime was given the
        // read's time and nothing else.
        start = std::chrono::steady_clock::now();
        rig.floor();
        floorNs += elapsedNs(start);
    }
    state.counters["files"] = list.listCount();
    state.counters["floor_us"] = floorNs / static_cast<double>(state.iterations()) / 1e3;
    // Both sums cover the same iterations, so the count cancels out here. The ratio below needs
    // it: 40,000,000 ns over 10 iterations is 4 ms a read, which is then divided by kPressMs.
    state.counters["vs_bare"] = readNs / floorNs;
    state.counters["ratio"] = readNs / 1e6 / static_cast<double>(state.iterations()) / bench::kPressMs;
}
BENCHMARK(BM_PaletteTabRead)->Arg(1000)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PaletteTabRefresh(benchmark::State& state)
{
    PaletteRig rig;
    rig.selectedCount = static_cast<int32_t>(state.range(0));
    brillor::test::FakePalettePeers peers([&rig](int32_t f) { return rig.isSelected(f); });
    PaletteController model(PaletteServices{rig.ctx, rig.desk, nullptr, peers.peers(), nullptr});
    frmPalettes window(model);
    // Locals are destroyed in reverse order: the subscription ends first, then the window, then
    // the model the window was given. In another order a change could reach a window that is gone.
    const Subscription redraw = model.changed.subscribe([&window] { window.sync(); });
    window.resize(twipsToPixels(14000), twipsToPixels(9000));
    window.show();
    model.load(pixelsToTwips(window.width()), pixelsToTwips(window.height()));
    // The window is filled here, before the clock starts, so the loop times refreshes of a tab
    // that is already open.
    window.sync();
    double refreshNs = 0, floorNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        model.refreshButtons();
        const double ns = elapsedNs(start);
        refreshNs += ns;
        state.SetIterationTime(ns / 1e9);
        start = std::chrono::steady_clock::now();
        rig.floor();
        floorNs += elapsedNs(start);
    }
    state.counters["buttons"] = static_cast<double>(model.buttons().size() - 1);
    state.counters["floor_us"] = floorNs / static_cast<double>(state.iterations()) / 1e3;
    state.counters["vs_bare"] = refreshNs / floorNs;
    state.counters["ratio"] = refreshNs / 1e6 / static_cast<double>(state.iterations()) / bench::kPressMs;
}
BENCHMARK(BM_PaletteTabRefresh)->Arg(1000)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return brillor::bench::runWidgetBenchmarks(argc, argv); }
