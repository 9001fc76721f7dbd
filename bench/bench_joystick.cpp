// The joystick pad over 1,000 selected moving heads (pan, pan fine, tilt, tilt fine), the
// current playback stopped.
//
//   apply   one JoystickPad::applyJoystickPosition against an operator's budget for a
//           continuous control (`ratio` = its time over kContinuousControlMs, target at
//           most 1), beside a bare loop doing the same level, owner and
//           adjustPlayBackValuesInRealTime writes on those 4,000 channels (`vs_bare`);
//   follow  the output tick's loadAllSelectedFixturePositions(false), beside a bare read of
//           the 2,000 pan and tilt levels (target: ratio at most 2).
#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/RegistryPlaybackPeers.h"
#include "engine/palettes/JoystickTab.h"
#include "support/RecordingShapeGenerator.h"
#include "support/FakePlaybackWindow.h"

#include "ElapsedNs.h"
#include "OperatorBudgets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace brillor;

// Both benchmarks build one JoystickBench before their loop: a show of 1,000 four-channel heads,
// all selected, one playback, and a JoystickTab over them. Inside the loop each iteration clocks
// the pad's call first and the bare loop straight after on the same show, adding each to its own
// running total. The counters are worked out from those totals at the end. The library's own time
// column spans both halves and the setup between them, so read the counters and not that column.
constexpr int32_t kHeads = 1000;
constexpr int32_t kChannelsPerHead = 4;

// A stopped playback: a live change goes into its current values only.
class StoppedPlayback : public test::FakePlaybackWindow {
public:
    // Sized so that channel numbers 0 to 32768 index it directly. The write below has no bounds
    // check, so a channel beyond that would land outside the vector; the bench itself goes up to
    // 4,000.
    StoppedPlayback() : FakePlaybackWindow(std::make_shared<test::CallLog>()), current(32769, 0) {}
    void adjustChaserValuesInRealTime(int32_t channel, int32_t value) override
    {
        current[static_cast<std::size_t>(channel)] = value;
    }
    std::vector<int32_t> current;
};

using bench::elapsedNs;

// The stage's selection; the pad's other calls go nowhere.
struct BenchStage final : JoystickPort {
    // Keeps a reference, not a copy: the vector is still empty when the stage is built and is
    // filled later by JoystickBench's constructor. It is indexed by fixture number, so it needs
    // kHeads + 1 entries and must outlive the stage.
    explicit BenchStage(const std::vector<uint8_t>& selected) : selected_(selected) {}
    bool isSelected(int32_t f) const override { return selected_[static_cast<std::size_t>(f)] != 0; }
    void autoRecord() override {}
    void releaseAllHighlight(int32_t) override {}
    void highlightFixture(int32_t) override {}
    std::string selectList() const override { return {}; }
    void showUndoCount(int32_t) override {}
    void log(const std::string&) override {}
    void message(const std::string&) override {}
    void movePointer(float, float) override {}
    void hideMouse() override {}
    void showMouse() override {}
    void tabChanged() override {}
    const std::vector<uint8_t>& selected_;
};

// Members are built in the order declared, and each initialiser uses only members above it, so
// keep that order. The tab comes last and is therefore destroyed first, while the show, registry
// and stage it was given still exist.
struct JoystickBench {
    SilentPrompter prompter;
    ShowState show;
    PlaybackRegistry registry{show, "/tmp", prompter};
    PlaybackOperations ops{registry};
    RegistryPlaybackPeers peers{registry};
    RecordingShapeGenerator generator;
    std::vector<uint8_t> selected;
    BenchStage stage{selected};
    std::vector<int32_t> channels; // pan, pan fine, tilt, tilt fine of every head
    std::unique_ptr<JoystickTab> tab;

    // The order matters: the channel tables are sized first, then the type, the heads, the
    // selection and the playback are put in place, and only then is the tab built and told to load
    // positions from them.
    JoystickBench()
    {
        // Eight universes of 512 give 4,096 channels, enough for the 4,000 the heads take up.
        // Raising kHeads past 1,024 needs more universes here.
        show.channelCount = 8 * kChannelsPerUniverse;
        show.redimForMoreUniverses(show.channelCount);
        // Fixtures are numbered from 1, so slot 0 stays unused and the vector is one longer than
        // the number of heads.
        show.fixtures.resize(static_cast<std::size_t>(kHeads) + 1);
        ClsFixture& type = show.fixtureTypeSlot(1);
        type.Name = "Spot";
        type.ChannelsUsed = 4;
        const char* roles[] = {"pan", "panfine", "tilt", "tiltfine"};
        for (int k = 0; k < 4; ++k)
            type.setChannel_prop(k + 1, roles[k]);
        type.findColorGoboDimmerChannels();
        show.fixtureTypeCount = 1;
        for (int32_t f = 1; f <= kHeads; ++f) {
            PlacedFixture& p = show.fixtures[static_cast<std::size_t>(f)];
            p.fixtureType = 1;
            // Heads lie end to end: head 1 starts at channel 1, head 2 at 5, head 1,000 at 3,997,
            // whose tilt fine is channel 4,000. The offsets below must keep the order of the roles
            // array.
            p.fixtureStartChannel = (f - 1) * kChannelsPerHead + 1;
            p.fixturePanChannel = p.fixtureStartChannel;
            p.fixturePanFineChannel = p.fixtureStartChannel + 1;
            p.fixtureTiltChannel = p.fixtureStartChannel + 2;
            p.fixtureTiltFineChannel = p.fixtureStartChannel + 3;
            for (int k = 0; k < kChannelsPerHead; ++k)
                channels.push_back(p.fixtureStartChannel + k);
        }
        show.fixtureCount = kHeads;
        selected.assign(static_cast<std::size_t>(kHeads) + 1, 1);
        // Set before the control is added, so that playback 1 gets a StoppedPlayback for its
        // window.
        registry.setWindowFactory([] { return std::make_unique<StoppedPlayback>(); });
        registry.clkAddPlaybackControl(1, false, false, false);
        JoystickServices s{show, peers, ops, generator, stage};
        tab = std::make_unique<JoystickTab>(std::move(s));
        tab->pad.setSize(5300, 5300);
        // The first load is made here, once the pad has its size, so that neither benchmark counts
        // it.
        tab->pad.loadAllSelectedFixturePositions(true);
    }
};

