#pragma once
// The top bar and the remote inputs in the running program: the top bar's window and mode
// switches over the windows they show, hide and place (the button pages, the stage, the
// Fixture List, the fog window, the group submaster panel, the palette window, "Audio
// Trigger"); the MIDI inputs, the wing's output and the chain's drain; the scheduler with
// its place under the pages; the window over the core's beat detector; and the top bar's command
// row, blackout, page buttons and view menu.

#include "engine/show/ProgramVersion.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace brillor {

class ControlWing;
class AppLogTickErrors;
class AudioTriggerModel;
class AudioTriggerWiring;
class SchedulerLinks;
class ButtonPageWindows;
class ButtonPages;
class Context;
class DeskController;
class DeskWing;
class DialogConfirm;
class EffectsTools;
class GroupSubmasterWindows;
class HotKeyFilter;
class HotKeys;
class MIDIEngine;
class ButtonPressLinks;
class MidiInboxLink;
class Main;
class MainWindowShowHooks;
class MidiDispatch;
class PaletteController;
class PaletteWindows;
class PatchDialogs;
class PatchWindowsOnDesk;
class PlaybackControlViews;
class PreferencesWindows;
class PrefrencesMenu;
class RegistryPlaybackHost;
class SchedulerWiring;
class ShellFrame;
class ShortcutWiring;
class ShowLifeCycle;
class ShowManager;
class StageView;
class StageWindows;
class TopBar;
class TopBarWiring;
class UpdateAndFeedbackWindows;
class WindowFactories;
class frmPlayBackManager;

struct ShellAndRemoteParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    ProgramVersion version;
    TopBar& topBar;
    ButtonPages& buttonPages;
    ButtonPageWindows* buttonWindows;
    ShortcutWiring* shortcuts;
    GroupSubmasterWindows* groupSubmasters;
    StageView& stage;
    StageWindows* stageWindows;
    MainWindowShowHooks& hooks;
    ShowManager& shows;
    DialogConfirm& confirm;
    ShowLifeCycle* show;
    PatchWindowsOnDesk& patchWindows;
    PatchDialogs* patchDialogs;
    DeskWing& wing;
    DeskController& desk;
    Main* programming;
    PrefrencesMenu* advanced;
    HotKeys& hotKeys;
    HotKeyFilter* keyFilter;
    EffectsTools& effects;
    PaletteController& palettes;
    PaletteWindows* paletteWindows;
    MIDIEngine* midi;
    MidiDispatch& midiDispatch;
    // Where the MIDI inputs and the scheduler seat themselves for the chain and the ports.
    MidiInboxLink& midiInbox;
    ButtonPressLinks& pressLinks; // where the scheduler answers the pages' presses
    RegistryPlaybackHost& playbackHost;
    PlaybackControlViews* playbackViews;
    PreferencesWindows* preferences;
    UpdateAndFeedbackWindows* updates;
    AppLogTickErrors& tickErrors;
    AudioTriggerModel& audioTrigger; // the beat detector the window shows
    SchedulerLinks& schedulerLinks;  // the scheduler's model the window shows
    std::filesystem::path placementStore;
    std::function<void()> closeProgram; // every way out: the quit questions, then the end
};

class ShellAndRemote {
public:
    explicit ShellAndRemote(ShellAndRemoteParts parts);
    ~ShellAndRemote();
    ShellAndRemote(const ShellAndRemote&) = delete;
    ShellAndRemote& operator=(const ShellAndRemote&) = delete;

    ShellFrame& shell();
    SchedulerWiring& scheduler();
    AudioTriggerWiring& audioTrigger();
    // The control wing on the button page (the MIDI inputs').
    ControlWing& controlWing();
    // The top bar's command row, program warning and view layers; null once the teardown
    // has closed them.
    TopBarWiring* topBarWiring();
    // The top bar's commands unhook from the playback views and the windows they reach
    // while all of them still stand: the program's teardown calls this first.
    void closeTopBarCommands();

private:
    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
