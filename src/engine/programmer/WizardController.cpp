/*
 * Leads the operator page by page from picking fixtures to a saved sequence, all on the desk's
 * current playback. Next, Back and outside state changes set wizardPage and then call
 * showWizardPage(), which does the page's work, sets text and captions and notifies the view. Page
 * 1 is a pass-through that chooses the playback and goes straight on to page 2. The captions are
 * also state: "Retry" changes what Back does, and "Save" must be set before page 9 will save.
 */
#include "engine/programmer/WizardController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brillor {

const char* const WizardController::kWelcome =
    "Welcome to the Sequence Wizard. This Wizard will take you through the steps of creating a sequence for playback "
    "during a show. Follow the steps and see how easy it is to create a custom sequence."
    "                                                               "
    "Press The NEXT Button to Start.";
const char* const WizardController::kMediaTitle = "Select Media File To Play when Button Is Pressed";

namespace {

const char* const kPage2 = "Please select the Fixture Group from the Group Palette (on the top left corner of your "
                           "screen) you would like to create a new sequence for.";
const char* const kPage3 = " We are trying to open the shutter of all selected fixtures and turn up the dimmer. If the "
                           "lights did not respond please use the shutter and beam presets or Faders to turn on the "
                           "fixtures then press next.";
const char* const kPage4 = "From the Palette select the COLOR you would like the beam to be for the new sequence then "
                           "press Next. If you do not want to select a color Press Next";
const char* const kPage5 = "From the Palette select the GOBO you would like the beam to be for the new sequence then "
                           "press Next. If you do not want to select a gobo Press Next";
const char* const kPage6 =
    "Please Set Fadetime for the sequence you would like to create using the fader below. Keep in mind this fadetime "
    "can be over-riden at anytime during playback. Advanced users may also set gobo rotation, Prism settings and any "
    "other settings desired from the faders on the Pallete above.";
const char* const kPage7Pan =
    "From the Shape Palette select the Shape for the movement of the new Sequence. You can also change the offset per "
    "fixture for that shape with the up and down buttons below each Shape Preset. If your fixture does not have pan "
    "and tilt just press any shape to continue.";
const char* const kPage7Rgb = "From the Palette Select the RGB Macro of the new Sequence. If your fixture does not have "
                              "RGB channels just press any RGB Macro.";
const char* const kPage8 =
    "The sequence is now playing back. You can preview the sequence if fixtures are connected with the USB to DMX "
    "hardware or in the 3d Visualizer window. Would you like to save the Sequence as a Button for recall later.";

// Seconds of a slider value, in single precision as the playback's fade slider counts them.
float secondsOf(int32_t value)
{
    return 3.0f * static_cast<float>(value) / static_cast<float>(WizardController::kSliderMaximum);
}

} // namespace

std::string WizardController::fadeTimeText(int32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f Seconds", static_cast<double>(secondsOf(value)));
    return text;
}

// Takes the fade time as the length of one beat: 3 seconds give 60 / 3.001, rounded to 20BPM. The
// added 0.001 keeps a slider at 0 from dividing by zero.
std::string WizardController::bpmText(int32_t value)
{
    const double t = static_cast<double>(secondsOf(value));
    return std::to_string(static_cast<long long>(std::nearbyint(60.0 / (t + 0.001)))) + "BPM";
}

void WizardController::load()
{
    // A metronome beating into the playbacks would fight the wizard's fade time.
    s_.windows.stopMetronome();
    // Page 0 is the welcome text. showWizardPage() has no case for it, so the text is set here,
    // and the first Next leads to page 1.
    wizardPage = 0;
    instructions = kWelcome;
    notify();
}

void WizardController::openTab(PaletteTab tab)
{
    s_.palette.openTab(tab);
}

// The number is raised without a limit, because showWizardPage() ignores numbers it has no case
// for.
void WizardController::cmdNext_Click()
{
    wizardActive = true;
    ++wizardPage;
    showWizardPage();
}

// Jumps straight to a page without passing through those between; the page's own work still runs.
void WizardController::recieveStateChange(int32_t TheNewState)
{
    wizardPage = TheNewState;
    showWizardPage();
}

