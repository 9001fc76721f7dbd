#pragma once
// Reworking an effect that already stands in the current playback's steps, for the
// selected fixtures: the channel step shift and the movement shift (a growing step offset
// from one block of fixtures to the next, within From Step..To Step), the rotation of each
// pan/tilt path about 128/128 and the resizing about 127. Each reads the steps, computes
// and writes them back through EffectSteps; a failure is reported once per command.

#include "engine/effects/EffectSteps.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace brillor {

// The window's boxes as they read when a transform runs.
struct TransformParams {
    int32_t stepStart = 1;          // S
    int32_t stepEnd = 1;            // E
    std::string fixtureOffset = "1"; // N, a number as a whole text
    std::string stepOffset = "1";    // D, a number as a whole text
    std::string rotatePan = "45";    // degrees, leading number
    std::string rotateTilt = "45";
    int32_t sizePercent = 101;
};

// The offset that blocks of N fixtures share, moving by D within 1..E.
class RunningStepOffset {
public:
    RunningStepOffset(double fixtureOffset, double stepOffset, int32_t stepEnd)
        : n_(fixtureOffset), d_(stepOffset), e_(stepEnd)
    {
    }
    // The offset for the next fixture.
    int32_t next();
    // After the fixture: the offset moves on at the end of a block; true when it did.
    bool advance();
    void set(int32_t offset) { offset_ = offset; }
    int32_t offset() const { return offset_; }

private:
    double n_, d_;
    int32_t e_;
    int32_t offset_ = 1;
    int32_t counter_ = 1;
};

// Where step s reads the laid buffer for an offset and To Step E.
int32_t shiftReadPosition(int32_t offset, int32_t step, int32_t stepEnd);

class ShapeTransforms {
public:
    explicit ShapeTransforms(EffectSteps& steps) : steps_(steps) {}

    // The pattern of the named channel function of the last selected fixture that has it,
    // shifted over the selected fixtures; random: every fixture after the first gets an
    // offset 1..E.
    void newShiftShape(const std::string& function, bool random, const TransformParams& p);
    // Each selected fixture's own pan and/or tilt moved along its steps, then the desk's
    // times into every step.
    void shiftMovementShape(bool pan, bool tilt, bool both, const TransformParams& p);
    void rotateMovementShape(const TransformParams& p);
    void resizeMovementShape(bool pan, bool tilt, const TransformParams& p);

    // The random offsets; reseed, when set, seeds it from the clock first.
    std::mt19937* random = nullptr;
    std::function<uint32_t()> reseed;

private:
    void fixtureChannels(int32_t fixture, int32_t& first, int32_t& last) const;
    EffectSteps& steps_;
};

} // namespace brillor
