/*
 * Records, edits, saves and plays a list of button presses spaced by minutes or by beats.
 * Recording adds entries to autoPilotCollection and a text line for each to lstSequences, and the
 * two must stay in step because a line's place is used as its step number. Playing starts from
 * autoPilotPress or the start button; tmrLapse_Timer and recieveBeat then decide when the next
 * step is due, and runAutoPilotStep turns to its page and presses its button. Step numbers count
 * from 1 and list lines from 0, with step 0 asking for the next one.
 */
#include "engine/buttons/AutoPilot.h"

#include "engine/buttons/ButtonFileChoice.h"
#include "engine/buttons/MultiButtonFile.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/Prompter.h"
#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

namespace brillor {

namespace {
// Goes through float so that the shortest text comes out: a float 0.1 widened to double prints as
// 0.1, not 0.10000000149011612.
std::string boxText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}
} // namespace

AutoPilot::AutoPilot(PressContext& context, PressEngine& press, NewButtonPlacement& placement)
    : c_(context), press_(press), placement_(placement)
{
}

// The box can hold free text: whatever throws or gives a non-finite number counts as 0.
double AutoPilot::boxNumber(const std::string& text)
{
    try {
        const double v = leadingNumber(text);
        return std::isfinite(v) ? v : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

std::string AutoPilot::lineOf(const clsSequence& step)
{
    return trimTrailingBlanks(step.theName) + "  Release: " + (step.releaseActive ? "True" : "False");
}

void AutoPilot::createNewAutoPilot(bool isOn)
{
    recordingAutoPilot = isOn;
    // Switching recording on empties the old list; switching it off keeps the steps so that they
    // can be saved.
    if (isOn) {
        lstSequences.clear();
        autoPilotCollection.clear();
    }
    notify();
}

void AutoPilot::recordAutoPilotPress(int32_t index, int32_t stackFlag)
{
    ButtonPageModel& m = c_.model;
    if (index < 1 || index > m.currentPageButtonCount())
        return;
    const std::string name = m.button(index).name;
    // Flag 0 records a releasing step and 1 a step without release; other flags are not recorded
    // here.
    if (recordingAutoPilot && (stackFlag == 0 || stackFlag == 1))
        addAutoPilotStep(name, stackFlag == 0, 0);
    if (insertingAutoPilotEvent) {
        const int32_t position = lstSequences.selected >= 0 ? lstSequences.selected + 1 : 0;
        // addAutoPilotStep does nothing unless recording is on, so it is switched on for this one
        // call.
        recordingAutoPilot = true;
        addAutoPilotStep(name, true, position); // an inserted step always releases
        insertingAutoPilotEvent = false;
        recordingAutoPilot = false;
    }
}

void AutoPilot::addAutoPilotStep(const std::string& name, bool releaseActive, int32_t position)
{
    if (!recordingAutoPilot)
        return;
    clsSequence d;
    d.theName = name;
    d.myPage = c_.model.currentPage;
    if (!timeMode) {
        d.theBeat = static_cast<float>(boxNumber(txtBeats));
        d.beatBool = true;
    } else {
        d.theTime = static_cast<float>(boxNumber(txtTime));
        d.timeBool = true;
    }
    d.releaseActive = releaseActive;
    d.myIndex = static_cast<int32_t>(autoPilotCollection.size()) + 1;
    const auto count = static_cast<int32_t>(autoPilotCollection.size());
    if (position > 0 && position <= count) {
        autoPilotCollection.insert(autoPilotCollection.begin() + position, d);
        const int32_t line = std::min(position, lstSequences.count());
        lstSequences.lines.insert(lstSequences.lines.begin() + line, lineOf(d));
    } else {
        autoPilotCollection.push_back(d);
        lstSequences.lines.push_back(lineOf(d));
    }
    notify();
}

// Only appends, so callers clear lstSequences first.
void AutoPilot::listAutoPilotSteps()
{
    for (const clsSequence& step : autoPilotCollection)
        lstSequences.lines.push_back(lineOf(step));
}

void AutoPilot::clkInsertAutoEvent_Click()
{
    // Only the request is noted here; the next press that recordAutoPilotPress accepts uses it up.
    insertingAutoPilotEvent = true;
    c_.prompter.message("Press The Button On the Pages Above to Insert NOW", MessageButtons::Ok,
                        MessageIcon::Information);
}

void AutoPilot::clkDeleteAutoEvent_Click()
{
    // Read before the list is cleared, and turned into a step number by adding 1 below.
    const int32_t k = lstSequences.selected;
    if (k < 0 || k >= static_cast<int32_t>(autoPilotCollection.size()))
        return;
    lstSequences.clear();
    removeAutoPilotStep(k + 1);
    listAutoPilotSteps();
    autoPilotStep = 1;
    notify();
}

void AutoPilot::removeAutoPilotStep(int32_t n)
{
    if (n >= 1 && n <= static_cast<int32_t>(autoPilotCollection.size()))
        autoPilotCollection.erase(autoPilotCollection.begin() + (n - 1));
}

void AutoPilot::toggleAutoPilotStepMode()
{
    timeMode = !timeMode;
    notify();
}

void AutoPilot::selectAutoPilotMode(bool time)
{
    timeMode = time;
    notify();
}

void AutoPilot::udTimeClick(int32_t direction)
{
    // The box holds minutes, so direction 1 adds 30 seconds, from 1.5 to 2, and the value does not
    // go below 0.
    txtTime = boxText(std::max(0.0, boxNumber(txtTime) + 0.5 * direction));
    selectAutoPilotMode(true);
    storeStepValue(true);
}

void AutoPilot::udBeatClick(int32_t direction)
{
    // Whole beats, with 1 as the least.
    txtBeats = boxText(std::max(1.0, boxNumber(txtBeats) + direction));
    selectAutoPilotMode(false);
    storeStepValue(false);
}

void AutoPilot::storeStepValue(bool isTime)
{
    // autoPilotStep can lie outside the list, for instance 1 with an empty list; then only the box
    // changes.
    if (autoPilotStep < 1 || autoPilotStep > static_cast<int32_t>(autoPilotCollection.size()))
        return;
    clsSequence& step = autoPilotCollection[static_cast<std::size_t>(autoPilotStep - 1)];
    if (isTime)
        step.theTime = static_cast<float>(boxNumber(txtTime));
    else
        step.theBeat = static_cast<float>(boxNumber(txtBeats));
}

void AutoPilot::startStepping(int64_t nowMs)
{
    startActive = true;
    cmdStartCaption = "Stop";
    autoPilotStep = 1;
    // A minute back: a one-minute step is due at the first tick.
    autoPilotStepStart = nowMs - 60000;
    tmrLapseIntervalMs = 250;
    stepping_ = true;
    restartTimer.raise();
}

void AutoPilot::stopStepping()
{
    startActive = false;
    cmdStartCaption = "Start";
    stepping_ = false;
    c_.model.run.runningAutoPilotName.clear();
    restartTimer.raise();
}

void AutoPilot::cmdStart_Click(int64_t nowMs)
{
    // Tested before startActive, because a click in the step list sets this caption while playing
    // may go on.
    if (cmdStartCaption == "Save Changes") {
        // The steps go back into the running auto-pilot's file; the stepping goes on.
        if (!c_.model.run.runningAutoPilotName.empty())
            saveAutoDMXPilot(c_.model.run.runningAutoPilotName + ".ATO", true);
        cmdStartCaption = "Start";
        startActive = false;
    } else if (startActive) {
        stopStepping();
    } else {
        startStepping(nowMs);
    }
    notify();
}

void AutoPilot::stopAutoPilotButton()
{
    ButtonPageModel& m = c_.model;
    const std::string running = m.run.runningAutoPilotName;
    if (running.empty())
        return;
    // Only the shown page is searched; a running auto-pilot whose button lies on another page is
    // left untouched.
    for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
        if (m.button(i).name != running || m.button(i).kind != ButtonKind::AutoPilot)
            continue;
        m.buttonAt(i).tag = "auto off"; // the stored state stays
        stopStepping();
        m.notifyChanged();
        notify();
        return;
    }
}

bool AutoPilot::pressesButton(const std::string& page, const std::string& name) const
{
    // Read as runAutoPilotStep finds a step's page and button.
    return std::any_of(autoPilotCollection.begin(), autoPilotCollection.end(), [&](const clsSequence& step) {
        return trimBlanks(step.myPage) == page && trimBlanks(step.theName) == name;
    });
}

void AutoPilot::showClosing()
{
    c_.model.run.runningAutoPilotName.clear();
    lstSequences.clear();
    autoPilotCollection.clear();
    stopStepping();
}

void AutoPilot::runAutoPilotStep(int32_t step, int64_t nowMs)
{
    ButtonPageModel& m = c_.model;
    beatCount = 0;
    const auto count = static_cast<int32_t>(autoPilotCollection.size());
    // Step 0 moves on by one and wraps at the end: with 3 steps, 2 leads to 3 and 3 to 1.
    if (step == 0)
        step = autoPilotStep < count ? autoPilotStep + 1 : 1;
    autoPilotStep = step;
    if (count > 0 && step >= 1 && step <= count) {
        // A copy, so its values hold even if the page change or the press alters the collection.
        const clsSequence s = autoPilotCollection[static_cast<std::size_t>(step - 1)];
        const std::string page = trimBlanks(s.myPage);
        if (page != m.currentPage) {
            const auto& tabs = m.tabs();
            for (std::size_t t = 0; t < tabs.size(); ++t) {
                if (tabs[t].name != page)
                    continue;
                std::string error;
                m.cmdPages_Click(static_cast<int32_t>(t + 1), &error);
                if (!error.empty())
                    c_.log(error);
                break;
            }
        }
        const std::string name = trimBlanks(s.theName);
        for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
            if (m.button(i).name != name)
                continue;
            // The step's own value and mode go into the boxes, since the timer and the beat count
            // read the boxes to decide when the next step is due.
            if (s.timeBool) {
                txtTime = boxText(s.theTime);
                timeMode = true;
            } else if (s.beatBool) {
                txtBeats = boxText(s.theBeat);
                timeMode = false;
            }
            press_.cmdSequence_MouseUp(i, 1, 0, 0, s.releaseActive ? 0 : 501, PressSource::AutoPilot);
            // The wait counts from the press. When no button matches, the old start stays, so in
            // time mode the next tick can move straight on to the following step.
            autoPilotStepStart = nowMs;
            break;
        }
    }
    if (lstSequences.count() >= std::max(autoPilotStep, 1))
        lstSequences.selected = std::max(autoPilotStep, 1) - 1;
    // Clears the hold state, so that the press made above is not counted as a button still held
    // down.
    press_.holdTicks = 0;
    press_.buttonHeld = false;
    notify();
}

