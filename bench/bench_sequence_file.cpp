// Reading, writing and claiming a sequence, for universes {1, 4, 16} x steps {10, 100}:
// what a sequence button press costs before the first tick. Each iteration handles the
// whole sequence; bytes_per_second counts the file's size.

#include "engine/playback/ChannelClaiming.h"
#include "engine/playback/SequenceFile.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace brillor;

namespace {

// Fills every universe with levels from a generator with a fixed seed, so two calls with the same
// sizes give the same sequence and runs can be compared.
SequenceData randomSequence(int32_t universes, int32_t steps)
{
    SequenceData d;
    d.resize(universes, steps);
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> level(0, 255);
    for (SequenceUniverse& u : d.universes) {
        // Each address draws once for zero or not and, from 128 up, draws again for the level. A
        // first draw of 90 stores 0; a first draw of 200 followed by 37 stores 37. The second draw
        // can also be 0, so slightly more than half the levels are zero.
        for (uint8_t& v : u.levels)
            v = static_cast<uint8_t>(level(rng) < 128 ? 0 : level(rng));
        u.mask.fill(255);
    }
    for (SequenceStep& s : d.steps) {
        s.sceneName = "Scene";
        s.fadeUpTime = 1.0f;
        s.command = "0,,0,0";
    }
    return d;
}

// Six pairs, from {1, 10} to {16, 100}; the benchmarks read universes as range(0) and steps as
// range(1).
void sizes(benchmark::internal::Benchmark* b)
{
    for (int u : {1, 4, 16})
        for (int n : {10, 100})
            b->Args({u, n});
}

void BM_Encode(benchmark::State& state)
{
    const SequenceData d = randomSequence(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
    // Kept outside the loop because the byte count is set after it; every iteration encodes the
    // same data, so the last size holds for all.
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string out = SequenceFile::encode(d);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Encode)->Apply(sizes);

void BM_Decode(benchmark::State& state)
{
    // Encoded once before the loop, so only the decoding and the freeing of its result are timed.
    const std::string bytes =
        SequenceFile::encode(randomSequence(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))));
    for (auto _ : state) {
        const SequenceData d = SequenceFile::decode(bytes);
        benchmark::DoNotOptimize(d.steps.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Decode)->Apply(sizes);

void BM_Claim(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    const auto steps = static_cast<int32_t>(state.range(1));
    const SequenceData d = randomSequence(universes, steps);
    ShowState show;
    show.channelCount = universes * kChannelsPerUniverse;
    show.redimForMoreUniverses(show.channelCount);
    // Channels count from 1. Every third one is red: 1 and 2 are dimmers, 3 is red.
    for (int32_t c = 1; c <= show.channelCount; ++c)
        show.channelFunction[static_cast<std::size_t>(c)] = c % 3 ? "dimmer" : "red";
    // One element more than the channels, and likewise for the steps below, so that numbers
    // counted from 1 index directly and element 0 stays spare.
    std::vector<Flag> inSequence(static_cast<std::size_t>(show.channelCount) + 1, 0);
    std::vector<std::vector<int32_t>> rows(static_cast<std::size_t>(steps) + 1,
                                           std::vector<int32_t>(static_cast<std::size_t>(show.channelCount) + 1, 0));
    // Every owner at the default priority.
    struct EqualOwners final : PlaybackPriorityPort {
        int32_t priorityOfPlayback(int32_t) const override { return 5; }
    } owners;
    const Claimant who{1, 5, owners};
    // The show, the flags and the rows are not reset between iterations, so each claim after the
    // first starts from what the one before left.
    for (auto _ : state) {
        claimSequenceChannels(d, show, who, inSequence,
                              [&rows](int32_t s, int32_t first, const int32_t* values, const uint8_t* written, int32_t count) {
                                  // Values arrive as a run of channels for one step: with first 5
                                  // and count 3 they go to columns 5, 6 and 7 of row s. Where
                                  // written is 0 the row keeps its earlier value.
                                  for (int32_t i = 0; i < count; ++i)
                                      if (written[i])
                                          rows[static_cast<std::size_t>(s)][static_cast<std::size_t>(first + i)] = values[i];
                              });
        benchmark::DoNotOptimize(show.channelOwner.data());
    }
}
BENCHMARK(BM_Claim)->Apply(sizes);

} // namespace
