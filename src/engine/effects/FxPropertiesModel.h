#pragma once
// The FX Properties dialog's state and commands: the size and step boxes, the angle
// multipliers and the mode set by whoever opens or runs it, its load, OK, createShape and
// Cancel. The boxes stay texts as typed; the steps are read strictly and refused outside
// 1..32000, since a count of 0 would record the live output as a step.

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

class FxPropertiesModel {
public:
    static constexpr int32_t kMaxSteps = 32000;

    // What the dialog runs: the movement shape or the colour effect with its sizes and the
    // multipliers, the preview redraw and the step range display.
    struct Actions {
        std::function<void(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1)> drawCircle;
        std::function<void(int32_t sizeX, int32_t sizeY, int32_t mult, int32_t mult1)> createFX;
        std::function<void(int32_t steps)> setStepCount;
        std::function<void()> updateMyStepRange;
        std::function<void()> refreshShape;
        std::function<bool()> running;
        std::function<void()> start;
        std::function<void(const std::string&)> message;
    };

    explicit FxPropertiesModel(Actions actions) : actions_(std::move(actions)) {}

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
    Actions actions_;
};

} // namespace brillor
