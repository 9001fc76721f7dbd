/*
 * Turns the stored steps of the lowest-numbered selected fixture into labels and lines. The
 * playback gives the step count, and the fixture's pan and tilt channels give the coordinates;
 * with nothing selected the result stays empty with fixture 0.
 */
#include "ShapePreview.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/show/ShowState.h"

namespace brillor {

ShapePreview drawShapePreview(EffectSteps& steps)
{
    ShapePreview preview;
    ShowState& show = steps.show();
    int32_t count = 0;
    steps.playbacks().giveMeMaxStepsInDoc(steps.current(), count);
    for (int32_t f = 1; f <= show.fixtureCount && preview.fixture == 0; ++f)
        if (steps.isSelected(f))
            preview.fixture = f;
    if (preview.fixture == 0)
        return preview;
    const PlacedFixture& p = show.fixtures.at(static_cast<std::size_t>(preview.fixture));
    // With either channel missing, labels keep the design position and lines stay all zero.
    const bool path = p.fixturePanChannel != 0 && p.fixtureTiltChannel != 0;
    // Pan 0 gives 2550 and pan 255 gives 0.
    auto x = [&](int32_t step) { return 2550 - 10 * steps.read(p.fixturePanChannel, step); };
    auto y = [&](int32_t step) { return 2550 - 10 * steps.read(p.fixtureTiltChannel, step); };
    for (int32_t j = 1; j <= count; ++j) {
        ShapePreview::Label label{j, ShapePreview::kDesignLeft, ShapePreview::kDesignTop};
        if (path) {
            label.left = x(j);
            label.top = y(j) - 100;
        }
        preview.labels.push_back(label);
        if (j < count) {
            ShapePreview::Line line{};
            if (path)
                line = {x(j), y(j), x(j + 1), y(j + 1)};
            preview.lines.push_back(line);
        }
    }
    return preview;
}

} // namespace brillor
