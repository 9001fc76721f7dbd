/*
 * Turns button clicks and slider moves into calls on the colour effects. The scroll and step
 * methods only clamp a value, rewrite its label and notify the view; the levels reach the effects
 * when effectClick runs, by a click or through reapplyActiveFx. effectClick reads the offsets back
 * from their labels, so number and label have to change together.
 */
#include "ChannelFxModel.h"

#include "engine/core/VbNumbers.h"
#include "engine/effects/ColourEffects.h"

#include <algorithm>
#include <stdexcept>

namespace brillor {

void ChannelFxModel::setFXData(const std::string& functionName)
{
    fxFunctionName = functionName;
    lstChannels = functionName;
    notify();
}

const char* ChannelFxModel::caption(Effect effect)
{
    switch (effect) {
    case Effect::Sine: return "Sine";
    case Effect::CoSine: return "Co-Sine";
    case Effect::Wave: return "Wave 1";
    case Effect::Wave2: return "Wave 2";
    case Effect::Chase: return "Chase";
    case Effect::RndChase: return "Rnd Chase";
    case Effect::None: break;
    }
    return "";
}

// A failing effect is reported through the view and its exception goes no further. The effect
// still becomes the active one, so the next release of a control tries it again.
void ChannelFxModel::effectClick(Effect effect)
{
    if (effect == Effect::None)
        return;
    const int32_t low = sldrMin;
    const int32_t high = sldrMax;
    const auto so = static_cast<int32_t>(leadingNumber(lblStepOffset));
    const auto fo = static_cast<int32_t>(leadingNumber(lblFixtureOffset));
    try {
        switch (effect) {
        case Effect::Chase: effects_.createFxChase(low, high, fxFunctionName, so, fo, false); break;
        case Effect::RndChase: effects_.createFxChase(low, high, fxFunctionName, so, fo, true); break;
        // The wave makers name these two parameters theMax and theMin, in that order; makeFx then
        // puts the first on slider Y and the second on slider X.
        case Effect::Sine: effects_.makeSineFX(fxFunctionName, low, high, so, fo); break;
        case Effect::CoSine: effects_.makeCoSineFX(fxFunctionName, low, high, so, fo); break;
        case Effect::Wave: effects_.makeWaveFX(fxFunctionName, low, high, so, fo); break;
        case Effect::Wave2: effects_.makeWave2FX(fxFunctionName, low, high, so, fo); break;
        case Effect::None: break;
        }
    } catch (const std::exception& e) {
        view_.tell(std::string("An error has occured") + " in " + caption(effect) + ": " + e.what());
    }
    if (effect != Effect::Wave && effect != Effect::Wave2)
        onTop = true;
    active_ = effect;
    notify();
}

void ChannelFxModel::reapplyActiveFx()
{
    if (active_ != Effect::None)
        effectClick(active_);
}

// Low and high are limited separately, so low may lie above high.
void ChannelFxModel::sldrMin_Scroll(int32_t value)
{
    sldrMin = std::clamp(value, 0, 255);
    lblMin = std::to_string(sldrMin) + "-MIN";
    notify();
}

void ChannelFxModel::sldrMax_Scroll(int32_t value)
{
    sldrMax = std::clamp(value, 0, 255);
    lblMax = std::to_string(sldrMax) + "-MAX";
    notify();
}

// At the limit of 10 a step of 1 stays at 10, and at 0 a step of -1 stays at 0.
void ChannelFxModel::upDown_Step(int32_t delta)
{
    stepOffset = std::clamp(stepOffset + delta, 0, kOffsetLimit);
    lblStepOffset = std::to_string(stepOffset);
    notify();
}

void ChannelFxModel::udFixtureOffset_Step(int32_t delta)
{
    fixtureOffset = std::clamp(fixtureOffset + delta, 0, kOffsetLimit);
    lblFixtureOffset = std::to_string(fixtureOffset);
    notify();
}

int32_t ChannelFxModel::themeColour(Effect effect) const
{
    if (active_ == Effect::None)
        return kIdleColour;
    return effect == active_ ? 0 : kDimColour;
}

} // namespace brillor
