#pragma once
// A shape generator for tests and benchmarks: it keeps every value it is given (centre,
// sizes, offsets) and the name of the last shape asked for, and writes no steps. A shape
// file is never applied, so the caller goes on as for a file it could not play.

#include "engine/palettes/ShapeGeneratorService.h"

#include <string>

namespace brillor {

class RecordingShapeGenerator final : public ShapeGeneratorService {
public:
    bool ShapeGenerator(bool, bool, const std::filesystem::path&, int32_t, int32_t, int32_t, int32_t, bool) override
    {
        return false;
    }
    void setSize(int32_t sizeX, int32_t sizeY, int32_t stepOffset, int32_t fixtureOffset) override
    {
        sldrX = sizeX;
        sldrY = sizeY;
        ShiftTxt = std::to_string(stepOffset);
        Offsettxt = std::to_string(fixtureOffset);
    }
    void setCenter(int32_t pan, int32_t tilt) override
    {
        centerPan = pan;
        centerTilt = tilt;
    }
    void setCenterForAllSelected() override {}
    void activateForm() override {}
    void ShiftShape_Click() override {}
    void Command1_Click() override {}
    void makeCircle() override { lastShape = "Circle"; }
    void makefigureEight() override { lastShape = "Figure Eight"; }
    void makeVerticalLine() override { lastShape = "Vertical Line"; }
    void makeHorizontalLine() override { lastShape = "Horizontal Line"; }
    void makeAtomic() override { lastShape = "Atomic"; }
    void makeWiggle() override { lastShape = "Wiggle"; }
    void makeSine() override { lastShape = "Sine"; }
    void makePingPong() override { lastShape = "PingPong"; }
    void makeDiagonal() override { lastShape = "Diagonal"; }
    void makeRandom() override { lastShape = "Random"; }
    void makeNone() override { lastShape = "None"; }

    int32_t centerPan = 127;
    int32_t centerTilt = 127;
    std::string lastShape;
};

} // namespace brillor
