/*
 * Turns presses on a page's buttons into playback, multi, auto-pilot and scheduler actions.
 * cmdSequence_MouseUp lets decidePress choose the action and carries it out; a sequence button
 * goes on through toggleSequenceButton to start or stop, as its state word says. A start records a
 * descriptor that ties the button to its playback, and a stop releases it. The scene list works
 * through the show's currentPlayback, which has to be set before an entry is picked.
 */
#include "engine/buttons/PressEngine.h"

#include "engine/buttons/PageSettingsFile.h"
#include "engine/buttons/RunningSequenceIndex.h"
#include "engine/buttons/SchedulerService.h"
#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <exception>
#include <filesystem>

namespace brillor {

namespace {
// True for "on" and "timeline on", false for "off" and "timeline off".
bool endsWithOn(const std::string& tag) { return tag.size() >= 2 && tag.compare(tag.size() - 2, 2, "on") == 0; }

// A channel's live level before and after a fade-out was cut short by its clear.
struct KeptLevel {
    // Index into dmxLevels and channelOwner, counted from 1.
    std::size_t channel;
    int32_t live;
    // Stays 0 until putBackLiveLevels fills it in.
    int32_t cleared;
};

// Must run before the clear, because it finds the playback's channels by their owner and the clear
// may give them up. Slot 0 is skipped, and the bound keeps the loop inside channelOwner even if
// channelCount is larger.
void keepLiveLevels(const ShowState& show, int32_t playback, std::vector<KeptLevel>& kept)
{
    const auto me = static_cast<int16_t>(playback);
    const std::size_t channels = std::min(static_cast<std::size_t>(show.channelCount) + 1, show.channelOwner.size());
    for (std::size_t c = 1; c < channels; ++c)
        if (show.channelOwner[c] == me)
            kept.push_back({c, show.dmxLevels[c], 0});
}

// Starts at first, so only the playback just cleared is handled. Going over earlier entries again
// would record their put-back light as the cleared level.
void putBackLiveLevels(ShowState& show, std::vector<KeptLevel>& kept, std::size_t first)
{
    for (std::size_t k = first; k < kept.size(); ++k) {
        KeptLevel& level = kept[k];
        // Noted before the live level overwrites it, so that a press that starts nothing can
        // return to it.
        level.cleared = show.dmxLevels[level.channel];
        // A channel another playback holds now is that playback's.
        if (show.channelOwner[level.channel] == 0)
            show.dmxLevels[level.channel] = level.live;
    }
}

// The page's copy of whether the scheduler runs, and which schedule.
void syncScheduleState(PressContext& c)
{
    SchedulerService& scheduler = c.port.scheduler();
    c.model.run.scheduleRunning = scheduler.scheduleRunning();
    c.model.run.currentScheduleName = scheduler.currentScheduleFile().stem().string();
}
} // namespace

PressEngine::PressEngine(PressContext& context, ButtonRelease& release) : c_(context), release_(release) {}

// Index 0 is accepted although it has no button behind it: it gets an empty name, the tag "off"
// and no playback, and m.button is not asked for it.
void PressEngine::cmdSequence_MouseUp(int32_t index, int32_t button, int32_t shift, float x, float y,
                                      PressSource source)
{
    ButtonPageModel& m = c_.model;
    if (index < 0 || index > m.currentPageButtonCount())
        return;
    buttonHeld = false;
    pressedButtonIndex = index;
    pressedButtonName = index > 0 ? m.button(index).name : std::string{};
    const std::string tag = index > 0 ? m.button(index).tag : std::string("off");
    const bool sequence = index == 0 || m.button(index).kind == ButtonKind::Sequence;
    const int32_t pb = index > 0 && sequence ? m.getButtonPlayback(m.button(index).name) : 0;
    const PressDecision d = decidePress(index, tag, button, x, y, m.pagePressMode, pb > 0, movingButtonIndex != 0);
    theCurrentY = d.effectiveY;
    try {
        switch (d.action) {
        case PressAction::SceneList:
            if (pb > 0) {
                // Picking a scene later acts on currentPlayback, so it is set to this button's
                // playback before the list is shown.
                c_.registry.show().currentPlayback = static_cast<int16_t>(pb);
                fillSceneList(pb);
            }
            c_.port.showSceneList(index);
            break;
        case PressAction::Lock:
            lock(index, pb);
            break;
        case PressAction::Toggle:
            // The shift value travels on as fadeFromCurrent, down to the loading of the sequence.
            toggleSequenceButton(index, d.stack ? 1 : 0, shift, source);
            break;
        case PressAction::ReleaseAll:
            release_.releaseAllAndCreateNew(true);
            break;
        case PressAction::CreateButton:
            release_.releaseAllAndCreateNew(false);
            break;
        case PressAction::Multi:
            c_.peers.multiPress(index, d.stack, source);
            break;
        case PressAction::AutoPilot:
            c_.peers.autoPilotPress(index);
            break;
        case PressAction::Timeline:
            timelinePress(index);
            break;
        case PressAction::ContextMenu:
            c_.port.showContextMenu(index);
            break;
        case PressAction::None:
            break;
        }
    } catch (const std::exception& e) {
        // An exception ends the action where it stood; states set up to then are still flushed
        // below.
        c_.tell(std::string(" Error in Sequence Button Event. Error Description:") + e.what(), source);
    }
    // One flush covers the state changes of the whole press. A failure is told as from a timer, so
    // it reaches the log and status line and opens no box, even after a mouse click.
    if (!c_.store.flush())
        c_.tell("The button states could not be stored in " + m.statusFile().string(), PressSource::Timer);
}

// Notes which button is down and restarts the hold count. A bump button that is not yet on is
// pressed right here through cmdSequence_MouseUp, so it plays from the moment it goes down; that
// call also clears buttonHeld.
void PressEngine::cmdSequence_MouseDown(int32_t index, int32_t button, int32_t shift, float x, float y)
{
    ButtonPageModel& m = c_.model;
    if (index < 0 || index > m.currentPageButtonCount())
        return;
    pressedButtonIndex = index;
    pressedButtonName = index > 0 ? m.button(index).name : std::string{};
    holdTicks = 0;
    buttonHeld = button == 1;
    // A button already on is left for the release to handle; pressing it here as well would act on
    // it twice.
    if (index == 0 || endsWithOn(m.button(index).tag))
        return;
    if (PageSettingsFile(m.pageFolder(m.currentPage)).bump(m.button(index).name))
        cmdSequence_MouseUp(index, button, shift, x, y);
}

// Gives a double click the same bump start as cmdSequence_MouseDown, as button 1 without shift.
// Ordinary buttons and those already on are left alone.
void PressEngine::cmdSequence_DblClick(int32_t index)
{
    ButtonPageModel& m = c_.model;
    if (index < 1 || index > m.currentPageButtonCount() || endsWithOn(m.button(index).tag))
        return;
    if (PageSettingsFile(m.pageFolder(m.currentPage)).bump(m.button(index).name))
        cmdSequence_MouseUp(index, 1, 0, 0, 0);
}

void PressEngine::cmdSequence_KeyDown(int32_t index, int32_t keyCode)
{
    if (index < 1 || index > c_.model.currentPageButtonCount())
        return;
    stepButtonPlayback(keyCode, c_.loadedPlayback(index));
}

void PressEngine::stepButtonPlayback(int32_t keyCode, int32_t playback)
{
    // loadedPlayback gives 0 for a button whose file no playback holds; its keys do nothing.
    if (playback <= 0)
        return;
    if (keyCode == 37)
        c_.ops.stepBackWards(playback);
    else if (keyCode == 38)
        c_.registry.playLoadedSequence(playback, false, true, false);
    else if (keyCode == 39)
        c_.ops.StepFoward(playback);
}

bool PressEngine::isButtonLocked(int32_t index) const
{
    if (index < 1 || index > c_.model.currentPageButtonCount())
        return false;
    const int32_t pb = c_.model.getButtonPlayback(c_.model.button(index).name);
    // The lock lives in the playback as priority 10; the button's own locked flag is a copy for
    // the page. A button without a playback is therefore never locked.
    return pb > 0 && c_.ops.reportPlayBackPriority(pb) == 10;
}

void PressEngine::lock(int32_t index, int32_t pb)
{
    PageButton& b = c_.model.buttonAt(index);
    // Read before the priority changes, since isButtonLocked looks at that very priority.
    // Unlocking sets 5, locking sets 10.
    const bool locked = isButtonLocked(index);
    c_.ops.setPlaybackPriority(pb, locked ? 5 : 10, true);
    b.locked = !locked;
    c_.store.setLocked(b.name, !locked);
    c_.model.notifyChanged();
}

void PressEngine::toggleSequenceButton(int32_t index, int32_t stackFlag, int32_t fadeFromCurrent, PressSource source)
{
    ButtonPageModel& m = c_.model;
    if (index < 1 || index > m.currentPageButtonCount())
        return;
    // Both records are made before the state is looked at, so a press that stops the button is
    // recorded like one that starts it.
    c_.peers.recordAutoPilotPress(index, stackFlag);
    const PageButton& b = m.button(index);
    c_.port.scheduler().recordEvent(c_.relativeName(m.currentPage, b.name), "Sequence Button");

    // A playback fading this file out to clear is cleared at once, and the press starts it.
    // The clear puts its channels out; the light they had on stage is put back for the start,
    // which fades in from it rather than from dark.
    const std::string key = RunningSequenceIndex::keyOf(m.sequenceFile(index));
    bool wasFading = false;
    std::vector<KeptLevel> kept;
    // Goes through every playback, as more than one may be fading out this file.
    for (int32_t position = 1; position <= c_.registry.DocumentCount(); ++position) {
        PlaybackWindow& w = c_.registry.window(position);
        if (w.stopAndClearAfterFadeOut() && RunningSequenceIndex::keyOf(w.theSequenceFilename()) == key) {
            wasFading = true;
            const std::size_t first = kept.size();
            keepLiveLevels(c_.registry.show(), w.myPlaybackNumber(), kept);
            w.stopFadeout();
            putBackLiveLevels(c_.registry.show(), kept, first);
        }
    }
    // A fading button still carries the tag "on", so wasFading is tested first; otherwise the
    // press would stop it a second time instead of starting it. A tag that is neither "on" nor
    // "off" does nothing unless a fade was cut short.
    if (wasFading || m.button(index).tag == "off") {
        start(index, stackFlag, fadeFromCurrent, source);
        // Nothing started: the channels stay as the clear left them.
        if (m.button(index).tag != "on")
            for (const KeptLevel& k : kept)
                c_.registry.show().dmxLevels[k.channel] = k.cleared;
    } else if (m.button(index).tag == "on") {
        stop(index, source);
    }
}

// Marks the button on, releases the others unless stacking, then loads the sequence. Only a
// playback number above 0 counts as started and leads to a descriptor; otherwise the tag goes back
// to "off", while the releases already made stand.
void PressEngine::start(int32_t index, int32_t stackFlag, int32_t fadeFromCurrent, PressSource source)
{
    ButtonPageModel& m = c_.model;
    c_.setButtonTag(index, "on");
    if (stackFlag != 1) {
        c_.peers.releaseAllMultiOnPage(index, false);
        release_.releaseAllOnPage(index);
    }
    const std::string name = m.button(index).name;
    clsSequence d;
    d.myPage = m.currentPage;
    d.theName = trimControlChars(name);
    // One read of the page's settings for the group and its submaster level.
    const PageSettingsFile settings(m.pageFolder(m.currentPage));
    const int32_t group = settings.buttonGroup(name);
    d.myButtonGroup = std::to_string(group);
    // The group's fader sets the starting level: in a group whose SubMaster is 60 the sequence
    // starts at 60, without a group at 100.
    const int32_t dimmer = group > 0 ? settings.subMaster(group) : 100;
    int32_t pb = 0;
    executecmdSequence(index, pb, fadeFromCurrent, dimmer);
    PageButton& b = m.buttonAt(index);
    if (pb <= 0) {
        // A missing or refused file starts nothing.
        c_.setButtonTag(index, "off");
        // A mouse press is passed on as Edit, so tell logs the text and shows it on the status
        // line instead of opening a box.
        c_.tell("The sequence of button \"" + name + "\" could not be started: " + m.sequenceFile(index).string(),
                source == PressSource::Mouse ? PressSource::Edit : source);
        m.notifyChanged();
        return;
    }
    d.myPlayback = pb;
    d.pressed = true;
    d.currentX = b.left;
    d.currentY = b.top;
    if (group > 0) {
        m.highlightFirstButtonInGroup(group, index);
        if (m.submasters)
            m.submasters->setGroupsCurrrentSequence(group, name);
    }
    // The button now runs on the playback just started: a descriptor left from an earlier
    // run would send its stop elsewhere.
    m.shortcutCollection.erase(d.theName);
    m.addRunningButton(d.theName, d);
    // Read back from the playback rather than assumed, so the flag matches the priority in force
    // after loading.
    b.locked = c_.ops.reportPlayBackPriority(pb) == 10;
    b.fadingOut = false;
    m.notifyChanged();
}

void PressEngine::stop(int32_t index, PressSource source)
{
    ButtonPageModel& m = c_.model;
    // Asks for the playback that has the file now, which need not be the one the press started.
    const int32_t pb = c_.loadedPlayback(index);
    if (pb > 0)
        c_.registry.show().currentPlayback = static_cast<int16_t>(pb);
    // A locked button refuses before anything is released: its tag, descriptor and playback stay
    // as they are, and the hold is ended.
    if (pb > 0 && c_.ops.reportPlayBackPriority(pb) >= 10) {
        holdTicks = 0;
        buttonHeld = false;
        c_.tell("Button is Locked Please Unlock to Release", source);
        return;
    }
    const std::string name = m.button(index).name;
    if (pb > 0) {
        c_.ops.fadeOutSequence(pb);
        c_.ops.setPlaybackPriority(pb, 5, false);
        c_.ops.hidePlayback(pb);
    }
    c_.store.release(m.shortcutCollection, name);
    m.markPagesWithRunningButtons();
    PageButton& b = m.buttonAt(index);
    if (pb > 0)
        b.fadingOut = true; // "on" until the fade-done refresh
    else
        c_.setButtonTag(index, "off"); // nothing holds it: nothing will fade out
    const int32_t group = PageSettingsFile(m.pageFolder(m.currentPage)).buttonGroup(name);
    // Undoes what start set: there the group was given the button's name, here "Current".
    if (group > 0 && m.submasters)
        m.submasters->setGroupsCurrrentSequence(group, "Current");
    m.notifyChanged();
}

// The playback number comes back through thePlaybackReturn, 0 when the file is missing or refused;
// the function's own result is 0 either way and says nothing about success.
int32_t PressEngine::executecmdSequence(int32_t index, int32_t& thePlaybackReturn, int32_t fadeFromCurrent,
                                       int32_t dimmer)
{
    const std::filesystem::path file = c_.model.sequenceFile(index);
    int32_t doc = 0;
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec))
        c_.registry.loadSequenceInDoc(doc, file.string(), false, fadeFromCurrent, dimmer);
    // Refused or missing: 0, never an earlier press's playback.
    lastLoadedPlayback = doc;
    thePlaybackReturn = doc;
    if (doc > 0) {
        c_.registry.show().currentPlayback = static_cast<int16_t>(doc);
        c_.ops.hidePlayback(doc);
    }
    return 0;
}

