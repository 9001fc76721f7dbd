/*
 * Averages interleaved frames to mono and down to the block rate, then gathers the results into
 * blocks. Both push methods run through pushMixed() and addMono(), whose phase, sum and
 * half-filled block carry over between pushes, so frames may be split among calls anywhere.
 */
#include "io/triggers/AudioBlockAssembler.h"

#include <algorithm>
#include <cmath>

namespace brillor {

void AudioBlockAssembler::setFormat(int32_t sampleRate, int32_t channels)
{
    rate_ = std::max(sampleRate, 1);
    channels_ = std::max(channels, 1);
    phase_ = 0;
    sum_ = 0;
    count_ = 0;
    filled_ = 0;
}

void AudioBlockAssembler::addMono(double value)
{
    sum_ += value;
    ++count_;
    // One output sample each time the output clock passes the input's: every input sample
    // at 11,025 Hz or below, every fourth at 44,100 Hz.
    phase_ += kAudioSampleRate;
    if (phase_ < rate_)
        return;
    // Keeping the remainder holds the average rate exact: at 48,000 Hz five inputs reach 55,125
    // and leave 7,125, so the next output needs only four.
    phase_ -= rate_;
    // Float input beyond full scale would not fit 16 bits: 1.5 becomes 49,150.5 and is held at
    // 32,767.
    const double mean = std::clamp(std::round(sum_ / count_), -32768.0, 32767.0);
    sum_ = 0;
    count_ = 0;
    filling_[filled_++] = static_cast<int16_t>(mean);
    if (filled_ == filling_.size()) {
        last_ = filling_;
        filled_ = 0;
        ++completed_;
    }
}

template <class Sample> void AudioBlockAssembler::pushMixed(const Sample* samples, size_t frames, double toSampleScale)
{
    const auto n = static_cast<size_t>(channels_);
    for (size_t f = 0; f < frames; ++f) {
        double mixed = 0;
        for (size_t c = 0; c < n; ++c)
            mixed += samples[f * n + c];
        addMono(mixed / static_cast<double>(n) * toSampleScale);
    }
}

void AudioBlockAssembler::push(const int16_t* samples, size_t frames) { pushMixed(samples, frames, 1.0); }

void AudioBlockAssembler::pushFloat(const float* samples, size_t frames) { pushMixed(samples, frames, 32767.0); }

std::optional<AudioBlock> AudioBlockAssembler::take()
{
    std::optional<AudioBlock> out = std::move(last_);
    // A moved-from optional still holds a value, so without the reset the same block would be
    // taken twice.
    last_.reset();
    return out;
}

} // namespace brillor
