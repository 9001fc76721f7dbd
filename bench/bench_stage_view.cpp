// The stage simulation tick over a large show (64 universes, 1,000 fixtures of 32
// channels: dimmer, colour, gobo, shutter and more) with nothing, a tenth and everything
// changed, and the layout of all its tiles. The tick runs every 65 ms; the output tick it
// shares the main thread with runs every 25 ms (40 Hz): compare the time with 25,000 us.
#include "StageBenchShow.h"

#include <benchmark/benchmark.h>

namespace {

using namespace brillor;
using namespace brillor::bench;

// Argument: changed fixtures in tenths (0, 1, 10).
void BM_StageSimulationTick(benchmark::State& state)
{
    StageShow show;
    const int32_t changed = kFixtures * static_cast<int32_t>(state.range(0)) / 10;
    int32_t value = 0;
    for (auto _ : state) {
        value = (value + 37) % 256;
        changeLevels(show, changed, value);
        show.stage.simulationTick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StageSimulationTick)->Arg(0)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_StageFixtureLayout(benchmark::State& state)
{
    StageShow show;
    for (auto _ : state) {
        show.ctx.show.layoutFixtureCount = kFixtures;
        show.stage.layoutFixtures(1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StageFixtureLayout)->Unit(benchmark::kMillisecond);

} // namespace
