// Sound to matrix: one spectrum block of Normal EQ on a 64 x 64 matrix of RGB pixels
// (12,288 colour channels over 24 universes): the column levels and every pixel's colour.
//
// Beside it, in the same run, the baseline: a bare write of the same 12,288 levels into the
// live levels (a loop over precomputed channel and value pairs). ratio is the block's time
// over the baseline's (target: at most 3).

#include "engine/triggers/clsSoundToMatrix.h"
#include "PixelMatrixShow.h"

#include "ElapsedNs.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace brillor {
namespace {

constexpr int32_t kSide = 64;
constexpr int32_t kUniverses = 24;

using bench::elapsedNs;

struct Rig {
    test::SmallPresetShow patch;
    ShowState& show = patch.show;
    std::vector<std::pair<int32_t, int32_t>> pairs;
    std::vector<float> spectrum = std::vector<float>(1025);

    Rig()
    {
        bench::placePixelMatrix(patch, kSide, kUniverses);
        for (int32_t c = 1; c <= 3 * kSide * kSide; ++c)
            pairs.push_back({c, (c * 7) & 255});
        // A loud, uneven block: bars of many heights.
        for (std::size_t i = 0; i < spectrum.size(); ++i)
            spectrum[i] = static_cast<float>(20000.0 * (1.0 + std::sin(static_cast<double>(i) * 0.05)));
    }
    void bareWrite()
    {
        int32_t* levels = show.dmxLevels.data();
        for (const auto& [channel, value] : pairs)
            levels[channel] = value;
        benchmark::ClobberMemory();
    }
};

void BM_SoundMatrixNormalEqBlock(benchmark::State& state)
{
    Rig rig;
    // The beat detector's slider at its default.
    struct DefaultSlider final : SoundSensitivityPort {
        int32_t soundSensitivity() const override { return kSensitivityDefault; }
    } slider;
    clsSoundToMatrix fx(rig.show, slider, [] { return 0.5; });
    fx.start("Big", 255, 0, kNormalEq, 1);
    double runNs = 0, baseNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        fx.recieveAudioData(rig.spectrum);
        benchmark::ClobberMemory();
        runNs += elapsedNs(start);
        start = std::chrono::steady_clock::now();
        rig.bareWrite();
        baseNs += elapsedNs(start);
    }
    state.counters["ratio"] = baseNs > 0 ? runNs / baseNs : 0;
}
BENCHMARK(BM_SoundMatrixNormalEqBlock)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace brillor
