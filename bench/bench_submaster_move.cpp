// Two master moves over 64 universes, each against an operator's budget for a continuous
// control (`ratio` = the move's time over kContinuousControlMs, target at most 1) and beside
// a bare scale of the same channels (the level the channel's writer gave x scale, rounded),
// measured in the same run (`vs_bare` = the move's time over the bare scale's):
//
//   group fader  a Scroll (Dimmer) of a page's group fader over 16 running buttons whose
//                playbacks hold 2,048 fixture dimmers each (the whole show);
//   grand master 8,192 fixture dimmers owned by 16 playbacks.
#include "BenchPressPort.h"
#include "BenchPlaybackHost.h"
#include "ThreadClock.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/GrandMasterModel.h"
#include "engine/buttons/GroupSubmasters.h"
#include "engine/buttons/PressEngine.h"
#include "engine/core/IniFile.h"
#include "engine/core/SilentPrompter.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/MasterScale.h"
#include "engine/playback/Playback.h"
#include "engine/show/ShowState.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

using namespace brillor;

constexpr int32_t kChannels = 64 * 512;
constexpr int32_t kFixtures = 8192;

struct MasterShow {
    MasterShow()
    {
        show.channelCount = kChannels;
        show.redimForMoreUniverses(kChannels);
        show.fixtureCount = static_cast<int16_t>(kFixtures);
        for (int32_t f = 1; f <= kFixtures; ++f) {
            const int32_t ch = f * 4 - 3;
            show.fixtures[static_cast<std::size_t>(f)].fixtureDimmerChannel = ch;
            show.channelOwner[static_cast<std::size_t>(ch)] = static_cast<int16_t>(1 + f % 16);
            channels.push_back(ch);
        }
        for (const int32_t ch : channels)
            show.dmxLevels[static_cast<std::size_t>(ch)] = ch % 256;
        // The first move takes every dimmer's level as its writer's; the moves measured scale those.
        model.setFader(99);
    }
    // No blackout: the moves measured only scale.
    struct NoBlackout final : GrandBlackoutPort {
        bool blackoutOn() const override { return false; }
        void toggleBlackout() override {}
    } blackout;
    ShowState show;
    GrandMasterModel model{show, blackout};
    std::vector<int32_t> channels;
};

using Clock = bench::ThreadClock; // processor time: the parts take tens of microseconds

using bench::elapsedNs;

// The same channels scaled bare: the writer's level x fader, rounded.
void bareScale(MasterShow& s, int32_t value)
{
    const float fader = static_cast<float>(value) / 100.0f;
    for (const int32_t ch : s.channels)
        s.show.dmxLevels[static_cast<std::size_t>(ch)] = roundHalfEven(static_cast<double>(s.model.writerLevel(ch)) * fader);
}

// Each move timed against the bare scale to the same value, in the same run.
void BM_GrandMasterMove(benchmark::State& state)
{
    MasterShow s;
    double moveNs = 0, bareNs = 0;
    int32_t v = 0;
    for (auto _ : state) {
        const int32_t value = 1 + (v++ % 99);
        auto start = Clock::now();
        s.model.setFader(value);
        benchmark::DoNotOptimize(s.show.dmxLevels.data());
        moveNs += elapsedNs(start);
        state.PauseTiming();
        start = Clock::now();
        bareScale(s, value);
        benchmark::DoNotOptimize(s.show.dmxLevels.data());
        bareNs += elapsedNs(start);
        state.ResumeTiming();
    }
    state.counters["move_us"] = moveNs / static_cast<double>(state.iterations()) / 1000.0;
    state.counters["bare_us"] = bareNs / static_cast<double>(state.iterations()) / 1000.0;
    state.counters["vs_bare"] = bareNs > 0 ? moveNs / bareNs : 0;
    state.counters["ratio"] = moveNs / static_cast<double>(state.iterations()) / 1e6 / bench::kContinuousControlMs;
    state.SetItemsProcessed(state.iterations() * kFixtures);
}
BENCHMARK(BM_GrandMasterMove)->Unit(benchmark::kMicrosecond);

void BM_BareScale(benchmark::State& state)
{
    MasterShow s;
    int32_t v = 0;
    for (auto _ : state) {
        bareScale(s, 1 + (v++ % 99));
        benchmark::DoNotOptimize(s.show.dmxLevels.data());
    }
    state.SetItemsProcessed(state.iterations() * kFixtures);
}
BENCHMARK(BM_BareScale)->Unit(benchmark::kMicrosecond);


constexpr int32_t kButtons = 16;
constexpr int32_t kPerButton = 2048;

// A page whose one group holds 16 running buttons, playback n holding the 2,048 fixture
// dimmers of its block of the show.
// The windows around the submasters: the stored values are written when the drag ends, not
// measured here, and a move holds the playbacks' channel tables as the program's does.
class HeldTables final : public GroupSubmastersPort {
public:
    explicit HeldTables(Context& context) : context_(context) {}
    void log(const std::string&) override {}
    void status(const std::string&) override {}
    void writeSoon() override {}
    void holdTables(bool open) override
    {
        open ? context_.channelClasses.openHold() : context_.channelClasses.closeHold();
    }

private:
    Context& context_;
};

