// The whole output tick (every running playback, the frame for 64 USB interfaces on a null
// transport, Art-Net to a loopback sink) on a show of 64 universes, for two layouts, and
// the floors it is measured against, in the same run:
//
//   dense   16 playbacks, each crossfading the 2,048 channels whose address mod 16 is its
//           number (2 s fades at 20 ms ticks), two thirds of them dimmer channels scaled
//           by a grand master that changes every 8 ticks;
//   sparse  1, 4, 16 or 64 playbacks whose sequences hold 16 channels each, on shows of
//           8 and 64 universes (the tick should not grow with the show).
//
//   loaded  16 playbacks on a lit show of 64 universes (released pan and tilt at 128), each
//           loaded from a sequence file through the normal load and faded in from the
//           current look, a third of the channels pan and tilt: 2,048 channels each
//           ("dense") or 16 ("sparse").
//
// Floors: a bare pass over only the held channels (add the increment, write the owned),
// the frame composition alone (no sends) and the Art-Net sends alone. Counters: held
// channels, time per held channel, datagrams and send calls per tick, time per datagram.
// The loaded rows measure their floors in the same run and report `ratio`: the playbacks'
// part over a bare pass over the channels they own (dense; the quickest of five
// alternating rounds of each), the whole tick over the composition plus the sends
// (sparse), both in the thread's processor time (the wall
// clock of a shared machine counts waits); `walked` is the sum of the playbacks' held
// lists.

