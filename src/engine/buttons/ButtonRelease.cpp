/*
 * Takes running page buttons off and keeps the page in step with what still plays. A sequence
 * release fades its playback, has the state store drop the button from the shared running
 * collection, and renews the page marks. Timeline buttons and the scheduler's cells go through the
 * press dispatcher instead. Ends of fades meet in three flags: doneWithFade sets them and
 * checkDoneWithFadeDelay uses them up, so that one refreshNow can serve many requests.
 */
#include "engine/buttons/ButtonRelease.h"

#include "engine/buttons/PageSettingsFile.h"
#include "engine/buttons/PressEngine.h"
#include "engine/buttons/RunningSequenceIndex.h"
#include "engine/buttons/SchedulerService.h"
#include "engine/core/FieldScanner.h"
#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/output/MidiNoteOutput.h"

#include <algorithm>
#include <exception>

namespace brillor {

void ButtonRelease::releaseAllOnPage(int32_t callingIndex)
{
    ButtonPageModel& m = c_.model;
    try {
        const int32_t callingGroup = m.groupOfButton(callingIndex);
        const PageSettingsFile settings(m.pageFolder(m.currentPage));
        bool any = false;
        for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
            PageButton& b = m.buttonAt(i);
            if (b.tag != "on" || b.kind != ButtonKind::Sequence)
                continue;
            // A number of 0 or less means that no playback was found, and priority 10 is the lock;
            // either leaves the button running.
            const int32_t pb = m.getButtonPlayback(b.name);
            if (pb <= 0 || c_.ops.reportPlayBackPriority(pb) == 10)
                continue;
            // With a calling cell in group 2, a running button of group 3 stays on; with -1 both
            // are released.
            if (settings.buttonGroup(b.name) != callingGroup && callingIndex != -1)
                continue;
            c_.store.release(m.shortcutCollection, b.name);
            c_.ops.fadeOutSequence(pb);
            // The collection no longer holds the button, so this flag is what lets
            // ButtonStates::derive keep it on during the fade.
            b.fadingOut = true;
            any = true;
        }
        if (any) {
            m.markPagesWithRunningButtons();
            m.notifyChanged();
        }
    } catch (const std::exception&) {
        // Ends quietly where it stands.
    }
}

void ButtonRelease::releaseSequenceButton(const clsSequence& d)
{
    int32_t pb = 0;
    if (!c_.registry.returnIfFilenameIsLoaded(c_.relativeName(d.myPage, d.theName), pb))
        pb = 0;
    if (pb > 0) {
        // Priority 5 replaces a lock at 10, so a locked button is released here too, unlike in
        // releaseAllOnPage.
        c_.ops.setPlaybackPriority(pb, 5, false);
        c_.ops.fadeOutSequence(pb);
        c_.ops.hidePlayback(pb);
    }
    // The store only notes "off" in memory; it reaches the file with a later flush.
    c_.store.release(c_.model.shortcutCollection, d.theName);
    c_.model.markPagesWithRunningButtons();
}

void ButtonRelease::releaseAllAndCreateNew(bool release)
{
    if (!release) {
        c_.port.openStartWizard();
        return;
    }
    // releaseAllOnPage handles sequence buttons only, so the multis, the auto-pilot and the
    // timelines each need a step of their own.
    c_.peers.releaseAllMultiOnPage(0, true);
    releaseAllOnPage(-1);
    c_.peers.stopAutoPilotButton();
    releaseTimelineButtons();
}

void ButtonRelease::releaseTimelineButtons()
{
    // Tag and count are read anew for each cell, so a change made by one press counts for the
    // cells after it.
    for (int32_t i = 1; i <= c_.model.currentPageButtonCount(); ++i)
        if (c_.model.button(i).tag == "timeline on")
            presses_.cmdSequence_MouseUp(i, 1, 0, 501, 0, PressSource::Edit);
}

void ButtonRelease::removeAllButtonCollections()
{
    releaseAllAndCreateNew(true);
    // The release above passes over locked sequences and other pages; clearing the collection
    // drops their entries as well.
    c_.model.shortcutCollection.clear();
    c_.model.run.runningMultiNames.clear();
    c_.model.run.runningAutoPilotName.clear();
    c_.model.markPagesWithRunningButtons();
}

