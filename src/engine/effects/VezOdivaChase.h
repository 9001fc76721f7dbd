#pragma once
// The VEZ-Odiva random chase on the current playback: every "VEZ Odiva" channel draws a
// value between its minimum and maximum each step, holds it for its scene interval and
// hands it to its "Sync" partner; every channel is written into the steps; then the
// pan/tilt paths are shifted across the fixtures (shape step shift and fixture offset) and
// the paths of VEZ-Odiva fixtures are turned by the rotation steps; the desk's times go in
// and the playback starts. Nothing in the program calls it yet.

#include <cstdint>
#include <functional>
#include <random>

namespace brillor {

class EffectSteps;
struct DeskScalars;

class VezOdivaChase {
public:
    VezOdivaChase(EffectSteps& steps, DeskScalars& desk) : steps_(steps), desk_(desk) {}

    // Steps of the chase; below 1: the current playback's step count, 20 when it has none.
    int32_t dmxPilotChaseSteps = 0;
    // The draws, uniform in [0, 1); the caller seeds it (from the time of day).
    std::mt19937 random{0};

    void createChase();
    // Each fixture with a pan channel (only the selected ones when selectedOnly) reads its
    // type's path a growing number of steps ahead; dmxPilotMode picks the axes (1 pan,
    // 2 tilt, 3 both). A fixture without tilt moves its pan only.
    void dmxPilotShapeShift(bool selectedOnly);
    // The paths of fixtures whose pan channel is a VEZ-Odiva channel turned about 128/128
    // by the rotation steps times the fixture number, by blocks of shapeFixtureOffset.
    void dmxPilotShapeRotate();

    // The step count the chase will take.
    int32_t chaseSteps() const;

private:
    double draw();
    EffectSteps& steps_;
    DeskScalars& desk_;
};

} // namespace brillor
