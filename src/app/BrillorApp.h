#pragma once
// The whole program wired together: the context, the main window with its playback
// windows and output timer, the DMX devices, the show manager, start-up and the way out.
// main() makes one and starts it; a test makes one on a temporary program folder, with
// scripted answers and its own devices.

#include "engine/buttons/ClockReading.h"
#include "engine/show/ProgramVersion.h"
#include "engine/show/QuitPort.h"
#include "engine/show/StartUp.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brillor {

class ButtonPageWindows;
class ButtonPages;
class ButtonTimer;
class ComputerShutdown;
class Context;
class DmxDevices;
class DmxFrameSender;
class EffectsTools;
class GroupSubmasterWindows;
class MasterWindows;
class MainWindowShowHooks;
class PaletteController;
class HotKeyFilter;
class HttpsGet;
class UpdateAndFeedbackWindows;
class VisualizerWindows;
class HotKeys;
class InstanceLock;
class Main;
class MIDIEngine;
class MidiDispatch;
class PatchCommit;
class PatchDialogs;
class PatchWindowsOnDesk;
class PreferencesWindows;
class PrefrencesMenu;
class PalettesMenuWiring;
class ProfileEditorWindows;
class PresetWindows;
class PaletteFadersWiring;
class PaletteAdjustWiring;
class PaletteWindowView;
class JoystickTabWiring;
class PaletteTabsWiring;
class ColourEffectsWiring;
class FxToolWiring;
class MatrixEditorWiring;
class SoundMatrixWiring;
class PaletteEffectTabsWiring;
class PaletteWingWiring;
class SaveSequenceWindows;
class SchedulerWiring;
class AudioTriggerModel;
class AudioTriggerTimers;
class AudioTriggerWindow;
class AudioInput;
class RegistryPlaybackHost;
class FixtureListWindow;
class GroupsMenuView;
class SelectionCommands;
class StageHooks;
class StageView;
class StageViewWindow;
class Prompter;
class ShellFrame;
class TopBarWiring;
class ShowManager;
class TopBar;
class ShutDown;
class WebRemoteLinks;
class MasterShortcutsWiring;
class WindowFactories;
class frmPlayBackManager;

struct BrillorAppOptions {
    std::filesystem::path programFolder;
    ProgramVersion version;
    // Where window placements are kept (windows.ini).
    std::filesystem::path placementStore;
    // The operator's answers; null: Qt's dialogs over the main window.
    Prompter* prompter = nullptr;
    // One program per folder; null: the lock file in the program folder.
    InstanceLock* instanceLock = nullptr;
    // Powering off after a confirmed quit (only when the settings allow it); null: the
    // system's shutdown command.
    ComputerShutdown* computer = nullptr;
    // Makes the DMX devices; null: libftdi1 (or the ttys of dmxTtys) and a UDP socket.
    std::function<std::unique_ptr<DmxDevices>(Context&)> makeDevices;
    std::string dmxTtys;
    // Lists the MIDI input devices; null: the ports of the MIDI system below.
    std::function<std::vector<std::string>()> midiInDevices;
    // The MIDI system: the ALSA sequencer, or a JACK server (--midi jack).
    enum class MidiApi { Alsa, Jack };
    MidiApi midiApi = MidiApi::Alsa;
    // Applied to the update check's and the feedback form's HTTPS clients (a test trusts its
    // own authority this way); null: the system's trusted authorities.
    std::function<void(HttpsGet&)> configureHttps;
    // Rescan the interfaces when a USB device is plugged in.
    bool watchDeviceArrival = true;
    // Lock the program's memory in RAM where allowed, so DMX frames are not held up by
    // pages coming back from disk; tests, sharing one process, leave it off.
    bool lockMemory = true;
    // The time of day the button timers read; null: the system clock.
    std::function<ClockReading()> timeOfDay;
    // The beat detector's sound input; null: the system's sound cards.
    AudioInput* audioInput = nullptr;
};

class BrillorApp : private QuitPort {
public:
    explicit BrillorApp(BrillorAppOptions options);
    ~BrillorApp();
    BrillorApp(const BrillorApp&) = delete;
    BrillorApp& operator=(const BrillorApp&) = delete;

    // Runs start-up; the main window (maximised, hidden until then) comes up with its first
    // child window. The program goes on only after Running; after a failure it ends as
    // start-up left it (a settings failure included: the desk would run on an empty show,
    // and its quit would write a settings file of defaults where the operator's was), and
    // the caller returns exitCode().
    StartUpResult start();
    static bool keepsRunning(StartUpResult result) { return result == StartUpResult::Running; }