void AutoPilot::tmrLapse_Timer(int64_t nowMs)
{
    if (!stepping_)
        return;
    // Minutes become milliseconds: 1.5 is due 90000 ms after the step began. With the start that
    // startStepping sets, 0.5 or 1 is due at once, while 2 waits one more minute.
    const bool dueByTime = timeMode && boxNumber(txtTime) * 60000.0 + static_cast<double>(autoPilotStepStart) <=
                                           static_cast<double>(nowMs);
    const bool dueByBeats = !timeMode && boxNumber(txtBeats) <= beatCount;
    if (dueByTime || dueByBeats)
        runAutoPilotStep(0, nowMs);
}

void AutoPilot::recieveBeat(int64_t nowMs)
{
    ++beatCount;
    // Strictly more, whereas the timer accepts equal: with 4 beats set, the timer may step after
    // the fourth beat, and the fifth steps here if no tick came first.
    if (!timeMode && beatCount > boxNumber(txtBeats)) {
        // The timer starts its count again, at a second from now on.
        tmrLapseIntervalMs = 1000;
        restartTimer.raise();
        if (!c_.model.run.runningAutoPilotName.empty())
            runAutoPilotStep(0, nowMs);
    }
    cmdBeatsCaption = "Beats:" + std::to_string(beatCount);
    notify();
}

