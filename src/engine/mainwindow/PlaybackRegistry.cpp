/*
 * Holds the playback windows in creation order and does the work that needs the whole list:
 * finding windows by number, file or caption, creating and loading them, and passing a call on to
 * many. Several windows may carry one number, so lookups name the first, the last or every
 * carrier. A load picks or creates a window, reads the file into each carrier and then starts or
 * fades it. The current playback, channel owners and blind values live in the shared show state,
 * and the closing or renaming of a show reaches the windows through subscriptions made at
 * construction.
 */
#include "engine/mainwindow/PlaybackRegistry.h"

#include "engine/core/ParsePath.h"
#include "engine/core/Prompter.h"
#include "engine/core/RenamedShowFile.h"
#include "engine/core/TickErrorLog.h"
#include "engine/core/StoredPath.h"
#include "engine/core/TextHelpers.h"
#include "engine/mainwindow/ButtonPageService.h"
#include "engine/mainwindow/CurrentPlaybackCaption.h"
#include "engine/mainwindow/SubmasterStrips.h"
#include "engine/show/ShowState.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace brillor {

namespace {

// The live name a window carries until setPlaybackAlias gives it another.
const char* const kLiveName = "Use Presets to Create";

} // namespace

PlaybackRegistry::PlaybackRegistry(ShowState& show, std::filesystem::path programFolder, Prompter& prompter)
    : show_(show), programFolder_(std::move(programFolder)), prompter_(prompter)
{
    // Both callbacks capture this, so the registry must stay at its address for as long as it is
    // subscribed.
    showClosing_ = show_.life.closing.subscribe([this] { clearEveryPlayback(); });
    showRenamed_ = show_.life.renamed.subscribe(
        [this](const std::string& oldShow, const std::string& newShow) { showFolderRenamed(oldShow, newShow); });
}

// Where windows share a number the earliest in the list wins. The registry keeps ownership of the
// window; null means that none carries the number.
PlaybackWindow* PlaybackRegistry::first(int32_t number) const
{
    for (const auto& w : windows_)
        if (w->myPlaybackNumber() == number)
            return w.get();
    return nullptr;
}

// Walks the list backwards, so among windows sharing a number the one appended latest wins.
PlaybackWindow* PlaybackRegistry::last(int32_t number) const
{
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
        if ((*it)->myPlaybackNumber() == number)
            return it->get();
    return nullptr;
}

// Returns a separate list of pointers, so a caller may append windows while going through it; a
// loop over windows_ itself would not allow that.
std::vector<PlaybackWindow*> PlaybackRegistry::every(int32_t number) const
{
    std::vector<PlaybackWindow*> found;
    for (const auto& w : windows_)
        if (w->myPlaybackNumber() == number)
            found.push_back(w.get());
    return found;
}

// ---------------------------------------------------------------------------------------
// Creation and loading

void PlaybackRegistry::setLiveFlags(PlaybackWindow& w, bool livePlayback, bool setHeading)
{
    // The flag is written either way, but turning it off leaves the live name and heading as they
    // were.
    w.setIAmLivePlayback(livePlayback);
    if (!livePlayback)
        return;
    w.setLivePlaybackName(kLiveName);
    if (setHeading)
        w.setOriginalHeading("LIVE Playback:" + std::to_string(w.myPlaybackNumber()));
}

PlaybackWindow& PlaybackRegistry::appendWindow(int32_t number, bool makeVisible, bool livePlayback)
{
    // loadSequenceInDoc catches this and reports it; the other callers here let it pass on to
    // their own caller.
    if (!factory_)
        throw std::logic_error("no playback window factory");
    windows_.push_back(factory_());
    PlaybackWindow& w = *windows_.back();
    w.setOriginalHeading("  Playback #: " + std::to_string(number));
    w.setMyPlayBackNumber(number);
    if (makeVisible) {
        w.setVisible(true);
        show_.currentPlayback = static_cast<int16_t>(number);
    }
    // Must follow setMyPlayBackNumber: the live heading reads the number back from the window and
    // replaces the plain heading set above.
    setLiveFlags(w, livePlayback, true);
    return w;
}

