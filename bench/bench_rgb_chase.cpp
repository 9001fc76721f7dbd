// The RGB chase and the RGB colour wave over 64 universes: 500 selected RGBW pars and 500
// other four-channel fixtures owned by the stopped current playback and lit live, 4 colours,
// phase offset 3, fixture offset 2, at 100 and 1,000 steps.
//
// Each is a rare command: ratio is the operation's time over kRareCommandMs (target at most
// 1). Beside each, in the same run, the baseline: a loop making the same stores through the
// playback service on a fresh rig (the chase: the colours, the shifted colours and the other
// fixtures' live levels; the wave: its colour stores and the same fill-in). vs_bare is the
// operation's time over the baseline's (targets: at most 3). BM_RgbChaseScaling reports as
// growth the 1,000-step time over the 100-step time (target: at most 12).

#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/core/SilentPrompter.h"
#include "engine/effects/ColourEffects.h"
#include "engine/effects/EffectSteps.h"
#include "engine/effects/RgbChase.h"
#include "engine/effects/ShapeGeneratorModel.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakeEffectStepsPort.h"
#include "support/FakePlaybackNeighbours.h"
#include "support/FakeShapeGeneratorPort.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "support/SmallPresetShow.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

namespace brillor {
namespace {

constexpr int32_t kUniverses = 64;
constexpr int32_t kPars = 500;
constexpr int32_t kOthers = 500;
constexpr int32_t kWidth = 4;
const std::vector<int32_t> kColours{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};

using bench::elapsedNs;

class Rig {
public:
    Rig()
        : folder_(std::filesystem::temp_directory_path() / ("brillor-bench-rgb-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()), peers_(context_.playbackRegistry)
    {
        test::SmallPresetShow patch;
        ShowState& show = patch.show;
        show.channelCount = kUniverses * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        patch.type(5, "RGBW Par", {"red", "green", "blue", "white"}).findColorGoboDimmerChannels();
        patch.type(6, "Wash", {"dimmer", "strobe", "zoom", "focus"}).findColorGoboDimmerChannels();
        for (int32_t f = 1; f <= kPars + kOthers; ++f) {
            const bool par = f <= kPars;
            patch.place(f, "Fixture " + std::to_string(f), par ? 5 : 6, kWidth * (f - 1) + 1);
            show.fixtures[static_cast<std::size_t>(f)].fixtureHasColorMixer = par;
            for (int32_t c = kWidth * (f - 1) + 1; c <= kWidth * f; ++c) {
                if (!par) {
                    show.channelOwner[static_cast<std::size_t>(c)] = 1;
                    show.dmxLevels[static_cast<std::size_t>(c)] = 100;
                    others_.push_back(c);
                } else {
                    pars_.push_back(c);
                }
            }
        }
        show.fixtureCount = static_cast<int16_t>(kPars + kOthers);
        context_.show = show;
        context_.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry);
        });
        context_.playbackRegistry.clkAddPlaybackControl(1, false, false, false);
        context_.show.currentPlayback = 1;
        stepsPort_.selected = [](int32_t f) { return f <= kPars; };
    }
    ~Rig()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void chase(int32_t n) { rgb_.createRGBChase(1, kColours, n, 3, 2); }
    void wave(int32_t n)
    {
        model_.stepEnd = n;
        effects_.createFX(255, 0, 1, 1, "RGB");
    }
    // The stores the chase makes: every par channel twice (colour, then shifted), every
    // other channel its live level, in every step.
    void chaseStores(int32_t n)
    {
        PlaybackOperations& ops = context_.playbackOperations;
        for (int pass = 0; pass < 2; ++pass)
            for (int32_t c : pars_)
                for (int32_t s = 1; s <= n; ++s)
                    ops.recieveChaserValueData(c, s, static_cast<int16_t>(s & 255), 1);
        fillStores(n);
    }
    // The wave's: red, green and blue of every par, then the others' live levels.
    void waveStores(int32_t n)
    {
        PlaybackOperations& ops = context_.playbackOperations;
        for (std::size_t i = 0; i < pars_.size(); ++i)
            if (i % kWidth != 3)
                for (int32_t s = 1; s <= n; ++s)
                    ops.recieveChaserValueData(pars_[i], s, static_cast<int16_t>(s & 255), 1);
        fillStores(n);
    }

private:
    void fillStores(int32_t n)
    {
        PlaybackOperations& ops = context_.playbackOperations;
        for (int32_t c : others_)
            for (int32_t s = 1; s <= n; ++s)
                ops.recieveChaserValueData(c, s, 100, 1);
    }

    std::filesystem::path folder_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    RegistryPlaybackPeers peers_;
    test::FakeEffectStepsPort stepsPort_;
    EffectSteps steps_{context_.show, context_.playbackOperations, peers_, stepsPort_};
    test::FakeShapeGeneratorPort generatorPort_;
    ShapeGeneratorModel model_{steps_, generatorPort_};
    struct NoLog final : TickErrorLog {
        void logError(std::string_view) override {}
    } log_;
    RgbChase rgb_{steps_, model_, log_};
    ColourEffects effects_{model_, rgb_};
    std::vector<int32_t> pars_, others_;
};

template <typename Run, typename Base>
void measure(benchmark::State& state, Run run, Base base)
{
    const auto n = static_cast<int32_t>(state.range(0));
    double runNs = 0, baseNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto a = std::make_unique<Rig>();
        auto b = std::make_unique<Rig>();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        run(*a, n);
        runNs += elapsedNs(start);
        start = std::chrono::steady_clock::now();
        base(*b, n);
        baseNs += elapsedNs(start);
        state.PauseTiming();
        a.reset();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["vs_bare"] = baseNs > 0 ? runNs / baseNs : 0;
    state.counters["run_ms"] = runNs / 1e6 / static_cast<double>(state.iterations());
    state.counters["ratio"] = runNs / 1e6 / static_cast<double>(state.iterations()) / bench::kRareCommandMs;
}

void BM_RgbChase(benchmark::State& state)
{
    measure(state, [](Rig& r, int32_t n) { r.chase(n); }, [](Rig& r, int32_t n) { r.chaseStores(n); });
}
BENCHMARK(BM_RgbChase)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RgbWave(benchmark::State& state)
{
    measure(state, [](Rig& r, int32_t n) { r.wave(n); }, [](Rig& r, int32_t n) { r.waveStores(n); });
}
BENCHMARK(BM_RgbWave)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_RgbChaseScaling(benchmark::State& state)
{
    double smallNs = 0, largeNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto a = std::make_unique<Rig>();
        auto b = std::make_unique<Rig>();
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        a->chase(100);
        smallNs += elapsedNs(start);
        start = std::chrono::steady_clock::now();
        b->chase(1000);
        largeNs += elapsedNs(start);
    }
    state.counters["growth"] = smallNs > 0 ? largeNs / smallNs : 0;
}
BENCHMARK(BM_RgbChaseScaling)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
} // namespace brillor
