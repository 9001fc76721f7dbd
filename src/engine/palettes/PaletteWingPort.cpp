/*
 * Turns each wing action into a call on one of the parts held in p_: the palette controller, the
 * presses, the slider editor, the wheels, the faders or the Joystick tab. The values it reads and
 * changes live in those parts, so the mouse and the wing work on the same state; only the set of
 * texts already logged is kept here. Pointers are tested anew on every call, and wheel and fader
 * numbers are checked before they reach a part. Larger effects are left to the caller to combine,
 * for instance setSizeValue() before sizeScroll(), or trashPreset() before rebuildTab().
 */
#include "engine/palettes/PaletteWingPort.h"

#include "engine/core/Trash.h"
#include "engine/palettes/EncoderWheels.h"
#include "engine/palettes/FadersTab.h"
#include "engine/palettes/FixtureCommands.h"
#include "engine/palettes/JoystickTab.h"
#include "engine/palettes/OffsetEditor.h"
#include "engine/palettes/PaletteController.h"
#include "engine/palettes/PresetPresses.h"
#include "engine/palettes/ShapeGeneratorService.h"
#include "engine/palettes/WingFeedback.h"
#include "engine/show/MainState.h"

#include <utility>

namespace brillor {

bool PaletteWingPort::wingMode() const { return p_.main.brillorControlWing; }

bool PaletteWingPort::programmingMode() const
{
    // Without peers the answer is true, so a caller sees no need to switch modes.
    return !p_.peers || p_.peers->programmingMode();
}

void PaletteWingPort::switchToProgrammingMode()
{
    if (p_.peers)
        p_.peers->switchToProgrammingMode();
}

bool PaletteWingPort::shiftPressed() const { return p_.main.wingShiftPressed; }
void PaletteWingPort::setShiftPressed(bool held) { p_.main.wingShiftPressed = held; }
bool PaletteWingPort::fadeTimeAdjust() const { return p_.main.wingFadeTimeAdjust; }

// Without peers no value counts as a repeat, so nothing is held back.
bool PaletteWingPort::isNewValue(const std::string& key) { return !p_.peers || p_.peers->isNewValue(key); }

void PaletteWingPort::setMoveStep(int32_t step)
{
    if (p_.joystick)
        p_.joystick->buttons.moveStep = step;
}

// --- tabs and preset buttons ----------------------------------------------------------------

std::optional<PaletteTabButton> PaletteWingPort::activeTab() const { return p_.palettes.activeTab(); }
std::string PaletteWingPort::activePaletteType() const { return p_.palettes.activePaletteType(); }
void PaletteWingPort::clickTab(PaletteTabButton tab) { p_.palettes.clickTab(tab); }
const std::map<int32_t, PresetButton>& PaletteWingPort::buttons() const { return p_.palettes.buttons(); }

void PaletteWingPort::setFrame(int32_t index, int32_t colour, std::optional<int32_t> width)
{
    p_.palettes.setFrameColour(index, colour);
    // An empty width leaves the frame's present width alone and changes only the colour.
    if (width)
        p_.palettes.setFrameWidth(index, *width);
}

void PaletteWingPort::presetMouseDown(int32_t index, bool picture)
{
    if (!p_.presses)
        return;
    // The press reports through logOnce(), so a message that comes back on every press reaches the
    // log a single time.
    p_.presses->wingPress(index, picture, [this](const std::string& text) { logOnce(text); });
}

void PaletteWingPort::presetMouseUp(int32_t index, bool picture)
{
    if (!p_.presses)
        return;
    // The picture and the label of a preset have separate releases, so the flag must match the one
    // given to presetMouseDown().
    if (picture)
        p_.presses->pictureRelease(index, 1);
    else
        p_.presses->labelRelease(index, 1);
}

void PaletteWingPort::createNew()
{
    // A new preset is made by pressing the label at index 0, not through a call of its own.
    if (p_.presses)
        p_.presses->labelPress(0, 1, 0, true);
}

void PaletteWingPort::trashPreset(int32_t index)
{
    const auto it = buttons().find(index);
    // An unknown index, a button without a file and an absent trash all end here silently, with no
    // log line.
    if (it == buttons().end() || it->second.file.empty() || !p_.trash)
        return;
    // The path is copied out of the button first, so the log text below does not depend on the
    // button map staying unchanged during the deletion.
    const std::filesystem::path file = it->second.file;
    const std::string error = p_.trash->deleteToRecycleBin(file);
    // An empty error text means the deletion worked. The buttons are not reread here; that is the
    // job of rebuildTab().
    if (p_.peers)
        p_.peers->log(error.empty() ? "Control wing: preset moved to the trash: " + file.string()
                                    : "Control wing: preset not moved to the trash: " + file.string() + ": " + error);
}

void PaletteWingPort::rebuildTab()
{
    PaletteController& palettes = p_.palettes;
    const std::optional<PaletteTabButton> tab = palettes.activeTab();
    // The M FX tab reads its shapes when it opens; the property tabs read their folder.
    if (tab == PaletteTabButton::Movements)
        palettes.clickTab(PaletteTabButton::Movements);
    else
        palettes.readInPalettePresets();
    palettes.windowMouseMove(0, 0);
    // Raised last, so that whoever listens finds the buttons already reread.
    palettes.changed.raise();
}

void PaletteWingPort::refreshPresetLabelsAndWheels()
{
    PaletteController& palettes = p_.palettes;
    palettes.drawPresetLabels();
    // The Video tab keeps its wheel channels and values as they are. On the other tabs the
    // channels are assigned first, because the values are then fetched for the wheels as assigned.
    // The wheels are shown in both cases.
    if (!palettes.isTabActive(PaletteTabButton::Video)) {
        palettes.ports().wheels->assignEncoderWheelChannels();
        palettes.ports().wheels->setWheelValuesFromValuemem();
    }
    palettes.ports().wheels->showEncoderWheels(true);
}

// --- fine-adjust slider --------------------------------------------------------------------

bool PaletteWingPort::adjustSliderVisible() const { return p_.editor && p_.editor->slider().visible; }

// Moves the slider by delta and answers whether it moved. A step past either end is refused whole,
// not cut down to the limit: at 98 with a maximum of 100, a delta of 6 gives 104, so the slider
// stays at 98 and the answer is false. A hidden slider gives the same answer.
bool PaletteWingPort::stepAdjustSlider(int32_t delta)
{
    if (!adjustSliderVisible())
        return false;
    const OffsetEditor::Slider& s = p_.editor->slider();
    const int32_t value = s.value + delta;
    if (value < s.min || value > s.max)
        return false;
    p_.editor->scroll(value);
    return true;
}

void PaletteWingPort::hideAdjustSlider()
{
    if (p_.editor)
        p_.editor->release();
}

// --- bottom row ------------------------------------------------------------------------------

void PaletteWingPort::initClick()
{
    if (p_.palettes.commands())
        p_.palettes.commands()->Init_Click();
}

void PaletteWingPort::releaseMouseDown()
{
    if (p_.palettes.commands())
        p_.palettes.commands()->release_MouseDown(1);
}

void PaletteWingPort::releaseSelectedChannels()
{
    if (p_.palettes.commands())
        p_.palettes.commands()->releaseSelectedChannels();
}

// --- encoder wheels --------------------------------------------------------------------------

int32_t PaletteWingPort::wheelValue(int32_t wheel) const
{
    // Wheels count from 0 to kCount - 1. A 0 can therefore mean a wheel at zero, a number outside
    // that range or no wheels at all.
    return p_.wheels && wheel >= 0 && wheel < EncoderWheels::kCount ? p_.wheels->value(wheel) : 0;
}

void PaletteWingPort::setWheelTag(int32_t wheel, const std::string& tag)
{
    if (p_.wheels && wheel >= 0 && wheel < EncoderWheels::kCount)
        p_.wheels->setTag(wheel, tag);
}

void PaletteWingPort::wheelMouseMove(int32_t wheel, bool shift)
{
    if (p_.wheels && wheel >= 0 && wheel < EncoderWheels::kCount)
        p_.wheels->wingMove(wheel, shift);
}

void PaletteWingPort::stepEncoderWheel(int32_t wheel, int32_t amount)
{
    if (p_.wheels && wheel >= 0 && wheel < EncoderWheels::kCount)
        p_.wheels->stepEncoderWheel(wheel, amount);
}

// --- faders --------------------------------------------------------------------------------------

int32_t PaletteWingPort::faderCount() const { return p_.palettes.fadersTab() ? p_.palettes.fadersTab()->count() : 0; }

// Faders count from 1. Without a Faders tab faderCount() is 0 and no number passes, which is why
// the methods below use fadersTab() without a null test of their own once this has answered true.
bool PaletteWingPort::validFader(int32_t fader) const { return fader >= 1 && fader <= faderCount(); }

int32_t PaletteWingPort::lastTouchedFader() const
{
    // The 0 for an absent tab is never a valid fader number, so passing it on to the fader methods
    // does nothing.
    return p_.palettes.fadersTab() ? p_.palettes.fadersTab()->activeFader : 0;
}

int32_t PaletteWingPort::faderValue(int32_t fader) const
{
    return validFader(fader) ? p_.palettes.fadersTab()->fader(fader).myValue() : 0;
}

void PaletteWingPort::decreaseFader(int32_t fader)
{
    if (validFader(fader))
        p_.palettes.fadersTab()->fader(fader).decreaseValue();
}

void PaletteWingPort::increaseFader(int32_t fader)
{
    if (validFader(fader))
        p_.palettes.fadersTab()->fader(fader).increaseValue();
}

void PaletteWingPort::updateFader(int32_t fader, int32_t value)
{
    if (validFader(fader))
        p_.palettes.fadersTab()->fader(fader).updateValue(value);
}

void PaletteWingPort::releaseFader(int32_t fader)
{
    if (validFader(fader))
        p_.palettes.fadersTab()->fader(fader).releaseValue();
}

// Has the feedback number the faders and hands the resulting texts to the palette. Nothing happens
// unless the Faders tab is the active one, since the texts belong to that tab's layout.
void PaletteWingPort::numberWingFaders()
{
    FadersTab* tab = p_.palettes.fadersTab();
    if (!tab || !p_.palettes.isTabActive(PaletteTabButton::Faders))
        return;
    // Starts with one blank rectangle so that places[i] belongs to fader i; three faders give four
    // entries.
    std::vector<TwipRect> places(1);
    for (int32_t i = 1; i <= tab->count(); ++i) {
        const ChannelFader& f = tab->fader(i);
        places.push_back({f.left, f.top, ChannelFader::kWidth, ChannelFader::kHeight});
    }
    p_.palettes.setPrintedTexts(p_.feedback.numberWingFaders(places));
    // Comes after setPrintedTexts(), so a redraw that follows from it finds the new texts.
    tab->changed();
}

// --- Joystick tab ----------------------------------------------------------------------------------

bool PaletteWingPort::movingCenter() const { return p_.joystick && p_.joystick->services().shapes.movingCenter; }
bool PaletteWingPort::sizingShape() const { return p_.joystick && p_.joystick->services().shapes.sizingShape; }

void PaletteWingPort::setSizingShape(bool sizing)
{
    if (p_.joystick)
        p_.joystick->services().shapes.sizingShape = sizing;
}

void PaletteWingPort::joystickRightMouseUp()
{
    // Button 2 is the right one; the remaining arguments are zero because a wing key has no
    // pointer position.
    if (p_.joystick)
        p_.joystick->pad.mouseUp(2, 0, 0, 0);
}

void PaletteWingPort::joystickStep(int16_t tiltDirection, int16_t panDirection)
{
    if (p_.joystick)
        p_.joystick->buttons.joystickStep(tiltDirection, panDirection);
}

void PaletteWingPort::cycleStepSize()
{
    if (p_.joystick)
        p_.joystick->buttons.cycleStepSize();
}

int32_t PaletteWingPort::sizeValue(int axis) const
{
    if (!p_.joystick)
        return 0;
    // Axis 0 is X and any other number is Y, here and in the two methods below that take an axis.
    return axis == 0 ? p_.joystick->shapes.sizeX : p_.joystick->shapes.sizeY;
}

// Stores a size only if it lies in 0 to 255 and answers whether it did; 250 raised by 6 is 256, so
// 250 stays. Just the number changes here: the change handler runs when sizeScroll() is called
// afterwards.
bool PaletteWingPort::setSizeValue(int axis, int32_t value)
{
    if (!p_.joystick || value < 0 || value > 255)
        return false;
    (axis == 0 ? p_.joystick->shapes.sizeX : p_.joystick->shapes.sizeY) = value;
    return true;
}

// The axis is ignored, as one mouse-down handler serves both sizes.
void PaletteWingPort::sizeMouseDown(int)
{
    if (p_.joystick)
        p_.joystick->shapes.sizeMouseDown();
}

// Runs the change handler with the size already stored, so setSizeValue() has to come first for a
// new value to take effect.
void PaletteWingPort::sizeScroll(int axis)
{
    if (!p_.joystick)
        return;
    ShapeControls& shapes = p_.joystick->shapes;
    if (axis == 0)
        shapes.sizeX_Change(shapes.sizeX);
    else
        shapes.sizeY_Change(shapes.sizeY);
}

void PaletteWingPort::markArrow(Arrow arrow)
{
    if (p_.joystick)
        p_.joystick->buttons.markArrow(arrow);
}

void PaletteWingPort::stopArrowMove()
{
    if (p_.joystick)
        p_.joystick->buttons.stopArrowMove();
}

void PaletteWingPort::stepShape(int32_t direction)
{
    if (p_.joystick)
        p_.joystick->shapes.stepShape(direction);
}

void PaletteWingPort::fanClick()
{
    if (p_.joystick)
        p_.joystick->buttons.FanButton_Click();
}

std::string PaletteWingPort::shapeText(ShapeBox box) const
{
    if (!p_.joystick)
        return std::string();
    const ShapeControls& shapes = p_.joystick->shapes;
    switch (box) {
    case ShapeBox::StepShift: return shapes.txtStepShift;
    case ShapeBox::TotalSteps: return shapes.txtTotalSteps;
    case ShapeBox::FixtureOffset: return shapes.txtFixtureOffset;
    }
    // Reached only by a value outside the three named boxes; it gives the function a result on
    // that path too.
    return std::string();
}

// Goes through the change handlers instead of assigning the text fields, so that whatever a change
// sets off also happens for the wing.
void PaletteWingPort::setShapeText(ShapeBox box, const std::string& text)
{
    if (!p_.joystick)
        return;
    ShapeControls& shapes = p_.joystick->shapes;
    switch (box) {
    case ShapeBox::StepShift: shapes.txtStepShift_Change(text); break;
    case ShapeBox::TotalSteps: shapes.txtTotalSteps_Change(text); break;
    case ShapeBox::FixtureOffset: shapes.txtFixtureOffset_Change(text); break;
    }
}

void PaletteWingPort::logOnce(const std::string& text)
{
    // insert() reports true only for a text not seen before. The text is remembered even when
    // there are no peers, so one first offered without them is not logged later either. The set
    // lasts as long as this port.
    if (logged_.insert(text).second && p_.peers)
        p_.peers->log(text);
}

// Sets only the pressed state of the button; the command itself runs through initClick().
void PaletteWingPort::initMouseDown() { p_.palettes.setInitPressed(true); }

void PaletteWingPort::initMouseUp() { p_.palettes.setInitPressed(false); }

} // namespace brillor