// With forceNumber 0 it reuses the first hidden window or appends one; with a positive number it
// makes sure a window carries that number. A negative number creates nothing and only reaches the
// fader step at the end.
void PlaybackRegistry::clkAddPlaybackControl(int32_t forceNumber, bool fromMain, bool makeVisible, bool livePlayback)
{
    if (forceNumber == 0) {
        const auto hidden = std::find_if(windows_.begin(), windows_.end(),
                                         [](const auto& w) { return !w->isVisible(); });
        if (hidden != windows_.end()) {
            // A hidden window stops a new one from being appended even when makeVisible is false.
            // Nothing changes then, which loadSequenceInDoc recognises by the unchanged count.
            if (makeVisible) {
                PlaybackWindow& w = **hidden;
                w.setVisible(true);
                show_.currentPlayback = static_cast<int16_t>(w.myPlaybackNumber());
                // The reused window may still hold a sequence from before it was hidden; it has to
                // come back empty, as a new one would.
                w.clearLoadedSequence();
                setLiveFlags(w, livePlayback, true);
            }
        } else if (!fromMain || windows_.empty()) {
            // Reached when no window is hidden. A call with fromMain set adds a window only to an
            // empty list.
            appendWindow(DocumentCount() + 1, makeVisible, livePlayback);
        }
    } else if (forceNumber > 0) {
        // Existing carriers keep their sequence and heading, and showing them here does not make
        // them the current playback, unlike a newly appended visible window.
        const auto carriers = every(forceNumber);
        for (PlaybackWindow* w : carriers) {
            if (makeVisible)
                w->setVisible(true);
            setLiveFlags(*w, livePlayback, false);
        }
        if (carriers.empty())
            appendWindow(forceNumber, makeVisible, livePlayback);
    }

    if (!windows_.empty() && submasters) {
        // Takes the last window of the list, which is the new one if one was appended; this runs
        // even when nothing was added.
        const PlaybackWindow& w = *windows_.back();
        submasters->loadAnotherFader(w.myPlaybackNumber(), w.playbackAlias(), std::to_string(w.myPlaybackNumber()));
    }
}

void PlaybackRegistry::tell(const std::string& text)
{
    // With a quiet log set, the text goes there and no message box interrupts the work.
    if (quiet_)
        quiet_->logError(text);
    else
        prompter_.message(text);
}

int32_t PlaybackRegistry::loadSequenceInDoc(int32_t& doc, const std::string& sequenceName, bool doNotFadeCurrent,
                                            int32_t crossFade, int32_t sentDimmerValue)
{
    return loadSequenceInDoc(doc, sequenceName, doNotFadeCurrent, crossFade, sentDimmerValue, true);
}

