#pragma once
// What the control wing's keys do to the palette window and the programs around it, in the
// terms of the window's own controls: each member is the call the mouse or the keyboard
// makes on that control (left button, no shift, at 0, 0 unless named). PaletteWing decides
// which of them a note runs; PaletteWingPort carries them out on the running window; tests
// record them.

#include "engine/palettes/MovementButtons.h"
#include "engine/palettes/PaletteTabs.h"
#include "engine/palettes/PresetButton.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace brillor {

// The three text boxes of the Joystick tab's shape controls that the wing steps.
enum class ShapeBox { StepShift, TotalSteps, FixtureOffset };

class PaletteActions {
public:
    virtual ~PaletteActions() = default;

    // The program around the window.
    virtual bool wingMode() const = 0;
    virtual bool programmingMode() const = 0;
    virtual void switchToProgrammingMode() = 0;
    virtual bool shiftPressed() const = 0;
    virtual void setShiftPressed(bool held) = 0;
    // The desk's wheels move fade times instead of attributes.
    virtual bool fadeTimeAdjust() const = 0;
    // The repeat divider shared by every wing consumer: false on every third repeat.
    virtual bool isNewValue(const std::string& key) = 0;
    // The step of one wheel or arrow move, read by the arrows too.
    virtual void setMoveStep(int32_t step) = 0;

    // The window's tabs and buttons.
    virtual std::optional<PaletteTabButton> activeTab() const = 0;
    virtual std::string activePaletteType() const = 0;
    virtual void clickTab(PaletteTabButton tab) = 0;
    // The open tab's buttons; 0 is its create-new button.
    virtual const std::map<int32_t, PresetButton>& buttons() const = 0;
    virtual void setFrame(int32_t index, int32_t colour, std::optional<int32_t> width) = 0;
    // The mouse on a preset button: the picture on the Video, RGB and Movements tabs, the
    // label elsewhere.
    virtual void presetMouseDown(int32_t index, bool picture) = 0;
    virtual void presetMouseUp(int32_t index, bool picture) = 0;
    // The open tab's create-new button (may open a window).
    virtual void createNew() = 0;
    // Moves the preset file of a button to the trash, applying nothing.
    virtual void trashPreset(int32_t index) = 0;
    // The open tab read again after a delete, and the window's mouse-move at 0, 0.
    virtual void rebuildTab() = 0;
    // The labels printed again and the wheels following the selection.
    virtual void refreshPresetLabelsAndWheels() = 0;

    // The fine-adjust slider under a pressed preset.
    virtual bool adjustSliderVisible() const = 0;
    // Value by delta and its scroll; false when the value would leave the slider's range.
    virtual bool stepAdjustSlider(int32_t delta) = 0;
    virtual void hideAdjustSlider() = 0;

    // Init and Release of the bottom row.
    virtual void initClick() = 0;
    virtual void initMouseDown() = 0;
    virtual void initMouseUp() = 0;
    virtual void releaseMouseDown() = 0;
    virtual void releaseSelectedChannels() = 0;

    // The encoder wheels 0..10: the value of the Tag (0 when empty), a new Tag and the
    // MouseMove the wing raises after it (button 1, the shift given, at 0, 0), the step.
    virtual int32_t wheelValue(int32_t wheel) const = 0;
    virtual void setWheelTag(int32_t wheel, const std::string& tag) = 0;
    virtual void wheelMouseMove(int32_t wheel, bool shift) = 0;
    virtual void stepEncoderWheel(int32_t wheel, int32_t amount) = 0;

    // The Faders tab's faders 1..faderCount(); the fader last grabbed or dragged, 0 for none.
    virtual int32_t faderCount() const = 0;
    virtual int32_t lastTouchedFader() const = 0;
    virtual int32_t faderValue(int32_t fader) const = 0;
    virtual void decreaseFader(int32_t fader) = 0;
    virtual void increaseFader(int32_t fader) = 0;
    virtual void updateFader(int32_t fader, int32_t value) = 0;
    virtual void releaseFader(int32_t fader) = 0;
    // The numbers 1 to 8 under the faders of the wing's bank, drawn again.
    virtual void numberWingFaders() = 0;

    // The Joystick tab.
    virtual bool movingCenter() const = 0;
    virtual bool sizingShape() const = 0;
    virtual void setSizingShape(bool sizing) = 0;
    // The pad's MouseUp with the right button: a shape-centre drag ends.
    virtual void joystickRightMouseUp() = 0;
    virtual void joystickStep(int16_t tiltDirection, int16_t panDirection) = 0;
    virtual void cycleStepSize() = 0;
    // The size sliders (0 X, 1 Y): their value, a new value (false outside 0..255), the
    // grab handler and the scroll.
    virtual int32_t sizeValue(int axis) const = 0;
    virtual bool setSizeValue(int axis, int32_t value) = 0;
    virtual void sizeMouseDown(int axis) = 0;
    virtual void sizeScroll(int axis) = 0;
    // An arrow marked with its flag set, then the one move step that stops it.
    virtual void markArrow(Arrow arrow) = 0;
    virtual void stopArrowMove() = 0;
    // The previous (-1) or next (+1) precalculated shape.
    virtual void stepShape(int32_t direction) = 0;
    virtual void fanClick() = 0;
    virtual std::string shapeText(ShapeBox box) const = 0;
    virtual void setShapeText(ShapeBox box, const std::string& text) = 0;

    // Failures the wing meets, each distinct one once.
    virtual void logOnce(const std::string& text) = 0;
};

} // namespace brillor
