// The Faders tab on 1,000 selected fixtures of one 16-channel type (one block of 16
// faders), with one playback, as the program wires it:
//
//   step     one wheel step of the dimmer fader, copied to the dimmer of the other 999
//            fixtures, against an operator's budget for a continuous control: `ratio` =
//            its time over kContinuousControlMs, target at most 1; beside it the baseline
//            (`vs_bare`): the same level, owner and adjustPlayBackValuesInRealTime writes
//            on those 1,000 channels.
//   follow   the per-tick follow with nothing changed; beside it a bare loop comparing every
//            fader's value with its channel's level: `ratio` = its time over the bare
//            loop's, target at most 2.
//
// Each is timed beside its baseline in the same run.

#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/FadersTab.h"
#include "support/SmallPresetShow.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {
namespace {

constexpr int32_t kFixtures = 1000;
constexpr int32_t kChannels = 16;

using bench::elapsedNs;

class Rig {
public:
    Rig()
        : folder_(std::filesystem::temp_directory_path() / ("brillor-bench-faders-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()), peers_(context_.playbackRegistry),
          tab_(LivePresetServices{context_, peers_, context_.playbackOperations, live_, nullptr}, window_)
    {
        std::filesystem::create_directories(folder_);
        ShowState& show = context_.show;
        show.channelCount = 32 * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        std::vector<std::string> roles = {"dimmer", "shutter", "pan", "panfine", "tilt", "tiltfine", "color", "gobo",
                                          "gobo rotation", "prism", "focus", "zoom", "iris", "frost", "control", "mspeed"};
        ClsFixture& t = test::SmallPresetShow::typeIn(show, 1, "Sixteen", roles);
        test::SmallPresetShow::range(t, 1, 1, "closed", 0, 9);
        test::SmallPresetShow::range(t, 1, 2, "open", 10, 255);
        for (int32_t f = 1; f <= kFixtures; ++f) {
            PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
            p.fixtureType = 1;
            p.fixtureStartChannel = kChannels * (f - 1) + 1;
            for (int32_t c = 0; c < kChannels; ++c)
                show.channelFunction[static_cast<std::size_t>(p.fixtureStartChannel + c)] = roles[static_cast<std::size_t>(c)];
            dimmers_.push_back(p.fixtureStartChannel);
        }
        show.fixtureCount = static_cast<int16_t>(kFixtures);
        context_.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry);
        });
        context_.playbackRegistry.clkAddPlaybackControl(1, false, false, false);
        show.currentPlayback = 1;
        tab_.readInFadersForCurrentFixture(false);
        tab_.activeFader = 1;
        tab_.updateDMXValueDisplay(true);
    }
    ~Rig()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // One wheel notch on the dimmer fader: up, or down from the top.
    void step()
    {
        up_ = tab_.fader(1).myValue() < 200 ? up_ : false;
        up_ = tab_.fader(1).myValue() > 20 ? up_ : true;
        tab_.stepActiveFader(up_ ? 120 : -120);
    }
    // The same value written the least way onto the 1,000 dimmers.
    void baseline()
    {
        ShowState& show = context_.show;
        const int32_t v = tab_.fader(1).myValue();
        for (int32_t c : dimmers_) {
            const auto k = static_cast<std::size_t>(c);
            show.dmxLevels[k] = v;
            show.channelOwner[k] = show.currentPlayback;
            context_.playbackOperations.adjustPlayBackValuesInRealTime(show.currentPlayback, c, v);
        }
    }
    void follow() { tab_.updateDMXValueDisplay(false); }
    // Every fader's value compared with its level, nothing more.
    int32_t bareCompare() const
    {
        int32_t moved = 0;
        const ShowState& show = context_.show;
        for (int32_t i = 1; i <= tab_.count(); ++i) {
            const ChannelFader& f = tab_.fader(i);
            moved += f.myValue() != show.dmxLevels[static_cast<std::size_t>(f.myChannelNumber)];
        }
        return moved;
    }
    std::string check() const
    {
        if (tab_.count() != kChannels)
            return "the faders were not built";
        const int32_t v = tab_.fader(1).myValue();
        for (int32_t c : dimmers_)
            if (context_.show.dmxLevels[static_cast<std::size_t>(c)] != v)
                return "dimmer " + std::to_string(c) + " did not take the step";
        return "";
    }

private:
    std::filesystem::path folder_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    RegistryPlaybackPeers peers_;
    // No window around the faders.
    struct NoWindow final : FadersWindowPort {
        void fadersRebuilt() override {}
        void fadersChanged() override {}
        void showPicker(PropertyPicker&) override {}
        void openChannelProperties(int32_t) override {}
        void enableChannel(const std::string&) override {}
        void stageMouseUp() override {}
        void pickerClosed() override {}
    } window_;
    // Every fixture selected; no desk, no live mode.
    struct AllSelected final : LivePresetPort {
        bool isSelected(int32_t) const override { return true; }
        void selectFixtures(std::string_view) override {}
        void autoRecord() override {}
        bool liveMode() const override { return false; }
    } live_;
    FadersTab tab_;
    std::vector<int32_t> dimmers_;
    bool up_ = true;
};

void BM_FaderStep(benchmark::State& state)
{
    Rig rig;
    rig.step();
    if (const std::string wrong = rig.check(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    double stepNs = 0;
    double baselineNs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rig.step();
        const double ns = elapsedNs(start);
        stepNs += ns;
        state.SetIterationTime(ns / 1e9);
        state.PauseTiming();
        const auto baselineStart = std::chrono::steady_clock::now();
        rig.baseline();
        baselineNs += elapsedNs(baselineStart);
        state.ResumeTiming();
    }
    state.counters["baseline_us"] = baselineNs / static_cast<double>(state.iterations()) / 1e3;
    state.counters["vs_bare"] = stepNs / baselineNs;
    state.counters["ratio"] = stepNs / static_cast<double>(state.iterations()) / 1e6 / bench::kContinuousControlMs;
    state.SetLabel("1,000 fixtures, one step copied to 999");
}

void BM_FaderFollow(benchmark::State& state)
{
    Rig rig;
    constexpr int kRounds = 1000; // a round is far below the timer's grain
    double followNs = 0;
    double bareNs = 0;
    int32_t moved = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < kRounds; ++k)
            rig.follow();
        const double ns = elapsedNs(start);
        followNs += ns;
        state.SetIterationTime(ns / 1e9);
        const auto bareStart = std::chrono::steady_clock::now();
        for (int k = 0; k < kRounds; ++k) {
            moved += rig.bareCompare();
            benchmark::DoNotOptimize(moved);
        }
        bareNs += elapsedNs(bareStart);
    }
    if (moved != 0)
        state.SkipWithError("a fader differed from its level");
    state.counters["bare_ns"] = bareNs / static_cast<double>(state.iterations()) / kRounds;
    state.counters["ratio"] = followNs / bareNs;
    state.SetLabel("16 faders, nothing changed, per 1,000 ticks");
}

} // namespace
} // namespace brillor

BENCHMARK(brillor::BM_FaderStep)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(brillor::BM_FaderFollow)->UseManualTime()->Unit(benchmark::kMicrosecond);