// doc is both input and output: 0 asks for a free window, whose number is then written back. If
// carriers exist but all refuse the file, doc becomes 0 and so does the result. A number that no
// window carries is returned unchanged.
int32_t PlaybackRegistry::loadSequenceInDoc(int32_t& doc, const std::string& sequenceName, bool doNotFadeCurrent,
                                            int32_t crossFade, int32_t sentDimmerValue, bool mayRecover)
{
    int32_t result = 0;
    try {
        if (doc == 0) {
            // Free means that the timer is off and no sequence is current; a stopped window that
            // still holds one is passed over.
            const auto free = std::find_if(windows_.begin(), windows_.end(), [](const auto& w) {
                return !w->getTimerStatus() && w->returnCurrentSequence(false).empty();
            });
            if (free != windows_.end()) {
                doc = (*free)->myPlaybackNumber();
            } else {
                // clkAddPlaybackControl returns nothing, so comparing the count before and after
                // is how this learns whether a window was added.
                const int32_t before = DocumentCount();
                clkAddPlaybackControl(0, false, false, false);
                if (DocumentCount() > before) {
                    doc = window(DocumentCount()).myPlaybackNumber();
                } else {
                    // Every window is busy and one of them is hidden: add a shown window with
                    // the next number and load into that. Only once, so a registry that
                    // still has nothing free cannot send this round in circles.
                    if (mayRecover) {
                        clkAddPlaybackControl(DocumentCount() + 1, false, true, false);
                        loadSequenceInDoc(doc, sequenceName, doNotFadeCurrent, crossFade, sentDimmerValue, false);
                    }
                    return 0;
                }
            }
        }
        result = doc;

        const std::string base = parsePath(sequenceName, 4);
        bool tried = false, loaded = false;
        for (PlaybackWindow* w : every(doc)) {
            tried = true;
            const SequenceLoadReport load = w->loadSeqenceIntoMemory(sequenceName, crossFade);
            // The message is shown apart from the loaded flag, so a file that did load can still
            // report something.
            if (!load.message.empty())
                tell(load.message);
            if (!load.loaded)
                continue; // a refused file changes nothing, the window's caption included
            loaded = true;
            std::string caption = base + "  (" + " Playback" + std::to_string(doc) + ")";
            // The range check guards the index into playbackNames. With base "Intro", doc 3 and
            // the name "Front" the caption reads "Intro  ( Playback3)'Front'".
            if (doc >= 1 && doc <= kNamedPlaybacks)
                caption += "'" + show_.extras.playbackNames[static_cast<std::size_t>(doc)] + "'";
            w->setWindowCaption(caption);
            if (doNotFadeCurrent)
                continue;
            // The dimmer value is in place before the fade or GO below starts the output.
            if (PlaybackWindow* dimmed = first(doc))
                dimmed->setTheSliderValue(sentDimmerValue, false);
            // A window set to fade from the current scene starts through the fade alone;
            // otherwise, or when its crossfade times are overridden, GO has to start it.
            if (w->fadeFromCurrentScene() && !w->overRideCrossFadeTimes()) {
                w->fadeFromCurrent(1, true, 0);
            } else {
                w->fadeFromCurrent(1, false, 0);
                w->cmdGo_Click();
            }
        }
        // Carriers may differ: one successful load is enough to keep the number.
        if (tried && !loaded)
            doc = 0; // nothing was loaded anywhere
        return tried && !loaded ? 0 : result;
    } catch (const std::exception& e) {
        tell(std::string("error in loadSequenceInDoc: ") + e.what());
        // Still 0 if the failure came before a window was chosen, otherwise the chosen number.
        return result;
    }
}

// Starts the first carrier only. fromStack reads the window's file again before starting; without
// it the sequence already in memory is played.
void PlaybackRegistry::playLoadedSequence(int32_t playBackNumber, bool fadeFrom, bool autoMode, bool fromStack)
{
    if (PlaybackWindow* w = first(playBackNumber)) {
        if (fromStack) {
            const SequenceLoadReport load = w->loadSeqenceIntoMemory(w->theSequenceFilename(), kCrossFadeFromFile);
            if (!load.message.empty())
                tell(load.message);
            // This return also skips the button page refresh at the end.
            if (!load.loaded)
                return; // the file was refused: nothing starts
        } else {
            w->releaseMyLoneChannels();
        }
        w->setFadeTimesFromMainDesk(false);
        w->cmdGo_Click();
        if (autoMode)
            w->setAutoTrigger(2, false);
        // Comes after GO because the fade aims at the step the playback is on by then.
        if (fadeFrom)
            w->fadeFromCurrent(w->returnMyCurrentStep(), true, 0);
    } else if (show_.currentPlayback >= 1) {
        // Falls back to the current playback, which can always be created. A current
        // playback of 0 or below cannot be carried by a window: the request ends here.
        const int32_t current = show_.currentPlayback;
        // The window is created hidden. Checking that it now exists keeps the call below from
        // recursing more than once, since that call takes the first branch. The fade and the
        // reload are dropped for the fallback.
        clkAddPlaybackControl(current, false, false, false);
        if (first(current))
            playLoadedSequence(current, false, autoMode, false);
    }
    const RunningSchedulePort* scheduler = schedule.get();
    // The page is left alone while a schedule runs; without a scheduler it is refreshed.
    if (ButtonPageService* pages = buttonPages.get(); pages && !(scheduler && scheduler->scheduleRunning()))
        pages->refreshPageOnly();
}

// ---------------------------------------------------------------------------------------
// What runs

