#pragma once
// The wave arithmetic of the movement shapes: sine and cosine of degrees, the angle step
// for a number of steps, and the pan/tilt position of one step around a centre.

#include <cstdint>

namespace brillor {

double Sine(double degrees);
double Cosine(double degrees);

// 360 / steps rounded to 2 decimals, then to a whole number halves to even (16 -> 22).
int32_t shapeAngleIncrement(int32_t steps);
// How many positions a shape of `steps` steps computes: angles 0, inc, ... not past 360,
// at most steps + 1.
int32_t shapePositionCount(int32_t steps, int32_t increment);

struct PanTilt {
    int32_t pan = 0;
    int32_t tilt = 0;
};

struct ShapeWave {
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t mult = 1;
    int32_t mult1 = 1;
    bool useSine = false; // the pan wave; tilt is always a sine
};

// The position at `degrees` around the centre, folded to positive and limited to 0..255.
PanTilt shapePosition(const ShapeWave& wave, int32_t centerX, int32_t centerY, int32_t degrees);

} // namespace brillor
