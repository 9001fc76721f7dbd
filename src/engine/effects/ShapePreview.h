#pragma once
// The Advanced FX Tool's preview of a shape: the first selected fixture's pan/tilt path in
// the 2580-twip JOYSTICK frame, one numbered label per step and a line from each step to
// the next (none back to the first). Higher pan lies further left, higher tilt further up.

#include "engine/effects/EffectSteps.h"

#include <cstdint>
#include <vector>

namespace brillor {

struct ShapePreview {
    struct Label {
        int32_t step = 0;
        int32_t left = 0, top = 0; // twips; the design position when the path has no channels
    };
    struct Line {
        int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    };
    // Where the hidden design label and line lie; copies without a path stay there.
    static constexpr int32_t kDesignLeft = 120, kDesignTop = 120;
    static constexpr int32_t kFrame = 2580;

    int32_t fixture = 0; // the preview fixture, 0 for none selected
    std::vector<Label> labels;
    std::vector<Line> lines;
};

// Reads the current playback's steps for the first selected fixture.
ShapePreview drawShapePreview(EffectSteps& steps);

} // namespace brillor
