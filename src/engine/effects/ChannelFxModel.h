#pragma once
// The Channel FX window's model: one of six effects (the waves and the chases of the colour
// effects) applied to one channel function of the selected fixtures, between a low and a high
// level with a step and a fixture offset. The active effect is the model's; releasing a
// parameter control applies it again with the new parameters.

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

class ColourEffects;

// The window the model is shown in.
class ChannelFxView {
public:
    virtual ~ChannelFxView() = default;
    // An OK-only message.
    virtual void tell(const std::string& text) = 0;
    // The fields changed: the window shows them again.
    virtual void fxChanged() = 0;
};

class ChannelFxModel {
public:
    enum class Effect { None, Sine, CoSine, Wave, Wave2, Chase, RndChase };
    static constexpr int32_t kIdleColour = 8421504;
    static constexpr int32_t kDimColour = 0x404040;
    static constexpr int32_t kTitleColour = 12632256;
    static constexpr int32_t kOffsetLimit = 10;

    ChannelFxModel(ColourEffects& effects, ChannelFxView& view) : effects_(effects), view_(view) {}

    std::string fxFunctionName;
    std::string lstChannels = "ChannelList";
    int32_t sldrMin = 0;
    int32_t sldrMax = 255;
    std::string lblMin = "0 - MIN";
    std::string lblMax = "255-MAX";
    // The up-downs start where their labels do.
    int32_t stepOffset = 1;
    int32_t fixtureOffset = 1;
    std::string lblStepOffset = "1";
    std::string lblFixtureOffset = "1";
    bool onTop = false;
    Effect active() const { return active_; }

    // The function the window works on; the active effect stays.
    void setFXData(const std::string& functionName);
    void effectClick(Effect effect);
    // Applies the active effect again; nothing before the first effect.
    void reapplyActiveFx();
    void sldrMin_Scroll(int32_t value);
    void sldrMax_Scroll(int32_t value);
    void upDown_Step(int32_t delta);
    void udFixtureOffset_Step(int32_t delta);
    // The releases of the sliders, the up-downs and "Chase".
    void released() { reapplyActiveFx(); }
    // The skinned buttons' theme colours: the active one 0.
    int32_t themeColour(Effect effect) const;
    int32_t titleColour() const { return active_ == Effect::None ? kTitleColour : kDimColour; }

    static const char* caption(Effect effect);

private:
    void notify() { view_.fxChanged(); }
    ColourEffects& effects_;
    ChannelFxView& view_;
    Effect active_ = Effect::None;
};

} // namespace brillor
