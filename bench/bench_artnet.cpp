// Per-tick cost of DMX output: 64 universes encoded as ArtDmx and sent to a loopback
// socket, and 64 USB-to-DMX frames built and handed to a transport that discards them.

#include "engine/core/IniFile.h"
#include "engine/output/ArtNetSender.h"
#include "engine/output/ClsMarlokDongle.h"
#include "io/output/UdpDatagramSocket.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Both benchmarks scale by this count: 64 * 512 = 32,768 levels in one buffer, and one dongle for
// each universe.
constexpr int kUniverses = 64;

// A receiving socket on 127.0.0.1 that nobody reads: the kernel drops what overflows it.
struct LoopbackSink {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    uint16_t port = 0;
    // The member initialisers run first, so fd is already open here. The zeroed address leaves
    // sin_port at 0, which lets the kernel pick a free port; getsockname then reads back which
    // one.
    LoopbackSink()
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // getsockname reads this as the buffer size and overwrites it with the address length, so
        // it must be set before the call.
        socklen_t len = sizeof a;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~LoopbackSink() { ::close(fd); }
};

void BM_ArtNetTick64Universes(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / ("brillor-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    brillor::writeIniString(dir / "zel.ini", "ArtNet", "Destination", "127.0.0.1");
    LoopbackSink sink;
    brillor::UdpDatagramSocket socket;
    brillor::ArtNetSender sender(socket, dir / "zel.ini", sink.port);
    // SkipWithError does not leave the function: the loop below then runs no iterations, and the
    // clean-up after it still happens.
    if (sender.startArtNet() != brillor::ArtNetSender::kEnabledText)
        state.SkipWithError("Art-Net could not start");
    std::vector<uint8_t> levels(kUniverses * 512);
    uint8_t v = 0;
    for (auto _ : state) {
        // The fill is part of the timed tick. v wraps from 255 to 0, so the levels differ from
        // those of the tick before.
        std::fill(levels.begin(), levels.end(), v++);
        sender.sendLevels(levels);
    }
    // Rate plus invert gives elapsed seconds per iteration: 1,000 ticks in 0.05 s are 20,000 per
    // second, inverted 0.00005 s, which the console prints as 50u.
    state.counters["us_per_tick"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::kIs1000);
    state.counters["send_failures"] = static_cast<double>(sender.sendFailures());
    sender.stopArtnet();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ArtNetTick64Universes)->Unit(benchmark::kMicrosecond);

// Accepts everything at once and keeps nothing.
struct DiscardTransport final : brillor::ByteTransport {
    int32_t open(int32_t) override { return brillor::ftOk; }
    void close() override {}
    int32_t setTimeouts(int32_t, int32_t) override { return brillor::ftOk; }
    int32_t read(std::span<uint8_t>, std::size_t& n) override { n = 0; return brillor::ftOk; }
    // Reporting the full size with ftOk presents each write as complete, and DoNotOptimize makes
    // the compiler treat the frame's pointer as used.
    int32_t write(std::span<const uint8_t> b, std::size_t& n) override
    {
        benchmark::DoNotOptimize(b.data());
        n = b.size();
        return brillor::ftOk;
    }
    int32_t purge(uint32_t) override { return brillor::ftOk; }
    int32_t getStatus(brillor::TransportStatus& s) override { s = {}; return brillor::ftOk; }
    int32_t userAreaSize(uint32_t& s) override { s = 0; return brillor::ftOk; }
    int32_t userAreaRead(std::span<uint8_t>, std::size_t& n) override { n = 0; return brillor::ftOk; }
    int32_t userAreaWrite(std::span<const uint8_t>) override { return brillor::ftOk; }
};

void BM_UsbFrames64Interfaces(benchmark::State& state)
{
    std::vector<std::unique_ptr<brillor::ClsMarlokDongle>> dongles;
    for (int i = 0; i < kUniverses; ++i) {
        dongles.push_back(std::make_unique<brillor::ClsMarlokDongle>(std::make_unique<DiscardTransport>()));
        // Opened before the timed loop, so that the loop measures sending alone.
        dongles.back()->openPort(i);
    }
    std::vector<int32_t> levels(kUniverses * 512, 128);
    // One iteration sends a frame on all 64 interfaces, so the reported time covers the whole set.
    // Interface i takes its own 512 levels: i = 1 reads entries 512 to 1023.
    for (auto _ : state)
        for (int i = 0; i < kUniverses; ++i)
            dongles[static_cast<std::size_t>(i)]->sendDmxData(std::span<const int32_t, 512>(levels.data() + i * 512, 512));
}
BENCHMARK(BM_UsbFrames64Interfaces)->Unit(benchmark::kMicrosecond);

} // namespace
