#pragma once
// Travelling rings: one step moves the pointer colours one stop on and paints the rings
// (outer to inner in position order) into the source picture, which keeps its size. N steps
// make a whole cycle; the step counter carries on from run to run.

#include "engine/effects/GradientPointers.h"
#include "engine/effects/DibBuffer.h"

#include <cstdint>
#include <string>

namespace brillor {

struct CircleStepResult {
    int32_t pointers = 0; // N: the main frame count of the picture effect that follows
    std::string failure;  // the drawing's failure, empty when drawn
};

// With no pointer on the bar the picture takes the spare's colour (and the drawing fails).
CircleStepResult stepCircleEffect(GradientPointers& pointers, DibBuffer& picFrom);

} // namespace brillor