// Goes back, but does not stop on pages 1 and 3. From 5 it shows 4; from 4 it gets 3 and then 2,
// so the lights step is not run again; from 3 it gets 2 and then 1, and page 1 picks a playback
// and moves on to 2.
void WizardController::cmdBack_Click()
{
    // "Retry" stands only on the last page. Page 1 puts the caption back to "Back", and the steps
    // below then pass through page 1 once more, so a retry ends on the group page.
    if (backCaption == "Retry") {
        recieveStateChange(1);
        mediaButtonsVisible = false;
        hideFadeControls();
        mediaLabelVisible = false;
    }
    if (wizardPage > 1)
        --wizardPage;
    if (wizardPage == 2)
        wizardPage = 1;
    if (wizardPage == 3)
        wizardPage = 2;
    showWizardPage();
}

// Makes a playback that is not running the current one and empties its sequence, as every later
// page acts on s_.show.currentPlayback. The first idle window with a number above 0 is taken.
void WizardController::pickWizardPlayback()
{
    PlaybackRegistry& registry = s_.playbacks.registry();
    // A window that runs is the operator's show, visible or not: never taken.
    for (int32_t i = 1; i <= registry.DocumentCount(); ++i) {
        PlaybackWindow& w = registry.window(i);
        if (w.myPlaybackNumber() > 0 && !w.getTimerStatus()) {
            s_.show.currentPlayback = static_cast<int16_t>(w.myPlaybackNumber());
            s_.playbacks.clearSequenceInChaser(w.myPlaybackNumber());
            return;
        }
    }
    // With every numbered playback running, a new one gets the number after the highest: 1, 2 and
    // 5 give 6. Its window is added before the sequence is cleared under that number.
    int32_t highest = 0;
    for (int32_t i = 1; i <= registry.DocumentCount(); ++i)
        highest = std::max(highest, registry.window(i).myPlaybackNumber());
    registry.clkAddPlaybackControl(highest + 1, false, false, false);
    s_.show.currentPlayback = static_cast<int16_t>(highest + 1);
    s_.playbacks.clearSequenceInChaser(highest + 1);
}

// One matching fixture in the selection is enough. Fixtures count from 1, so the last usable index
// is the table's size less one; an empty table gives -1 and the loop does not run.
bool WizardController::selectionHas(bool rgb) const
{
    const int32_t count = std::min<int32_t>(s_.show.fixtureCount, static_cast<int32_t>(s_.show.fixtures.size()) - 1);
    for (int32_t n = 1; n <= count; ++n) {
        if (!s_.windows.isSelected(n))
            continue;
        const ClsFixture& type = s_.show.fixtureTypeSlot(s_.show.fixtures[static_cast<std::size_t>(n)].fixtureType);
        if (rgb ? type.rgbFixture : type.panChannel > 0)
            return true;
    }
    return false;
}

// Called from pages 7 and 8. The step count is checked so that a sequence that already has steps
// is not recorded into again.
void WizardController::recordWhenEmpty()
{
    if (s_.playbacks.getMaxSteps(s_.show.currentPlayback) == 0)
        s_.playbacks.pressRecord(s_.show.currentPlayback, true);
}