void PlaybackRegistry::noticeWhatRuns()
{
    // Compares each window with the snapshot of the previous call, position by position. A
    // different number of windows counts as a change by itself.
    bool changed = whatRan_.size() != windows_.size();
    whatRan_.resize(windows_.size());
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        const PlaybackWindow& w = *windows_[i];
        const std::string& file = w.loadedSequenceFile();
        WhatRan now;
        // The order of the tests decides: no file beats a fade-out, and a clearing fade-out beats
        // running, so a sequence on its way out is not reported as Runs.
        if (file.empty())
            now.state = WhatRan::State::Empty;
        else if (w.fadingOutToClear())
            now.state = WhatRan::State::FadesOut;
        else
            now.state = w.runningSequenceFile() ? WhatRan::State::Runs : WhatRan::State::Holds;
        now.locked = w.returnMyPlayBackPriority() == 10;
        WhatRan& before = whatRan_[i];
        // Nothing changed for this window, so the file name need not be copied again.
        if (before.state == now.state && before.locked == now.locked && before.file == file)
            continue;
        before.state = now.state;
        before.locked = now.locked;
        before.file = file;
        changed = true;
    }
    // Raised once after the loop, however many windows changed, so listeners are called when the
    // snapshot is complete.
    if (changed)
        whatRunsChanged.raise();
}

// ---------------------------------------------------------------------------------------
// Whole-registry queries and broadcasts

int32_t PlaybackRegistry::returnNumberOfPlaybacksActive() const
{
    // Counts shown windows, whether or not they play anything.
    return static_cast<int32_t>(
        std::count_if(windows_.begin(), windows_.end(), [](const auto& w) { return w->isVisible(); }));
}

bool PlaybackRegistry::playBackRunning() const
{
    // Holding a current sequence is enough here; neither the timer nor visibility is asked.
    return std::any_of(windows_.begin(), windows_.end(),
                       [](const auto& w) { return !w->returnCurrentSequence(false).empty(); });
}

int32_t PlaybackRegistry::returnFirstPlayback() const
{
    // Gives 1 both for a visible window numbered 0 and when no window is visible, so the result is
    // not proof that playback 1 exists.
    for (const auto& w : windows_)
        if (w->isVisible())
            return w->myPlaybackNumber() == 0 ? 1 : w->myPlaybackNumber();
    return 1;
}

void PlaybackRegistry::refreshVisiblePlaybacks()
{
    for (const auto& w : windows_)
        if (w->isVisible())
            w->refreshPlaybackChannels();
}

void PlaybackRegistry::adjustGranmaster()
{
    for (const auto& w : windows_)
        w->changeGrandMaster();
}

void PlaybackRegistry::clearAllLivePlaybacks()
{
    for (const auto& w : windows_)
        if (w->iAmLivePlayback() || w->alteredPlayback())
            w->fadeOutFromCurrent(false, 0);
}

void PlaybackRegistry::clearEveryPlayback()
{
    for (const auto& w : windows_)
        w->clearsequence();
}

void PlaybackRegistry::showFolderRenamed(const std::string& oldShow, const std::string& newShow)
{
    // renamedShowFile yields a path only for a file the rename affects; other windows keep theirs.
    for (const auto& w : windows_)
        if (const auto moved = renamedShowFile(w->loadedSequenceFile(), programFolder_ / "Sequences", oldShow, newShow))
            w->loadedSequenceFileMoved(moved->string());
}

void PlaybackRegistry::UpdateMainDisplay()
{
    for (const auto& w : windows_)
        w->showFadetimeOnMain();
    if (CurrentPlaybackCaption* desk = deskCaption.get())
        desk->refreshCurrentPlaybackCaption();
}

void PlaybackRegistry::theBeat(bool fromMain)
{
    for (const auto& w : windows_)
        w->recieveTheBeat(fromMain);
}

void PlaybackRegistry::setFadeTime(int32_t bpm)
{
    for (const auto& w : windows_)
        w->setFadeTimeSlider(bpm);
}

void PlaybackRegistry::resizeMyArrays()
{
    // One fixed size for all windows, whereas reDimAllPlaybackControls sizes each by its own
    // highest step.
    for (const auto& w : windows_)
        w->reDimForStepCount(20);
}

void PlaybackRegistry::reDimAllPlaybackControls()
{
    for (const auto& w : windows_)
        w->reDimForStepCount(w->giveMeMaxStep());
}

// ---------------------------------------------------------------------------------------
// Live playbacks