#include "engine/core/IniFile.h"
#include "engine/core/SilentPrompter.h"
#include "engine/output/ArtNetSender.h"
#include "engine/output/DmxOutput.h"
#include "engine/output/OutputLoop.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/SequenceFile.h"
#include "engine/Context.h"
#include "io/output/UdpDatagramSocket.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brillor {
namespace {

constexpr int32_t kIntervalMs = 20;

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

// A UDP socket that counts what goes through it: one system call per send or batch.
class CountingSocket final : public DatagramSocket {
public:
    int64_t datagrams = 0;
    int64_t calls = 0;
    std::string open(const std::string& address, uint16_t port) override { return socket_.open(address, port); }
    bool send(std::span<const uint8_t> datagram) override
    {
        ++datagrams;
        ++calls;
        return socket_.send(datagram);
    }
    std::size_t sendBatch(std::span<const std::span<const uint8_t>> batch) override
    {
        datagrams += static_cast<int64_t>(batch.size());
        ++calls;
        return socket_.sendBatch(batch);
    }
    void close() override { socket_.close(); }

private:
    UdpDatagramSocket socket_;
};

// A bound UDP socket on 127.0.0.1 that the datagrams go to; it is drained now and then
// so the sends do not meet a full queue.
class LoopbackSink {
public:
    LoopbackSink()
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
        socklen_t length = sizeof at;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &length);
        port_ = ntohs(at.sin_port);
    }
    ~LoopbackSink() { ::close(fd_); }
    uint16_t port() const { return port_; }
    void drain()
    {
        char buffer[600];
        while (::recv(fd_, buffer, sizeof buffer, 0) > 0) {
        }
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

struct Outputs : DmxOutputs {
    std::vector<std::unique_ptr<NullUsb>> usb;
    ArtNetOutput* artNet = nullptr;
    bool usbOutputActive() const override { return true; }
    int32_t usbInterfaceCount() const override { return static_cast<int32_t>(usb.size()); }
    UsbUniverseOutput& usbInterface(int32_t i) override { return *usb[static_cast<std::size_t>(i)]; }
    ArtNetOutput* artNetOutput() override { return artNet; }
};

// A channel's place in a playback's sequence: its two step values.
struct HeldChannel {
    int32_t channel;
    int32_t first, second;
};

// The show, its playbacks and outputs, wired as the program wires them.
class Rig {
public:
    // sequenceFiles: the playbacks load their sequences from files, after the show is lit,
    // and fade in from the current look; else the steps are set straight into them.
    Rig(int32_t universes, const std::vector<std::vector<HeldChannel>>& sequences, float fadeSeconds,
        bool sequenceFiles = false)
        : folder_(std::filesystem::temp_directory_path() / ("brillor-bench-scaling-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers())
    {
        std::filesystem::create_directories(folder_);
        writeIniString(context_.zelIni(), "ArtNet", "Destination", "127.0.0.1");
        ShowState& show = context_.show;
        show.redimForMoreUniverses(universes * kChannelsPerUniverse);
        // Two thirds dimmers scaled by the master, the rest crossfading attributes (pan and
        // tilt for a show loaded from files, lit and at rest).
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            const bool dimmer = c % 3 != 0;
            show.channelFunction[i] = dimmer ? "dimmer" : sequenceFiles ? (c % 2 == 0 ? "pan" : "tilt") : "gobo";
            show.fadeChannel[i] = 1;
            show.fadeOutChannel[i] = dimmer ? 1 : 0;
            if (sequenceFiles)
                show.dmxLevels[i] = dimmer ? 100 : 128;
        }
        playbackNeighbours_.outputIntervalMs = [] { return kIntervalMs; };
        playbackNeighbours_.grandMasterLevel = [this] { return grandMaster; };
        context_.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry); });
        for (std::size_t n = 1; n <= sequences.size() && sequenceFiles; ++n)
            loadFromFile(static_cast<int32_t>(n), universes, sequences[n - 1], fadeSeconds);
        for (std::size_t n = 1; n <= sequences.size() && !sequenceFiles; ++n) {
            context_.playbackRegistry.clkAddPlaybackControl(static_cast<int32_t>(n), false, false, false);
            Playback& p = playback(static_cast<int32_t>(n));
            p.setMaxSequenceSteps(2);
            for (int32_t s = 1; s <= 2; ++s) {
                p.fadeUpTimes[static_cast<std::size_t>(s)] = fadeSeconds;
                p.fadeDownTimes[static_cast<std::size_t>(s)] = fadeSeconds;
            }
            for (const HeldChannel& h : sequences[n - 1]) {
                p.setStepValue(h.channel, 1, h.first);
                p.setStepValue(h.channel, 2, h.second);
                p.channelInSequence[static_cast<std::size_t>(h.channel)] = 1;
                show.channelOwner[static_cast<std::size_t>(h.channel)] = static_cast<int16_t>(n);
                ++held_;
            }
            p.currentStep = 0;
            p.advanceStep(false);
            p.fadeUpCount = p.fadeDownCount = p.delayUpCount = p.delayDownCount = 0;
            p.isRunning = true;
        }
        for (int32_t u = 1; u <= universes; ++u)
            outputs_.usb.push_back(std::make_unique<NullUsb>(u));
        sender_ = std::make_unique<ArtNetSender>(socket_, context_.zelIni(), sink_.port());
        sender_->startArtNet();
        outputs_.artNet = sender_.get();
        context_.outputLoop.setOutputs(&outputs_);
    }
    ~Rig()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    Playback& playback(int32_t position)
    {
        return static_cast<PlaybackWindowAdapter&>(context_.playbackRegistry.window(position)).playback();
    }
    int32_t playbackCount() { return context_.playbackRegistry.DocumentCount(); }

    // One output tick; the grand master moves every 8 ticks.
    void tick()
    {
        if (++ticks_ % 8 == 0)
            grandMaster = static_cast<int16_t>(grandMaster == 100 ? 70 : 100);
        context_.outputLoop.tick(now_);
        now_ += kIntervalMs;
        if (ticks_ % 16 == 0)
            sink_.drain();
    }
    // The playbacks' part of a tick alone.
    void tickPlaybacks()
    {
        if (++ticks_ % 8 == 0)
            grandMaster = static_cast<int16_t>(grandMaster == 100 ? 70 : 100);
        for (int32_t n = 1; n <= playbackCount(); ++n)
            playback(n).tick(static_cast<uint64_t>(ticks_));
    }

    int64_t heldChannels() const { return held_; }
    // The channels the playbacks walk now.
    int64_t walkedChannels()
    {
        int64_t walked = 0;
        for (int32_t n = 1; n <= playbackCount(); ++n)
            walked += static_cast<int64_t>(playback(n).heldChannels().size());
        return walked;
    }
    ShowState& show() { return context_.show; }
    OutputLoop& loop() { return context_.outputLoop; }
    Outputs& outputs() { return outputs_; }
    ArtNetSender& sender() { return *sender_; }
    CountingSocket& socket() { return socket_; }
    LoopbackSink& sink() { return sink_; }

    int16_t grandMaster = 100;