void PressEngine::timelinePress(int32_t index)
{
    ButtonPageModel& m = c_.model;
    // A copy, not a reference: setButtonTag changes the button's tag below, and the last test of
    // this method needs the tag as it was before the press.
    const PageButton b = m.button(index);
    if (b.tag == "timeline off") {
        // Other timelines are released before this button is marked on, so that the release does
        // not find it already running.
        release_.releaseTimelineButtons();
        c_.setButtonTag(index, "timeline on");
        c_.peers.stopAutoPilotButton();
        release_.releaseAllOnPage(index);
        c_.port.openScheduler();
        SchedulerService& scheduler = c_.port.scheduler();
        scheduler.loadschedule(m.buttonFile(index, ".ASC"));
        scheduler.start();
    } else {
        c_.setButtonTag(index, "timeline off");
        c_.port.scheduler().stop();
        // The page must know the schedule has ended before CLEAR ALL refreshes it: read as
        // still running, the button would come back on and be pressed to stop again.
        syncScheduleState(c_);
        c_.port.clearAll();
        c_.port.closeScheduler();
        release_.removeAllButtonCollections();
    }
    // Read again after the scheduler was started or cleared, so the page sees the final state when
    // notifyChanged reaches it.
    syncScheduleState(c_);
    m.notifyChanged();
    if (b.tag == "timeline on")
        m.refreshPageOnly();
}

