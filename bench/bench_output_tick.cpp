// One output tick (the registry walk, frame composition for every universe to USB and
// Art-Net, the previous-frame copy) against a plain pass that copies the same arrays once.
// Arguments: universes, playbacks.

#include "engine/core/SilentPrompter.h"
#include "support/FakePlaybackWindow.h"
#include "engine/output/DmxOutput.h"
#include "engine/output/OutputLoop.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/show/ShowState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brillor {
namespace {

// An idle playback window: not running. Playback 2 is blind, so the blind substitution
// runs on the channels it owns.
class IdlePlayback : public test::FakePlaybackWindow {
public:
    IdlePlayback() : FakePlaybackWindow(std::make_shared<test::CallLog>()) {}
    void setMyPlayBackNumber(int32_t n) override
    {
        FakePlaybackWindow::setMyPlayBackNumber(n);
        blind = n == 2;
    }
};

struct NullUsb : UsbUniverseOutput {
    int32_t universe;
    explicit NullUsb(int32_t u) : universe(u) {}
    bool isOutputMode() const override { return true; }
    int32_t universeNumber() const override { return universe; }
    void sendDmxData(std::span<const int32_t, kDmxFrameSize> frame) override { benchmark::DoNotOptimize(frame.data()); }
};

struct NullArtNet : ArtNetOutput {
    void sendLevels(std::span<const uint8_t> levels) override { benchmark::DoNotOptimize(levels.data()); }
};

struct Outputs : DmxOutputs {
    std::vector<std::unique_ptr<NullUsb>> usb;
    NullArtNet artNet;
    bool usbOutputActive() const override { return true; }
    int32_t usbInterfaceCount() const override { return static_cast<int32_t>(usb.size()); }
    UsbUniverseOutput& usbInterface(int32_t i) override { return *usb[static_cast<std::size_t>(i)]; }
    ArtNetOutput* artNetOutput() override { return &artNet; }
};

// A show of the given size with levels, some inverted channels and owners spread over
// the playbacks.
void fillShow(ShowState& show, int32_t universes, int32_t playbacks)
{
    show.channelCount = universes * kChannelsPerUniverse;
    show.redimForMoreUniverses(show.channelCount);
    for (int32_t c = 1; c <= show.channelCount; ++c) {
        const auto i = static_cast<std::size_t>(c);
        show.dmxLevels[i] = (c * 37) % 256;
        show.invertChannel[i] = c % 16 == 0;
        show.channelOwner[i] = static_cast<int16_t>(c % 3 == 0 ? 0 : c % playbacks + 1);
        show.blindValues[i] = (c * 11) % 256;
    }
}

void setChannelCounters(benchmark::State& state, int32_t channels)
{
    state.counters["channels"] = channels;
    state.counters["per_channel"] = benchmark::Counter(static_cast<double>(channels),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_OutputTick(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    const auto playbacks = static_cast<int32_t>(state.range(1));
    ShowState show;
    fillShow(show, universes, playbacks);
    SilentPrompter prompter;
    PlaybackRegistry registry(show, "/tmp", prompter);
    registry.setWindowFactory([] { return std::make_unique<IdlePlayback>(); });
    for (int32_t n = 1; n <= playbacks; ++n)
        registry.clkAddPlaybackControl(n, false, false, false);
    Outputs outputs;
    for (int32_t u = 1; u <= universes; ++u)
        outputs.usb.push_back(std::make_unique<NullUsb>(u));
    OutputLoop loop(show, registry);
    loop.setOutputs(&outputs);

    int64_t now = 0;
    for (auto _ : state) {
        loop.tick(now);
        now += 25;
        benchmark::DoNotOptimize(show.lastSentLevels.data());
    }
    setChannelCounters(state, show.channelCount);
}

// The floor: each universe copied into a send buffer, every channel narrowed into the
// Art-Net buffer and the previous-frame copy, with no invert, blind or range test.
void BM_PlainCopy(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    ShowState show;
    fillShow(show, universes, 8);
    std::array<int32_t, kDmxFrameSize> frame{};
    std::vector<uint8_t> bytes(static_cast<std::size_t>(show.channelCount));
    for (auto _ : state) {
        for (int32_t u = 0; u < universes; ++u) {
            std::copy_n(show.dmxLevels.begin() + 1 + u * kDmxFrameSize, kDmxFrameSize, frame.begin());
            benchmark::DoNotOptimize(frame.data());
        }
        std::transform(show.dmxLevels.begin() + 1, show.dmxLevels.end(), bytes.begin(),
                       [](int32_t v) { return static_cast<uint8_t>(v); });
        benchmark::DoNotOptimize(bytes.data());
        show.lastSentLevels = show.dmxLevels;
        benchmark::DoNotOptimize(show.lastSentLevels.data());
    }
    setChannelCounters(state, show.channelCount);
}

BENCHMARK(BM_OutputTick)->ArgsProduct({{1, 8, 64}, {8, 32}});
BENCHMARK(BM_PlainCopy)->Arg(1)->Arg(8)->Arg(64);

} // namespace
} // namespace brillor