// Runs the work of the page in wizardPage. Pages can be entered from either direction or by a
// jump, so each sets the fade controls it needs instead of relying on the page before.
void WizardController::showWizardPage()
{
    switch (wizardPage) {
    case 1:
        nextCaption = "Next";
        backCaption = "Back";
        pickWizardPlayback();
        wizardPage = 2;
        showWizardPage();
        return;
    case 2:
        s_.playbacks.clearSequenceInChaser(s_.show.currentPlayback);
        instructions = kPage2;
        cmdGroups_Click();
        break;
    case 3:
        s_.windows.turnOnLights(false);
        instructions = kPage3;
        cmdUser_Click();
        break;
    case 4:
        instructions = kPage4;
        cmdColor_Click();
        break;
    case 5:
        // Back from page 6 arrives here with the fade controls still showing.
        hideFadeControls();
        instructions = kPage5;
        cmdGobo_Click();
        break;
    case 6:
        instructions = kPage6;
        cmdUser_Click();
        showFadeControls();
        // Sends the slider's present value, so the playback has the fade time shown even if the
        // operator never moves the slider.
        sliderChange(sliderValue);
        break;
    case 7:
        hideFadeControls();
        // Pan and tilt are asked first: a selection that has both movement and RGB gets the
        // shapes. With neither there is nothing to choose, and a step is recorded at once if the
        // sequence is empty.
        if (selectionHasPanTilt()) {
            instructions = kPage7Pan;
            cmdMovements_Click();
        } else if (selectionHasRgbFixture()) {
            instructions = kPage7Rgb;
            cmdRGB_Click();
        } else {
            recordWhenEmpty();
        }
        break;
    case 8:
        recordWhenEmpty();
        instructions = kPage8;
        nextCaption = "Save";
        backCaption = "Retry";
        mediaButtonsVisible = true;
        showFadeControls();
        break;
    case 9:
        if (nextCaption != "Save")
            return;
        hideFadeControls();
        s_.windows.showSaveSequenceButton(s_.show.currentPlayback);
        // The wizard is reset and the view told before unload(), which comes last so that no step
        // here runs after the window is gone.
        wizardPage = 1;
        s_.windows.setFlashButton();
        notify();
        s_.windows.unload();
        return;
    default:
        return;
    }
    notify();
}

// Clamps and passes the value on, without touching the labels or notifying; sliderScroll() adds
// those for a move by hand.
void WizardController::sliderChange(int32_t value)
{
    sliderValue = std::clamp(value, 0, kSliderMaximum);
    s_.playbacks.setFadeTimeSliderValue(s_.show.currentPlayback, sliderValue);
}

void WizardController::sliderScroll(int32_t value)
{
    sliderChange(value);
    if (s_.palette.movementsTabActive())
        s_.palette.setShapeSpeed(static_cast<int32_t>(
            std::lround(std::fabs(static_cast<double>(sliderValue) / kSliderMaximum * 100.0 - 100.0))));
    fadeTimeLabel = fadeTimeText(sliderValue);
    bpmLabel = bpmText(sliderValue);
    notify();
}

// Flips the wizard's own flag and hands it on; the playback is not asked for its present setting.
void WizardController::cmdFadeScenes_Click()
{
    fadeScenesRed = !fadeScenesRed;
    s_.playbacks.setUseMotionfade(s_.show.currentPlayback, fadeScenesRed);
    notify();
}

void WizardController::cmdAddVideoFile_Click()
{
    const std::optional<std::string> chosen = s_.prompter.openFile(
        kMediaTitle, s_.programFolder.string(),
        {"(*.mp4,*.mp3,*.wav,*.avi,*.mid,*.mpg) Media files (*.mp4 *.mp3 *.mpg *.avi *.wav *.mid)",
         "(*.wav) WAVE files (*.wav)", "(*.mp3) MP3 Files (*.mp3)", "(*.*) All Files (*)"});
    // A cancelled dialog leaves an empty name, which the length test below turns away. That test
    // also drops names too short for one character and an ending such as ".mp3".
    mediaFileName = chosen.value_or(std::string());
    mediaLabelVisible = true;
    notify();
    if (mediaFileName.size() < 5)
        return;
    // The step command is four comma-separated fields with no escaping: a comma in the
    // path would shift the fields.
    if (mediaFileName.find(',') != std::string::npos) {
        s_.prompter.message("The media file's path holds a comma, which a step command cannot carry. Please rename "
                            "the file or its folder and try again.",
                            MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    const int32_t playback = s_.show.currentPlayback;
    // An empty playback gets its one step first, so that step 1 exists to carry the command.
    if (s_.playbacks.getMaxSteps(playback) <= 0)
        s_.playbacks.setMaxStepsValue(playback, 1);
    // For intro.mp3 the command reads "8,intro.mp3,100,Auto Insert From Wizard", with the path as
    // its second field.
    s_.playbacks.setSceneStringLong(playback, "8," + mediaFileName + ",100,Auto Insert From Wizard", 1);
}

} // namespace brillor
