#pragma once
// The engine objects the program's modules share, made from the program's options before
// any module: the prompter, the context, the tick's error log, the DMX devices, the grand
// master, the playback submasters, the beat detector, the playback and step command
// hosts, the main window, the splash, the stage with its hooks and selection commands,
// the show's hooks and manager, the desk with its hot keys and wing, the MIDI chain, the
// patch windows and commit, the palettes, the top bar's model, the button pages with
// their timer, web remote and group submasters, the shape library, the instance lock, the
// computer's shutdown, the window factories, the trash, the MASTER shortcuts and the
// scheduler; and the seats the modules' windows sit in. Each module takes the parts it uses.

#include "ButtonPressLinks.h"
#include "GroupSubmasterLinks.h"
#include "WebRemoteLinks.h"
#include "BrillorApp.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/GrandMasterModel.h"
#include "engine/buttons/PlaybackSubmasterPanel.h"
#include "engine/effects/ShapeLibraryModel.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStartUpService.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/programmer/HotKeys.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/remote/MasterShortcutsLinks.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ComputerShutdown.h"
#include "engine/show/DialogConfirm.h"
#include "engine/show/InstanceLock.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/ShowManager.h"
#include "engine/triggers/AudioTriggerModel.h"
#include "engine/triggers/SchedulerLinks.h"
#include "io/core/QtTrash.h"
#include "ui/buttons/ButtonTimer.h"
#include "io/remote/MIDIEngine.h"
#include "io/remote/MidiInboxLink.h"
#include "ui/core/WidgetPrompter.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/AppLogTickErrors.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/SplashWindow.h"
#include "ui/show/WidgetUserModeControls.h"
#include "ui/triggers/AudioTriggerTimers.h"
#include "DeskNeighbourWindows.h"
#include "HotKeyTools.h"
#include "PlaybackNeighbourWindows.h"
#include "EffectsTools.h"
#include "PaletteWindowsHooks.h"
#include "DiskSyncs.h"
#include "PaletteFileTurns.h"
#include "ShowSaveTurn.h"
#include "TurnsBetweenTicks.h"
#include "PatchNeighbourLinks.h"
#include "StageWindowsHooks.h"
#include "WindowSeats.h"

#include <filesystem>
#include <memory>

namespace brillor {


// Declared in the order they are made; they go in the reverse order, after every module.
// Each is handed only what is declared before it; where two ask each other, the one made
// first is handed the other through a seat, taken in the constructor's body.
struct ProgramCore {
    // The hooks reach the modules made after the core through the owner's slots.
    explicit ProgramCore(BrillorAppOptions& o);
    // The web server stops before the pages it answers from go.
    ~ProgramCore();
    ProgramCore(const ProgramCore&) = delete;
    ProgramCore& operator=(const ProgramCore&) = delete;