bool AutoPilot::lstSequences_MouseUp(int32_t button, int32_t selectedLine, int64_t nowMs)
{
    lstSequences.selected = selectedLine < lstSequences.count() ? selectedLine : -1;
    if (button != 1)
        return true;
    const int32_t n = lstSequences.selected >= 0 ? lstSequences.selected + 1 : 0;
    runAutoPilotStep(n, nowMs);
    if (selectedLine > 0 && selectedLine < lstSequences.count())
        lstSequences.selected = selectedLine;
    cmdStartCaption = "Save Changes";
    notify();
    return false;
}

void AutoPilot::autoPilotPress(int32_t index, int64_t nowMs)
{
    ButtonPageModel& m = c_.model;
    if (index < 1 || index > m.currentPageButtonCount())
        return;
    const std::string name = m.button(index).name;
    if (m.button(index).tag == "auto off") {
        // The one already running is stopped first; this also clears the running name, so the new
        // name is set only afterwards.
        stopAutoPilotButton();
        c_.setButtonTag(index, "auto on");
        loadAutoPilot(index, nowMs);
        // Loading can leave autoPilotStep at 1; 0 makes the next-step call begin with step 1
        // rather than 2.
        autoPilotStep = 0;
        m.run.runningAutoPilotName = name;
        runAutoPilotStep(0, nowMs);
    } else {
        c_.setButtonTag(index, "auto off");
        m.run.runningAutoPilotName.clear();
        lstSequences.clear();
        autoPilotCollection.clear();
        stopStepping();
    }
    m.notifyChanged();
    notify();
}

