/*
 * Places the samples in bit-reversed order, then merges neighbouring blocks of 2, 4 and so on up
 * to 1024 points in place, which leaves the results in natural order. The work arrays are members,
 * so one object serves one transform at a time.
 */
#include "engine/triggers/AudioFFT.h"

#include <cmath>

namespace brillor {

// Takes bits off the low end and pushes them onto the result: with 10 bits, 1 gives 512 and 3
// gives 768.
int32_t AudioFFT::reverseBits(int32_t i, int32_t bits)
{
    int32_t result = 0;
    for (int32_t b = 0; b < bits; ++b) {
        result = result * 2 + (i & 1);
        i /= 2;
    }
    return result;
}

void AudioFFT::initReversedBits()
{
    for (int32_t i = 0; i < kPoints; ++i)
        reversed_[static_cast<size_t>(i)] = reverseBits(i, kBits);
}

void AudioFFT::fftAudio(const int16_t* samples, float* out)
{
    for (int32_t i = 0; i < kPoints; ++i) {
        const auto r = static_cast<size_t>(reversed_[static_cast<size_t>(i)]);
        re_[r] = static_cast<float>(samples[i]);
        im_[r] = 0.0f;
    }
    int32_t blockEnd = 1;
    for (int32_t blockSize = 2; blockSize <= kPoints; blockSize *= 2) {
        const float delta = 6.283185f / static_cast<float>(blockSize);
        const float half = std::sin(delta / 2.0f);
        // This equals 1 - cos(delta), a form that keeps precision when delta is small.
        const float alpha = 2.0f * half * half;
        const float beta = std::sin(delta);
        for (int32_t s = 0; s < kPoints; s += blockSize) {
            float ar = 1.0f;
            float ai = 0.0f;
            for (int32_t m = 0; m < blockEnd; ++m) {
                const auto j = static_cast<size_t>(s + m);
                const auto k = j + static_cast<size_t>(blockEnd);
                const float tr = ar * re_[k] - ai * im_[k];
                const float ti = ar * im_[k] + ai * re_[k];
                re_[k] = re_[j] - tr;
                im_[k] = im_[j] - ti;
                re_[j] = re_[j] + tr;
                im_[j] = im_[j] + ti;
                // Both updates need the old ar and ai, so ar changes last.
                const float d = alpha * ar + beta * ai;
                ai = ai - (alpha * ai - beta * ar);
                ar = ar - d;
            }
        }
        blockEnd = blockSize;
    }
    for (int32_t i = 0; i < kPoints; ++i)
        out[i] = re_[static_cast<size_t>(i)];
}

} // namespace brillor