    // Every way out: the quit questions, then, when confirmed, the end of the program.
    // Answers true when the program ends.
    bool closeProgram();
    // Called once when the program is to end (after a confirmed quit).
    std::function<void(int exitCode)> onFinished;
    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }

    Context& context();
    frmPlayBackManager& window();
    ShowManager& showManager();
    ButtonPages& buttonPages();
    ButtonPageWindows& buttonPageWindows();
    ButtonTimer& buttonTimer();
    // The thread that carries the composed frames to the devices.
    DmxFrameSender& frameSender();
    // What the playbacks ask of the program (the grand master among it).
    RegistryPlaybackHost& playbackHost();
    StageView& stage();
    // The programming desk's strip and the hot keys every window forwards to.
    Main& desk();
    HotKeys& hotKeys();
    // The one filter a window installs (HotKeyFilter::watch) to hand its keys to the hot keys.
    HotKeyFilter& hotKeyFilter();
    // The live effect tools: strobe all.
    EffectsTools& effects();
    MasterWindows& masters();
    GroupSubmasterWindows& groupSubmasters();
    // The MIDI devices and the chain every incoming note goes down.
    MIDIEngine& midi();
    MidiDispatch& midiDispatch();
    StageHooks& stageHooks();
    // Shared engine objects the modules outlive: the show's closing and the palette model.
    MainWindowShowHooks& showHooks();
    PaletteController& palettes();
    // Takes the modules down in the reverse of their making and leaves the shared engine
    // objects standing; the app's end starts with it. A test calls it to see that no module
    // left a hook or a subscription behind in them, or takes them down in the order they
    // were made and drives the program after each (afterEach gets the module's name).
    enum class ModuleOrder { Reverse, AsMade };
    void endModules(ModuleOrder order = ModuleOrder::Reverse,
                    const std::function<void(const char* module)>& afterEach = {});
    // The stage view's window inside the main window.
    StageViewWindow* stageWindow();
    // The desk's selection commands (Fixture List rows, locate, solo, groups), the Fixture
    // List while it is loaded (else null) and the Groups menu's popup.
    SelectionCommands& selection();
    FixtureListWindow* fixtureListWindow();
    GroupsMenuView& groupsMenuView();
    // The patch commit of the profile open in the editor, with its windows.
    PatchCommit& patchCommit();
    PatchWindowsOnDesk& patchWindows();
    // The patch dialog, the fixture popup, the stage's command line and the channel properties.
    PatchDialogs& patchDialogs();
    // Every window of the program by name (--open, menus).
    WindowFactories& windows();
    // The desk's tools menu "Advanced".
    PrefrencesMenu& advancedMenu();
    // Preferences, Backup and Restore and the drive window.
    PreferencesWindows& preferences();
    // The web remote: its bridge and server.
    WebRemoteLinks& webRemote();
    // The MASTER Shortcuts panel and the "Shortcuts Defined" key list.
    MasterShortcutsWiring& masterShortcuts();
    // The Save Sequence Button dialog and the desk's Save Sequence.
    SaveSequenceWindows& saveSequence();
    // Tools ▸ "Palettes" and the presets it applies.
    PalettesMenuWiring& palettesMenu();
    // The fixture profile editor's window and openers.
    ProfileEditorWindows& profileEditor();
    PresetWindows& presetWindows();
    // The palette window's Faders tab, property picker and fixture commands.
    PaletteFadersWiring& paletteFaders();
    // Tools ▸ "3D Viewer": the 3D visualizer window.
    VisualizerWindows& visualizer();
    // The top bar: its state (its height in twips for the windows placed under it), its
    // mode switches, its window and the guarded yield of long loops.
    ShellFrame& shell();
    // The top bar's command row, keypad and program warning.
    TopBarWiring& topBarWiring();
    TopBar& topBar();
    PaletteWindowView& paletteWindow();
    PaletteAdjustWiring& paletteAdjust();
    // The palette window's Joystick tab.
    JoystickTabWiring& joystickTab();
    PaletteTabsWiring& paletteTabs();
    // Colour waves, the RGB chase and its editor, Channel FX.
    ColourEffectsWiring& colourEffects();
    // The Advanced FX Tool and the shape library.
    FxToolWiring& fxTool();
    MatrixEditorWiring& matrixEditor();
    // Sound to matrix: the playbacks' effects and the editor's Audio panel.
    SoundMatrixWiring& soundMatrix();
    PaletteEffectTabsWiring& paletteEffectTabs();
    PaletteWingWiring& paletteWing();
    // The scheduler: its model, window and timers.
    SchedulerWiring& scheduler();
    // The window "Audio Trigger", and the beat detector with its settings and timers.
    AudioTriggerWindow& audioTrigger();
    AudioTriggerModel& audioTriggerModel();
    AudioTriggerTimers& audioTriggerTimers();

private:
    void finish(int exitCode);
    bool quitFromWindowClose() override;

    struct Parts;
    std::unique_ptr<Parts> p_;
    bool finished_ = false;
    int exitCode_ = 0;
};

} // namespace brillor