void AutoPilot::loadAutoPilot(int32_t index, int64_t nowMs)
{
    ButtonPageModel& m = c_.model;
    const std::filesystem::path file = m.buttonFile(index, ".ATO");
    lastDialogPath = file;
    lstSequences.clear();
    autoPilotCollection.clear();
    const MultiButtonFile::Contents contents = MultiButtonFile::load(file, false);
    if (contents.leftoverBytes > 0)
        c_.log("Auto-pilot " + file.string() + ": " + std::to_string(contents.leftoverBytes) +
               " bytes after the last whole record were left out");
    autoPilotCollection = contents.members;
    // Renumbered from 1 in file order, whatever numbers the records carried.
    for (std::size_t i = 0; i < autoPilotCollection.size(); ++i)
        autoPilotCollection[i].myIndex = static_cast<int32_t>(i + 1);
    listAutoPilotSteps();
    if (!stepping_)
        startStepping(nowMs);
    startActive = true;
    cmdStartCaption = "Stop";
    notify();
}

bool AutoPilot::saveAutoDMXPilot(const std::string& theFilename, bool overWrite, PressSource source)
{
    const auto file = ButtonFileChoice::choose(c_, theFilename, "Save DMX Auto Pilot", "(*.ATO)", ".ATO", source);
    if (!file)
        return false;
    lastDialogPath = *file;
    const std::string error = MultiButtonFile::save(*file, autoPilotCollection, false);
    if (!error.empty()) {
        c_.tell("The auto-pilot button could not be saved: " + error, source);
        return false;
    }
    // The button is placed only once its file is written, and named after the file without its
    // ending: Intro.ATO gives Intro.
    placement_.saveNewButtonPosition(file->stem().string(), false);
    if (!overWrite)
        placement_.setFlashButton();
    c_.model.refreshCurrentPage();
    return true;
}

} // namespace brillor
