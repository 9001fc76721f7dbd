#pragma once
// Turns captured PCM of any common layout into the beat detector's blocks: channels are
// mixed to mono, faster rates are brought down to 11,025 samples per second by averaging
// the input samples that fall into each output sample (44,100 Hz: four; 48,000 Hz: four or
// five), and every 512 output samples complete one block. Only the block completed last is
// kept for the next take.

#include "engine/triggers/AudioInput.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace brillor {

class AudioBlockAssembler {
public:
    // The layout of the frames pushed from now on; resets a half-filled block.
    void setFormat(int32_t sampleRate, int32_t channels);
    int32_t sampleRate() const { return rate_; }
    int32_t channels() const { return channels_; }

    // Interleaved 16-bit frames.
    void push(const int16_t* samples, size_t frames);
    // Interleaved float frames in -1..1.
    void pushFloat(const float* samples, size_t frames);

    std::optional<AudioBlock> take();
    int64_t blocksCompleted() const { return completed_; }

private:
    // Mixes each frame's channels down to one sample, scaled to 16-bit sample units.
    template <class Sample> void pushMixed(const Sample* samples, size_t frames, double toSampleScale);
    void addMono(double value);

    int32_t rate_ = kAudioSampleRate;
    int32_t channels_ = 1;
    int64_t phase_ = 0;
    double sum_ = 0;
    int32_t count_ = 0;
    AudioBlock filling_{};
    size_t filled_ = 0;
    std::optional<AudioBlock> last_;
    int64_t completed_ = 0;
};

} // namespace brillor