std::vector<PlaybackRegistry::LivePlaybackEntry> PlaybackRegistry::returnLivePlaybacks() const
{
    std::vector<LivePlaybackEntry> live;
    // Hidden windows are left out even if live or altered. The alias is looked up by number, so
    // carriers of one number all get the first one's name.
    for (const auto& w : windows_)
        if ((w->iAmLivePlayback() || w->alteredPlayback()) && w->isVisible())
            live.push_back({w->myPlaybackNumber(), getPlaybackAlias(w->myPlaybackNumber())});
    return live;
}

void PlaybackRegistry::setPlaybackAlias(const std::string& theString, int32_t& thePlayback, const std::string& fromPreset)
{
    if (!paletteLiveMode())
        return;
    // Needs at least one window with recorded steps; otherwise thePlayback is left as it was.
    if (std::none_of(windows_.begin(), windows_.end(), [](const auto& w) { return w->giveMeMaxStep() > 0; }))
        return;
    // Asking for a visible window makes it the current playback, and the next line relies on that
    // to learn its number.
    clkAddPlaybackControl(0, false, true, true);
    thePlayback = show_.currentPlayback;
    for (const auto& w : windows_) {
        if (w->myPlaybackNumber() != thePlayback || !w->iAmLivePlayback())
            continue;
        w->setLivePlaybackName(theString);
        // These three kinds of preset get no first step recorded here; any other gets one if the
        // playback is still empty.
        const bool generated = fromPreset == "shape" || fromPreset == "rgb-fx" || fromPreset == "Joystick Shape";
        if (!generated && w->giveMeMaxStep() == 0) {
            w->recordScene(true);
            w->setRecordPlusLast(false);
        }
        w->setCaption("Live:" + theString);
        return;
    }
}

void PlaybackRegistry::pressRecordInLiveMode(int32_t thePlayback)
{
    if (!paletteLiveMode())
        return;
    for (const auto& w : windows_)
        if (w->myPlaybackNumber() == thePlayback && w->iAmLivePlayback()) {
            w->recordScene(false);
            return;
        }
}

bool PlaybackRegistry::refreshAlteredPlayback(const std::string& thePlayback)
{
    // Handles one window per call. Clearing its altered flag lets a further call reach the next
    // window with the same name.
    for (const auto& w : windows_) {
        if (!w->alteredPlayback() || parsePath(w->theSequenceFilename(), 4) != thePlayback)
            continue;
        w->oldrefreshPlaybackChannels();
        w->setAlteredPlayback(false);
        return true;
    }
    return false;
}

std::string PlaybackRegistry::getPlaybackAlias(int32_t thePlayback) const
{
    const PlaybackWindow* w = first(thePlayback);
    // An empty text means no such window, while "No" means that the window exists but is neither
    // live nor altered.
    if (!w)
        return {};
    return (w->iAmLivePlayback() || w->alteredPlayback()) ? w->livePlaybackName() : "No";
}

// ---------------------------------------------------------------------------------------
// Lookups by sequence file, caption or channel

bool PlaybackRegistry::findSequenceFile(const std::string& theFilename, bool mustRun, int32_t& theChaser) const
{
    // theChaser is written only on success; with several holders it takes the first in list order.
    const std::vector<int32_t> found = playbacksHoldingFile(theFilename, mustRun);
    if (found.empty())
        return false;
    theChaser = found.front();
    return true;
}

bool PlaybackRegistry::returnIfFilenameIsRunning(const std::string& theFilename, int32_t& theChaser) const
{
    return findSequenceFile(theFilename, true, theChaser);
}

bool PlaybackRegistry::returnIfFilenameIsLoaded(const std::string& theFilename, int32_t& theChaser) const
{
    return findSequenceFile(theFilename, false, theChaser);
}

std::vector<int32_t> PlaybackRegistry::playbacksHoldingFile(const std::string& theFilename, bool mustRun) const
{
    std::vector<int32_t> holding;
    // Both paths are normalised as text before comparing, so "a/../x" and "x" in the same folder
    // match without the disk being read.
    const std::filesystem::path wanted =
        resolveStoredPath(programFolder_ / "Sequences", theFilename).lexically_normal();
    if (wanted.empty())
        return holding;
    for (const auto& w : windows_) {
        const std::string& loaded = w->loadedSequenceFile();
        if (loaded.empty() || std::filesystem::path(loaded).lexically_normal() != wanted)
            continue;
        if (mustRun && !w->getTimerStatus())
            continue;
        holding.push_back(w->myPlaybackNumber());
    }
    return holding;
}

