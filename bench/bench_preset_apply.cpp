// Applying a preset live to the stage's selection, on a show of 64 universes with one
// playback, the desk's auto-record and the preset event:
//
//   records  1,000 or 10,000 selected fixtures of a three-channel type (colour wheel, gobo,
//            dimmer) and a preset of three records per fixture, read from its .USF file;
//   colour   a numeric colour ("65280") on 1,000 selected RGB fixtures.
//
// A preset apply is a press or a menu command: ratio is the apply's time over kPressMs
// (target at most 1). Beside each, the baseline in the same run: the same (channel, level)
// pairs through the same granted live write, then the same auto-record and the same event
// sent to the playback: the least any apply must do. vs_bare is the apply's time over the
// baseline's. BM_PresetApplyScaling times the records apply at both sizes and reports the
// 10,000-fixture time over the 1,000-fixture time as its growth.

#include "BenchPlaybackHost.h"
#include "engine/Context.h"
#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/PaletteFolders.h"
#include "engine/palettes/PresetApplier.h"
#include "engine/palettes/UsfFile.h"
#include "engine/programmer/DeskController.h"
#include "engine/show/clsPalettePreset.h"
#include "support/FakeDeskNeighbours.h"
#include "support/SmallPresetShow.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor {
namespace {

constexpr int32_t kUniverses = 64;

// What one live write puts on a channel: its level and the value the playback is told.
struct LiveWrite {
    int32_t channel, level, told;
};

using bench::elapsedNs;

// The show, one playback, the desk and a preset object, wired as the program wires them;
// the fixtures 1..fixtures of one type sit side by side from channel 1, all selected.
class Rig {
public:
    enum class Kind { Wheel, Rgb };

    Rig(Kind kind, int32_t fixtures)
        : folder_(std::filesystem::temp_directory_path() /
                  ("brillor-bench-preset-" + std::to_string(::getpid()) + "-" + std::to_string(fixtures))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()), peers_(context_.playbackRegistry),
          stage_(context_.show, prompter_),
          desk_(context_.show, context_.mainState, context_.playbackOperations, context_.presetEvents, prompter_,
                neighbours_, neighbours_, neighbours_.peers(stage_))
    {
        std::filesystem::create_directories(folder_);
        test::SmallPresetShow patch;
        ShowState& show = patch.show;
        show.channelCount = kUniverses * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        if (kind == Kind::Wheel) {
            ClsFixture& t = patch.type(5, "Wheel Gobo Dimmer", {"color", "gobo", "dimmer"});
            test::SmallPresetShow::range(t, 1, 1, "White", 0, 9);
            test::SmallPresetShow::range(t, 1, 2, "Red", 10, 19);
            test::SmallPresetShow::range(t, 2, 1, "Open", 0, 9);
            test::SmallPresetShow::range(t, 2, 2, "Gobo 2", 20, 29);
            test::SmallPresetShow::range(t, 3, 1, "full on", 255, 255);
        } else {
            patch.type(5, "RGB Par", {"red", "green", "blue"});
        }
        for (int32_t f = 1; f <= fixtures; ++f) {
            patch.place(f, "Fixture " + std::to_string(f), 5, 3 * (f - 1) + 1);
            show.fixtures[static_cast<std::size_t>(f)].fixtureHasColorMixer = kind == Kind::Rgb;
        }
        show.fixtureCount = static_cast<int16_t>(fixtures);
        show.currentConfigurationFile = "Bench.ACF";
        context_.show = show;
        PaletteFolders(folder_, "Bench.ACF").make();

        selected_.assign(static_cast<std::size_t>(fixtures) + 1, true);
        context_.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry); });
        context_.playbackRegistry.clkAddPlaybackControl(1, false, false, false);
        context_.show.currentPlayback = 1;

        if (kind == Kind::Wheel) {
            preset_.currentTypeName = "Gobo";
            presetName_ = "Look";
            PresetFile file;
            for (int32_t f = 1; f <= fixtures; ++f) {
                const std::string name = "Fixture " + std::to_string(f);
                file.records.push_back(PresetChannelRecord{name, f, 10, 0, "Red", "color"});
                file.records.push_back(PresetChannelRecord{name, f, 20, 0, "Gobo 2", "gobo"});
                file.records.push_back(PresetChannelRecord{name, f, 255, 0, "full on", "dimmer"});
                const int32_t start = 3 * (f - 1) + 1;
                writes_.push_back({start, 10, 10});
                writes_.push_back({start + 1, 20, 20});
                writes_.push_back({start + 2, 255, 255});
                fixtureList_ += " " + std::to_string(f) + ",";
            }
            file.trailer.presetName = presetName_;
            const std::string error =
                UsfFile::write(PaletteFolders(folder_, "Bench.ACF").presetFile(preset_.currentTypeName, presetName_), file);
            if (!error.empty())
                setupError_ = "the preset file was not written: " + error;
            lastChannelName_ = "dimmer";
        } else {
            preset_.currentTypeName = "Color";
            presetName_ = "65280";
            for (int32_t f = 1; f <= fixtures; ++f) {
                const int32_t start = 3 * (f - 1) + 1;
                writes_.push_back({start, 0, 0});
                writes_.push_back({start + 1, 255, 255});
                writes_.push_back({start + 2, 0, 0});
                fixtureList_ += " " + std::to_string(f) + ",";
            }
        }
    }
    ~Rig()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    PresetApplier applier()
    {
        return PresetApplier(preset_, LivePresetServices{context_, peers_, context_.playbackOperations, live_,
                                                         &presetFiles_});
    }

    // The apply as the palettes menu runs it.
    void apply()
    {
        std::string name = presetName_;
        applier().executePreset(name, -1, false);
    }

    // The same writes through the same live write, the same auto-record and event.
    void baseline()
    {
        PresetApplier a = applier();
        for (const LiveWrite& w : writes_)
            a.writeLive(w.channel, w.level, w.told);
        desk_.autoRecord();
        ShowState& show = context_.show;
        PlaybackOperations& pb = context_.playbackOperations;
        clsEvent event;
        event.setEventFixtureNumbers(fixtureList_);
        event.eventType = preset_.currentTypeName;
        event.eventName = presetName_;
        event.eventChannelName = lastChannelName_;
        event.eventStepNumber = PresetApplier::eventStepFor(pb, show.currentPlayback);
        pb.sendEventToPlayback(show.currentPlayback, event);
    }

    // Empty when the apply left every expected level, owner and event; else what is wrong.
    std::string check()
    {
        if (!setupError_.empty())
            return setupError_;
        const ShowState& show = context_.show;
        for (const LiveWrite& w : writes_) {
            const auto c = static_cast<std::size_t>(w.channel);
            if (show.dmxLevels[c] != w.level || show.channelOwner[c] != show.currentPlayback)
                return "channel " + std::to_string(w.channel) + " holds " + std::to_string(show.dmxLevels[c]) +
                       ", not " + std::to_string(w.level);
        }
        clsEvent expected;
        expected.setEventFixtureNumbers(fixtureList_);
        const EventCollection& events = *playback().eventPresetCls().myEventCollection;
        if (events.size() != 1 || events.back().eventFixtureNumbers() != expected.eventFixtureNumbers() ||
            events.back().eventName != presetName_)
            return "the playback did not keep the preset event";
        return "";
    }

    // Clears the levels and owners the writes touch, so that each apply starts from a dark show.
    void darken()
    {
        for (const LiveWrite& w : writes_) {
            context_.show.dmxLevels[static_cast<std::size_t>(w.channel)] = 0;
            context_.show.channelOwner[static_cast<std::size_t>(w.channel)] = 0;
        }
    }

    std::size_t writeCount() const { return writes_.size(); }

