// What a long sequence on a few universes of a large show costs: a 1,000-step sequence on
// universes 5-8 of a 64-universe show, every address of those four universes in use.
//
//   BM_LoadResident   resident bytes the load adds, against the bytes of its held step
//                     values (steps x held channels x value size): `ratio`.
//   BM_LoadTime       the load through the playback window, against reading and decoding
//                     the same file: `ratio`.
//   BM_AddUndo        one undo snapshot, against copying the held rows at the size the
//                     steps store a value: `ratio`.
//   BM_BigShowPeak    16 such sequences loaded on 16 playbacks: the peak resident size of
//                     the process (`peak_mib`).
//
// The resident figures come from /proc/self/statm and getrusage; each row builds its own
// show, so run the rows one by one (--benchmark_filter) for clean resident figures. The
// times in the ratios are the thread's processor time (page faults included), not the
// wall clock, which on a shared machine also counts waiting for a processor.

#include "engine/core/SilentPrompter.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/playback/SequenceFile.h"
#include "engine/Context.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace brillor {
namespace {

constexpr int32_t kShowUniverses = 64;
constexpr int32_t kFirstUniverse = 5;
constexpr int32_t kUniverses = 4;
constexpr int32_t kSteps = 1000;
constexpr int64_t kHeldChannels = int64_t{kUniverses} * kSequenceAddresses;

int64_t residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<int64_t>(resident) * ::sysconf(_SC_PAGESIZE);
}

double peakMiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Universes 1..8 of the file, 5..8 holding a level in every address of every step.
SequenceData longSequence()
{
    SequenceData data;
    data.resize(kFirstUniverse + kUniverses - 1, kSteps);
    for (int32_t u = kFirstUniverse; u < kFirstUniverse + kUniverses; ++u) {
        SequenceUniverse& uni = data.universes[static_cast<std::size_t>(u - 1)];
        uni.mask.fill(255);
        for (int32_t s = 1; s <= kSteps; ++s)
            for (int32_t a = 1; a <= kSequenceAddresses; ++a)
                uni.level(s, a) = static_cast<uint8_t>(1 + (s * 7 + a + u) % 255);
    }
    for (SequenceStep& step : data.steps) {
        step.sceneName = "Scene";
        step.fadeUpTime = step.fadeDownTime = 1.0f;
    }
    return data;
}

// A 64-universe show, every channel a dimmer, with playback windows made on demand.
class Rig {
public:
    Rig()
        : folder_(std::filesystem::temp_directory_path() / ("brillor-bench-seqmem-" + std::to_string(::getpid()))),
          context_(folder_, prompter_), host_(context_.playbackRegistry, playbackNeighbours_.peers())
    {
        std::filesystem::create_directories(folder_);
        ShowState& show = context_.show;
        show.redimForMoreUniverses(kShowUniverses * kChannelsPerUniverse);
        for (int32_t c = 1; c <= show.channelCount; ++c) {
            show.channelFunction[static_cast<std::size_t>(c)] = "dimmer";
            show.fadeChannel[static_cast<std::size_t>(c)] = 1;
        }
        playbackNeighbours_.outputIntervalMs = [] { return 20; };
        playbackNeighbours_.grandMasterLevel = [] { return int16_t{100}; };
        context_.playbackRegistry.setWindowFactory([this] {
            return std::make_unique<PlaybackWindowAdapter>(context_.playbackContext, host_, context_.playbackRegistry);
        });
        file_ = folder_ / "long.asq";
        SequenceFile::write(file_, longSequence());
    }
    ~Rig()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    const std::filesystem::path& file() const { return file_; }
    // Loads the file on playback n as a button does: the load, the fade from the current look.
    void load(int32_t n)
    {
        if (context_.playbackRegistry.DocumentCount() < n)
            context_.playbackRegistry.clkAddPlaybackControl(n, false, false, false);
        PlaybackWindow& w = context_.playbackRegistry.window(n);
        w.loadSeqenceIntoMemory(file_.string(), 0);
        w.fadeFromCurrent(1, true, 0);
    }
    Playback& playback(int32_t n)
    {
        return static_cast<PlaybackWindowAdapter&>(context_.playbackRegistry.window(n)).playback();
    }
    // The playbacks made but nothing loaded: what a load adds is measured from here.
    void makePlayback(int32_t n) { context_.playbackRegistry.clkAddPlaybackControl(n, false, false, false); }

private:
    std::filesystem::path folder_;
    SilentPrompter prompter_;
    Context context_;
    test::FakePlaybackNeighbours playbackNeighbours_;
    RegistryPlaybackHost host_;
    std::filesystem::path file_;
};

