// Writing and reading a whole show file, the work behind every save and show load.
#include "engine/show/ShowFile.h"
#include "engine/show/ShowFileContent.h"

#include <benchmark/benchmark.h>

namespace {

// Builds the show both benchmarks share: 30 fixture types of 16 dimmer channels each, whatever the
// size, so only the per-channel data grows with the universes argument.
brillor::ShowState showOf(int32_t universes)
{
    brillor::ShowState s;
    // Must come before the channel loop below, which indexes the per-channel table from 1 up to
    // and including channelCount.
    s.redimForMoreUniverses(universes * brillor::kChannelsPerUniverse);
    for (int t = 1; t <= 30; ++t) {
        brillor::ClsFixture& type = s.fixtureTypeSlot(t);
        type.taken = true;
        type.Name = "Type " + std::to_string(t);
        for (int c = 1; c <= 16; ++c)
            type.setChannel_prop(c, "dimmer");
    }
    for (int32_t c = 1; c <= s.channelCount; ++c)
        s.channelFixtureType[static_cast<std::size_t>(c)] = "Type 1";
    return s;
}

void BM_WriteShowFile(benchmark::State& state)
{
    brillor::ShowState s = showOf(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        // The capture sits inside the timed loop, so the result covers taking the snapshot as well
        // as encoding it.
        const std::string bytes = brillor::ShowFile::write(brillor::captureShowFile(s));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteShowFile)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_ReadShowFile(benchmark::State& state)
{
    brillor::ShowState s = showOf(static_cast<int32_t>(state.range(0)));
    // Encoded once before the loop, so only the read is timed.
    const std::string bytes = brillor::ShowFile::write(brillor::captureShowFile(s));
    for (auto _ : state) {
        brillor::ShowFileData d = brillor::ShowFile::read(bytes);
        benchmark::DoNotOptimize(d.channelFunction.data());
    }
}
BENCHMARK(BM_ReadShowFile)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

} // namespace