void ButtonRelease::doneWithFade(bool byPass)
{
    const int64_t now = c_.nowMs();
    if (byPass) {
        lastRefreshMs_ = now;
        anyRequest_ = true;
        refreshNow();
        return;
    }
    // With requests at 1000, 1300 and 2200 ms, the first is due at once, the second is put off and
    // moves the window's end to 2100, and the third is due again. A request exactly 800 ms after
    // the last is still put off.
    if (!anyRequest_ || now > lastRefreshMs_ + kRefreshQuietMs)
        due_ = true;
    else
        pending_ = true;
    anyRequest_ = true;
    lastRefreshMs_ = now;
}

void ButtonRelease::checkDoneWithFadeDelay()
{
    const bool run = due_ || pendingEarlier_;
    // The flags move on one stage before the refresh runs, so a request made during refreshNow is
    // kept for the next call. If due_ and pending_ were both set in one tick, this call refreshes
    // and so does the next.
    due_ = false;
    pendingEarlier_ = pending_;
    pending_ = false;
    if (run)
        refreshNow();
}

void ButtonRelease::refreshNow()
{
    ++refreshes_;
    refreshCurrentlyPlaying();
    c_.model.refreshPageOnly();
}

void ButtonRelease::refreshCurrentlyPlaying()
{
    ButtonPageModel& m = c_.model;
    const bool wing = m.wing && c_.port.wingMode();
    for (const auto& [key, d] : m.shortcutCollection.entries()) {
        int32_t pb = 0;
        if (!c_.registry.returnIfFilenameIsLoaded(c_.relativeName(d.myPage, d.theName), pb))
            continue;
        // Another playback may hold the same file (the one its steps were recorded on): the
        // one that runs it takes the channels, the press's own first; while none runs it,
        // the press's own keeps them.
        if (d.myPlayback > 0 && d.myPlayback != pb)
            if (const PlaybackWindow* found = c_.registry.first(pb))
                pb = c_.playbackOfFile(RunningSequenceIndex::keyOf(found->loadedSequenceFile()), d.myPlayback);
        if (pb > 0)
            c_.ops.refreshPlaybackChannels(pb);
        if (wing && trimControlChars(d.myPage) == m.currentPage) {
            // Group 2 gives 47 + 10 = 57; text that is no number, or a negative one, counts as
            // group 0 and gives 47.
            const int32_t g = std::max(0, std::atoi(d.myButtonGroup.c_str()));
            m.wing->sendNoteOn(1, 47 + 5 * g, 127);
        }
    }
    m.markPagesWithRunningButtons();
    m.notifyChanged();
}

void ButtonRelease::processSequenceButtonFromScheduler(const std::string& theName)
{
    ButtonPageModel& m = c_.model;
    try {
        const std::string page = delimitedField(theName, 2, "\\");
        const std::string file = delimitedField(theName, 3, "\\");
        const auto& tabs = m.tabs();
        for (std::size_t t = 0; t < tabs.size(); ++t) {
            if (tabs[t].name != page)
                continue;
            // Tabs are stored from 0 but clicked from 1. The loop ends right after the click, so
            // the list is not read again once the page has changed.
            if (static_cast<int32_t>(t + 1) != m.currentPageIndex) {
                std::string error;
                m.cmdPages_Click(static_cast<int32_t>(t + 1), &error);
                if (!error.empty())
                    c_.tell(error, PressSource::Scheduler);
            }
            break;
        }
        // Both names are compared in lower case, so the case used in the schedule does not matter.
        std::string wanted = file;
        std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char ch) { return std::tolower(ch); });
        for (int32_t i = 1; i <= m.currentPageButtonCount(); ++i) {
            std::string have = m.sequenceFile(i).filename().string();
            std::transform(have.begin(), have.end(), have.begin(), [](unsigned char ch) { return std::tolower(ch); });
            if (have == wanted && m.button(i).kind == ButtonKind::Sequence) {
                // A release press of the cell.
                presses_.toggleSequenceButton(i, 0, 0, PressSource::Scheduler);
                return;
            }
        }
        // No such file on the page: nothing is pressed.
    } catch (const std::exception&) {
        c_.tell("Error Executing Timeline Button: " + theName, PressSource::Scheduler);
    }
}

} // namespace brillor