void PressEngine::cmdLockorStack_Click()
{
    ButtonPageModel& m = c_.model;
    if (m.currentPage.empty())
        return;
    const std::string mode = nextPressMode(m.pagePressMode);
    PageSettingsFile settings(m.pageFolder(m.currentPage));
    settings.setPressMode(mode);
    if (!settings.save())
        c_.tell("The press mode could not be stored for " + m.currentPage, PressSource::Edit);
    // Taken over even when the file could not be written; the failure is told and the page still
    // works in the new mode. It is set before the refresh, which follows with the mode already
    // changed.
    m.pagePressMode = mode;
    m.refreshCurrentPage();
}

// Steps count from 1, and the closing entry uses 0 to mark itself as no scene. Three steps with
// the second unnamed give four entries, the second captioned "Scene 2"; a playback without steps
// gives "GO/PAUSE" alone.
void PressEngine::fillSceneList(int32_t playback)
{
    sceneList.clear();
    const int32_t steps = c_.ops.getMaxSteps(playback);
    const int32_t current = c_.ops.returnCurrentStep(playback);
    for (int32_t s = 1; s <= steps; ++s) {
        std::string caption = trimControlChars(c_.ops.getSceneName(playback, s));
        if (caption.empty())
            caption = "Scene " + std::to_string(s);
        sceneList.push_back({caption, s, s == current});
    }
    sceneList.push_back({"GO/PAUSE", 0, false});
}

void PressEngine::cmdSceneList_DropdownItemClick(int32_t step)
{
    const int32_t pb = c_.registry.show().currentPlayback;
    // Step 0 is the "GO/PAUSE" entry: it sets chase mode 1 and lifts the pause. A real scene is
    // faded to from the current output, and chase mode then goes to 0.
    if (step == 0) {
        c_.ops.setChaseMode(pb, 1, false);
        c_.ops.setPause(pb, false);
        return;
    }
    c_.ops.fadeFromCurrentOverride(pb, step, 0);
    c_.ops.setChaseMode(pb, 0, false);
}

} // namespace brillor
