#pragma once
// The FX Properties dialog's state and commands: the size and step boxes, the angle
// multipliers and the mode set by whoever opens or runs it, its load, OK, createShape and
// Cancel. The boxes stay texts as typed; the steps are read strictly and refused outside
// 1..32000, since a count of 0 would record the live output as a step.

#include <cstdint>
#include <string>

namespace brillor {

// What the dialog runs: the movement shape or the colour effect with its sizes and the
// multipliers, the step count, the preview redraw and the step range display, the current
// playback's start, and a message for the operator.
class FxPropertiesPort {
public:
    virtual ~FxPropertiesPort() = default;
    virtual void drawCircle(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1) = 0;
    virtual void createFX(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1) = 0;
    virtual void setStepCount(int32_t steps) = 0;
    virtual void updateMyStepRange() = 0;
    virtual void refreshShape() = 0;
    virtual bool running() const = 0;
    virtual void start() = 0;
    virtual void message(const std::string& text) = 0;
};

class FxPropertiesModel {
public:
    static constexpr int32_t kMaxSteps = 32000;

    explicit FxPropertiesModel(FxPropertiesPort& actions) : actions_(actions) {}

    int32_t multplyer1 = 1;
    int32_t multiplyer = 1;
    int32_t myLoadMode = 0;

    std::string txtSize = "128";
    std::string txtSize1 = "128";
    std::string txtSteps = "1";
    int32_t sldrX = 128;
    int32_t sldrY = 128;
    std::string caption = "Shape Properties";
    std::string lblX = "Size For X";
    std::string lblY = "Size For Y";
    bool loaded = false;

    // Loads the dialog when it is not loaded (the step box shows 20, labels from the mode).
    void load();
    void unload() { loaded = false; }
    // A slider moved: its value into its box.
    void setSliderX(int32_t value);
    void setSliderY(int32_t value);
    // A box's text changed: a number outside 0..255 becomes "255".
    void sizeTextChanged(std::string& box);
    void stepUp();
    void stepDown();

    // Runs, starts and closes; false (dialog kept) when a box was refused.
    bool okButton_Click();
    // Runs without showing: starts only a stopped playback.
    bool createShape();
    void cancelButton_Click() { unload(); }

private:
    bool run();
    FxPropertiesPort& actions_;
};

} // namespace brillor