// The thread's processor time: on a shared machine the wall clock also counts the time
// the thread waits for a processor, which says nothing about the work.
double threadSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor seconds of one call of `run`.
template <class Run> double secondsOf(Run&& run)
{
    const double start = threadSeconds();
    run();
    return threadSeconds() - start;
}

void BM_LoadResident(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto rig = std::make_unique<Rig>();
        rig->makePlayback(1);
        const int64_t before = residentBytes();
        state.ResumeTiming();
        rig->load(1);
        state.PauseTiming();
        const int64_t added = residentBytes() - before;
        const double held = static_cast<double>(kSteps * kHeldChannels) *
                            static_cast<double>(rig->playback(1).stepValueBytes());
        state.counters["added_mib"] = static_cast<double>(added) / (1024.0 * 1024.0);
        state.counters["held_values_mib"] = held / (1024.0 * 1024.0);
        state.counters["ratio"] = static_cast<double>(added) / held;
        rig.reset();
        state.ResumeTiming();
    }
}

void BM_LoadTime(benchmark::State& state)
{
    Rig rig;
    rig.makePlayback(1);
    double load = 0;
    for (auto _ : state)
        load += secondsOf([&] { rig.load(1); });
    load /= static_cast<double>(state.iterations());
    double decode = 0;
    constexpr int kReads = 5;
    for (int k = 0; k < kReads; ++k)
        decode += secondsOf([&] {
            const SequenceData data = SequenceFile::read(rig.file());
            benchmark::DoNotOptimize(data.universes.data());
        });
    decode /= kReads;
    state.counters["load_ms"] = load * 1e3;
    state.counters["read_decode_ms"] = decode * 1e3;
    state.counters["ratio"] = load / decode;
}

void BM_AddUndo(benchmark::State& state)
{
    Rig rig;
    rig.load(1);
    Playback& p = rig.playback(1);
    // The fastest snapshot against the fastest copy: the first snapshot after a load takes
    // fresh pages (the load gave its buffers back), which the copy below never meets.
    double snapshot = 1e9;
    double total = 0;
    for (auto _ : state) {
        const double one = secondsOf([&] { p.addUndo(); });
        snapshot = std::min(snapshot, one);
        total += one;
        state.PauseTiming();
        p.clearUndo();
        state.ResumeTiming();
    }
    // The floor: the held rows (the steps in use and the spare one, the held channels)
    // copied out of a block laid out as the rows are, at the size the steps store a value.
    const auto rows = static_cast<std::size_t>(kSteps + 2);
    const auto held = static_cast<std::size_t>(kHeldChannels);
    std::vector<uint8_t> block(rows * held * p.stepValueBytes(), 7);
    double copy = 1e9; // the fastest of some copies: allocator and page effects left out
    for (int k = 0; k < 20; ++k)
        copy = std::min(copy, secondsOf([&] {
                            std::vector<uint8_t> out(block);
                            benchmark::DoNotOptimize(out.data());
                        }));
    state.counters["add_undo_ms"] = snapshot * 1e3;
    state.counters["add_undo_mean_ms"] = total / static_cast<double>(state.iterations()) * 1e3;
    state.counters["copy_held_rows_ms"] = copy * 1e3;
    state.counters["ratio"] = snapshot / copy;
}

void BM_BigShowPeak(benchmark::State& state)
{
    for (auto _ : state) {
        Rig rig;
        for (int32_t n = 1; n <= 16; ++n)
            rig.load(n);
        benchmark::DoNotOptimize(&rig);
    }
    state.counters["peak_mib"] = peakMiB();
}

BENCHMARK(BM_LoadResident)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTime)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddUndo)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigShowPeak)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brillor