private:
    // A sequence file of two steps holding `held`, loaded as a button loads it: the load,
    // then the fade from the current look, then GO.
    void loadFromFile(int32_t n, int32_t universes, const std::vector<HeldChannel>& held, float fadeSeconds)
    {
        SequenceData data;
        data.resize(universes, 2);
        for (const HeldChannel& h : held) {
            SequenceUniverse& u = data.universes[static_cast<std::size_t>((h.channel - 1) / kSequenceAddresses)];
            const int32_t a = (h.channel - 1) % kSequenceAddresses + 1;
            u.level(1, a) = static_cast<uint8_t>(h.first);
            u.level(2, a) = static_cast<uint8_t>(h.second);
            u.mask[static_cast<std::size_t>(a - 1)] = 255;
            ++held_;
        }
        for (SequenceStep& step : data.steps)
            step.fadeUpTime = step.fadeDownTime = fadeSeconds;
        const std::filesystem::path file = folder_ / ("seq" + std::to_string(n) + ".asq");
        SequenceFile::write(file, data);
        context_.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        PlaybackWindow& w = context_.playbackRegistry.window(n);
        w.loadSeqenceIntoMemory(file.string(), 1);
        w.fadeFromCurrent(1, true, 0);
        w.cmdGo_Click();
    }

    std::filesystem::path folder_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    Outputs outputs_;
    LoopbackSink sink_;
    CountingSocket socket_;
    std::unique_ptr<ArtNetSender> sender_;
    int64_t now_ = 0;
    int64_t ticks_ = 0;
    int64_t held_ = 0;
};

// 16 playbacks, playback n holding the channels whose address mod 16 is n - 1.
std::vector<std::vector<HeldChannel>> denseSequences(int32_t channels)
{
    std::vector<std::vector<HeldChannel>> sequences(16);
    for (int32_t c = 1; c <= channels; ++c)
        sequences[static_cast<std::size_t>(addressOfChannel(c) % 16)].push_back({c, (c * 7) % 256, (c * 13 + 100) % 256});
    return sequences;
}

// `playbacks` sequences of 16 channels each, spread over the whole show.
std::vector<std::vector<HeldChannel>> sparseSequences(int32_t playbacks, int32_t channels)
{
    std::vector<std::vector<HeldChannel>> sequences(static_cast<std::size_t>(playbacks));
    const int32_t total = playbacks * 16;
    const int32_t stride = std::max(channels / total, 1);
    for (int32_t k = 0; k < total; ++k) {
        const int32_t c = 1 + k * stride;
        sequences[static_cast<std::size_t>(k / 16)].push_back({c, (c * 7) % 256, (c * 13 + 100) % 256});
    }
    return sequences;
}

