#pragma once
// The button pages' windows in the running program: the "Sequence Shortcuts" window with
// its button timers' clock, the trash of a deleted button and the fade adjust of a
// button's playback; and the page shortcuts (keys and MIDI notes) with their status line.

#include "engine/buttons/ClockReading.h"

#include <functional>
#include <memory>

namespace brillor {

class AppLogTickErrors;
class ButtonPageWindows;
class ButtonPages;
class ButtonTimer;
class Context;
class HotKeyFilter;
class HotKeys;
class MIDIEngine;
class MainWindowShowHooks;
class GroupSubmasterPanelModel;
class MidiDispatch;
class SaveSequenceWindows;
class ButtonPressLinks;
class ShortcutWiring;
class TopBar;
class Trash;
class WindowFactories;
class frmPlayBackManager;

struct SequenceButtonWindowsParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    ButtonPages& buttonPages;
    ButtonTimer& buttonTimer;
    MainWindowShowHooks& hooks;
    TopBar& topBar;
    HotKeys& hotKeys;
    HotKeyFilter* keyFilter;
    MIDIEngine* midi;
    MidiDispatch& midiDispatch;
    SaveSequenceWindows* saveSequence;
    Trash& trash;
    AppLogTickErrors& tickErrors;
    GroupSubmasterPanelModel& groupPanel; // the core's group submaster panel
    ButtonPressLinks& pressLinks; // where the page window answers the pages' presses
    // The time of day the button timers read; null: the system clock.
    std::function<ClockReading()> timeOfDay;
};

class SequenceButtonWindows {
public:
    explicit SequenceButtonWindows(SequenceButtonWindowsParts parts);
    ~SequenceButtonWindows();
    SequenceButtonWindows(const SequenceButtonWindows&) = delete;
    SequenceButtonWindows& operator=(const SequenceButtonWindows&) = delete;

    ButtonPageWindows& buttonWindows();
    ShortcutWiring& shortcuts();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