    ProgramVersion version;
    std::unique_ptr<WidgetPrompter> ownPrompter;
    Prompter& prompter;
    Context context;
    AppLogTickErrors tickErrors;
    // The DMX devices the output loop sends to (the interfaces, Art-Net); the context owns
    // them.
    DmxDevices& devices;
    PlaybackSubmasterPanel playbackSubmasters{context.playbackRegistry, context.playbackOperations};
    // The sound card the beat detector hears, unless the options hand one in.
    std::unique_ptr<AudioInput> ownAudioInput;
    // The beat detector the playbacks, the hot keys and the desk reach; its window is a view
    // over it. Its timers run for the program's life, with or without the window.
    AudioTriggerModel audioTrigger;
    AudioTriggerTimers audioTriggerTimers{audioTrigger};
    // Where the windows made by the modules sit while they live, for the links below.
    WindowSeats seats;
    TopBar topBar;
    frmPlayBackManager window;
    SplashWindow splash;
    WidgetUserModeControls userModeControls;
    StageView stage;
    // Strobe all (Space) over the stage view's selection, and the fog window.
    EffectsTools effects;
    // What the stage asks of the windows around it; the modules seat their windows in it.
    StageWindowsHooks stageHooks;
    // The desk's selection commands: the Fixture List's rows, locate, solo and groups.
    SelectionCommands selection{context, stage, stageHooks};
    GroupsMenuView groupsView{selection.groups};
    // The thread the saves between output ticks leave their flushes to; before the show,
    // whose saves and quit wait for it.
    DiskSyncs diskSyncs;
    // What the palette window's model asks of the stage, the top bar and the preset windows;
    // it answers the playbacks' question of the palette's live mode for the program's life.
    PaletteWindowsHooks paletteHooks;
    PaletteController palettes;
    // The turns after output ticks that write what a patch left: one turn a tick.
    TurnsBetweenTicks turnsBetweenTicks{window};
    // The palettes a patch drew, written in turns between output ticks.
    PaletteFileTurns paletteFileTurns{palettes.generatedFiles(), diskSyncs.queue(), turnsBetweenTicks};
    MainWindowShowHooks hooks;
    ShowManager shows;
    DialogConfirm confirm;
    ManagedShowStore showStore;
    RegistryStartUpService playbackService;
    // The show a patch saves, written in its own turn after the patch.
    ShowSaveTurn showSaveTurn{shows, diskSyncs.queue(), turnsBetweenTicks};
    // What the desk's strip and its wing keys ask of the windows made by the modules.
    DeskNeighbourWindows deskNeighbours;
    // The programming desk.
    DeskController desk;
    // The grand master the output tick scales the fixtures' intensity through (its blackout
    // is the desk's); its window is a view over it.
    GrandMasterModel grandMaster{context.show, desk};
    // MIDI: every incoming note goes down one chain of consumers; the desk is one of them.
    DeskWing wing;
    // The inputs, the assignment dialog and the scheduler sit in its seats while they stand.
    MidiDispatch midiDispatch;
    // Where the ports' messages go: the MIDI module's drain, then the chain.
    MidiInboxLink midiInbox;
    std::unique_ptr<MIDIEngine> midi;
    // The sequence button pages: what their presses ask of the program, the pages over the
    // devices' Art-Net, and their timer.
    ButtonPressLinks pressLinks;
    ButtonPages buttonPages;
    ButtonTimer buttonTimer;
    // The page's group submasters and the Group Submaster panel the pages, the desk, the
    // playbacks and the page shortcuts reach; their windows are views over them.
    GroupSubmasterLinks groupSubmasters;
    // The web remote over the pages (which it only names until a request comes); its server
    // starts once the page windows are made.
    WebRemoteLinks webRemote;
    // What the patch windows ask of the modules around the stage.
    PatchNeighbourLinks patchNeighbours;
    PatchWindowsOnDesk patchWindows;
    PatchCommit patchCommit;
    // What the hot keys press: the live effect tools, the beat detector, the pages and the
    // top bar's buttons; and the desk's hot keys.
    HotKeyTools hotKeyTools;
    HotKeys hotKeys;
    // The shape library; start-up rebuilds its pictures when the first is missing.
    ShapeLibraryModel shapes{context.programFolder, tickErrors};
    std::unique_ptr<InstanceLock> ownLock;
    InstanceLock& instanceLock;
    std::unique_ptr<ComputerShutdown> ownComputer;
    ComputerShutdown& computer;
    WindowFactories windows;
    QtTrash trash;
    std::filesystem::path placementStore;
    // The MASTER shortcuts the DMX-input events, the pages and the playback windows press;
    // the MASTER Shortcuts panel is a view over them.
    MasterShortcutsLinks masterShortcuts;
    // The scheduler's model the pages, the step commands, the desk and MIDI time code reach;
    // its window is a view over it.
    SchedulerLinks schedulerLinks;
    // What the playbacks and their step commands ask of the program, once all of it is made.
    PlaybackNeighbourWindows playbackNeighbours;
    RegistryPlaybackHost playbackHost;
    // Who answers step commands and the DMX-input window's events: the playbacks' host's
    // error log, the MASTER shortcuts, the playback submaster faders and the windows.
    StepCommandPeers stepCommandPeers;
    RegistryStepCommandHost stepCommands;
    // The late hand-ins: the objects made over another sit in its seats from here on, and
    // leave them before they go.
    Subscription selectionSeat;
    Subscription showDeskSeat;
    Subscription deskSeat, deskPagesSeat, deskPanelSeat, deskSchedulerSeat;
    Subscription timerSeat;
    Subscription webSeat;
    Subscription masterSeat;
    Subscription paletteLiveSeat;
    // The playbacks' way to the pages' refresh and the output tick's to their timers.
    Subscription pagesSeat;
    Subscription tickSeat;

};

} // namespace brillor