class GroupRig {
public:
    GroupRig()
        : folder_(std::filesystem::temp_directory_path() / ("brillor-bench-group-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers()),
          model_(folder_, context_.show, context_.playbackRegistry, prompter_, pressPort_),
          presses_(model_, context_.playbackRegistry, prompter_, pressPort_, pressPort_), release_(presses_, press_), press_(presses_, release_),
          groups_(model_, press_, context_.playbackRegistry, context_.playbackOperations, windows_)
    {
        std::filesystem::remove_all(folder_);
        ShowState& show = context_.show;
        show.setCurrentConfiguration("Bench");
        show.redimForMoreUniverses(kChannels);
        show.fixtureCount = 32767; // the most the table counts: every channel but the last is a dimmer
        show.fixtures.resize(static_cast<std::size_t>(kChannels) + 1);
        for (int32_t c = 1; c <= kChannels; ++c) {
            show.fixtures[static_cast<std::size_t>(c)].fixtureDimmerChannel = c;
            show.channelFixture[static_cast<std::size_t>(c)] = static_cast<int16_t>(c <= 32767 ? c : 0);
            show.channelFunction[static_cast<std::size_t>(c)] = "dimmer";
        }
        const std::filesystem::path page = folder_ / "Sequences" / "Bench" / "Page 1";
        std::filesystem::create_directories(page);
        writeIniString(page / "pageSetting.ini", "1", "top", "500");
        writeIniString(page / "pageSetting.ini", "1", "left", "0");
        writeIniString(page / "pageSetting.ini", "1", "width", "5000");
        writeIniString(page / "pageSetting.ini", "1", "height", "3000");
        model_.loadPageButtons();
        model_.cmdPages_Click(1);
        context_.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry);
        });
        for (int32_t n = 1; n <= kButtons; ++n) {
            context_.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
            Playback& p = playback(n);
            p.setMaxSequenceSteps(1);
            for (int32_t k = 0; k < kPerButton; ++k) {
                const int32_t c = (n - 1) * kPerButton + k + 1;
                p.setStepValue(c, 1, c % 256);
                p.channelInSequence[static_cast<std::size_t>(c)] = 1;
                show.channelOwner[static_cast<std::size_t>(c)] = static_cast<int16_t>(n);
            }
            p.currentStep = 0;
            p.advanceStep(false);
            p.fadeUpCount = p.fadeDownCount = p.delayUpCount = p.delayDownCount = 0;
            p.isRunning = true;
            for (int32_t k = 0; k < kPerButton; ++k) {
                const auto c = static_cast<std::size_t>((n - 1) * kPerButton + k + 1);
                p.currentChannelValues[c] = static_cast<float>(c % 256);
            }
            clsSequence d;
            d.myPage = "Page 1";
            d.myButtonGroup = "1";
            d.myPlayback = n;
            d.theName = "Look " + std::to_string(n);
            model_.shortcutCollection.add(d.theName, d);
        }
    }
    ~GroupRig() { std::filesystem::remove_all(folder_); }

    Playback& playback(int32_t n)
    {
        return static_cast<PlaybackWindowAdapter&>(context_.playbackRegistry.window(n)).playback();
    }
    void move(int32_t value) { groups_.sldrDimmer_Scroll(1, value); }
    // The same channels scaled bare, from a plain copy of the playbacks' unscaled values
    // (taken once, untimed: a move does not change them).
    void bare(int32_t value)
    {
        if (stored_.empty())
            for (int32_t n = 1; n <= kButtons; ++n)
                for (int32_t k = 0; k < kPerButton; ++k)
                    stored_.push_back(playback(n).currentChannelValues[static_cast<std::size_t>((n - 1) * kPerButton + k + 1)]);
        ShowState& show = context_.show;
        const float scale = computeMasterScale(100, value);
        for (std::size_t i = 0; i < stored_.size(); ++i)
            show.dmxLevels[i + 1] = roundHalfEven(static_cast<double>(stored_[i]) * scale);
    }
    void prepareBare() { bare(100); }
    bool dimmed(int32_t value)
    {
        const std::size_t c = kPerButton + 7;
        return context_.show.dmxLevels[c] == roundHalfEven(static_cast<double>(c % 256) * value / 100.0);
    }
    ShowState& show() { return context_.show; }

private:
    std::filesystem::path folder_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    ButtonPageModel model_;
    BenchPressPort pressPort_;
    PressContext presses_;
    ButtonRelease release_;
    PressEngine press_;
    HeldTables windows_{context_};
    GroupSubmasters groups_;
    std::vector<float> stored_;
};

void BM_GroupFaderMove(benchmark::State& state)
{
    GroupRig rig;
    rig.prepareBare();
    double moveNs = 0, bareNs = 0;
    int32_t v = 0;
    for (auto _ : state) {
        const int32_t value = 1 + (v++ % 99);
        auto start = Clock::now();
        rig.move(value);
        moveNs += elapsedNs(start);
        state.PauseTiming();
        if (!rig.dimmed(value))
            state.SkipWithError("the move did not dim the group's channels");
        start = Clock::now();
        rig.bare(value);
        bareNs += elapsedNs(start);
        benchmark::DoNotOptimize(rig.show().dmxLevels.data());
        state.ResumeTiming();
    }
    state.counters["move_us"] = moveNs / static_cast<double>(state.iterations()) / 1000.0;
    state.counters["bare_us"] = bareNs / static_cast<double>(state.iterations()) / 1000.0;
    state.counters["vs_bare"] = bareNs > 0 ? moveNs / bareNs : 0;
    state.counters["ratio"] = moveNs / static_cast<double>(state.iterations()) / 1e6 / bench::kContinuousControlMs;
    state.SetItemsProcessed(state.iterations() * kButtons * kPerButton);
}
BENCHMARK(BM_GroupFaderMove)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