void BM_ApplyJoystickPosition(benchmark::State& state)
{
    JoystickBench b;
    double padNs = 0, bareNs = 0;
    float x = 100;
    for (auto _ : state) {
        // The point changes on every call: 137, 174 and so on up to 4,910, then back to 100. With
        // y as 5000 - x, both coordinates stay between 90 and 4,910, inside the pad's 5,300.
        x = x > 4900 ? 100 : x + 37;
        auto start = std::chrono::steady_clock::now();
        b.tab->pad.applyJoystickPosition(x, 5000 - x);
        padNs += elapsedNs(start);

        // The bare loop: the same writes on the same channels.
        start = std::chrono::steady_clock::now();
        // The low eight bits keep the level within 0 to 255: x = 300 gives 44. The values differ
        // from the pad's; only the number and kind of writes have to match.
        const int32_t level = static_cast<int32_t>(x) & 255;
        const int16_t playback = b.show.currentPlayback;
        for (int32_t c : b.channels) {
            b.show.dmxLevels[static_cast<std::size_t>(c)] = level;
            b.show.channelOwner[static_cast<std::size_t>(c)] = playback;
            b.ops.adjustPlayBackValuesInRealTime(playback, c, level);
        }
        // Keeps the compiler from dropping the level writes as never read.
        benchmark::DoNotOptimize(b.show.dmxLevels.data());
        bareNs += elapsedNs(start);
    }
    state.counters["vs_bare"] = padNs / bareNs;
    // Total nanoseconds over iterations, then over 1e6, is milliseconds per call: 2,000,000 ns a
    // call counts as 2 ms against the budget.
    state.counters["ratio"] = padNs / static_cast<double>(state.iterations()) / 1e6 / bench::kContinuousControlMs;
    // kAvgIterations makes the library divide the total by the iteration count, so the sum of
    // microseconds is shown per call.
    state.counters["pad_us"] = benchmark::Counter(padNs / 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_us"] = benchmark::Counter(bareNs / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ApplyJoystickPosition)->Unit(benchmark::kMicrosecond);

void BM_FollowLiveLevels(benchmark::State& state)
{
    JoystickBench b;
    // The channel pairs are gathered beforehand, so the bare loop reads levels only and never goes
    // through the fixtures.
    std::vector<std::pair<int32_t, int32_t>> panTilt;
    for (int32_t f = 1; f <= kHeads; ++f) {
        const PlacedFixture& p = b.show.fixtures[static_cast<std::size_t>(f)];
        panTilt.emplace_back(p.fixturePanChannel, p.fixtureTiltChannel);
    }
    double padNs = 0, bareNs = 0;
    int32_t level = 0;
    for (auto _ : state) {
        // The heads move between ticks, as under a running shape.
        level = (level + 7) & 255;
        // Every third head, 1, 4, 7 up to 1,000, gets a new pan level: 334 of them. This happens
        // before the clock starts, so the follow pays for noticing the change but not for making
        // it.
        for (int32_t f = 1; f <= kHeads; f += 3)
            b.show.dmxLevels[static_cast<std::size_t>((f - 1) * kChannelsPerHead + 1)] = level;
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(b.tab->pad.loadAllSelectedFixturePositions(false));
        padNs += elapsedNs(start);

        start = std::chrono::steady_clock::now();
        int64_t sum = 0;
        for (const auto& [pan, tilt] : panTilt)
            sum += b.show.dmxLevels[static_cast<std::size_t>(pan)] + b.show.dmxLevels[static_cast<std::size_t>(tilt)];
        // Using the sum keeps the reads from being optimised away.
        benchmark::DoNotOptimize(sum);
        bareNs += elapsedNs(start);
    }
    state.counters["ratio"] = padNs / bareNs;
    state.counters["pad_us"] = benchmark::Counter(padNs / 1000, benchmark::Counter::kAvgIterations);
    state.counters["bare_us"] = benchmark::Counter(bareNs / 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FollowLiveLevels)->Unit(benchmark::kMicrosecond);

} // namespace
