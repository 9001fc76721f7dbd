/*
 * Times building a ShowState from nothing and sizing it for 1, 8 or 64 universes; its destruction
 * falls inside each iteration too.
 */
#include "engine/show/ShowState.h"

#include <benchmark/benchmark.h>

static void BM_RedimForMoreUniverses(benchmark::State& state)
{
    const auto universes = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        brillor::ShowState s;
        s.redimForMoreUniverses(universes * brillor::kChannelsPerUniverse);
        benchmark::DoNotOptimize(s.dmxLevels.data());
    }
}
BENCHMARK(BM_RedimForMoreUniverses)->Arg(1)->Arg(8)->Arg(64);
