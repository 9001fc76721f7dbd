#pragma once
// The spectrum of one block of sound: a 1024-point radix-2 decimation-in-time transform of a
// real input, in place, in single precision, with a precomputed bit-reverse table and a
// twiddle recurrence (two sines per stage, none per butterfly). No window and no scaling:
// output entry k is close to the sum of x(t) cos(2 pi t k / 1024), one entry spanning
// 11025 / 1024 = 10.77 Hz. The beat rule reads these exact single-precision values, so the
// arithmetic (the constant 6.283185, the order of the operations) is kept as it is.

#include <array>
#include <cstdint>

namespace brillor {

class AudioFFT {
public:
    static constexpr int32_t kPoints = 1024;
    static constexpr int32_t kBits = 10;

    AudioFFT() { initReversedBits(); }

    // i with its low `bits` bits in reverse order.
    static int32_t reverseBits(int32_t i, int32_t bits);
    // Fills the bit-reverse table (done by the constructor).
    void initReversedBits();
    // The real parts of the transform of samples[0..1023] into out[0..1023].
    void fftAudio(const int16_t* samples, float* out);

private:
    std::array<int32_t, kPoints> reversed_{};
    std::array<float, kPoints> re_{};
    std::array<float, kPoints> im_{};
};

} // namespace brillor
