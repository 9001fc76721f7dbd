/*
 * Turns the notes of a control wing into actions on the palette window: tabs, presets, encoder
 * wheels, faders and the joystick tab's shape controls. recieveMidiNote lets a note in only in
 * wing mode on channel 1, sets shift and times the press, then passes the note through the
 * joystick, wheel, fader, key and preset stages in that order. A stage can end the call early, so
 * one key can mean different things depending on the open tab. Shift and the move step, set at the
 * start, steer the later stages, and the result tells the caller whether the key was taken.
 */
#include "engine/palettes/PaletteWing.h"

#include "engine/core/VbNumbers.h"
#include "engine/palettes/PaletteActions.h"
#include "engine/palettes/WingFeedback.h"
#include "engine/palettes/WingHighlight.h"

#include <cmath>
#include <exception>

namespace brillor {

namespace {
// The note of the first tab key; keyStage subtracts it to get the PaletteTabButton value.
constexpr int32_t kTabKeyFirst = 16;
constexpr int32_t kFadersNote = 27;

// The whole number a text starts with; none when the text holds no digit at all.
std::optional<int32_t> numberOf(const std::string& text)
{
    if (text.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    const double v = leadingNumber(text);
    // Keeps the cast below within int32_t; written as a negated range test so that NaN is refused
    // too.
    if (!(v > -2147483648.0 && v < 2147483647.0))
        return std::nullopt;
    return static_cast<int32_t>(std::trunc(v));
}

// A shape box's number; the call ends when the box holds no number.
struct NotANumber : std::exception {
    const char* what() const noexcept override { return "the shape box holds no number"; }
};
int32_t boxNumber(const std::string& text)
{
    try {
        return wholeNumberText(text);
    } catch (const std::exception&) {
        // Any conversion failure becomes this one exception, which leaves the stages and is logged
        // by recieveMidiNote.
        throw NotANumber();
    }
}

bool oneOf(PaletteActions& a, std::initializer_list<PaletteTabButton> tabs)
{
    // With no tab open the optional is empty and equals none of the listed tabs, so the answer is
    // false.
    const std::optional<PaletteTabButton> active = a.activeTab();
    for (PaletteTabButton t : tabs)
        if (active == t)
            return true;
    return false;
}
} // namespace

int32_t PaletteWing::moveStepFor(double interval)
{
    if (interval < 0 || interval >= 1)
        return 1;
    // Rounded to three decimals first, as the interval was measured in thousandths.
    double acceleration = std::round((0.05 - interval) * 1000.0) / 1000.0;
    acceleration = acceleration > 0 ? acceleration * 100 : 0;
    return acceleration > 0 ? roundHalfEven(acceleration + 1) : 1;
}

void PaletteWing::pressTiming(int64_t nowMs)
{
    // The first press has no interval: a slow step.
    const double interval = lastPressMs_ ? static_cast<double>(nowMs - *lastPressMs_) / 1000.0 : 1.0;
    lastPressMs_ = nowMs;
    moveStep_ = moveStepFor(interval);
    a_.setMoveStep(moveStep_);
}

bool PaletteWing::recieveMidiNote(const std::string& channel, const std::string& note, const std::string& velocity,
                                  int64_t nowMs)
{
    // Declared outside the try so that a key already taken is still reported as taken when a later
    // step throws.
    bool consumed = false;
    try {
        // 1. The gate.
        if (!a_.wingMode() || numberOf(channel) != 1)
            return false;
        const std::optional<int32_t> number = numberOf(note);
        const std::optional<int32_t> vel = numberOf(velocity);
        if (!number || !vel)
            return false;
        const Note n{note, *number, *vel};
        // Velocity 0 is a release. The stages apply their own thresholds, and some of them ask for
        // more than 1.
        const bool press = n.velocity > 0;

        // 2. Tab and programming keys bring programming mode, on press and on release.
        if (!a_.programmingMode() && n.number > 15 && n.number < 46 && n.number != 39 && n.number != 40)
            a_.switchToProgrammingMode();
        // 3. Shift, seen by the later consumers too.
        if (n.number == 47)
            a_.setShiftPressed(press);
        // 4. Press timing, for every key.
        if (press)
            pressTiming(nowMs);

        // A stage's result says whether the call ends here, which is separate from consumed: a
        // shape key held back by its divider ends the call without being reported as taken.
        if (joystickStage(n, consumed))
            return consumed;
        if (wheelStage(n, consumed))
            return consumed;
        // The fader stage cannot end the call, so a key it has taken still reaches keyStage.
        faderStage(n, consumed);
        if (keyStage(n, consumed))
            return consumed;
        presetStage(n, consumed);
    } catch (const std::exception& e) {
        a_.logOnce(std::string("recieveMidiNote: ") + e.what());
    }
    return consumed;
}

bool PaletteWing::joystickStage(const Note& n, bool& consumed)
{
    const bool applies = a_.activeTab() == PaletteTabButton::Joystick && !a_.fadeTimeAdjust() && a_.programmingMode();
    if (!applies) {
        // The pad no longer applies, so a centre move still under way is finished here, on the
        // next note of whatever kind.
        if (a_.movingCenter()) {
            a_.setSizingShape(false);
            a_.joystickRightMouseUp();
        }
        return false;
    }
    // Velocity 1 counts as a release in this stage, like 0: the right button goes up and the note
    // passes on to the later stages.
    if (n.velocity > 1) {
        int16_t tilt = 0, pan = 0;
        switch (n.number) {
        case 91: pan = -1; break;
        case 92: pan = 1; break;
        case 95: tilt = -1; break;
        case 94: tilt = 1; break;
        default: break;
        }
        if (tilt != 0 || pan != 0) {
            a_.joystickStep(tilt, pan);
            consumed = true;
            return true;
        }
    } else {
        a_.joystickRightMouseUp();
        return false;
    }

    // Acts only when isNewValue answers false for the key's divider. Otherwise the call still
    // ends, but the key is not taken.
    auto divided = [this, &consumed](const std::string& key, const std::function<void()>& act) {
        if (!a_.isNewValue(key)) {
            act();
            consumed = true;
        }
        return true;
    };
    auto size = [this, &consumed](int axis, int32_t delta) {
        // A value beyond the slider's range ends the call as it stands.
        if (!a_.setSizeValue(axis, a_.sizeValue(axis) + delta))
            return true;
        // The mouse-down is sent only when no sizing is under way, so repeated steps do not start
        // it anew.
        if (!a_.sizingShape())
            a_.sizeMouseDown(axis);
        a_.sizeScroll(axis);
        consumed = true;
        return true;
    };
    auto arrow = [this, &consumed](Arrow which) {
        a_.markArrow(which);
        a_.stopArrowMove();
        consumed = true;
        return true;
    };
    switch (n.number) {
    case 93:
    case 96:
        a_.cycleStepSize();
        consumed = true;
        return false;
    case 50: return size(0, -1);
    case 51: return size(0, 1);
    case 55: return size(1, -1);
    case 56: return size(1, 1);
    case 60: return arrow(Arrow::Left);
    case 61: return arrow(Arrow::Right);
    case 65: return arrow(Arrow::Up);
    case 66: return arrow(Arrow::Down);
    case 70: return divided("70", [this] { a_.stepShape(-1); });
    case 71:
    // Both keys step forward and share the divider "71".
    case 72: return divided("71", [this] { a_.stepShape(1); });
    case 86:
    case 87:
        a_.fanClick();
        consumed = true;
        return true;
    default: break;
    }
    bool ends = false;
    stepShapeBox(n, consumed, ends);
    return ends;
}

// Steps the number in a shape box by one within its bounds. At a bound, ends stays false and the
// note goes on to the later stages; within bounds the call ends here, even when the divider holds
// the step back.
bool PaletteWing::stepShapeBox(const Note& n, bool& consumed, bool& ends)
{
    ShapeBox box = ShapeBox::StepShift;
    int32_t by = 0;
    std::string key;
    bool inRange = false;
    switch (n.number) {
    case 75:
        // The step shift may go down to 0: from 1 it is allowed, from 0 it is refused.
        inRange = boxNumber(a_.shapeText(ShapeBox::StepShift)) - 1 >= 0;
        by = -1, key = "75";
        break;
    case 76:
        // The step shift may reach the total number of steps but not pass it: with 8 steps, 7 can
        // become 8 and 8 stays.
        inRange = boxNumber(a_.shapeText(ShapeBox::TotalSteps)) >= boxNumber(a_.shapeText(ShapeBox::StepShift)) + 1;
        by = 1, key = "76";
        break;
    case 80:
        box = ShapeBox::FixtureOffset;
        // The fixture offset runs from -1 to 512, so 0 can still be lowered once.
        inRange = boxNumber(a_.shapeText(box)) - 1 >= -1;
        by = -1, key = "80";
        break;
    case 81:
        box = ShapeBox::FixtureOffset;
        inRange = boxNumber(a_.shapeText(box)) + 1 <= 512;
        // This key shares its divider with the left arrow.
        by = 1, key = "60";
        break;
    default: return false;
    }
    if (!inRange)
        return false;
    ends = true;
    if (!a_.isNewValue(key)) {
        a_.setShapeText(box, std::to_string(boxNumber(a_.shapeText(box)) + by));
        consumed = true;
    }
    return true;
}

// Moves a wheel's value by the given step within 0..255. At 250 a step of 6 would give 256: with
// clamp the wheel goes to 255, without clamp it stays at 250. A clamped turn that hits the limit
// neither steps the encoder wheel nor sets consumed.
void PaletteWing::turnWheel(int32_t wheel, int32_t by, bool clamp, bool& consumed)
{
    const bool shift = a_.shiftPressed();
    const int32_t next = a_.wheelValue(wheel) + by;
    if (next > 255 || next < 0) {
        if (!clamp)
            return;
        a_.setWheelTag(wheel, next > 255 ? "255" : "0");
        a_.wheelMouseMove(wheel, shift);
        return;
    }
    a_.setWheelTag(wheel, std::to_string(next));
    a_.wheelMouseMove(wheel, shift);
    if (shift)
        a_.stepEncoderWheel(wheel, by);
    if (clamp)
        consumed = true;
}

bool PaletteWing::wheelStage(const Note& n, bool& consumed)
{
    // Outside programming mode the wheels answer only while the palette type is "Video".
    if (!a_.programmingMode() && a_.activePaletteType() != "Video")
        return false;
    if (a_.activeTab() != PaletteTabButton::Faders && n.number >= 50 && n.number <= 87 && n.velocity > 1) {
        // The keys come in groups of five, one group per wheel: note 61 is 11 past 50, so wheel 2
        // and kind 1, which turns up. Kind 0 turns down, and the other kinds do nothing here.
        const int32_t wheel = (n.number - 50) / 5;
        const int32_t kind = (n.number - 50) % 5;
        if (kind == 1)
            turnWheel(wheel, moveStep_, true, consumed);
        else if (kind == 0)
            turnWheel(wheel, -moveStep_, true, consumed);
    }
    if (n.velocity > 0 && !a_.fadeTimeAdjust()) {
        int32_t wheel = -1, by = 0;
        switch (n.number) {
        case 91: wheel = 9, by = -moveStep_; break;
        case 92: wheel = 9, by = moveStep_; break;
        case 95: wheel = 10, by = moveStep_; break;
        case 94: wheel = 10, by = -moveStep_; break;
        default: break;
        }
        if (wheel >= 0) {
            // Pan and tilt stop at their limits, and the key is still taken there.
            turnWheel(wheel, by, false, consumed);
            consumed = true;
            return true;
        }
    }
    return false;
}

void PaletteWing::faderStage(const Note& n, bool& consumed)
{
    if (a_.activeTab() != PaletteTabButton::Faders || !a_.programmingMode())
        return;
    if (n.number >= 50 && n.number <= 87 && n.velocity > 0) {
        const int32_t kind = (n.number - 50) % 5;
        // The same groups of five as the wheels, shifted by the first fader: note 61 addresses the
        // fader two after it.
        const int32_t fader = (n.number - 50) / 5 + fb_.firstFader();
        if (fader <= a_.faderCount() && kind <= 2) {
            if (kind == 0) {
                a_.decreaseFader(fader);
            } else if (kind == 1) {
                a_.increaseFader(fader);
            } else {
                // A push steps half, full, released.
                const int32_t v = a_.faderValue(fader);
                // The ranges also catch values between the steps: 40 goes to 127 and 200 goes to
                // 255.
                if (v >= 0 && v <= 126) {
                    a_.updateFader(fader, 127);
                } else if (v >= 127 && v <= 254) {
                    a_.updateFader(fader, 255);
                } else if (v == 255) {
                    a_.updateFader(fader, 0);
                    a_.releaseFader(fader);
                }
            }
            consumed = true;
        }
    }
    // Fader numbers start at 1 here, so a value of 0 or less means there is no touched fader to
    // step.
    const int32_t touched = a_.lastTouchedFader();
    if (touched > 0 && touched <= a_.faderCount() && (n.number == 88 || n.number == 89)) {
        if (n.number == 88)
            a_.decreaseFader(touched);
        else
            a_.increaseFader(touched);
        consumed = true;
    }
}

// Handles the keys with fixed functions, comparing mostly by the note's text. True ends the call
// before the preset stage, whether or not the key was taken.
bool PaletteWing::keyStage(const Note& n, bool& consumed)
{
    const bool press = n.velocity > 0;
    const bool shift = a_.shiftPressed();
    const std::string& t = n.text;
    const bool padTab = oneOf(a_, {PaletteTabButton::Matrix, PaletteTabButton::Joystick, PaletteTabButton::Faders});

    if (t == "33") { // Init
        if (shift) {
            a_.releaseSelectedChannels();
            if (press) {
                a_.releaseSelectedChannels();
                consumed = true;
            }
        } else if (press) {
            a_.initClick();
            a_.initMouseDown();
            consumed = true;
        } else {
            a_.initMouseUp();
            consumed = true;
        }
        return false;
    }
    // The text must be exactly the number, so "016" is not accepted as a tab key.
    if (n.number >= kTabKeyFirst && n.number <= 31 && t == std::to_string(n.number)) {
        // Tabs open on release, though the press is reported as taken as well.
        if (!press) {
            if (shift)
                deferred_.later([this] { a_.createNew(); });
            else
                a_.clickTab(static_cast<PaletteTabButton>(n.number - kTabKeyFirst));
        }
        consumed = true;
        return false;
    }
    if (t == "46") { // Release
        if (a_.programmingMode() && press) {
            a_.releaseMouseDown();
            consumed = true;
        }
        return false;
    }
    if (t == "88" || t == "89") {
        // On these tabs the key has no highlight to move. On the Faders tab faderStage may already
        // have taken it, and consumed keeps that answer.
        if (padTab)
            return true;
        if (press)
            return false;
        const bool next = t == "89";
        if (a_.adjustSliderVisible()) {
            // Beyond the slider's range the call ends as it stands.
            if (a_.stepAdjustSlider(next ? 1 : -1))
                consumed = true;
        } else if (!a_.isNewValue(t)) {
            if (next)
                WingHighlight::moveNextHighLight(a_);
            else
                WingHighlight::movePreviousHighLight(a_);
            consumed = true;
        }
        return false;
    }
    if (t == "113" || t == "90") {
        if (padTab)
            return true;
        // Only 113 deletes with shift; 90 activates the highlighted preset with or without it.
        if (t == "113" && shift) {
            if (press)
                deleteHighlightedPreset();
            return false;
        }
        if (press)
            activateHighlightedPreset();
        else
            a_.refreshPresetLabelsAndWheels();
        consumed = true;
        return false;
    }
    if ((t == "114" || t == "115" || t == "116") && a_.activeTab() == PaletteTabButton::Faders && !press) {
        // Notes 114 to 116 select banks 1 to 3, on release.
        selectBank(n.number - 113);
        fb_.noteOn(n.number, 127);
        consumed = true;
    }
    return false;
}

void PaletteWing::selectBank(int32_t bank)
{
    fb_.turnMidiDisplay(kFadersNote);
    // The bank is set before the faders are numbered, so that the numbering follows the new bank.
    fb_.setFaderBank(bank);
    a_.numberWingFaders();
}

void PaletteWing::activateHighlightedPreset()
{
    // While the adjust slider is shown, the key only puts it away and applies no preset.
    if (a_.adjustSliderVisible()) {
        a_.hideAdjustSlider();
        return;
    }
    const int32_t h = WingHighlight::getHighlightedPreset(a_.buttons());
    if (h > 0 && a_.buttons().count(h)) {
        // Down and up are both sent on the key's press, because its release is used to refresh the
        // labels.
        a_.presetMouseDown(h, false);
        a_.presetMouseUp(h, false);
    }
}

void PaletteWing::deleteHighlightedPreset()
{
    const int32_t h = WingHighlight::getHighlightedPreset(a_.buttons());
    if (h <= 0 || !a_.buttons().count(h))
        return;
    // The button's own file goes; nothing is applied or recorded on the way.
    a_.trashPreset(h);
    // Rebuilt after the file is gone, so that the tab no longer offers the preset.
    a_.rebuildTab();
}

void PaletteWing::presetStage(const Note& n, bool& consumed)
{
    if (n.number < 0 || n.number > 15 || !a_.programmingMode())
        return;
    // The position among the shown buttons, counted from 1: note 3 means the 4th, and with shift
    // the 20th.
    const int32_t wanted = n.number + (a_.shiftPressed() ? 16 : 0) + 1;
    int32_t count = 0;
    int32_t index = 0;
    // Hidden buttons are skipped, so the keys follow what is on screen and not the button indices.
    // An index of 0 afterwards means there are fewer shown buttons than wanted.
    for (const auto& [i, b] : a_.buttons())
        if (WingHighlight::isShown(i, b) && ++count == wanted) {
            index = i;
            break;
        }
    if (index == 0)
        return;
    const bool picture = oneOf(a_, {PaletteTabButton::Video, PaletteTabButton::Rgb, PaletteTabButton::Movements});
    if (n.velocity > 0) {
        a_.presetMouseDown(index, picture);
        consumed = true;
        return;
    }
    a_.presetMouseUp(index, picture);
    consumed = true;
    a_.refreshPresetLabelsAndWheels();
}

} // namespace brillor
