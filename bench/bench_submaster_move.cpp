// A Grand Master move over 64 universes: 8,192 fixture dimmers owned by 16 playbacks,
// against a bare scale of the same channels (stored level x scale, rounded). The group
// fader's move is not measured here yet.
#include "engine/buttons/GrandMasterModel.h"
#include "engine/core/VbNumbers.h"
#include "engine/show/ShowState.h"

#include <benchmark/benchmark.h>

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
        model.ownerScale = [](int32_t playback) { return 0.5f + static_cast<float>(playback) / 64.0f; };
        for (const int32_t ch : channels)
            model.setMyValuemem(ch % 256, ch);
    }
    ShowState show;
    GrandMasterModel model{show};
    std::vector<int32_t> channels;
};

void BM_GrandMasterMove(benchmark::State& state)
{
    MasterShow s;
    int32_t v = 0;
    for (auto _ : state) {
        s.model.setFader(1 + (v++ % 99));
        benchmark::DoNotOptimize(s.show.dmxLevels.data());
    }
    state.SetItemsProcessed(state.iterations() * kFixtures);
}
BENCHMARK(BM_GrandMasterMove);

// The same channels scaled bare: stored level x scale, rounded.
void BM_BareScale(benchmark::State& state)
{
    MasterShow s;
    int32_t v = 0;
    for (auto _ : state) {
        const float fader = static_cast<float>(1 + (v++ % 99)) / 100.0f;
        for (const int32_t ch : s.channels) {
            const auto c = static_cast<std::size_t>(ch);
            const float m = 0.5f + static_cast<float>(s.show.channelOwner[c]) / 64.0f;
            s.show.dmxLevels[c] = roundHalfEven(static_cast<double>(m) * s.model.storedLevel(ch) * fader);
        }
        benchmark::DoNotOptimize(s.show.dmxLevels.data());
    }
    state.SetItemsProcessed(state.iterations() * kFixtures);
}
BENCHMARK(BM_BareScale);

} // namespace

BENCHMARK_MAIN();
