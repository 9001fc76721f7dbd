#pragma once
// The control wing's actions carried out on the running palette window: its model, the
// encoder wheels, the presses and their fine-adjust slider, the Faders tab, the bottom
// row's commands and the Joystick tab, each reached the way the mouse reaches it. A part
// the program has not made yet (null) makes its calls do nothing and its questions answer
// "none".

#include "engine/palettes/PaletteActions.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace brillor {

class EncoderWheels;
class JoystickTab;
class OffsetEditor;
class PaletteController;
class PresetPresses;
class Trash;
class WingFeedback;
struct MainState;

// The program around the wing's palette actions: the top bar's programming mode and the
// switch to it, the MIDI input's shared repeat divider, app.log.
class PaletteWingPeersPort {
public:
    virtual ~PaletteWingPeersPort() = default;
    virtual bool programmingMode() const = 0;
    virtual void switchToProgrammingMode() = 0;
    virtual bool isNewValue(const std::string& key) = 0;
    virtual void log(const std::string& text) = 0;
};

struct PaletteWingParts {
    MainState& main;
    PaletteController& palettes;
    WingFeedback& feedback;
    EncoderWheels* wheels = nullptr;
    PresetPresses* presses = nullptr;
    OffsetEditor* editor = nullptr;
    JoystickTab* joystick = nullptr;
    Trash* trash = nullptr;
    // Null: programming mode shown, no switch, every value new, nothing logged.
    PaletteWingPeersPort* peers = nullptr;
};

class PaletteWingPort final : public PaletteActions {
public:
    explicit PaletteWingPort(PaletteWingParts parts) : p_(std::move(parts)) {}
    PaletteWingParts& parts() { return p_; }

    bool wingMode() const override;
    bool programmingMode() const override;
    void switchToProgrammingMode() override;
    bool shiftPressed() const override;
    void setShiftPressed(bool held) override;
    bool fadeTimeAdjust() const override;
    bool isNewValue(const std::string& key) override;
    void setMoveStep(int32_t step) override;

    std::optional<PaletteTabButton> activeTab() const override;
    std::string activePaletteType() const override;
    void clickTab(PaletteTabButton tab) override;
    const std::map<int32_t, PresetButton>& buttons() const override;
    void setFrame(int32_t index, int32_t colour, std::optional<int32_t> width) override;
    void presetMouseDown(int32_t index, bool picture) override;
    void presetMouseUp(int32_t index, bool picture) override;
    void createNew() override;
    void trashPreset(int32_t index) override;
    void rebuildTab() override;
    void refreshPresetLabelsAndWheels() override;

    bool adjustSliderVisible() const override;
    bool stepAdjustSlider(int32_t delta) override;
    void hideAdjustSlider() override;

    void initClick() override;
    void initMouseDown() override;
    void initMouseUp() override;
    void releaseMouseDown() override;
    void releaseSelectedChannels() override;

    int32_t wheelValue(int32_t wheel) const override;
    void setWheelTag(int32_t wheel, const std::string& tag) override;
    void wheelMouseMove(int32_t wheel, bool shift) override;
    void stepEncoderWheel(int32_t wheel, int32_t amount) override;

    int32_t faderCount() const override;
    int32_t lastTouchedFader() const override;
    int32_t faderValue(int32_t fader) const override;
    void decreaseFader(int32_t fader) override;
    void increaseFader(int32_t fader) override;
    void updateFader(int32_t fader, int32_t value) override;
    void releaseFader(int32_t fader) override;
    void numberWingFaders() override;

    bool movingCenter() const override;
    bool sizingShape() const override;
    void setSizingShape(bool sizing) override;
    void joystickRightMouseUp() override;
    void joystickStep(int16_t tiltDirection, int16_t panDirection) override;
    void cycleStepSize() override;
    int32_t sizeValue(int axis) const override;
    bool setSizeValue(int axis, int32_t value) override;
    void sizeMouseDown(int axis) override;
    void sizeScroll(int axis) override;
    void markArrow(Arrow arrow) override;
    void stopArrowMove() override;
    void stepShape(int32_t direction) override;
    void fanClick() override;
    std::string shapeText(ShapeBox box) const override;
    void setShapeText(ShapeBox box, const std::string& text) override;

    void logOnce(const std::string& text) override;

private:
    bool validFader(int32_t fader) const;

    PaletteWingParts p_;
    std::set<std::string> logged_;
};

} // namespace brillor