void perHeldChannel(benchmark::State& state, int64_t held)
{
    state.counters["held"] = static_cast<double>(held);
    state.counters["per_held"] = benchmark::Counter(static_cast<double>(held),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// --- dense -------------------------------------------------------------------------------

void BM_DenseTick(benchmark::State& state)
{
    Rig rig(64, denseSequences(64 * kChannelsPerUniverse), 2.0f);
    for (auto _ : state)
        rig.tick();
    perHeldChannel(state, rig.heldChannels());
}

void BM_DensePlaybacks(benchmark::State& state)
{
    Rig rig(64, denseSequences(64 * kChannelsPerUniverse), 2.0f);
    for (auto _ : state)
        rig.tickPlaybacks();
    perHeldChannel(state, rig.heldChannels());
}

// The bare pass over the channels the playbacks own, each playback's in contiguous arrays.
struct BarePass {
    struct Lane {
        std::vector<int32_t> channel;
        std::vector<float> current, increment;
    };
    std::vector<Lane> lanes;
    std::vector<int32_t> dmx;
    int64_t ticks = 0;

    explicit BarePass(const std::vector<std::vector<HeldChannel>>& sequences, int32_t channels)
        : dmx(static_cast<std::size_t>(channels) + 1)
    {
        for (const auto& seq : sequences) {
            Lane lane;
            for (const HeldChannel& h : seq) {
                lane.channel.push_back(h.channel);
                lane.current.push_back(static_cast<float>(h.first));
                lane.increment.push_back(static_cast<float>(h.second - h.first) / 100.0f);
            }
            lanes.push_back(std::move(lane));
        }
    }
    int64_t heldChannels() const
    {
        int64_t held = 0;
        for (const Lane& lane : lanes)
            held += static_cast<int64_t>(lane.channel.size());
        return held;
    }
    void tick()
    {
        const float turn = ++ticks % 100 == 0 ? -100.0f : 1.0f;
        for (Lane& lane : lanes) {
            const std::size_t n = lane.channel.size();
            float* current = lane.current.data();
            const float* increment = lane.increment.data();
            const int32_t* channel = lane.channel.data();
            for (std::size_t i = 0; i < n; ++i) {
                current[i] += increment[i] * turn;
                dmx[static_cast<std::size_t>(channel[i])] = static_cast<int32_t>(current[i]);
            }
        }
        benchmark::DoNotOptimize(dmx.data());
    }
};

// The floor of the playbacks' part: for each playback, its held channels gathered into
// contiguous arrays; each tick adds the increment and writes the owned channels' levels.
void BM_DenseBareHeldPass(benchmark::State& state)
{
    BarePass bare(denseSequences(64 * kChannelsPerUniverse), 64 * kChannelsPerUniverse);
    for (auto _ : state)
        bare.tick();
    perHeldChannel(state, bare.heldChannels());
}

// --- sparse ------------------------------------------------------------------------------

void BM_SparseTick(benchmark::State& state)
{
    const auto playbacks = static_cast<int32_t>(state.range(0));
    const auto universes = static_cast<int32_t>(state.range(1));
    Rig rig(universes, sparseSequences(playbacks, universes * kChannelsPerUniverse), 1.0f);
    for (auto _ : state)
        rig.tick();
    perHeldChannel(state, rig.heldChannels());
}

void BM_SparsePlaybacks(benchmark::State& state)
{
    const auto playbacks = static_cast<int32_t>(state.range(0));
    const auto universes = static_cast<int32_t>(state.range(1));
    Rig rig(universes, sparseSequences(playbacks, universes * kChannelsPerUniverse), 1.0f);
    for (auto _ : state)
        rig.tickPlaybacks();
    perHeldChannel(state, rig.heldChannels());
}

// --- loaded from files, faded in from the current look ------------------------------------

// The thread's processor time: on a shared machine the wall clock also counts the time
// the thread waits for a processor, which says nothing about the work.
double threadSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor seconds per call of `run`, over `calls` calls.
template <class Run> double secondsPer(int32_t calls, Run&& run)
{
    const double start = threadSeconds();
    for (int32_t k = 0; k < calls; ++k)
        run();
    return (threadSeconds() - start) / calls;
}


constexpr int32_t kFadeInTicks = 60; // the fade from the current look (one second) is over

void BM_LoadedDensePlaybacks(benchmark::State& state)
{
    const auto sequences = denseSequences(64 * kChannelsPerUniverse);
    Rig rig(64, sequences, 2.0f, true);
    const int64_t walkedWhileFading = rig.walkedChannels();
    for (int32_t k = 0; k < kFadeInTicks; ++k)
        rig.tickPlaybacks();
    for (auto _ : state)
        rig.tickPlaybacks();
    BarePass bare(sequences, 64 * kChannelsPerUniverse);
    // Alternating rounds, the quickest of each: a neighbour's burst on the shared machine
    // slows one round, not the comparison.
    double playbacks = 1e9, floor = 1e9;
    for (int32_t round = 0; round < 5; ++round) {
        playbacks = std::min(playbacks, secondsPer(200, [&] { rig.tickPlaybacks(); }));
        floor = std::min(floor, secondsPer(200, [&] { bare.tick(); }));
    }
    perHeldChannel(state, rig.heldChannels());
    state.counters["walked_fading_in"] = static_cast<double>(walkedWhileFading);
    state.counters["walked"] = static_cast<double>(rig.walkedChannels());
    state.counters["bare_ms"] = floor * 1e3;
    state.counters["ratio"] = playbacks / floor;
}

void BM_LoadedSparseTick(benchmark::State& state)
{
    const auto sequences = sparseSequences(16, 64 * kChannelsPerUniverse);
    Rig rig(64, sequences, 1.0f, true);
    for (int32_t k = 0; k < kFadeInTicks; ++k)
        rig.tick();
    for (auto _ : state)
        rig.tick();
    const double tick = secondsPer(200, [&] { rig.tick(); });
    // The floor: the frame composed without sends, then the Art-Net sends of one frame.
    std::vector<uint8_t> levels(static_cast<std::size_t>(64 * kChannelsPerUniverse), 128);
    int64_t frames = 0;
    const double sends = secondsPer(200, [&] {
        rig.sender().sendLevels(levels);
        if (++frames % 16 == 0)
            rig.sink().drain();
    });
    NullArtNet nullArtNet;
    ArtNetOutput* artNet = rig.outputs().artNet;
    rig.outputs().artNet = &nullArtNet;
    const double composition = secondsPer(200, [&] { rig.loop().sendDmxFrame(); });
    rig.outputs().artNet = artNet;
    perHeldChannel(state, rig.heldChannels());
    state.counters["walked"] = static_cast<double>(rig.walkedChannels());
    state.counters["floor_ms"] = (composition + sends) * 1e3;
    state.counters["ratio"] = tick / (composition + sends);
}

// --- floors: composition and sends -------------------------------------------------------

// The frame for every USB interface and the Art-Net bytes, with the Art-Net sends left out.
void BM_FrameComposition(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    Rig rig(universes, sparseSequences(1, universes * kChannelsPerUniverse), 1.0f);
    NullArtNet nullArtNet;
    rig.outputs().artNet = &nullArtNet;
    for (auto _ : state) {
        rig.loop().sendDmxFrame();
        benchmark::DoNotOptimize(rig.show().lastSentLevels.data());
    }
}

// The Art-Net sends of one frame alone: one ArtDmx datagram per universe to the sink.
void BM_ArtNetSends(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    Rig rig(universes, sparseSequences(1, universes * kChannelsPerUniverse), 1.0f);
    std::vector<uint8_t> levels(static_cast<std::size_t>(universes * kChannelsPerUniverse), 128);
    const int64_t datagrams0 = rig.socket().datagrams;
    const int64_t calls0 = rig.socket().calls;
    int64_t frames = 0;
    for (auto _ : state) {
        rig.sender().sendLevels(levels);
        if (++frames % 16 == 0)
            rig.sink().drain();
    }
    const double datagrams = static_cast<double>(rig.socket().datagrams - datagrams0);
    const double calls = static_cast<double>(rig.socket().calls - calls0);
    state.counters["datagrams_per_tick"] = datagrams / static_cast<double>(frames);
    state.counters["send_calls_per_tick"] = calls / static_cast<double>(frames);
    state.counters["per_datagram"] =
        benchmark::Counter(datagrams / static_cast<double>(frames),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["failed_sends"] = static_cast<double>(rig.sender().sendFailures());
}

BENCHMARK(BM_DenseTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DensePlaybacks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DenseBareHeldPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparseTick)->ArgsProduct({{1, 4, 16, 64}, {8, 64}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SparsePlaybacks)->ArgsProduct({{1, 4, 16, 64}, {8, 64}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedDensePlaybacks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadedSparseTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameComposition)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArtNetSends)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brillor
