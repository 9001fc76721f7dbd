#pragma once
// Matrix frames into the steps of the current playback and back: frame k becomes step
// k + 1, each pixel's colour split over its red, green and blue channels; other channels
// of those steps keep their values. A write stays in the playback that was current when it
// began (the priority rule switches nothing on the way) and is checked before anything is
// written: at most kMaxMatrixFrames frames, every pixel channel inside the show.

#include "engine/effects/ClsMatrix.h"
#include "engine/patch/MatrixMembership.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class EffectSteps;

// The most steps a sequence holds.
inline constexpr int32_t kMaxMatrixFrames = 32767;
inline constexpr const char* kTooManyFrames = "Too many frames for one sequence: ";
inline constexpr const char* kPixelOutsideShow = "A pixel of the matrix lies beyond the show's channels: channel ";

// The desk's fade-time slider, which a write moves to the speed as the operator moves it.
class FadeSliderPort {
public:
    virtual ~FadeSliderPort() = default;
    virtual void setFadeTimeSlider(int32_t value) = 0;
};

class MatrixFrameWriter {
public:
    MatrixFrameWriter(EffectSteps& steps, FadeSliderPort& fadeSlider) : steps_(steps), fadeSlider_(fadeSlider) {}

    // Writes every frame of the store (null: none) into the current playback for the
    // matrix of that name, Width width. refresh false: the speed slider is applied, every
    // step takes the desk's times and the playback plays from its first step with exactly
    // Count steps. refresh true: unless the playback runs, it is brought to stepLabel.
    // False when refused (the operator is told).
    bool writeFramesToSteps(const ClsMatrix* store, const std::string& matrixName, int32_t width, bool refresh,
                            int32_t stepLabel, int32_t speed);
    // The steps of the current playback as frames of the matrix (one per step).
    SharedMatrix transferFromPlayback(const std::string& matrixName, int32_t width);

    // The channels a write of that matrix touches, in writing order (red, blue, green).
    struct PixelChannels {
        std::vector<int32_t> channels;
        // Per channel: the pixel's index in a frame and which part of the colour it carries
        // (0 red, 1 green, 2 blue).
        std::vector<int32_t> index;
        std::vector<uint8_t> part;
    };
    PixelChannels pixelChannels(const std::string& matrixName, int32_t width) const;

private:
    EffectSteps& steps_;
    FadeSliderPort& fadeSlider_;
};

} // namespace brillor
