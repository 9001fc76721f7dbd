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
#include <functional>
#include <set>
#include <string>

namespace brillor {

class PlaybackRegistry;
class Prompter;
class SchedulerService;

// Who pressed: only the mouse may answer with a box.
enum class PressSource { Mouse, Keyboard, Midi, Web, Scheduler, Restore, Timer, GroupGo, AutoPilot, Edit };

// The multi and auto-pilot presses and releases; unset they do nothing.
struct PressSlots {
    std::function<void(int32_t index, bool stack, PressSource source)> multiPress;
    std::function<void(int32_t index)> autoPilotPress;
    std::function<void(int32_t callingIndex, bool all)> releaseAllMultiOnPage;
    std::function<void()> stopAutoPilotButton;
    std::function<void(int32_t index, int32_t stackFlag)> recordAutoPilotPress;
};

// The other windows; each unset one does nothing.
struct PressNeighbours {
    std::function<void(const std::string&)> log;    // a line in app.log
    std::function<void(const std::string&)> status; // the main window's status line
    std::function<int64_t()> steadyMs;              // milliseconds of a steady clock
    std::function<void()> openStartWizard;          // the button-creation wizard
    std::function<void()> clearAll;                 // the desk strip's "CLEAR ALL"
    std::function<void()> openScheduler, closeScheduler;
    // The scheduler's media players this sequence started stop.
    std::function<void(const std::string& buttonName)> checkIfINeedToStopVideo;
    // The web remote's model: button index, page index (as text) and state word.
    std::function<void(const std::string& index, const std::string& page, const std::string& tag)> setWebButtonState;
    std::function<bool()> webServerRunning;
    // The scene list of a running button (its entries are in PressEngine::sceneList).
    std::function<void(int32_t index)> showSceneList;
    std::function<void(int32_t index)> showContextMenu;
    // The wing's LEDs of the groups with running buttons.
    std::function<bool()> wingMode;
};

class PressContext {
public:
    PressContext(ButtonPageModel& model, PlaybackRegistry& registry, Prompter& prompter);

    ButtonPageModel& model;
    PlaybackRegistry& registry;
    PlaybackOperations ops;
    Prompter& prompter;
    ButtonStateStore store;
    SchedulerService* scheduler = nullptr;
    PressSlots hooks;
    PressNeighbours neighbours;

    // A box for the mouse; else the log (each text once) and the status line.
    void tell(const std::string& text, PressSource source);
    // The cell's state word, stored and handed to the web model.
    void setButtonTag(int32_t index, const std::string& tag);
    // <show>\<page>\<name>.ASQ, the name the scheduler records.
    std::string relativeName(const std::string& page, const std::string& buttonName) const;
    // The first playback holding button i's sequence, running or not, fading or not; 0 for none.
    int32_t loadedPlayback(int32_t index) const;
    int64_t nowMs() const { return neighbours.steadyMs ? neighbours.steadyMs() : 0; }
    void log(const std::string& text) const
    {
        if (neighbours.log)
            neighbours.log(text);
    }

private:
    std::set<std::string> told_;
};

} // namespace brillor
