// One block of sound: the spectrum of 512 captured samples (a 1024-point transform) against,
// in the same run, the baseline of a naive double-precision DFT of the same block (real
// parts of entries 0..1023, cosine table precomputed, so the baseline pays only its
// multiply-adds). ratio is the transform's time over the baseline's (target: at most 0.05).
//
// The Normal EQ row of the sound-to-matrix effect (one spectrum block on a 64 x 64 matrix
// against a bare write of its 12,288 levels, target at most 3) belongs here too, beside
// BM_AudioBlockSpectrum, in the same run; it comes with that effect.

#include "engine/triggers/AudioFFT.h"

#include "ElapsedNs.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace brillor {
namespace {

constexpr int kN = AudioFFT::kPoints;
constexpr int kBlocks = 64; // transforms per timed round, so the clock's grain stays small

using bench::elapsedNs;

std::array<int16_t, kN> clickBlock()
{
    std::array<int16_t, kN> x{};
    for (int t = 0; t < 512; ++t)
        x[static_cast<size_t>(t)] =
            static_cast<int16_t>(std::lround(12000.0 * std::sin(2.0 * M_PI * 100.0 * t / 11025.0) + (t * 37 % 101) - 50));
    return x;
}

class NaiveDft {
public:
    NaiveDft() : cosines_(static_cast<size_t>(kN) * kN)
    {
        for (int k = 0; k < kN; ++k)
            for (int t = 0; t < kN; ++t)
                cosines_[static_cast<size_t>(k) * kN + static_cast<size_t>(t)] = std::cos(2.0 * M_PI * ((k * t) % kN) / kN);
    }
    void run(const std::array<int16_t, kN>& x, std::array<double, kN>& out) const
    {
        for (int k = 0; k < kN; ++k) {
            const double* c = &cosines_[static_cast<size_t>(k) * kN];
            double sum = 0;
            for (int t = 0; t < kN; ++t)
                sum += x[static_cast<size_t>(t)] * c[t];
            out[static_cast<size_t>(k)] = sum;
        }
    }

private:
    std::vector<double> cosines_;
};

void BM_AudioBlockSpectrum(benchmark::State& state)
{
    const std::array<int16_t, kN> block = clickBlock();
    AudioFFT fft;
    const NaiveDft naive;
    std::array<float, kN> spectrum{};
    std::array<double, kN> reference{};
    double runNs = 0, baseNs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlocks; ++i) {
            fft.fftAudio(block.data(), spectrum.data());
            benchmark::DoNotOptimize(spectrum.data());
            benchmark::ClobberMemory();
        }
        runNs += elapsedNs(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlocks; ++i) {
            naive.run(block, reference);
            benchmark::DoNotOptimize(reference.data());
            benchmark::ClobberMemory();
        }
        baseNs += elapsedNs(start);
    }
    state.counters["ratio"] = baseNs > 0 ? runNs / baseNs : 0;
}
BENCHMARK(BM_AudioBlockSpectrum)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace brillor
