#pragma once
// What the press engine, the releases, the restore, the timers and the placement share:
// the page model, the playbacks, the state file, the neighbours they call, and how a
// message reaches the operator. A box opens only for the operator's own click; a press
// from a timer, MIDI, the web, the scheduler or the restore logs its text once and shows
// it on the status line (no box may open from a timer or inside the tick).

#include "engine/buttons/ButtonPageModel.h"
#include "engine/buttons/ButtonStateStore.h"
#include "engine/mainwindow/PlaybackOperations.h"

#include <cstdint>
#include <set>
#include <string>

namespace brillor {

class PlaybackRegistry;
class Prompter;
class SchedulerService;

// Who pressed: only the mouse may answer with a box.
enum class PressSource { Mouse, Keyboard, Midi, Web, Scheduler, Restore, Timer, GroupGo, AutoPilot, Edit };

// The multi and auto-pilot presses and releases, answered by the pages that hold them.
class PressPeers {
public:
    virtual ~PressPeers() = default;
    virtual void multiPress(int32_t index, bool stack, PressSource source) = 0;
    virtual void autoPilotPress(int32_t index) = 0;
    virtual void releaseAllMultiOnPage(int32_t callingIndex, bool all) = 0;
    virtual void stopAutoPilotButton() = 0;
    virtual void recordAutoPilotPress(int32_t index, int32_t stackFlag) = 0;
    // Whether a step of the running auto-pilot presses the button of that name on that page.
    virtual bool autoPilotPresses(const std::string& page, const std::string& name) const = 0;
};

// What a press asks of the windows around the pages and of the clock, besides the error
// log and the wing mode the page model asks for too.
class PressPort : public PageModelPort {
public:
    // The main window's status line.
    virtual void status(const std::string& text) = 0;
    // Milliseconds of a steady clock.
    virtual int64_t steadyMs() const = 0;
    // The button-creation wizard.
    virtual void openStartWizard() = 0;
    // The desk strip's "CLEAR ALL".
    virtual void clearAll() = 0;
    // The scheduler the timeline buttons load, start and stop, and its window.
    virtual SchedulerService& scheduler() = 0;
    virtual void openScheduler() = 0;
    virtual void closeScheduler() = 0;
    // The web remote's model, while its server runs: button index, page index (as text)
    // and state word.
    virtual void setWebButtonState(const std::string& index, const std::string& page, const std::string& tag) = 0;
    // The scene list of a running button (its entries are in PressEngine::sceneList) and a
    // button's context menu.
    virtual void showSceneList(int32_t index) = 0;
    virtual void showContextMenu(int32_t index) = 0;

    // What the pages' other commands ask of the windows around them.
    // Starts the button timer (the restore and the first page run on its ticks).
    virtual void startButtonTimer() = 0;
    // The web remote: its server stopped on the way out, its model rebuilt after every
    // change of the pages or their buttons.
    virtual void stopWebServer() = 0;
    virtual void updateWebInterface() = 0;
    // The MASTER Shortcuts panel frees a button whose binding was removed.
    virtual void resetMasterButton(int32_t k) = 0;
    // The mouse pointer hides while a new button is placed, and shows again.
    virtual void hideMouse() = 0;
    virtual void showMouse() = 0;
    // The multi wizard closes.
    virtual void closeMultiWizard() = 0;
    // Editing a button's sequence: the top bar switches to programming and the layout
    // selects the current playback's fixtures.
    virtual void programmingMode() = 0;
    virtual void selectCurrentChaserActiveFixtures() = 0;
    // The submaster window's grand master width in twips: new groups start right of it.
    virtual int32_t grandMasterWidth() const = 0;
};

class PressContext {
public:
    PressContext(ButtonPageModel& model, PlaybackRegistry& registry, Prompter& prompter, PressPort& port,
                 PressPeers& peers);

    ButtonPageModel& model;
    PlaybackRegistry& registry;
    PlaybackOperations ops;
    Prompter& prompter;
    // The page model's: the refreshes write the states too.
    ButtonStateStore& store;
    PressPort& port;
    PressPeers& peers;

    // A box for the mouse; else the log (each text once) and the status line.
    void tell(const std::string& text, PressSource source);
    // The cell's state word, stored and handed to the web model.
    void setButtonTag(int32_t index, const std::string& tag);
    // <show>\<page>\<name>.ASQ, the name the scheduler records.
    std::string relativeName(const std::string& page, const std::string& buttonName) const;
    // The playback that plays button i's sequence, running or not: the one its press started
    // while that runs the file, else the first that runs the file, else the one its press
    // started while that still holds the file, else the first that holds it (fading out or
    // not); 0 for none. Another playback may hold the same file: the
    // one whose steps were saved as the button keeps it after the save.
    int32_t loadedPlayback(int32_t index) const;
    // The same for the sequence file whose RunningSequenceIndex key is `key`, `started` being
    // the playback a press started (0 for none); one that is clearing after its fade-out is
    // passed over as the press's own.
    int32_t playbackOfFile(const std::string& key, int32_t started) const;
    int64_t nowMs() const { return port.steadyMs(); }
    void log(const std::string& text) const { port.log(text); }

private:
    std::set<std::string> told_;
    Subscription storeFailed_;
};

} // namespace brillor
