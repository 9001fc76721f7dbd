#pragma once
// The auto-pilot: a list of button presses played one after another, each step lasting a
// number of minutes (Time mode) or beats (Beats mode), round and round. It records the
// buttons the operator presses (the auto-pilot wizard), inserts and deletes steps, starts,
// stops and saves, and steps on the 250 ms ticks of the panel's timer and on the beats of
// the beat detector. Time comes in as milliseconds of a steady clock.
//
// Every step press restarts the step clock, whether it stacks or releases. The number boxes
// are read for their leading number (0 when none). Loading an auto-pilot while another one
// steps goes on stepping with the loaded steps.

#include "engine/core/Notice.h"
#include "engine/buttons/AutoPilotList.h"
#include "engine/buttons/NewButtonPlacement.h"
#include "engine/buttons/PressContext.h"
#include "engine/buttons/PressEngine.h"
#include "engine/buttons/clsSequence.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class AutoPilot {
public:
    AutoPilot(PressContext& context, PressEngine& press, NewButtonPlacement& placement);

    std::vector<clsSequence> autoPilotCollection;
    AutoPilotList lstSequences;
    bool recordingAutoPilot = false;
    bool insertingAutoPilotEvent = false;
    int32_t autoPilotStep = 0;
    int64_t autoPilotStepStart = 0;
    int32_t beatCount = 0;
    std::filesystem::path lastDialogPath;

    // --- The panel's controls ---
    // Time mode when true ("Time" marked), Beats mode when false ("Beats" marked).
    bool timeMode = false;
    std::string txtTime = "1";
    std::string txtBeats = "32";
    std::string cmdBeatsCaption = "Beats";
    std::string cmdStartCaption = "Start";
    bool startActive = false; // the Start control's running look
    // The step timer: on while the auto-pilot steps; 250 ms, 1000 ms after a beat overflow.
    bool stepping() const { return stepping_; }
    int32_t tmrLapseIntervalMs = 250;
    // The panel redraws; the timer restarts with its interval.
    Notice<> changed;
    Notice<> restartTimer;

    // --- Recording ---
    void createNewAutoPilot(bool isOn);
    // Offered every press of a sequence or multi button before it acts: stackFlag 1 stack,
    // 0 release.
    void recordAutoPilotPress(int32_t index, int32_t stackFlag);
    // position 0 appends; n inserts after step n.
    void addAutoPilotStep(const std::string& name, bool releaseActive, int32_t position);
    void listAutoPilotSteps();

    // --- Editing ---
    void clkInsertAutoEvent_Click();
    // Removes the selected step; nothing when none is selected.
    void clkDeleteAutoEvent_Click();
    void removeAutoPilotStep(int32_t n);
    void cmdTime_Click() { toggleAutoPilotStepMode(); }
    void cmdBeats_Click() { toggleAutoPilotStepMode(); }
    void toggleAutoPilotStepMode();
    void selectAutoPilotMode(bool time);
    // The arrows beside the boxes: 0.5 minutes, 1 beat a click; they select their mode and
    // store the value in the current step.
    void udTimeClick(int32_t direction);
    void udBeatClick(int32_t direction);
    void storeStepValue(bool isTime);

    // --- Running ---
    void cmdStart_Click(int64_t nowMs);
    void stopAutoPilotButton();
    // step 0: the one after the current step, wrapping after the last.
    void runAutoPilotStep(int32_t step, int64_t nowMs);
    void tmrLapse_Timer(int64_t nowMs);
    void recieveBeat(int64_t nowMs);
    // A release on the list with the given line selected (-1 none); button 1 left. Answers
    // true when the auto-pilot menu is to open.
    bool lstSequences_MouseUp(int32_t button, int32_t selectedLine, int64_t nowMs);

    // --- Buttons and files ---
    // A press on an auto-pilot button.
    void autoPilotPress(int32_t index, int64_t nowMs);
    // Reads cell index's .ATO into the steps and the list and starts stepping. Throws
    // FormatError when it cannot be read.
    void loadAutoPilot(int32_t index, int64_t nowMs);
    // Writes the steps as <page folder>/<theFilename> (".ATO" included; empty asks). A new
    // button flashes; overWrite saves an existing one again. Answers whether it was written.
    bool saveAutoDMXPilot(const std::string& theFilename, bool overWrite, PressSource source = PressSource::Mouse);

    // A step's line: "<name>  Release: True".
    static std::string lineOf(const clsSequence& step);
    // The leading number of a box, 0 when none.
    static double boxNumber(const std::string& text);

    // Whether one of the steps presses the button of that name on that page.
    bool pressesButton(const std::string& page, const std::string& name) const;

    // The show closes: the running auto-pilot stops stepping, whichever page shows.
    void showClosing();

private:
    void startStepping(int64_t nowMs);
    void stopStepping();
    void notify()
    {
        changed.raise();
    }

    PressContext& c_;
    PressEngine& press_;
    NewButtonPlacement& placement_;
    bool stepping_ = false;
};

} // namespace brillor
