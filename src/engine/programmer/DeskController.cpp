/*
 * Turns presses, drags and typing on the desk's strip into calls on the playback operations, and
 * keeps the captions, colours and flags that the strip shows. Nearly all handlers read
 * show_.currentPlayback afresh, so a change of playback redirects the next press.
 * returnSequenceNameForCurrentChaser pulls the playback's real state back into the lock, blackout,
 * blind and reverse fields; several handlers then decide from those fields, so they must be in
 * step before a press. Windows, messages and clearing are reached through the ports given to the
 * constructor, and lockDown widens Play and Stop from one playback to many.
 */
#include "engine/programmer/DeskController.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"
#include "engine/core/TypedNumbers.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/DeskPlaybackCaption.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/ToolWindowMenu.h"

#include <algorithm>
#include <exception>

namespace brillor {

// Only the text before the first colon counts: "1000:4" gives size 8, "999:4" gives 10. Without a
// colon, find returns npos and substr takes the whole text.
int32_t stepNumberFontSize(const std::string& stepText)
{
    const std::string before = stepText.substr(0, stepText.find(':'));
    return leadingNumber(before) > 999 ? 8 : 10;
}

// The references are kept, not copied, so the objects behind them must outlive the controller. The
// subscription's handler captures this, so it must not be called after the controller is gone.
DeskController::DeskController(ShowState& show, MainState& main, PlaybackOperations& operations,
                               DeskPresetEvents& events, Prompter& prompter, DeskWindowsPort& windows,
                               DeskClearAllPort& clearAll, DeskPeers peers)
    : show_(show), main_(main), ops_(operations), events_(events), prompter_(prompter), windows_(windows),
      clearAll_(clearAll), peers_(peers)
{
    // The registry mirrors a playback's "Fade Scenes" into the desk's box.
    motionFade_ = ops_.motionFadeSet.subscribe([this](bool ticked) { fadeScenes = ticked; });
    theme_.fill(kDeskDarkGrey);
}

DeskController::~DeskController() = default;

// --- The pressed buttons ---

void DeskController::mouseDown(DeskButton b, int32_t button, int32_t /*shift*/)
{
    const auto i = static_cast<std::size_t>(b);
    // Saves the button's theme colour in main_.savedButtonColor. There is one such slot for the
    // whole desk, so a press and its release belong together.
    changeButtonColor(theme_[i]);
    pressed_[i] = true;
    if (b == DeskButton::BT_OFf)
        BT_OFf_MouseDown(button);
}

void DeskController::click(DeskButton b)
{
    switch (b) {
    case DeskButton::cmdPause: cmdPause_Click(); break;
    case DeskButton::StepFoward: StepFoward_Click(); break;
    case DeskButton::StepPrevious: StepPrevious_Click(); break;
    case DeskButton::bt_store: bt_store_Click(); break;
    case DeskButton::cmdRecordAndAddScene: cmdRecordAndAddScene_Click(); break;
    case DeskButton::cmdSaveChanges:
        if (saveEnabled())
            cmdSaveChanges_Click();
        break;
    case DeskButton::cmdCreateNew0: cmdCreateNew_Click(0); break;
    case DeskButton::cmdCreateNew1: cmdCreateNew_Click(1); break;
    case DeskButton::cmdCreateNew2: cmdCreateNew_Click(2); break;
    default: break; // Play acts on mouse up, Stop on mouse down
    }
}

void DeskController::mouseUp(DeskButton b, int32_t /*button*/, int32_t /*shift*/)
{
    const auto i = static_cast<std::size_t>(b);
    if (b == DeskButton::BTON)
        BTON_MouseUp();
    pressed_[i] = false;
    // The colour goes back into theme_, where the next mouseDown picks it up to save it again.
    theme_[i] = changeButtonColorBack();
}

// --- Caption and display ---

std::string DeskController::returnSequenceNameForCurrentChaser()
{
    const int32_t current = show_.currentPlayback;
    // The qualifier picks the free function of the same name; without it the member would be
    // looked up instead. The rest of the method is side effect: it refreshes the button state for
    // the current playback.
    const std::string caption = brillor::returnSequenceNameForCurrentChaser(ops_.registry(), current);
    const int32_t priority = ops_.reportPlayBackPriority(current);
    // 5 is the unlocked priority and 10 the locked one. With another priority the lock button
    // stays as it was.
    if (priority == 5) {
        lockDown = false;
        lockColour = kDeskDarkGrey;
    } else if (priority == 10) {
        lockDown = true;
        lockColour = kDeskRed;
    }
    // The playback reports whether its shutters are open; the button is down while they are shut.
    blackoutDown = !ops_.reportBlackoutStatus(current);
    blackoutColour = blackoutDown ? kDeskBlack : kDeskWhite;
    const bool blind = ops_.returnIfPlaybackIsBlind(current);
    blindCaption = blind ? "Blind On:" : "Blind Off:";
    blindColour = blind ? kDeskRed : kDeskWhite;
    // The button names the direction the current playback runs in, so that pressing it
    // after a change of playback does what its caption says.
    const PlaybackWindow* w = ops_.registry().first(current);
    // Without a window for the current playback the caption is "Forward", which cmdReverse_Click
    // takes as running forward.
    reverseCaption = w && w->runsReversed() ? "Reverse" : "Forward";
    return caption;
}

// --- Transport ---

void DeskController::play(int32_t n, bool start)
{
    // With start false nothing is started and only the display below is brought up to date.
    if (start) {
        ops_.registry().playLoadedSequence(n, false, false, false);
        ops_.setChaseMode(n, 1, false);
    }
    if (n == show_.currentPlayback)
        main_.deskStrip.stepNumberForeColour = kDeskGreen;
    // The step range follows the current playback, even when n is another one.
    windows_.setShapeStepRange(1, ops_.getMaxSteps(show_.currentPlayback));
}

void DeskController::BTON_MouseUp()
{
    main_.deskStrip.stepNumberForeColour = kDeskGreen;
    // Locked, Play starts the fixed numbers 1 to 8, whereas Stop goes by the windows that are
    // running.
    if (lockDown) {
        for (int32_t k = 1; k <= 8; ++k)
            play(k, true);
    } else {
        play(show_.currentPlayback, true);
    }
}

void DeskController::BT_OFf_MouseDown(int32_t button)
{
    PlaybackRegistry& registry = ops_.registry();
    if (lockDown) {
        // Every running window by its own number (a window may carry a number above the
        // count); stopLoadedSequence spares priority 10.
        std::vector<int32_t> running;
        // Numbers are gathered before the first stop, so nothing a stop does to the registry can
        // upset this walk by index. Stops then run from the last window to the first.
        for (int32_t i = registry.DocumentCount(); i >= 1; --i)
            if (registry.window(i).getTimerStatus())
                running.push_back(registry.window(i).myPlaybackNumber());
        for (int32_t number : running)
            ops_.stopLoadedSequence(number);
    } else if (show_.currentPlayback > 0 && ops_.reportPlayBackPriority(show_.currentPlayback) < 10) {
        ops_.stopLoadedSequence(show_.currentPlayback);
    }
    // This stands outside the lock choice: button 1 ends a relative-time schedule even when no
    // playback was stopped above.
    if (button == 1 && windows_.schedulerRelativeTime())
        windows_.stopScheduler();
    windows_.updateDMXValueDisplay(true);
}

void DeskController::stopchase(int32_t button, bool fromChase)
{
    const int32_t current = show_.currentPlayback;
    // Button 1 lets go of the current playback's channels and, with fromChase, stops it as well.
    // Button 2 changes only the tooltip, according to whether the chase runs; it pauses nothing
    // itself.
    if (button == 1) {
        for (int32_t c = 1; c <= show_.channelCount; ++c) {
            const auto i = static_cast<std::size_t>(c);
            // Channels of other playbacks and those marked in spotlightChannel are left alone.
            // Only channelOwner's length is checked, so spotlightChannel, chaserRecordMarks and
            // lastSentLevels must be at least as long.
            if (i >= show_.channelOwner.size() || show_.channelOwner[i] != current || show_.spotlightChannel[i] != 0)
                continue;
            show_.chaserRecordMarks[i] = 0;
            show_.lastSentLevels[i] = 1000; // no level has it: the channel counts as changed
        }
        if (current != 0 && fromChase)
            ops_.stopLoadedSequence(current);
    } else if (button == 2) {
        stopToolTip = ops_.getChaserFlag(current) ? "Sequence Paused" : "Sequence Resumed";
    }
}

void DeskController::cmdAllPlaybacks_MouseDown(int32_t button, int32_t shift)
{
    // Acts only on button 1 with a shift value of exactly 1; a plain click leaves the lock alone.
    if (button != 1 || shift != 1)
        return;
    try {
        const int32_t current = show_.currentPlayback;
        // Locking gives the current playback priority 10, which Stop and the clear-all of
        // cmdCreateNew_Click spare; unlocking puts it back to 5.
        if (lockDown) {
            lockDown = false;
            lockColour = kDeskDarkGrey;
            ops_.setPlaybackPriority(current, 5, true);
            refreshCaption();
        } else {
            lockDown = true;
            ops_.setPlaybackPriority(current, 10, true);
            lockColour = kDeskRed;
        }
        ops_.registry().UpdateMainDisplay();
    } catch (const std::exception& e) {
        prompter_.message(std::string("No Playbacks Active:") + e.what());
    }
}

void DeskController::cmdPause_Click()
{
    const int32_t current = show_.currentPlayback;
    ops_.setPause(current, false);
    paused_.reset();
    // Remembered as paused only if the window has stopped running after setPause and has a file
    // loaded. A press that sets it running again therefore leaves paused_ empty.
    if (const PlaybackWindow* w = ops_.registry().first(current);
        w && !w->getTimerStatus() && !w->loadedSequenceFile().empty())
        paused_ = Paused{current, w->loadedSequenceFile()};
}

int32_t DeskController::pauseColour()
{
    // The memory is checked lazily, each time the colour is asked for: it lapses once the window
    // is gone, runs again or holds another file.
    if (paused_) {
        const PlaybackWindow* w = ops_.registry().first(paused_->playback);
        if (!w || w->getTimerStatus() || w->loadedSequenceFile() != paused_->file)
            paused_.reset();
    }
    // Another current playback hides the red without forgetting the pause: with 3 paused, choosing
    // 5 gives grey and going back to 3 gives red again.
    return paused_ && paused_->playback == show_.currentPlayback ? kDeskRed : kDeskDarkGrey;
}

void DeskController::StepFoward_Click()
{
    try {
        ops_.StepFoward(show_.currentPlayback);
    } catch (const std::exception&) {
    }
}

void DeskController::StepPrevious_Click() { ops_.stepBackWards(show_.currentPlayback); }

void DeskController::cmdReverse_Click()
{
    // The caption itself is the state: "Forward" means the next press reverses. Changing its
    // wording here means changing it everywhere it is set.
    if (reverseCaption == "Forward") {
        ops_.reverseChase(true);
        reverseCaption = "Reverse";
    } else {
        ops_.reverseChase(false);
        reverseCaption = "Forward";
    }
}

void DeskController::cmdAutoFollow_MouseUp()
{
    // A reference, so the assignment below writes the strip's colour. The old colour is read first
    // because it decides everything else: red means auto follow is on, and the press makes the
    // playback wait for GO.
    int32_t& colour = main_.deskStrip.cmdAutoFollowBackColour;
    const bool wasRed = colour == kDeskRed;
    ops_.setWaitForGO(show_.currentPlayback, wasRed);
    colour = wasRed ? kDeskBlack : kDeskRed;
    main_.deskStrip.wingAutoGoLed = !wasRed;
    peers_.wingLights.switchWingButton("autogo", !wasRed);
}

void DeskController::cmdBlind_MouseDown(int32_t button)
{
    if (button != 1)
        return;
    const int32_t current = show_.currentPlayback;
    ops_.setBlind(current, !ops_.returnIfPlaybackIsBlind(current));
    // Asked again after setting, so the caption shows what the playback reports and not what was
    // requested.
    const bool blind = ops_.returnIfPlaybackIsBlind(current);
    blindCaption = blind ? "Blind On:" : "Blind Off:";
    blindColour = blind ? kDeskRed : kDeskWhite;
}

void DeskController::cmdBlackOut_MouseUp()
{
    // The playback takes the state its shutters are in now and toggles it: shut (false)
    // opens them, open (true) shuts them.
    if (blackoutDown) {
        blackoutDown = false;
        ops_.blackOutPlaybacks(show_.currentPlayback, false);
        blackoutColour = kDeskWhite;
    } else {
        ops_.blackOutPlaybacks(show_.currentPlayback, true);
        blackoutColour = kDeskBlack;
        blackoutDown = true;
    }
}

void DeskController::cmdShowProperties_Click()
{
    // The strip changes nothing: the step-command editor is a window of its own.
}

// --- Lists ---

std::vector<DeskListItem> DeskController::playbackSelectorItems()
{
    updateLoadedPlaybackCollection();
    std::vector<DeskListItem> items;
    PlaybackRegistry& registry = ops_.registry();
    for (int32_t i = 1; i <= registry.DocumentCount(); ++i) {
        const PlaybackWindow& w = registry.window(i);
        // Hidden windows never enter items, so a hidden window does not keep a later visible one
        // with the same number off the list.
        const bool listed = std::any_of(items.begin(), items.end(),
                                        [&](const DeskListItem& item) { return item.number == w.myPlaybackNumber(); });
        if (w.isVisible() && !listed) // two windows with one number: the first stands for it
            items.push_back({w.windowCaption(), w.myPlaybackNumber()});
    }
    return items;
}

void DeskController::choosePlayback(int32_t playbackNumber)
{
    try {
        // Set first, because the calls below work on the current playback; if one of them throws,
        // the choice still stands. The number must fit int16_t.
        show_.currentPlayback = static_cast<int16_t>(playbackNumber);
        peers_.playbackWindows.bringPlaybackForward(playbackNumber);
        ops_.registry().UpdateMainDisplay();
        peers_.selection.selectCurrentChaserActiveFixtures();
        windows_.refreshPaletteButtons();
    } catch (const std::exception&) {
    }
}

std::vector<DeskListItem> DeskController::sceneListItems() const
{
    std::vector<DeskListItem> items;
    const int32_t current = show_.currentPlayback;
    const int32_t steps = ops_.getMaxSteps(current);
    for (int32_t s = 1; s <= steps; ++s)
        items.push_back({trimBlanks(ops_.getSceneName(current, s)) + numberText(s), s});
    return items;
}

void DeskController::chooseScene(int32_t step)
{
    const int32_t current = show_.currentPlayback;
    ops_.fadeFromCurrentOverride(current, step, 0);
    // Mode 0 here against the mode 1 that play sets: a chosen scene is held and not chased onward.
    ops_.setChaseMode(current, 0, false);
}

void DeskController::updateLoadedPlaybackCollection()
{
    main_.loadedPlaybacks = loadedPlaybackCaptions(ops_.registry());
}

// --- Boxes and sliders ---

void DeskController::txtSequenceDetails_Change(const std::string& text)
{
    sceneNameBox = text;
    ops_.setSceneName(show_.currentPlayback, 0, text);
}

bool DeskController::txtfadeTime_Change(int32_t index, const std::string& text)
{
    if (index < 0 || index >= static_cast<int32_t>(main_.txtfadeTime.size()))
        return false;
    const auto i = static_cast<std::size_t>(index);
    std::string& value = main_.txtfadeTime[i];
    // Kept only at the first change of an edit. If the box held "3" and "5" is taken but the next
    // text is refused, the box returns to "3", not to "5".
    if (!typingFrom_[i])
        typingFrom_[i] = value;
    std::optional<std::string> taken;
    // Box 5 holds a step number; the other boxes hold times, rewritten in the form typedTimeText
    // gives.
    if (index == 5) {
        if (const auto step = typedStepNumber(text))
            taken = std::to_string(*step);
    } else if (const auto seconds = typedTime(text)) {
        taken = typedTimeText(*seconds);
    }
    // While the text is refused the box keeps the value it had before the typing.
    value = taken ? *taken : *typingFrom_[i];
    return taken.has_value();
}

bool DeskController::txtfadeTime_Entered(int32_t index, const std::string& text)
{
    // True here means there is nothing to complain about, so an unknown box counts as fine, unlike
    // in txtfadeTime_Change.
    if (index < 0 || index >= static_cast<int32_t>(main_.txtfadeTime.size()))
        return true;
    const auto i = static_cast<std::size_t>(index);
    if (!typingFrom_[i])
        return true; // left without typing
    const bool taken = txtfadeTime_Change(index, text);
    // Ends the edit even when the text was refused, so the next typing starts from the value the
    // box holds now.
    typingFrom_[i].reset();
    return taken;
}

void DeskController::tellNotANumber() { prompter_.message(kNotANumericalValue); }

void DeskController::updateSequenceDetails(const std::string& text)
{
    // Text from the playback must not overwrite a name the operator is still typing.
    if (!editingSceneName)
        sceneNameBox = text;
}

void DeskController::sldrFadetime_MouseDown()
{
    if (ops_.getChaserFlag(show_.currentPlayback))
        chkUseFadetime_Click(true);
    main_.mouseDownOnFade = true;
}

void DeskController::sldrFadetime_Change(int32_t value)
{
    fadeSlider = std::clamp(value, 0, kFadeSliderMax);
    ops_.setFadeTimeSliderValue(show_.currentPlayback, fadeSlider);
}

void DeskController::setFadeTimeSlider(int32_t value)
{
    // The change is made with the flag up, as during a drag by hand. The old value is put back
    // afterwards so that a drag already under way is not ended.
    const bool was = main_.mouseDownOnFade;
    main_.mouseDownOnFade = true;
    sldrFadetime_Change(value);
    main_.mouseDownOnFade = was;
    chkUseFadetime_Click(true);
}

void DeskController::chkUseFadetime_Click(bool ticked)
{
    useFadetime = ticked;
    // The two flags are opposites: ticked puts the slider's time in force, unticked the steps' own
    // times.
    ops_.setUseSequenceFadetime(show_.currentPlayback, !ticked);
}

void DeskController::chkFade_Click(bool ticked)
{
    fadeScenes = ticked;
    ops_.setUseMotionfade(show_.currentPlayback, ticked);
}

void DeskController::sldrDimmer_Scroll(int32_t value)
{
    // This call is what dims the playback; sldrDimmer_Change alone only updates the display.
    ops_.setDimmerValue(value, show_.currentPlayback, false);
    sldrDimmer_Change(value);
}

void DeskController::playbackClearPressed(int32_t playbackNumber)
{
    if (paused_ && paused_->playback == playbackNumber)
        paused_.reset(); // stopped, no longer paused
    // fromChase is false, so the channels' marks are cleared without asking for another stop.
    if (playbackNumber == show_.currentPlayback)
        stopchase(1, false);
}

void DeskController::sldrDimmer_Change(int32_t value)
{
    dimmer = std::clamp(value, 0, 100);
    dimmerCaption = "Playback Dimmer: " + std::to_string(dimmer) + "%";
    // Scales 0..100 to a grey of 0..250, so 50 gives 125.
    dimmerGrey = roundHalfEven(dimmer * 2.5);
}

// --- Recording and scene commands ---

void DeskController::bt_store_Click()
{
    show_.sequenceChanged = true;
    // 0 means no current playback; recording then goes to playback 1.
    if (show_.currentPlayback == 0)
        show_.currentPlayback = 1;
    ops_.pressRecord(show_.currentPlayback, false);
    saveChangesCaption = "Save Changes As Button";
}

void DeskController::cmdRecordAndAddScene_Click()
{
    show_.sequenceChanged = true;
    if (show_.currentPlayback == 0)
        show_.currentPlayback = 1;
    ops_.pressRecord(show_.currentPlayback, true);
}

void DeskController::autoRecord()
{
    const int32_t current = show_.currentPlayback;
    const int32_t steps = ops_.getMaxSteps(current);
    if (ops_.getChaserFlag(current) && steps != 1)
        return; // a running chase of several steps is never rewritten by live changes
    show_.sequenceChanged = true;
    const int32_t step = ops_.returnCurrentStep(current);
    // On step 4 of 4 with record-plus-last set the target is 5; on step 2 of 4 it stays 2.
    const int32_t target = step == steps && ops_.getRecordPlusLast(current) ? step + 1 : step;
    // Old events of the target step go before updateSceneValues records the new values.
    events_.myPresetCls().removeEventIfInCurrentStep(target, false);
    ops_.updateSceneValues(current);
    saveChangesCaption = "Save Changes as Button";
}

void DeskController::cmdSaveChanges_Click() { windows_.SaveSeq_Click(); }

void DeskController::cmdUpdateCurrentSequence_Click()
{
    // Unticked first, so the steps' own times are in force when the sequence is updated.
    chkUseFadetime_Click(false);
    ops_.updateSequence(show_.currentPlayback);
}

void DeskController::cmdCreateNew_Click(int32_t index)
{
    PlaybackRegistry& registry = ops_.registry();
    // 0 adds a playback, 1 fades the current one out, 2 clears everything that is not locked.
    if (index == 0) {
        registry.clkAddPlaybackControl(0, false, true, false);
        registry.UpdateMainDisplay();
        cmdAllPlaybacksCaption = "New Sequence";
    } else if (index == 1) {
        ops_.fadeOutSequence(show_.currentPlayback);
        windows_.refreshCurrentlyPlaying();
        refreshCaption();
    } else if (index == 2) {
        windows_.setPaletteLiveMode(false);
        // Each window by its own number: a window may carry a number above the count.
        for (int32_t i = 1; i <= registry.DocumentCount(); ++i) {
            PlaybackWindow& w = registry.window(i);
            // Locked playbacks survive. The name box, button collections and desk events are
            // cleared inside the loop, so they too stay when every window is locked.
            if (w.returnMyPlayBackPriority() >= 10)
                continue;
            w.clearsequence();
            sceneNameBox.clear();
            w.setVisible(false);
            clearAll_.removeAllButtonCollections();
            events_.eventCollection->clear();
        }
        // The playback that was current may just have been cleared and hidden, so the registry
        // names a new one.
        show_.currentPlayback = static_cast<int16_t>(registry.returnFirstPlayback());
        reverseCaption = "Forward";
        cmdAllPlaybacksCaption = "Empty Playback";
        clickEmptyStage(peers_.stage);
        peers_.metronome.stopMetronome();
        lockDown = false;
        lockColour = kDeskDarkGrey;
        windows_.refreshPageOnly();
        clearAll_.clearMedia();
        clearAll_.resetSubmasterSequences();
        peers_.programWarning.unloadProgramWarning();
    }
}

void DeskController::clearsequence_Click()
{
    // The desk's preset events go only when the operator confirms (clearQuestionConfirmed):
    // Cancel keeps them with the sequence.
    windows_.openClearQuestion();
}

void DeskController::clearQuestionConfirmed()
{
    sceneNameBox.clear();
    events_.eventCollection->clear();
}

void DeskController::cmdSaveMulti_Click()
{
    if (ops_.registry().returnNumberOfPlaybacksActive() < 2) {
        prompter_.message("More Than 1 Playback must be active to Save Multi button");
        return;
    }
    windows_.openMultiWizard("multiPlaybackMode");
}

void DeskController::cmdBPM_MouseDown(int32_t button)
{
    if (button != 1)
        return;
    // The order matters: the capture writes into the current playback, so the new one must exist
    // first, and saving comes last to include what was captured.
    cmdCreateNew_Click(0);
    captureLiveLookInCurrentChaser();
    cmdSaveChanges_Click();
}

void DeskController::captureLiveLookInCurrentChaser()
{
    const auto current = show_.currentPlayback;
    // Every channel some playback owns moves to the current one; unowned channels stay free. With
    // 7 current, owners 2, 0, 5 become 7, 0, 7.
    for (int32_t c = 1; c <= show_.channelCount && static_cast<std::size_t>(c) < show_.channelOwner.size(); ++c)
        if (show_.channelOwner[static_cast<std::size_t>(c)] > 0)
            show_.channelOwner[static_cast<std::size_t>(c)] = current;
    PlaybackRegistry& registry = ops_.registry();
    // The events are copied first: the new playback's list grows while the others are read.
    EventCollection all;
    for (int32_t i = 1; i <= registry.DocumentCount(); ++i)
        if (SharedEventCollection events = registry.window(i).returnCollection())
            all.insert(all.end(), events->begin(), events->end());
    for (clsEvent& event : all)
        ops_.sendEventToPlayback(current, event);
}

void DeskController::lblBlackout_Click()
{
    try {
        // Each playback is set to the state before and toggled: from open it blacks out,
        // from blacked out it restores.
        if (!main_.grandBlackout) {
            main_.grandBlackout = true;
            blackoutLabelForeColour = kDeskOrange;
            blackOutAll(true);
        } else {
            main_.grandBlackout = false;
            blackoutLabelForeColour = kDeskWhite;
            blackOutAll(false);
        }
    } catch (const std::exception&) {
    }
}

void DeskController::blackOutAll(bool stateBefore)
{
    PlaybackRegistry& registry = ops_.registry();
    for (int32_t i = 1; i <= registry.DocumentCount(); ++i) {
        PlaybackWindow& w = registry.window(i);
        // Playback 1 is included even while hidden; other hidden windows keep their shutters as
        // they are.
        if (w.myPlaybackNumber() == 1 || w.isVisible())
            w.blackOutMyControlledShutters(true, stateBefore, false, false);
    }
}

void DeskController::clkShowPresetData_Click() { windows_.showPresetData(); }

int32_t DeskController::changeButtonColor(int32_t themeColour)
{
    // Keeps the theme colour for the release and answers with white, the colour of a pressed
    // button.
    main_.savedButtonColor = static_cast<uint32_t>(themeColour);
    return kDeskWhite;
}

} // namespace brillor
