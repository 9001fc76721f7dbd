/*
 * Turns the wing's note messages into actions on the desk, the windows around it and the stage
 * selection. A message must pass the wing switch and the channel test, may then switch the program
 * to programming mode, and is finally matched by its note text. The shift and fade-adjust flags
 * live in MainState: one note sets them and later messages read them.
 */
#include "engine/programmer/DeskWing.h"

#include "engine/core/VbNumbers.h"
#include "engine/programmer/DeskController.h"
#include "engine/output/MidiNoteOutput.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/ProgrammingModePort.h"

namespace brillor {

// Mouse down comes before the click, as with a real left click, and the release sends only the
// mouse up. Only the press counts as consumed.
bool DeskWing::key(int which, bool press)
{
    const auto b = static_cast<DeskButton>(which);
    if (press) {
        desk_.mouseDown(b, 1, 0);
        desk_.click(b);
        return true;
    }
    desk_.mouseUp(b, 1, 0);
    return false;
}

bool DeskWing::recieveMidiNote(const std::string& theNote, const std::string& theChannel, const std::string& velocity)
{
    MainState& m = desk_.mainState();
    if (!m.brillorControlWing)
        return false;
    if (leadingNumberOrZero(theChannel) != 1)
        return false;
    const double n = leadingNumberOrZero(theNote);
    // Notes 16 to 45 except 39 and 40 enter programming mode before their key is handled. Velocity
    // plays no part here, so a release of note 37 switches just as its press does.
    if (!mode_.inProgrammingMode() && n > 15 && n < 46 && n != 39 && n != 40)
        mode_.switchToProgrammingMode();
    const bool press = leadingNumberOrZero(velocity) > 0;
    const std::string& note = theNote;

    if (note == "34") { // Play: acts on the release
        if (press) {
            desk_.mouseDown(DeskButton::BTON, 1, 0);
            return true;
        }
        desk_.mouseUp(DeskButton::BTON, 1, 0);
        return false;
    }
    if (note == "35")
        return key(static_cast<int>(DeskButton::cmdPause), press);
    if (note == "36") { // Stop: acts on the press
        if (press) {
            desk_.mouseDown(DeskButton::BT_OFf, 1, 0);
            return true;
        }
        desk_.mouseUp(DeskButton::BT_OFf, 1, 0);
        return false;
    }
    if (note == "37")
        return key(static_cast<int>(DeskButton::StepPrevious), press);
    if (note == "38")
        return key(static_cast<int>(DeskButton::StepFoward), press);
    if (note == "39")
        return press ? save() : false;
    if (note == "40")
        return key(static_cast<int>(DeskButton::cmdCreateNew2), press);
    if (note == "41") {
        if (press)
            desk_.removescene_Click();
        return press;
    }
    if (note == "42") {
        // While the add-preset window is shown it takes both press and release, so the strip's
        // record button sees neither.
        if (neighbours_.addPresetShown()) {
            if (press)
                neighbours_.createPreset();
            return true;
        }
        return key(static_cast<int>(DeskButton::cmdRecordAndAddScene), press);
    }
    if (note == "43")
        return key(static_cast<int>(DeskButton::cmdCreateNew0), press);
    if (note == "44")
        return key(static_cast<int>(DeskButton::cmdCreateNew1), press);
    if (note == "45") {
        if (press)
            return true;
        desk_.cmdAutoFollow_MouseUp();
        return false;
    }
    if (note == "47") {
        m.wingShiftPressed = press;
        return false;
    }
    if (note == "91")
        return moveFadeTime(10);
    if (note == "92")
        return moveFadeTime(-10);
    if (note == "93" || note == "117") {
        if (press) {
            stage_.selectPreviousFixture();
            stage_.changed.raise();
        }
        return press;
    }
    if (note == "96" || note == "118") {
        if (press) {
            stage_.selectNextFixture();
            stage_.changed.raise();
        }
        return press;
    }
    if (note == "114")
        return stepPlayback(-1, press);
    if (note == "116")
        return stepPlayback(1, press);
    if (note == "115") {
        // The toggle acts on the release, then mirrors its new state to the output as note 115, on
        // or off.
        if (leadingNumberOrZero(velocity) != 0)
            return false;
        neighbours_.showActiveWheels("");
        m.wingFadeTimeAdjust = !m.wingFadeTimeAdjust;
        if (out_) {
            if (m.wingFadeTimeAdjust)
                out_->sendNoteOn(1, 115, 64);
            else
                out_->sendNoteOff(1, 115, 0);
        }
        return true;
    }
    return false;
}

// One key serves two stages: it opens the dialog when that is closed and presses its save button
// when it is shown. With shift held it updates the current sequence instead and leaves the dialog
// alone.
bool DeskWing::save()
{
    if (!neighbours_.saveSequenceEnabled())
        return false;
    if (desk_.mainState().wingShiftPressed) {
        desk_.cmdUpdateCurrentSequence_Click();
        return false;
    }
    if (!neighbours_.saveDialogShown()) {
        desk_.windows().SaveSeq_Click();
        return true;
    }
    int32_t playback = 0;
    // A playback without a sequence gets a name by count: 4 buttons in use on the page give
    // "Sequence 5".
    if (desk_.operations().getCurrentSequence(desk_.show().currentPlayback, playback).empty())
        neighbours_.setSaveDialogName("Sequence " + numberText(neighbours_.currentPageButtonCount() + 1));
    neighbours_.pressSaveDialogSave();
    return true;
}

// Works only while note 115 has switched fade adjust on, and goes through the slider's own mouse
// down, change and mouse up.
bool DeskWing::moveFadeTime(int32_t by)
{
    MainState& m = desk_.mainState();
    if (!m.wingFadeTimeAdjust)
        return false;
    desk_.sldrFadetime_MouseDown();
    desk_.sldrFadetime_Change(desk_.fadeSlider + by);
    desk_.sldrFadetime_MouseUp();
    if (m.wingShiftPressed)
        desk_.operations().setFadeTimeSliderValue(0, desk_.fadeSlider);
    return true;
}

// Keeps the playback number between 1 and DocumentCount(): with 4 playbacks and the 4th current, a
// step of 1 would give 5 and is refused.
bool DeskWing::stepPlayback(int32_t by, bool press)
{
    if (neighbours_.paletteFadersOpen())
        return false;
    ShowState& show = desk_.show();
    if (by < 0 && show.currentPlayback <= 1)
        return false;
    if (by > 0 && show.currentPlayback + 1 > desk_.operations().registry().DocumentCount())
        return false;
    if (!press)
        return false;
    desk_.choosePlayback(show.currentPlayback + by);
    return true;
}

} // namespace brillor
