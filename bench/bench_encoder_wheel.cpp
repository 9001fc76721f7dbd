// The encoder wheels over 64 universes: 1,000 selected fixtures of 16 channels, each with a
// "dimmer" channel (the wheel's role), among 1,000 unselected ones: one drag step
// (`applyEncoderWheel`) and the wheels' values read again as the selection steps
// (`setWheelValuesFromValuemem`). Each is held against an operator's budget for a
// continuous control: `ratio` = its time over kContinuousControlMs, target at most 1. Each
// is also timed with its bare loop beside it (`vs_bare`): the same level, owner and
// playback writes on those channels, and a bare read of the selected fixtures' levels.
#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/palettes/EncoderWheels.h"
#include "engine/show/ShowState.h"

#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using namespace brillor;

constexpr int32_t kUniverses = 64;
constexpr int32_t kFixtures = 2000;
constexpr int32_t kChannelsEach = 16;

struct WheelShow final : LivePresetPort {
    ShowState show;
    SilentPrompter prompter;
    PlaybackRegistry registry{show, std::filesystem::temp_directory_path(), prompter};
    PlaybackOperations ops{registry};
    std::vector<char> selected;
    std::vector<int32_t> dimmers; // the selected fixtures' dimmer channels

    WheelShow()
    {
        show.channelCount = kUniverses * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        ClsFixture& type = show.fixtureTypeSlot(1);
        type.ChannelsUsed = kChannelsEach;
        const char* roles[kChannelsEach] = {"pan",   "panfine", "tilt",  "tiltfine", "color", "gobo",
                                            "gobo rotation", "prism", "focus", "zoom",  "iris",  "frost",
                                            "shutter", "dimmer", "control", "m speed"};
        for (int32_t c = 0; c < kChannelsEach; ++c)
            type.setChannel_prop(c + 1, roles[c]);
        show.fixtureCount = kFixtures;
        selected.assign(kFixtures + 1, 0);
        for (int32_t f = 1; f <= kFixtures; ++f) {
            PlacedFixture& placed = show.fixtures[static_cast<std::size_t>(f)];
            placed.fixtureType = 1;
            placed.fixtureStartChannel = 1 + (f - 1) * kChannelsEach;
            for (int32_t c = 0; c < kChannelsEach; ++c) {
                const auto a = static_cast<std::size_t>(placed.fixtureStartChannel + c);
                show.channelFunction[a] = roles[c];
                show.channelFixture[a] = static_cast<int16_t>(f);
            }
            if (f % 2 == 0) {
                selected[static_cast<std::size_t>(f)] = 1;
                dimmers.push_back(placed.fixtureStartChannel + 13);
            }
        }
    }
    // LivePresetPort: the selection above; no desk to record into, no live mode.
    bool isSelected(int32_t f) const override { return selected[static_cast<std::size_t>(f)] != 0; }
    void selectFixtures(std::string_view) override {}
    void autoRecord() override {}
    bool liveMode() const override { return false; }
};

// The wheels on the Beam tab over the selection.
struct BeamWheels {
    explicit BeamWheels(WheelShow& w) : wheels(EncoderWheelServices{w.show, w, &w.ops, nullptr})
    {
        wheels.assignEncoderWheelChannels(PaletteTabButton::Beam);
        wheels.setWheelValuesFromValuemem();
    }
    EncoderWheels wheels;
};

template <typename Measured, typename Bare>
void timeBeside(benchmark::State& state, Measured measured, Bare bare)
{
    double measuredNs = 0;
    double bareNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        measured();
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        measuredNs += ns;
        state.SetIterationTime(ns / 1e9);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        bare();
        bareNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["bare_us"] = bareNs / static_cast<double>(state.iterations()) / 1e3;
    state.counters["vs_bare"] = measuredNs / bareNs;
    state.counters["ratio"] = measuredNs / static_cast<double>(state.iterations()) / 1e6 / brillor::bench::kContinuousControlMs;
}

void BM_ApplyEncoderWheel(benchmark::State& state)
{
    WheelShow w;
    BeamWheels beam(w);
    EncoderWheels& wheels = beam.wheels;
    const int32_t dimmer = 0; // "dimmer" on the Beam tab
    WheelShow bareShow;
    int32_t level = 0;
    timeBeside(
        state,
        [&] {
            wheels.applyEncoderWheel(dimmer);
            benchmark::DoNotOptimize(w.show.dmxLevels.data());
        },
        [&] {
            ShowState& show = bareShow.show;
            level = (level + 1) & 255;
            for (int32_t c : bareShow.dimmers) {
                const auto i = static_cast<std::size_t>(c);
                if (show.channelOwner[i] == 0)
                    show.channelOwner[i] = show.currentPlayback;
                show.dmxLevels[i] = level;
                bareShow.ops.adjustPlayBackValuesInRealTime(show.currentPlayback, c, level);
            }
            benchmark::DoNotOptimize(show.dmxLevels.data());
        });
}
BENCHMARK(BM_ApplyEncoderWheel)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SetWheelValuesFromValuemem(benchmark::State& state)
{
    WheelShow w;
    BeamWheels beam(w);
    EncoderWheels& wheels = beam.wheels;
    int64_t sum = 0;
    timeBeside(
        state,
        [&] {
            wheels.setWheelValuesFromValuemem();
            benchmark::DoNotOptimize(&wheels);
        },
        [&] {
            // The selected fixtures' levels, read once each.
            const ShowState& show = w.show;
            for (int32_t f = 1; f <= show.fixtureCount; ++f) {
                if (!w.isSelected(f))
                    continue;
                const int32_t start = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
                for (int32_t c = 0; c < kChannelsEach; ++c)
                    sum += show.dmxLevels[static_cast<std::size_t>(start + c)];
            }
            benchmark::DoNotOptimize(sum);
        });
}
BENCHMARK(BM_SetWheelValuesFromValuemem)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
