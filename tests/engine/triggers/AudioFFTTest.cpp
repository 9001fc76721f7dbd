/*
 * These tests check that the transform's output holds the real parts of a discrete Fourier
 * transform of 16-bit samples. Simple signals with results known by hand come first, then a busy
 * block is compared entry by entry with a slow double-precision sum. Blocks fill 512 samples at
 * most and leave the rest at zero.
 */
#include "engine/triggers/AudioFFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace brillor {
namespace {

constexpr int kN = AudioFFT::kPoints;

// The real parts of a plain DFT in double precision.
std::vector<double> naiveRealParts(const std::array<int16_t, kN>& x)
{
    std::vector<double> out(kN, 0.0);
    for (int k = 0; k < kN; ++k)
        for (int t = 0; t < kN; ++t)
            out[static_cast<size_t>(k)] += x[static_cast<size_t>(t)] * std::cos(2.0 * M_PI * t * k / kN);
    return out;
}

// A new AudioFFT is built for each call, so a result cannot depend on an earlier block.
std::array<float, kN> transform(const std::array<int16_t, kN>& x)
{
    AudioFFT fft;
    std::array<float, kN> out{};
    fft.fftAudio(x.data(), out.data());
    return out;
}

// Bit 0 trades places with bit 9, so 1 becomes 512 and 512 becomes 1.
TEST(AudioFFT, ReverseBitsOfTenBits)
{
    const struct {
        int32_t i, reversed;
    } cases[] = {{0, 0}, {1, 512}, {2, 256}, {3, 768}, {512, 1}, {1023, 1023}, {0b0000011011, 0b1101100000}};
    for (const auto& c : cases)
        EXPECT_EQ(AudioFFT::reverseBits(c.i, 10), c.reversed) << c.i;
}

TEST(AudioFFT, ImpulseIsFlatAndConstantGivesItsSumAtEntryZero)
{
    std::array<int16_t, kN> impulse{};
    impulse[0] = 1000;
    for (float v : transform(impulse))
        ASSERT_NEAR(v, 1000.0f, 0.01f);

    // A constant c over the 512 captured samples (the rest of the block stays 0).
    for (int16_t c : {int16_t{1}, int16_t{-300}, int16_t{32767}}) {
        std::array<int16_t, kN> dc{};
        std::fill(dc.begin(), dc.begin() + 512, c);
        const std::array<float, kN> out = transform(dc);
        // The tolerance grows with the sum: for 32767 the sum is 16,776,704 and about 168 is
        // allowed.
        EXPECT_NEAR(out[0], 512.0 * c, std::abs(512.0 * c) * 1e-5) << c;
    }
}

TEST(AudioFFT, BinCentredCosinePeaksAtItsBin)
{
    for (int bin : {3, 9, 40, 200}) {
        std::array<int16_t, kN> x{};
        for (int t = 0; t < 512; ++t)
            x[static_cast<size_t>(t)] = static_cast<int16_t>(std::lround(10000.0 * std::cos(2.0 * M_PI * bin * t / kN)));
        const std::array<float, kN> out = transform(x);
        // The search stops at half the block because the real parts of a real signal's spectrum
        // are mirrored in the upper half.
        const auto peak = std::max_element(out.begin(), out.begin() + kN / 2,
                                           [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_EQ(peak - out.begin(), bin);
        // A squared cosine averages one half, so 512 samples of amplitude 10000 add up to 256 x
        // 10000.
        EXPECT_NEAR(out[static_cast<size_t>(bin)], 256.0 * 10000.0, 256.0 * 10000.0 * 1e-3) << bin;
    }
}

TEST(AudioFFT, NearANaiveDoubleTransformOnEveryEntry)
{
    // A busy block: a mix of tones and a pseudo-random rattle, as a real block is.
    std::array<int16_t, kN> x{};
    uint32_t seed = 12345;
    for (int t = 0; t < 512; ++t) {
        // Unsigned arithmetic wraps, and with the fixed seed the block is the same on each run.
        seed = seed * 1103515245u + 12345u;
        const double noise = static_cast<double>((seed >> 16) & 0x7fff) - 16384.0;
        const double v = 6000.0 * std::sin(2.0 * M_PI * 7.3 * t / kN) + 3000.0 * std::cos(2.0 * M_PI * 91.0 * t / kN) +
                         0.3 * noise;
        x[static_cast<size_t>(t)] = static_cast<int16_t>(std::lround(v));
    }
    const std::vector<double> expected = naiveRealParts(x);
    const std::array<float, kN> out = transform(x);
    double peak = 0;
    for (double e : expected)
        peak = std::max(peak, std::fabs(e));
    // The tolerance follows the largest entry, since rounding errors from strong tones also reach
    // entries near zero.
    for (int k = 0; k < kN; ++k)
        ASSERT_NEAR(out[static_cast<size_t>(k)], expected[static_cast<size_t>(k)], peak * 2e-4) << "entry " << k;
}

} // namespace
} // namespace brillor