bool PlaybackRegistry::stopFadeOutStatusByName(const std::string& theSequence)
{
    bool flag = false;
    for (const auto& w : windows_) {
        if (w->theSequenceFilename() != theSequence)
            continue;
        // Read before stopFadeout, which ends the fade being asked about. With several matches the
        // last one's answer is returned.
        flag = w->stopAndClearAfterFadeOut();
        w->stopFadeout();
    }
    return flag;
}

int32_t PlaybackRegistry::returnDocNumberWithCaption(const std::string& caption) const
{
    for (const auto& w : windows_)
        if (w->windowCaption() == caption)
            return w->myPlaybackNumber();
    // Also the answer for an unknown caption, so a caller cannot tell that from playback 1.
    return 1;
}

void PlaybackRegistry::refreshPlaybackUsingSequence(const std::string& sequenceName)
{
    for (const auto& w : windows_)
        if (trimControlChars(parsePath(w->theSequenceFilename(), 4)) == sequenceName) {
            w->refreshPlaybackChannels();
            return;
        }
}

template <class F> void PlaybackRegistry::forEachPlaying(const std::string& name, F&& action)
{
    // An empty or one-character name matches nothing; without this an empty name could match
    // windows that play nothing.
    if (name.size() <= 1)
        return;
    for (const auto& w : windows_)
        if (parsePath(w->returnCurrentSequence(true), 4) == name)
            action(*w);
}

void PlaybackRegistry::setCrossFade(float position, const std::string& thePlaybackName)
{
    forEachPlaying(thePlaybackName, [&](PlaybackWindow& w) {
        w.setCrossFadeStatus(position);
        w.setManualCrossfade(true);
    });
}

void PlaybackRegistry::setLiveCrossFadeFlag(bool status, const std::string& thePlaybackName, float fadeOverRideTime)
{
    forEachPlaying(thePlaybackName, [&](PlaybackWindow& w) {
        w.setManualCrossfade(status);
        // A time of 0 or less leaves the window's own fade times in place; a positive one sets
        // both up and down.
        if (fadeOverRideTime > 0)
            w.setFadeFromCurrentTimes(fadeOverRideTime, fadeOverRideTime);
    });
}

void PlaybackRegistry::movePanAndTilt(int32_t increment, int32_t channel)
{
    // Guards the index into channelOwner below.
    if (!show_.validChannel(channel))
        return;
    const int32_t owner = show_.channelOwner[static_cast<std::size_t>(channel)];
    for (PlaybackWindow* w : every(owner))
        w->movementMoveChannel(channel, increment);
}

int32_t PlaybackRegistry::returnValueforStep1(int32_t theChannel, int32_t callingPlayback, bool& stacked,
                                              int32_t& theRemotePlayback) const
{
    // Goes from the newest window to the oldest, passing over the caller and hidden ones; a
    // negative value means the window has none for the channel. With windows 1, 2 and 3 and caller
    // 3, if 2 answers -1 and 1 answers 128, the result is 128 from playback 1.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        const PlaybackWindow& w = **it;
        if (w.myPlaybackNumber() == callingPlayback || !w.isVisible())
            continue;
        const int32_t value = w.returnValueOfStep1(theChannel);
        if (value >= 0) {
            stacked = true;
            theRemotePlayback = w.myPlaybackNumber();
            return value;
        }
        stacked = false;
    }
    return -1;
}

void PlaybackRegistry::setBlindVal(int32_t theChannel, int32_t theValue, int32_t theTimer)
{
    if (!show_.validChannel(theChannel))
        return;
    const auto c = static_cast<std::size_t>(theChannel);
    // An older stamp never overwrites a newer value, while an equal one does: with 500 stored, 499
    // is dropped and 500 is taken.
    if (theTimer < show_.blindValueStamps[c])
        return;
    show_.blindValues[c] = theValue;
    show_.blindValueStamps[c] = theTimer;
}

} // namespace brillor
