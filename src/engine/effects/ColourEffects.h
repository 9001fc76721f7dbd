#pragma once
// Level effects of the Advanced FX Tool written into the current playback's steps for the
// selected fixtures: the sine, cosine and wave effects on the colour-mixing channels ("RGB",
// "CMY") or on one channel function, and the chases between two values staggered across the
// fixtures. The FX Properties dialog runs createFX; Channel FX runs the make procedures and
// createFxChase; the panel's "Create Chase" runs createChannelChase.

#include "engine/effects/EfxPanel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class EffectSteps;
class RgbChase;
class ShapeGeneratorModel;

// The wave's values for steps 1..n: from minimum towards maximum by |w(mult × angle)|, the
// angle stepping by 360 / n degrees; steps the angles do not reach are 0. A maximum below the
// minimum runs downward; every value is kept within 0..255.
std::vector<int32_t> waveValues(int32_t n, int32_t maximum, int32_t minimum, int32_t mult, bool sine);

// How many of n steps the wave's angles reach (48 steps: 46).
int32_t waveStepsReached(int32_t n);

class ColourEffects {
public:
    ColourEffects(ShapeGeneratorModel& generator, RgbChase& rgb);

    // Counted by the last counting of the selection: the chase's period.
    int32_t selectionCount = 0;
    // The function last chosen for an effect.
    std::string fxChannelName;
    EfxPanel panel;

    // The dialog's value mode: sizeX the maximum, sizeY the minimum.
    void createFX(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1, const std::string& channelName);
    void createFxChase(int32_t theMin, int32_t theMax, const std::string& channelName, int32_t stepOffset,
                       int32_t fixtureOffset, bool random);
    // Without the dialog: the wave runs from theMax (the dialog's minimum) to theMin, then is
    // staggered across the selected fixtures. Failures are thrown.
    void makeSineFX(const std::string& channelName, int32_t theMax, int32_t theMin, int32_t stepOffset,
                    int32_t fixtureOffset);
    void makeCoSineFX(const std::string& channelName, int32_t theMax, int32_t theMin, int32_t stepOffset,
                      int32_t fixtureOffset);
    void makeWaveFX(const std::string& channelName, int32_t theMax, int32_t theMin, int32_t stepOffset,
                    int32_t fixtureOffset);
    void makeWave2FX(const std::string& channelName, int32_t theMax, int32_t theMin, int32_t stepOffset,
                     int32_t fixtureOffset);
    // "Create Chase": the panel's function and values.
    void createChannelChase();
    // The "fxMenu" items ("Sine Wave", "CoSine Wave", "Wave 1", "Wave 2"): set up, then the
    // dialog opens above the other windows.
    void fxMenu(const std::string& item);
    void setFX(const std::string& channelName);

    void countListSelection();
    int32_t findFunctionChannel(const std::string& channelName, int32_t fixture) const;
    int32_t valueForRangeName(int32_t fixture, const std::string& valueName, const std::string& channelName) const;

private:
    enum class Wave { Sine, CoSine, Same };
    void makeFx(const std::string& channelName, int32_t theMax, int32_t theMin, int32_t stepOffset,
                int32_t fixtureOffset, int32_t mult, Wave wave);
    void prepareFxSteps();
    void growTo(int32_t target, bool onlyWhenStopped);
    // The chase's two passes; value(f) gives Value 1 and Value 2 for a fixture.
    template <typename Values>
    void writeChase(const std::string& channelName, int32_t firstPass, Values values);

    ShapeGeneratorModel& generator_;
    RgbChase& rgb_;
    EffectSteps& steps_;
    Subscription createFXHeard_;
};

} // namespace brillor