private:
    Playback& playback()
    {
        return static_cast<PlaybackWindowAdapter&>(context_.playbackRegistry.window(1)).playback();
    }

    std::filesystem::path folder_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    RegistryPlaybackPeers peers_;
    test::FakeDeskNeighbours neighbours_;
    StageView stage_;
    DeskController desk_;
    clsPalettePreset preset_{context_.presetEvents};
    // Kept between presses, as the running program keeps it.
    PresetFileCache presetFiles_;
    std::vector<bool> selected_;
    // The selection above and the desk's auto-record; no live mode.
    struct Live final : LivePresetPort {
        explicit Live(Rig& rig) : r(rig) {}
        bool isSelected(int32_t f) const override { return r.selected_[static_cast<std::size_t>(f)]; }
        void selectFixtures(std::string_view) override {}
        void autoRecord() override { r.desk_.autoRecord(); }
        bool liveMode() const override { return false; }
        Rig& r;
    } live_{*this};
    std::string presetName_;
    std::string fixtureList_;
    std::string lastChannelName_;
    std::vector<LiveWrite> writes_;
    std::string setupError_;
};

// One row: the apply timed, the baseline timed beside it, both from a dark show.
void runAgainstBaseline(benchmark::State& state, Rig::Kind kind, const char* what)
{
    const auto fixtures = static_cast<int32_t>(state.range(0));
    Rig rig(kind, fixtures);
    rig.apply(); // the playback's first step and event exist from here on
    const std::string wrong = rig.check();
    if (!wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    double applyNs = 0;
    double baselineNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.darken();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        rig.apply();
        const double ns = elapsedNs(start);
        applyNs += ns;
        state.SetIterationTime(ns / 1e9);

        state.PauseTiming();
        rig.darken();
        const auto baselineStart = std::chrono::steady_clock::now();
        rig.baseline();
        baselineNs += elapsedNs(baselineStart);
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["baseline_us"] = baselineNs / iterations / 1e3;
    state.counters["writes"] = static_cast<double>(rig.writeCount());
    state.counters["vs_bare"] = applyNs / baselineNs;
    state.counters["ratio"] = applyNs / 1e6 / iterations / bench::kPressMs;
    state.SetLabel(std::to_string(fixtures) + " fixtures, " + what);
}

void BM_PresetApplyRecords(benchmark::State& state) { runAgainstBaseline(state, Rig::Kind::Wheel, "3 records each"); }

void BM_PresetApplyColour(benchmark::State& state) { runAgainstBaseline(state, Rig::Kind::Rgb, "colour 65280"); }

// The records apply on 10,000 fixtures over the same on 1,000, in the same run.
void BM_PresetApplyScaling(benchmark::State& state)
{
    Rig small(Rig::Kind::Wheel, 1000);
    Rig large(Rig::Kind::Wheel, 10000);
    small.apply();
    large.apply();
    if (const std::string wrong = small.check() + large.check(); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    double smallNs = 0;
    double largeNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        small.darken();
        large.darken();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        large.apply();
        const double ns = elapsedNs(start);
        largeNs += ns;
        state.SetIterationTime(ns / 1e9);

        state.PauseTiming();
        const auto smallStart = std::chrono::steady_clock::now();
        small.apply();
        smallNs += elapsedNs(smallStart);
        state.ResumeTiming();
    }
    state.counters["small_us"] = smallNs / static_cast<double>(state.iterations()) / 1e3;
    state.counters["growth"] = largeNs / smallNs;
    state.SetLabel("10,000 over 1,000 fixtures");
}

} // namespace
} // namespace brillor

BENCHMARK(brillor::BM_PresetApplyRecords)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(brillor::BM_PresetApplyColour)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(brillor::BM_PresetApplyScaling)->UseManualTime()->Unit(benchmark::kMillisecond);
