#include "BrillorApp.h"

#include "ButtonPageWindows.h"
#include "MidiWiring.h"
#include "ShortcutWiring.h"
#include "WebRemoteWiring.h"
#include "MasterShortcutsWiring.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "DeskNeighbourWindows.h"
#include "DmxDeviceWiring.h"
#include "EffectsTools.h"
#include "GroupSubmasterWindows.h"
#include "MasterWindows.h"
#include "PatchDialogs.h"
#include "ProfileEditorWindows.h"
#include "PreferencesWindows.h"
#include "UpdateAndFeedbackWindows.h"
#include "ProgramWindows.h"
#include "ProgrammerWindows.h"
#include "PalettesMenuWiring.h"
#include "PresetWindows.h"
#include "PaletteFadersWiring.h"
#include "PaletteWindowWiring.h"
#include "PaletteAdjustWiring.h"
#include "JoystickTabWiring.h"
#include "ColourEffectsWiring.h"
#include "FxToolWiring.h"
#include "MatrixEditorWiring.h"
#include "SoundMatrixWiring.h"
#include "PaletteTabsWiring.h"
#include "PaletteEffectTabsWiring.h"
#include "PaletteWingWiring.h"
#include "SaveSequenceWindows.h"
#include "SchedulerWiring.h"
#include "AudioTriggerWiring.h"
#include "ShellFrame.h"
#include "TopBarWiring.h"
#include "StageWindowsHooks.h"
#include "StartUpTidy.h"
#include "VisualizerWindows.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/buttons/SchedulerService.h"
#include "engine/effects/ShapeLibraryModel.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/programmer/HotKeys.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/mainwindow/RegistryStartUpService.h"
#include "engine/palettes/PaletteController.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/shell/ShellWindows.h"
#include "engine/shell/TopBar.h"
#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/show/DialogConfirm.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/mainwindow/RegistryFileDropTargets.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ShutDown.h"
#include "io/core/QtTrash.h"
#include "io/output/DmxFrameSender.h"
#include "io/remote/MIDIEngine.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/core/FormPosition.h"
#include "ui/core/ProgramIcon.h"
#include "ui/core/ShownWithFirstChild.h"
#include "ui/core/WidgetPrompter.h"
#include "ui/core/WindowsKeptOnScreen.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/output/AppLogTickErrors.h"
#include "ui/mainwindow/MouseWheelHook.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/show/SingleInstanceLock.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/patch/FixtureListWindow.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/programmer/Main.h"
#include "ui/patch/PatchWindowsOnDesk.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/sequenceProperties.h"
#include "ui/show/AboutDialog.h"
#include "ui/show/DialogConfirmWindow.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/NameDialog.h"
#include "ui/show/ShowMenus.h"
#include "ui/show/SplashWindow.h"
#include "ui/show/SystemShutdown.h"
#include "ui/show/WidgetUserModeControls.h"
#include "ui/triggers/VideoOutputWindow.h"
#include "ui/programmer/GroupsMenuView.h"

#include <chrono>
#include <QCursor>
#include <QScreen>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QPointer>
#include <QTime>
#include <QTimer>

#include <ctime>

#include <algorithm>
#include <vector>

namespace brillor {

namespace {
const QString kCopyright = QStringLiteral("Copyright \u00a9 the Brillor developers");

// A renamed fixture's Fixture List row shows the new name; until the fixture properties
// window and the button pages exist, no other window shows a fixture's name or a sequence
// button.
struct NoWindowRenameTargets final : RenameTargets {
    FixtureListModel* fixtureList = nullptr;
    void fixtureRenamed(int fixture, const std::string& name) override
    {
        if (fixtureList)
            fixtureList->setRowText(fixture - 1, name);
    }
    void fixtureAliasChanged(const std::string&) override {}
    void refreshShortcuts() override
    {
        if (operations)
            operations->refreshShortcuts(0);
    }
    PlaybackOperations* operations = nullptr;
};
} // namespace

// Declared in the order they are made; they go in the reverse order.
struct BrillorApp::Parts {
    explicit Parts(BrillorAppOptions& o)
        : version(o.version),
          ownPrompter(o.prompter ? nullptr : std::make_unique<WidgetPrompter>()),
          prompter(o.prompter ? *o.prompter : *ownPrompter),
          context(o.programFolder, prompter),
          tickErrors(context.appLog()),
          playbackHost(context.playbackRegistry),
          stepCommands(context.playbackRegistry, context.playbackOperations, context.programFolder),
          window(context.playbackRegistry, context.outputLoop,
                 o.placementStore.empty() ? windowPlacementStore() : o.placementStore),
          splash(o.version, kCopyright),
          stage(context.show, prompter),
          hooks(window, context.playbackRegistry, context.playbackOperations, splash, stage.analyses(), stage),
          shows(context, hooks, o.version.captionNumber()),
          confirm(context, hooks, shows),
          showStore(context, shows),
          playbackService(context.playbackRegistry, context.playbackOperations),
          desk(context.show, context.mainState, context.playbackOperations, context.presetEvents, prompter,
               deskNeighbours, deskNeighbours),
          hotKeys(desk),
          effects(context, stage, hotKeys),
          wing(desk, deskNeighbours, nullptr),
          patchWindows(stage, &window),
          patchCommit(context, stage, stage.analyses(), patchWindows),
          palettes(PaletteServices{context, context.presetEvents, &context.playbackOperations,
                                   [this](int32_t f) { return stage.isSelected(f); }, {}, {}, nullptr}),
          ownLock(o.instanceLock ? nullptr : std::make_unique<SingleInstanceLock>(o.programFolder)),
          instanceLock(o.instanceLock ? *o.instanceLock : *ownLock),
          ownComputer(o.computer ? nullptr : std::make_unique<SystemShutdown>()),
          computer(o.computer ? *o.computer : *ownComputer)
    {
    }

    ProgramVersion version;
    std::unique_ptr<WidgetPrompter> ownPrompter;
    Prompter& prompter;
    Context context;
    AppLogTickErrors tickErrors;
    RegistryPlaybackHost playbackHost;
    RegistryStepCommandHost stepCommands;
    frmPlayBackManager window;
    SplashWindow splash;
    WidgetUserModeControls userModeControls;
    // What the stage asks of the windows around it, made further down this list.
    StageWindowsHooks stageHooks{StageWindowsPeers{context, topBar, selection, groupsView, effects, stageWindow,
                                                   patchDialogs, programmerWindows, paletteWindow, paletteAdjust,
                                                   fxTool, visualizer, matrixEditor, topBarWiring}};
    StageView stage;
    // The desk's selection commands: the Fixture List's rows, locate, solo and groups.
    SelectionCommands selection{context, stage, stageHooks};
    GroupsMenuView groupsView{selection.groups};
    MainWindowShowHooks hooks;
    Subscription fixtureListOnShowClosing;
    ShowManager shows;
    DialogConfirm confirm;
    ManagedShowStore showStore;
    RegistryStartUpService playbackService;
    // What the desk's strip asks of the windows made further down this list.
    DeskNeighbourWindows deskNeighbours{DeskNeighbourPeers{
        window, stage, selection, desk, programming, confirm, confirmWindow, palettes, topBar, buttonPages,
        buttonWindows, saveSequence, presetWindows, preferences, paletteWindow, paletteFaders, paletteTabs,
        joystickTab, fxTool, scheduler, audioTrigger, groupSubmasters, topBarWiring, shell, paletteWing}};
    // The programming desk: its rules, its hot keys and its strip under the playback windows.
    DeskController desk;
    HotKeys hotKeys;
    // Strobe all (Space) over the stage view's selection.
    EffectsTools effects;
    // MIDI: every incoming note goes down one chain of consumers; the desk is one of them.
    DeskWing wing;
    MidiDispatch midiDispatch;
    MIDIEngine::Api midiApi = MIDIEngine::Api::Alsa;
    std::unique_ptr<MIDIEngine> midi;
    Main* programming = nullptr; // owned by the main window
    HotKeyFilter* keyFilter = nullptr;
    PatchWindowsOnDesk patchWindows;
    PatchCommit patchCommit;
    PaletteController palettes;
    TopBar topBar;
    // The shape library; start-up rebuilds its pictures when the first is missing.
    ShapeLibraryModel shapes{context.programFolder};
    std::unique_ptr<InstanceLock> ownLock;
    InstanceLock& instanceLock;
    std::unique_ptr<ComputerShutdown> ownComputer;
    ComputerShutdown& computer;
    // Made once the devices exist.
    std::unique_ptr<UsbInterfacesStarter> usb;
    std::unique_ptr<ButtonPages> buttonPages;
    std::unique_ptr<ButtonTimer> buttonTimer;
    std::unique_ptr<ShutDown> shutDown;
    std::unique_ptr<UdevDeviceMonitor> deviceArrival;
    std::unique_ptr<PreferencesWindows> preferences;
    std::unique_ptr<PatchDialogs> patchDialogs;
    // The sequence wizard, the fixture properties window and the patch list.
    std::shared_ptr<ProgrammerWindows> programmerWindows;
    std::unique_ptr<SaveSequenceWindows> saveSequence;
    // Goes before the button pages it shows.
    std::unique_ptr<ButtonPageWindows> buttonWindows;
    std::unique_ptr<MasterWindows> masters;
    std::unique_ptr<GroupSubmasterWindows> groupSubmasters;
    std::unique_ptr<ShortcutWiring> shortcuts;
    // The web remote over the button pages; goes before them.
    std::unique_ptr<WebRemoteWiring> webRemote;
    // The MASTER Shortcuts panel and the key list.
    std::unique_ptr<MasterShortcutsWiring> masterShortcuts;
    std::unique_ptr<MidiWiring> midiWiring;
    // The scheduler over the button pages, the desk and the step commands; goes before them.
    std::unique_ptr<SchedulerWiring> scheduler;
    // The beat detector and "Audio Trigger", over the scheduler, the pages and the desk.
    std::unique_ptr<AudioTriggerWiring> audioTrigger;
    std::unique_ptr<UpdateAndFeedbackWindows> updates;
    std::unique_ptr<PalettesMenuWiring> palettesMenu;
    std::unique_ptr<ProfileEditorWindows> profileEditor;
    std::unique_ptr<PresetWindows> presetWindows;
    std::unique_ptr<VisualizerWindows> visualizer;
    // The top bar's window and switches; goes before the windows it moves.
    std::unique_ptr<ShellFrame> shell;
    std::unique_ptr<PaletteWindowWiring> paletteWindow;
    // Goes before the palette window its faders live in.
    std::unique_ptr<PaletteFadersWiring> paletteFaders;
    std::unique_ptr<PaletteAdjustWiring> paletteAdjust;
    std::unique_ptr<JoystickTabWiring> joystickTab;
    std::unique_ptr<PaletteTabsWiring> paletteTabs;
    // Over the shape generator of the Joystick tab and the faders' picker.
    std::unique_ptr<ColourEffectsWiring> colourEffects;
    std::unique_ptr<FxToolWiring> fxTool;
    std::unique_ptr<PaletteEffectTabsWiring> paletteEffectTabs;
    // The matrix editor and addressing; after the tabs that reach them.
    std::unique_ptr<MatrixEditorWiring> matrixEditor;
    // The playbacks' sound effects and the editor's Audio panel; after the editor.
    std::unique_ptr<SoundMatrixWiring> soundMatrix;
    std::unique_ptr<PaletteWingWiring> paletteWing;
    // The top bar's commands over the windows above; goes first.
    std::unique_ptr<TopBarWiring> topBarWiring;
    // Children of the main window.
    DialogConfirmWindow* confirmWindow = nullptr;
    QPointer<NameDialog> nameDialog;
    NoWindowRenameTargets renameTargets;
    WindowFactories windows;
    QtTrash trash;
    PrefrencesMenu* advanced = nullptr; // owned by the main window's menu bar
    // The playback windows' views, answering the engine's calls on them.
    std::unique_ptr<PlaybackControlViews> playbackViews;
    MouseWheelHook* wheelHook = nullptr; // owned by the main window
    StageViewWindow* stageWindow = nullptr; // owned by its frame in the main window
    QPointer<FixtureListWindow> fixtureList; // owned by its frame; null while unloaded
    std::filesystem::path placementStore;
    // The wire's thread; it goes first, before the devices it sends to.
    std::unique_ptr<DmxFrameSender> sender;
};

BrillorApp::BrillorApp(BrillorAppOptions options) : p_(std::make_unique<Parts>(options))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    if (p.ownPrompter)
        p.ownPrompter->setParent(&p.window);
    p.midiApi = options.midiApi == BrillorAppOptions::MidiApi::Jack ? MIDIEngine::Api::Jack : MIDIEngine::Api::Alsa;
    // Every window that places itself opens inside the screen's work area, and every title
    // bar shows the program's icon.
    new WindowsKeptOnScreen(&p.window);
    useProgramIcon();

    ctx.outputLoop.setErrorLog(&p.tickErrors);
    // Every playback window of the registry is a playback of the engine; they ask the
    // registry about each other through the host.
    p.playbackHost.errorLog = &p.tickErrors;
    p.playbackHost.outputInterval = [&p] { return p.window.outputInterval(); };
    p.playbackHost.steadyClockMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    // Step commands run inside the tick: their messages go to the error log.
    p.stepCommands.log = [&p](const std::string& text) { p.playbackHost.logEngineError(text); };
    p.playbackHost.setStepCommandHost(&p.stepCommands);
    ctx.playbackRegistry.setWindowFactory([&ctx, &p] {
        return std::make_unique<PlaybackWindowAdapter>(ctx.playbackContext, p.playbackHost, ctx.playbackRegistry);
    });

    ctx.dmxDevices = options.makeDevices ? options.makeDevices(ctx)
                                         : makeDmxDevices(ctx, options.version, options.dmxTtys);
    ctx.outputLoop.setOutputs(ctx.dmxDevices.get());
    ctx.dmxDevices->setHost(&p.window);
    p.usb = std::make_unique<UsbInterfacesStarter>(*ctx.dmxDevices);

    // A patch saves the show in place.
    p.patchWindows.save = [&p] { p.shows.saveConfiguration(false, false, false); };
    // The show's palette set: made by New Show, Clear Show and every patch; its presets
    // follow a fixture removal.
    p.hooks.onMakePalleteDirectories = [&p] { p.palettes.makePalleteDirectories(); };
    p.patchWindows.onMakePalleteDirectories = [&p] { p.palettes.makePalleteDirectories(); };
    p.patchWindows.onFixPresetsForFixtureRemove = [&p](int32_t fixture) {
        p.palettes.fixPresetsForFixtureRemove(fixture);
    };
    p.window.setMainState(&ctx.mainState);
    addDesk(options.placementStore.empty() ? windowPlacementStore() : options.placementStore);
    showWithFirstChild(p.window, *p.window.mdiArea());
    p.playbackViews = std::make_unique<PlaybackControlViews>(p.window, ctx.playbackRegistry, ctx.playbackOperations);
    p.playbackViews->trash = &p.trash;
    p.renameTargets.operations = &ctx.playbackOperations;
    p.playbackViews->editCommand = [&p] { p.windows.open("command-builder"); };
    p.playbackViews->renameShortcut = [&p, &ctx](const std::string& entry) {
        NameDialogModel model;
        model.openSequenceRename(entry);
        delete p.nameDialog;
        p.nameDialog = new NameDialog(ctx, p.renameTargets, std::move(model), &p.window);
        p.nameDialog->setAttribute(Qt::WA_DeleteOnClose);
        p.nameDialog->show();
    };
    // A view refresh may run inside the tick: its failures go to the log.
    ctx.playbackOperations.log = [&p](const std::string& text) { p.tickErrors.logError(text); };
    // The tick composes each frame; the sender thread carries it to the devices.
    p.sender = std::make_unique<DmxFrameSender>(p.window.outputInterval());
    p.sender->log = [&p](const std::string& text) { p.tickErrors.logError(text); };
    p.window.setFrameSender(p.sender.get());
    p.window.setTickLog(&p.tickErrors);
    ctx.outputLoop.setFrameSink(p.sender.get());
    p.sender->start();
    p.window.afterTick = [&ctx, &p] {
        for (const std::string& error : p.sender->takeErrors())
            p.tickErrors.logError(error);
        // The sends update an interface's error count: it is read between two sends (and on
        // a later tick when one is under way). A rescan needs the interfaces back.
        bool rescan = false;
        p.sender->ifIdle([&] { rescan = ctx.dmxDevices->dmxDongleCollection.rescanRequested(); });
        if (rescan) {
            p.sender->takeBack();
            ctx.dmxDevices->afterTick();
        }
    };
    p.window.closeProgram = [this] { closeProgram(); };
    p.window.filesDropped = [&ctx](const std::vector<std::filesystem::path>& files, int32_t underPointer) {
        RegistryFileDropTargets targets(ctx, ctx.playbackRegistry);
        handleFileDrop(ctx, files, targets, underPointer);
    };
    if (options.watchDeviceArrival)
        p.deviceArrival = watchDeviceArrival(*ctx.dmxDevices);

    // The show's life cycle from the main window's menus (the top bar carries the same
    // commands).
    p.confirmWindow = new DialogConfirmWindow(p.confirm, &p.window);
    addShowMenus(p.window, ShowMenuCommands{
                               [&p] { p.shows.LOADCONFIG_Click(); },
                               [&p] { p.shows.saveShow(); },
                               [&p] { p.shows.saveShowAs(); },
                               [&p] {
                                   p.confirm.clearall_Click();
                                   p.confirmWindow->refresh();
                               },
                               [&p] { p.shows.clearShow(); },
                               [this] { closeProgram(); },
                               [&p, &ctx] {
                                   // The fixture selected on the desk, by its first channel.
                                   const int start = ctx.desk.selectedFixtureStart;
                                   NameDialogModel model;
                                   if (!ctx.show.validChannel(start) || ctx.show.channelFixtureName[start].empty() ||
                                       !model.openFixtureRename(ctx, start)) {
                                       ctx.prompter.message("No fixture is selected.");
                                       return;
                                   }
                                   delete p.nameDialog;
                                   p.nameDialog = new NameDialog(ctx, p.renameTargets, std::move(model), &p.window);
                                   p.nameDialog->setAttribute(Qt::WA_DeleteOnClose);
                                   p.nameDialog->show();
                               },
                               [&p] { p.windows.open("about"); },
                           });

    p.buttonPages = std::make_unique<ButtonPages>(ctx.settings, &ctx.dmxDevices->artNet, ctx.programFolder, ctx.show,
                                                  ctx.playbackRegistry, p.prompter);
    p.buttonTimer = std::make_unique<ButtonTimer>(*p.buttonPages, [&p](const std::string& text) {
        p.window.showDeviceMessage(text);
    });
    wireTickHooks();
    p.shutDown = std::make_unique<ShutDown>(
        ctx, ShutDownServices{p.showStore, p.playbackService, *p.programming, p.computer, *ctx.dmxDevices,
                              *p.buttonPages});
    addProgramWindows(p.windows, p.window, ctx, p.version);
    p.windows.add("desk", [&p]() -> QWidget* {
        p.programming->placeAndShow();
        return p.programming;
    });
    // The MIDI page lists the system's inputs (MidiWiring's), or the test's.
    if (options.midiInDevices)
        p.topBar.midiInDevices = options.midiInDevices;
    addStageView(options.placementStore.empty() ? windowPlacementStore() : options.placementStore);
    wireSelection();
    // The patch dialog, the fixture popup, the command line and the channel properties.
    p.patchDialogs = std::make_unique<PatchDialogs>(PatchDialogsParts{
        ctx, p.window, p.stage, *p.stageWindow, p.patchCommit, p.patchWindows, p.shows, p.hooks,
        p.selection, p.groupsView});
    p.patchDialogs->install(p.windows);
    // Tools: Settings and BackUp.
    p.preferences = std::make_unique<PreferencesWindows>(
        ctx, p.window, p.shows, p.topBar, p.userModeControls, *p.buttonPages,
        options.placementStore.empty() ? windowPlacementStore() : options.placementStore);
    p.preferences->install(p.windows);
    // Media on the video output's layers follow the playbacks.
    p.playbackHost.mediaLevelChanged = [&p](std::string_view sequence, int32_t level) {
        p.preferences->videoOutput().updateTransperancy(std::string(sequence), level);
    };
    p.playbackHost.mediaFadeDone = [&p](std::string_view sequence) {
        p.preferences->videoOutput().layers().doneWithFade(std::string(sequence));
    };
    p.stepCommands.media = [&p](const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                                const std::string& notes) {
        p.preferences->videoOutput().setFileName(file, sequence, fadeTime, notes);
    };
    p.saveSequence = std::make_unique<SaveSequenceWindows>(ctx, p.window, p.shows, p.topBar, *p.buttonPages,
                                                            &p.preferences->videoOutput());
    p.saveSequence->install(p.windows);
    p.buttonWindows = std::make_unique<ButtonPageWindows>(
        ButtonPageWindowsParts{ctx, p.window, *p.buttonPages, *p.buttonTimer, p.hooks, p.topBar, p.hotKeys, p.wing, p.desk,
                               p.playbackHost, *p.midi, [&p](const std::string& text) { p.tickErrors.logError(text); },
                               [&p] {
                                   if (!p.buttonPages->firstLoad())
                                       p.buttonTimer->tickNow();
                               }});
    p.buttonWindows->install(p.windows);
    // A media load's rectangle takes the grand master's level; a sequence's layer is chosen
    // by its button's place against the sequence buttons window's size.
    VideoLayerServices& media = p.preferences->videoOutput().layers().services();
    media.grandMaster = [&p] { return static_cast<int32_t>(p.playbackHost.grandMaster()); };
    media.buttonsWindowSize = [&p] {
        const QWidget& buttons = p.buttonWindows->window();
        return static_cast<double>(pixelsToTwips(buttons.width()) + pixelsToTwips(buttons.height()));
    };
    if (options.timeOfDay)
        p.buttonPages->timers.clock = options.timeOfDay;
    p.buttonPages->edit.trash = &p.trash;
    p.buttonWindows->window().openFadeAdjust = [&p](int32_t playback, QPoint at) {
        p.saveSequence->openFadeAdjust(playback, at.x(), at.y());
    };
    p.shortcuts = std::make_unique<ShortcutWiring>(ShortcutWiringParts{
        ctx, *p.buttonPages, *p.keyFilter, p.midiDispatch, p.topBar, p.buttonWindows->window(), p.window,
        [&p] { p.buttonWindows->window().requestRefresh(); },
        [&p](const std::string& text) { p.tickErrors.logError(text); }});
    p.shortcuts->install(p.windows);
    p.webRemote = std::make_unique<WebRemoteWiring>(
        WebRemoteParts{ctx, *p.buttonPages, p.hooks, p.patchWindows, *p.preferences, p.stage, p.topBar});
    // Help: feedback and the update check.
    p.updates = std::make_unique<UpdateAndFeedbackWindows>(p.window, ctx.settings, p.version, options.configureHttps);
    p.updates->install(p.windows);
    p.palettesMenu = std::make_unique<PalettesMenuWiring>(ctx, p.window, p.stage, p.desk, p.palettes);
    p.palettesMenu->install(p.windows);
    // The palette window "Control Palette", shown by start-up.
    p.palettes.setWing(p.midi.get());
    p.paletteWindow = std::make_unique<PaletteWindowWiring>(PaletteWindowParts{
        ctx, p.window, *p.window.mdiArea(), p.palettes, *p.palettesMenu, p.stage, p.hooks,
        p.patchWindows, p.playbackHost, *p.keyFilter, [&p] { return p.stageWindow; },
        options.placementStore.empty() ? windowPlacementStore() : options.placementStore});
    p.paletteWindow->install(p.windows);
    p.joystickTab = std::make_unique<JoystickTabWiring>(ctx, p.palettes, *p.paletteWindow, p.stage, p.desk);
    p.joystickTab->install(p.windows);
    // A fade from the current look keeps the shape being sized or re-centred on the pad.
    p.playbackHost.shapeEditingNow = [shapes = &p.joystickTab->shapes().model()] {
        return shapes->sizingShape || shapes->movingCenter;
    };
    p.programmerWindows = addProgrammerWindows(p.windows, p.window, ctx, p.stage,
                         ProgrammerLinks{p.stageHooks, p.palettes, p.selection.selection, *p.patchDialogs,
                                         [&p] { p.desk.StepFoward_Click(); }, [&p] { p.desk.StepPrevious_Click(); },
                                         [&p](int32_t playback) { p.saveSequence->open(playback); },
                                         [&p] { p.buttonPages->setFlashButton({}); },
                                         [&p] {
                                             if (p.audioTrigger)
                                                 p.audioTrigger->stopMetronome();
                                         }});
    addAdvancedMenu();
    // The fixture profile editor, on the Fixture menu and in front of every patch.
    p.profileEditor = std::make_unique<ProfileEditorWindows>(ctx, p.window, *p.patchDialogs, *p.advanced);
    p.profileEditor->install(p.windows);
    p.visualizer = std::make_unique<VisualizerWindows>(VisualizerWindowsParts{
        ctx, p.window, *p.advanced, p.hooks, p.patchWindows,
        options.placementStore.empty() ? windowPlacementStore() : options.placementStore,
        [&p](const std::string& text) { p.tickErrors.logError(text); }, &p.stage, &p.selection.fixtureList,
        &p.hotKeys});
    p.visualizer->install(p.windows);
    wireDeskToWindows();
    p.presetWindows = std::make_unique<PresetWindows>(PresetWindowsParts{
        ctx, p.window, p.stage, p.palettes, *p.palettesMenu, p.patchWindows, p.hooks, *p.saveSequence, p.desk, p.wing,
        p.advanced, p.playbackViews.get(), [&p]() -> QWidget* { return p.programming; },
        options.placementStore.empty() ? windowPlacementStore() : options.placementStore});
    p.presetWindows->install(p.windows);
    // The palette window's Faders tab, property picker and fixture commands.
    p.paletteFaders = std::make_unique<PaletteFadersWiring>(PaletteFadersParts{
        ctx, p.palettes, *p.paletteWindow, *p.palettesMenu, p.stage, p.desk, p.wing, *p.patchDialogs,
        [&p] { return p.presetWindows ? p.presetWindows->addPresetWindow() : nullptr; }});
    p.paletteFaders->install(p.windows);
    // Presses, menus, the fine-adjust slider and the encoder wheels of the palette window.
    p.paletteAdjust = std::make_unique<PaletteAdjustWiring>(PaletteAdjustParts{
        ctx, p.palettes, *p.paletteWindow, *p.palettesMenu, *p.presetWindows, *p.saveSequence, p.stage,
        p.selection.groups, p.groupsView, p.desk, p.trash, p.windows, &p.preferences->video(),
        [&p] { return p.programmerWindows->sequenceWizard(); }});
    p.paletteAdjust->install(p.windows);
    // The palette window's Groups and LIVE! tabs, and live mode.
    p.paletteTabs = std::make_unique<PaletteTabsWiring>(PaletteTabsParts{
        ctx, p.window, p.palettes, *p.paletteWindow, *p.paletteAdjust, p.stage, p.selection.groups, p.desk,
        [&p] { return p.stageWindow; }});
    p.paletteTabs->install(p.windows);
    // Colour waves, the RGB chase and its editor (the palette's RgbEditorService), Channel FX.
    p.colourEffects = std::make_unique<ColourEffectsWiring>(ctx, p.palettes, p.joystickTab->shapes(), *p.paletteFaders,
                                                            p.stage);
    p.colourEffects->install(p.windows);
    // The Advanced FX Tool, the shape files and the main window's "Shapes" menu.
    p.fxTool = std::make_unique<FxToolWiring>(FxToolParts{ctx, p.joystickTab->shapes(), *p.colourEffects, p.shapes,
                                                          p.palettes, p.stage, p.desk, p.hotKeys,
                                                          p.groupsView});
    p.fxTool->install(p.windows);
    p.fxTool->addShapesMenu(*p.window.menuBar(), p.advanced);
    // The M FX, RGB FX, Matrix and Media tabs.
    p.paletteEffectTabs = std::make_unique<PaletteEffectTabsWiring>(PaletteEffectTabsParts{
        ctx, p.window, p.palettes, *p.paletteWindow, *p.paletteAdjust, p.stage, p.desk, *p.joystickTab,
        p.preferences->video(), p.colourEffects->rgbEditorService(), p.windows,
        [&p] { return static_cast<int32_t>(p.playbackHost.grandMaster()); }});
    p.paletteEffectTabs->install(p.windows);
    p.matrixEditor = std::make_unique<MatrixEditorWiring>(MatrixEditorParts{
        ctx, p.joystickTab->shapes().steps(), p.desk, p.stage, p.patchWindows, *p.saveSequence,
        [&p](int32_t initial) { return p.palettes.askColour ? p.palettes.askColour(initial) : std::nullopt; },
        p.window, p.soundMatrix});
    p.matrixEditor->install(p.windows);
    p.paletteEffectTabs->setMatrixEditor(*p.matrixEditor);
    p.soundMatrix = std::make_unique<SoundMatrixWiring>(
        SoundMatrixWiringParts{ctx, *p.matrixEditor, p.joystickTab->shapes().steps()});
    p.soundMatrix->install(p.windows);
    // The control wing on the palette window.
    p.paletteWing = std::make_unique<PaletteWingWiring>(PaletteWingWiringParts{
        ctx, p.palettes, *p.paletteWindow, *p.paletteAdjust, *p.joystickTab, p.stage, p.wing, p.midiDispatch,
        p.midi.get(), p.trash, nullptr});
    p.paletteWing->install(p.windows);
    // The fog window's top edge: the line 100 twips below the Fixture List.
    p.effects.installFogWindow(p.window, p.windows, *p.keyFilter, p.userModeControls, [&p]() -> int32_t {
        if (!p.fixtureList)
            return 0;
        const QRect r = p.fixtureList->frame()->geometry();
        return pixelsToTwips(r.y() + r.height()) + 100;
    }, options.placementStore.empty() ? windowPlacementStore() : options.placementStore);
    p.masters = std::make_unique<MasterWindows>(MasterWindowsParts{
        ctx, p.window, p.desk, p.playbackHost, *p.keyFilter, p.stepCommands,
        options.placementStore.empty() ? windowPlacementStore() : options.placementStore});
    p.masters->install(p.windows);
    p.groupSubmasters = std::make_unique<GroupSubmasterWindows>(GroupSubmasterWindowsParts{
        ctx, p.window, *p.buttonPages, *p.buttonWindows, p.playbackHost, p.desk, p.topBar, *p.keyFilter,
        p.midiDispatch, *p.midi, [&p](const std::string& text) { p.tickErrors.logError(text); }});
    p.groupSubmasters->install(p.windows);
    p.groupSubmasters->panel().assignMidiNote = [&p](const std::string& name, const std::string& page) {
        p.shortcuts->openAssignForPanel(name, page);
    };
    p.shortcuts->shortcuts().panelElement = [&p](const std::string& kind, int32_t group, int32_t level) {
        return p.groupSubmasters->panel().midiElement(kind, group, level);
    };
    p.masterShortcuts = std::make_unique<MasterShortcutsWiring>(MasterShortcutsParts{
        ctx, p.window, *p.buttonPages, p.hooks, p.stepCommands, p.hotKeys, p.desk, p.shows, p.trash, p.prompter,
        options.placementStore.empty() ? windowPlacementStore() : options.placementStore});
    p.masterShortcuts->install(p.windows);
    // "Show Embedded Preset Data" of a button and a MASTER shortcut's right press reach the
    // preset-data window.
    p.buttonPages->opens.presetView = &p.presetWindows->sequenceView();
    p.masterShortcuts->setPresetView(&p.presetWindows->sequenceView());
    p.playbackViews->playbackActivated = [&p](int32_t playback) {
        p.masters->playbackSubmasters().showActivePlayback(playback);
    };
    p.hooks.onRedimFoggers = [&p](int32_t count) { p.effects.fogOutput().redimFoggers(count); };
    // Strobe all and its end go into a schedule being recorded, as button presses do.
    p.effects.strobe().recordEvent = [&p](std::string_view file, std::string_view type) {
        if (SchedulerService* scheduler = p.buttonPages->presses.scheduler)
            scheduler->recordEvent(std::string(file), std::string(type));
    };
    // The top bar above the work area, its mode switches over the windows made above.
    p.shell = std::make_unique<ShellFrame>(ShellFrameParts{
        ctx, p.window, p.topBar, *p.buttonPages, *p.buttonWindows, p.stage, *p.stageWindow, p.hooks,
        p.patchWindows, p.wing, p.desk, *p.programming, p.effects, *p.keyFilter,
        [&p](const std::string& text) { p.tickErrors.logError(text); },
        [&p]() -> QWidget* { return p.fixtureList ? p.fixtureList->frame() : nullptr; }});
    p.shell->install(p.windows);
    p.shell->setWindow(ShellWindow::SubmasterPanel, [&p]() -> QWidget* { return p.groupSubmasters->frame(); });
    // The palette window is one of the windows the mode switches show, hide and place.
    p.shell->setWindow(ShellWindow::Palette, [&p]() -> QWidget* {
        frmPalettes* palette = p.paletteWindow->window();
        return palette ? palette->parentWidget() : nullptr;
    });
    p.shell->onRefreshwheels = [&p] { p.palettes.refreshwheels(); };
    p.shell->onChangeTODualView = [&p] { p.paletteWindow->changeTODualView(); };
    // MIDI inputs, the wing's output, the chain's drain and the wing on the button page.
    p.midiWiring = std::make_unique<MidiWiring>(MidiWiringParts{
        ctx, *p.midi, p.midiDispatch, *p.buttonPages, *p.shortcuts, p.topBar, p.shell->switches(), p.palettes,
        p.buttonWindows->window(), p.window, [&p](const std::string& text) { p.tickErrors.logError(text); },
        [&p](const std::string& text) { p.window.showStatusText(text); },
        [&p] { p.buttonWindows->window().requestRefresh(); }});
    p.shortcuts->status = [&p](const std::string& text) { p.window.showStatusText(text); };
    p.scheduler = std::make_unique<SchedulerWiring>(SchedulerWiringParts{
        ctx, p.window, *p.buttonPages, p.desk, p.hotKeys, *p.keyFilter, p.stepCommands, p.midiDispatch,
        [&p] { return p.topBar.getMidiInDevices(); }, [&p](const std::string& text) { p.tickErrors.logError(text); },
        [&p] { p.programming->refreshFromModel(); }, &p.preferences->videoOutput().players(),
        &p.midiWiring->inputs()});
    p.scheduler->install(p.windows);
    p.audioTrigger = std::make_unique<AudioTriggerWiring>(AudioTriggerWiringParts{
        ctx, p.window, *p.buttonPages, p.buttonWindows->window(), p.hotKeys, *p.keyFilter, p.desk, p.playbackHost,
        &p.scheduler->model(), [&p](const std::string& text) { p.tickErrors.logError(text); }, options.audioInput,
        options.placementStore.empty() ? windowPlacementStore() : options.placementStore});
    p.audioTrigger->install(p.windows);
    // The sound effects draw with the beat detector's Sensitivity slider.
    p.soundMatrix->setSensitivity([&p] { return p.audioTrigger->detector().controls.sensitivity; });
    p.shell->setWindow(ShellWindow::AudioTrigger, [&p]() -> QWidget* { return p.audioTrigger->frame(); });
    // The top bar's command row, blackout, page buttons and view menu.
    p.topBarWiring = std::make_unique<TopBarWiring>(TopBarWiringParts{
        ctx, p.window, *p.shell, p.version, p.shows, p.confirm, p.confirmWindow, p.desk, *p.programming, p.palettes,
        *p.buttonPages, *p.buttonWindows, *p.groupSubmasters, p.hotKeys, p.stage, p.patchWindows,
        *p.patchDialogs, *p.preferences, *p.updates, *p.midi, p.playbackHost, *p.playbackViews, p.windows, p.advanced,
        [this] { closeProgram(); }, [&p] { return p.paletteWindow->window(); }});
    p.shell->commands = p.topBarWiring.get();
    p.windows.add("confirm", [&p]() -> QWidget* {
        // The "Are You Sure?" window as New Show opens it.
        p.confirm.clearall_Click();
        p.confirmWindow->refresh();
        return p.confirmWindow;
    });
}

// The programming desk docked under the playback windows, with the hot keys of the main
// window and the desk hooks of the playbacks.
void BrillorApp::addDesk(const std::filesystem::path& placementStore)
{
    Parts& p = *p_;
    Context& ctx = p.context;
    QMdiArea* area = p.window.mdiArea();
    auto* centre = new QWidget(&p.window);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    p.window.takeCentralWidget();
    column->addWidget(area, 1);
    p.programming = new Main(p.desk, centre);
    column->addWidget(p.programming, 0);
    p.window.setCentralWidget(centre);

    p.hooks.clearSequenceDetails_ = [&p] { p.desk.clearQuestionConfirmed(); };
    p.hooks.showCurrentPlaybackName_ = [&p] { p.desk.refreshCaption(); };
    p.playbackHost.deskDimmer = [&p](int32_t percent) { p.desk.sldrDimmer_Change(percent); };
    p.playbackHost.deskStep = [&ctx](std::string_view text) { ctx.mainState.deskStrip.stepNumber = std::string(text); };
    p.playbackHost.deskFadeTimeAgain = [&p] { p.desk.sldrFadetime_Change(p.desk.fadeSlider); };
    p.programming->activated = [&p] { p.hooks.findSyncChannels(); };
    p.programming->filesDropped = [&ctx](const std::vector<std::filesystem::path>& files) {
        RegistryFileDropTargets targets(ctx, ctx.playbackRegistry);
        handleFileDrop(ctx, files, targets, 0);
    };
    p.programming->placementStore = placementStore;

    p.midi = std::make_unique<MIDIEngine>(p.midiApi,
                                          [&p](const std::string& text) { p.tickErrors.logError(text); });
    p.midi->wingMode = [&ctx] { return ctx.mainState.brillorControlWing; };
    p.wing.setOutput(p.midi.get());
    p.midiDispatch.setConsumer(MidiConsumer::Desk, [&p](const std::string& note, const std::string& channel,
                                                        const std::string& velocity) {
        const bool taken = p.wing.recieveMidiNote(note, channel, velocity);
        p.programming->refreshFromModel();
        return taken;
    });
    p.playbackHost.wingIndicatorsOff = [&p] { turnOffWingIndicators(*p.midi); };
    // A playback window's Clear on the current playback: the desk's stop releases that
    // playback's channels (record marks off, sent again) without stopping anything else.
    p.playbackHost.clearPressed = [&p](int32_t playback) {
        if (playback == p.context.show.currentPlayback)
            p.desk.stopchase(1, false);
    };
    // One filter hands the keys of every forwarding window to the hot keys.
    p.keyFilter = new HotKeyFilter(p.hotKeys, &p.window);
    p.programming->setHotKeyFilter(p.keyFilter);
    p.keyFilter->watch(p.window);
}

// What the playback windows ask of the desk and of the save dialog: a playback window's
// keys reach the hot keys, its save and clear commands run the desk's.
void BrillorApp::wireDeskToWindows()
{
    Parts& p = *p_;
    p.playbackViews->keyDown = [&p](int key, int shift) { p.keyFilter->forward(key, shift, true); };
    p.playbackViews->keyUp = [&p](int key, int shift) { p.keyFilter->forward(key, shift, false); };
    p.playbackViews->saveChanges = [&p](int32_t playback) { p.saveSequence->open(playback); };
    p.playbackViews->clearSequence = [&p] {
        p.desk.clearsequence_Click();
        p.programming->refreshFromModel();
    };
}

// The desk's tools menu "Advanced", in the main window's menu bar just before "Tools".
void BrillorApp::addAdvancedMenu()
{
    Parts& p = *p_;
    QMenuBar* bar = p.window.menuBar();
    p.advanced = new PrefrencesMenu(p.windows, bar);
    bar->insertMenu(toolsMenu(p.window)->menuAction(), p.advanced);
    p.advanced->loadedPlaybacks = [&p] { return loadedPlaybackCaptions(p.context.playbackRegistry); };
    p.advanced->playbackMode = [&p] { p.topBar.playbackMode(); };
    // The scheduler's place, in the work area where it opens: under the pages, at the left
    // edge of the desk (which runs the area's width).
    p.advanced->screenRect = [&p] { return p.scheduler->workArea(); };
    p.advanced->sequenceButtonsRect = [&p] { return p.scheduler->pagesArea(); };
    p.advanced->deskRect = [] { return TwipsRect{}; };
}

PrefrencesMenu& BrillorApp::advancedMenu() { return *p_->advanced; }
VisualizerWindows& BrillorApp::visualizer() { return *p_->visualizer; }

// The windows the output tick and the registry call on: the top bar's clock, the button
// pages' timers and refreshes, the palette window's faders and the desk's playback button;
// and the mouse wheel over the main window.
void BrillorApp::wireTickHooks()
{
    Parts& p = *p_;
    OutputTickHooks& tick = p.context.outputLoop.hooks;
    tick.clock = &p.topBar;
    tick.buttonPages = p.buttonPages.get();
    tick.palette = &p.palettes;
    tick.deskCaption = p.programming;
    p.context.playbackRegistry.buttonPages = p.buttonPages.get();
    p.context.playbackRegistry.deskCaption = p.programming;
    p.wheelHook = new MouseWheelHook(&p.window);
    p.wheelHook->wheelHook(&p.window, &p.window);
}

BrillorApp::~BrillorApp()
{
    Parts& p = *p_;
    // The preset windows unhook from the views, menus and hooks that go after them.
    p.presetWindows.reset();
    // The top bar's commands unhook from the playback views and the windows they reach
    // while all of them still stand.
    if (p.shell)
        p.shell->commands = nullptr;
    p.topBarWiring.reset();
    p.buttonTimer->stop();
    p.sender->stop();
    // The stage model goes before the main window that owns the stage window.
    p.stage.changed = nullptr;
    p.stage.loadFixtureList = nullptr;
    // The list's window is a view over the selection commands, which go before the main window.
    if (p.fixtureList)
        delete p.fixtureList->frame();
    if (p.stageWindow)
        p.stageWindow->simulationTimer().stop();
    p.context.outputLoop.hooks = {};
    p.context.playbackRegistry.buttonPages = nullptr;
    p.context.playbackRegistry.deskCaption = nullptr;
    p.playbackHost.deskDimmer = nullptr;
    p.playbackHost.deskStep = nullptr;
    p.playbackHost.deskFadeTimeAgain = nullptr;
    p.playbackHost.wingIndicatorsOff = nullptr;
    p.playbackHost.clearPressed = nullptr;
    p.playbackHost.shapeEditingNow = nullptr;
    p.window.setOutputTimerEnabled(false);
    p.window.setFrameSender(nullptr);
    p.context.outputLoop.setFrameSink(nullptr);
    p.window.closeProgram = nullptr;
    // The devices outlive the window (the context owns them): they must not call back into it.
    p.deviceArrival.reset();
    p.context.dmxDevices->setHost(nullptr);
}

StartUpResult BrillorApp::start()
{
    Parts& p = *p_;
    const StartUpServices services{p.instanceLock, p.showStore,        p.window,  *p.programming, p.splash,
                                   p.stage,        p.palettes,         p.playbackService,       p.userModeControls,
                                   p.topBar,       p.shapes,           *p.usb,    *p.buttonPages};
    // Before anything reads the program folder, and only once it is this program's alone.
    if (p.instanceLock.acquire())
        tidyProgramFolderAtStart(p.context.programFolder, p.context.appLog());
    // The top bar opens MIDI as it loads: a connected wing then lets the interfaces settle.
    p.topBar.initMidi();
    const StartUpResult result = StartUp(p.context, services, p.version);
    if (!keepsRunning(result)) {
        finish(1);
        return result;
    }
    // Playbacks 1 to 8 are shown side by side above the desk so that the operator can
    // reach each of them.
    for (int32_t n = 1; n <= 8; ++n)
        p.context.playbackOperations.showPlayback(n);
    p.window.syncPlaybackViews();
    // Once more when the window has its final size on the screen.
    QTimer::singleShot(0, &p.window, [this] {
        placeStageView();
        placeFixtureList();
    });
    placeStageView();
    placeFixtureList();
    p.effects.start();
    p.shell->afterStartUp();
    return result;
}

// The stage view lives in the main window from the start, so that start-up's layout of
// the fixtures reaches its tiles; it is shown once start-up is done.
void BrillorApp::addStageView(const std::filesystem::path& placementStore)
{
    Parts& p = *p_;
    Context& ctx = p.context;
    p.stage.programFolder = ctx.programFolder;
    p.stage.settingsFile = ctx.zelIni();
    p.stage.setMainState(&ctx.mainState);
    p.stage.setDesk(&ctx.desk);
    p.stage.setHooks(&p.stageHooks);
    p.stage.log = [&ctx](const std::string& text) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        writeAppLog(ctx.appLog(), text, local);
    };
    p.placementStore = placementStore;
    p.stageWindow = new StageViewWindow(p.stage);
    QMdiSubWindow* frame = p.window.mdiArea()->addSubWindow(p.stageWindow);
    frame->setWindowTitle(QStringLiteral("Fixture Layout Viewer"));
    frame->setAttribute(Qt::WA_DeleteOnClose, false); // closing hides: it stays loaded for the run
    frame->hide();
    p.stageWindow->loadPlacement(placementStore);
    addStageWindow(p.windows, p.window, *p.stageWindow);
    p.wheelHook->wheelHook(p.stageWindow, &p.stage);
}

void BrillorApp::placeStageView()
{
    // The lower half of the main window's work area, full width: the stage's fixtures lie
    // in long rows, so width keeps the tiles apart.
    QMdiArea* area = p_->window.mdiArea();
    auto* frame = qobject_cast<QMdiSubWindow*>(p_->stageWindow->parentWidget());
    // Programming mode has placed and shown it; playback mode keeps it hidden until then
    // (shown once here, so that its fixtures are laid out for its size).
    if (p_->topBar.programingMode)
        return;
    if (!p_->stageWindow->restorePlacement()) { // else where the operator left it last time
        const QSize size = area->viewport()->size();
        frame->setGeometry(0, size.height() / 2, size.width(), size.height() - size.height() / 2);
    }
    frame->show();
    frame->hide();
}

StageViewWindow* BrillorApp::stageWindow() { return p_->stageWindow; }

PatchDialogs& BrillorApp::patchDialogs() { return *p_->patchDialogs; }

// The stage's selection reaches the Fixture List's rows and the desk's commands, and the
// Groups menu pops from the stage and the list.
void BrillorApp::wireSelection()
{
    Parts& p = *p_;
    SelectionCommands& cmd = p.selection;
    p.stage.loadFixtureList = [this] { loadFixtureList(); };
    p.renameTargets.fixtureList = &cmd.fixtureList;
    p.hooks.onLoadFixtureList = [this] { loadFixtureList(); };
    p.hooks.onCloseFixtureList = [this] { closeFixtureList(); };
    p.fixtureListOnShowClosing = p.hooks.showClosing.subscribe([this] { closeFixtureList(); });
    p.patchWindows.onReloadFixtureList = [this] { loadFixtureList(); };
    p.hooks.onClearGroupsMenu = [&cmd] { cmd.groups.clear(); };
    p.hooks.onLoadsyncmem = [&cmd] { cmd.groups.loadsyncmem(); };
    p.programming->onRebuildGroupsMenu = [&cmd] { cmd.groups.loadsyncmem(); };
    p.patchWindows.onLoadGroupMenuItem = [&cmd](int32_t group, const std::string& caption) {
        cmd.groups.loadItem(group, caption);
    };
    p.windows.add("fixture-list", [this, &p]() -> QWidget* {
        if (!p.fixtureList)
            loadFixtureList();
        QWidget* frame = p.fixtureList->frame();
        frame->show();
        frame->raise();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame))
            p.window.mdiArea()->setActiveSubWindow(sub);
        return frame;
    });
}

// Loading (again) rebuilds the rows from the show, with locate mode off.
void BrillorApp::loadFixtureList()
{
    Parts& p = *p_;
    closeFixtureList();
    p.selection.fixtureList.load(p.context.show);
    p.fixtureList = new FixtureListWindow(p.selection.fixtureList, p.selection.locate);
    p.fixtureList->groupsPopup = [&p](const QPoint& at) { p.groupsView.popup(at, p.fixtureList); };
    // The list takes no keys of its own; the desk's hot keys act from it as from any window.
    p.keyFilter->watch(*p.fixtureList);
    QMdiSubWindow* frame = p.window.mdiArea()->addSubWindow(p.fixtureList, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    frame->setObjectName(QStringLiteral("fixtureList"));
    frame->setWindowTitle(QStringLiteral("Fixture List"));
    placeFixtureList();
    frame->show();
}

void BrillorApp::closeFixtureList()
{
    Parts& p = *p_;
    if (!p.fixtureList)
        return;
    p.fixtureList->storePlacement(p.placementStore);
    QWidget* frame = p.fixtureList->frame();
    p.fixtureList = nullptr;
    delete frame;
}

// Below the stage window, from the middle of its width; kept inside the work area, so
// that a stage filling the lower half leaves the list in sight at the bottom right.
void BrillorApp::placeFixtureList()
{
    Parts& p = *p_;
    if (!p.fixtureList || !p.stageWindow)
        return;
    QWidget* stageFrame = p.stageWindow->frame();
    const QRect stage = stageFrame->geometry();
    const QScreen* screen = p.window.screen();
    const QSize screenSize = screen ? screen->size() : QSize(1280, 1024);
    const QRect twips = FixtureListWindow::placement(
        QRect(pixelsToTwips(stage.x()), pixelsToTwips(stage.y()), pixelsToTwips(stage.width()),
              pixelsToTwips(stage.height())),
        QSize(pixelsToTwips(screenSize.width()), pixelsToTwips(screenSize.height())));
    QRect r(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height()));
    const QSize area = p.window.mdiArea()->viewport()->size();
    if (area.width() > 0 && area.height() > 0) {
        // No room below the stage: its bottom right corner, clear of the command line in the
        // middle of its bottom edge.
        if (r.bottom() >= area.height())
            r.moveLeft(area.width() - r.width());
        r.moveLeft(std::max(0, std::min(r.x(), area.width() - r.width())));
        r.moveTop(std::max(0, std::min(r.y(), area.height() - r.height())));
    }
    p.fixtureList->frame()->setGeometry(r);
    p.fixtureList->frame()->raise();
}

SelectionCommands& BrillorApp::selection() { return p_->selection; }
FixtureListWindow* BrillorApp::fixtureListWindow() { return p_->fixtureList; }
GroupsMenuView& BrillorApp::groupsMenuView() { return p_->groupsView; }

bool BrillorApp::closeProgram()
{
    if (finished_)
        return true;
    if (p_->shutDown->closeProgram(true) == QuitOutcome::Stay)
        return false;
    finish(0);
    if (onFinished)
        onFinished(exitCode_);
    return true;
}

void BrillorApp::finish(int exitCode)
{
    if (finished_)
        return;
    finished_ = true;
    exitCode_ = exitCode;
    Parts& p = *p_;
    p.buttonTimer->stop();
    // The wire gets a last frame, then the sender lets go of the devices.
    p.sender->stop();
    p.window.setOutputTimerEnabled(false);
    // The programming window unloads: Art-Net ends, the web server stops.
    p.shutDown->programmingWindowUnloading();
    p.window.unloadFormsExcept();
    p.effects.unload();
    p.wheelHook->wheelUnHook(&p.window);
    if (p.stageWindow)
        p.wheelHook->wheelUnHook(p.stageWindow);
    p.window.closeProgram = nullptr;
    p.window.hide();
}

Context& BrillorApp::context() { return p_->context; }
frmPlayBackManager& BrillorApp::window() { return p_->window; }
ShowManager& BrillorApp::showManager() { return p_->shows; }
SaveSequenceWindows& BrillorApp::saveSequence() { return *p_->saveSequence; }
UpdateAndFeedbackWindows& BrillorApp::updates() { return *p_->updates; }
PalettesMenuWiring& BrillorApp::palettesMenu() { return *p_->palettesMenu; }
ProfileEditorWindows& BrillorApp::profileEditor() { return *p_->profileEditor; }
PresetWindows& BrillorApp::presetWindows() { return *p_->presetWindows; }
ShellFrame& BrillorApp::shell() { return *p_->shell; }
TopBar& BrillorApp::topBar() { return p_->topBar; }
PaletteWindowWiring& BrillorApp::paletteWindow() { return *p_->paletteWindow; }
PaletteFadersWiring& BrillorApp::paletteFaders() { return *p_->paletteFaders; }
PaletteAdjustWiring& BrillorApp::paletteAdjust() { return *p_->paletteAdjust; }
JoystickTabWiring& BrillorApp::joystickTab() { return *p_->joystickTab; }
PaletteTabsWiring& BrillorApp::paletteTabs() { return *p_->paletteTabs; }
ColourEffectsWiring& BrillorApp::colourEffects() { return *p_->colourEffects; }
FxToolWiring& BrillorApp::fxTool() { return *p_->fxTool; }
MatrixEditorWiring& BrillorApp::matrixEditor() { return *p_->matrixEditor; }
SoundMatrixWiring& BrillorApp::soundMatrix() { return *p_->soundMatrix; }
PaletteEffectTabsWiring& BrillorApp::paletteEffectTabs() { return *p_->paletteEffectTabs; }
PaletteWingWiring& BrillorApp::paletteWing() { return *p_->paletteWing; }
ShutDown& BrillorApp::shutDown() { return *p_->shutDown; }
ButtonPages& BrillorApp::buttonPages() { return *p_->buttonPages; }
ButtonPageWindows& BrillorApp::buttonPageWindows() { return *p_->buttonWindows; }
ButtonTimer& BrillorApp::buttonTimer() { return *p_->buttonTimer; }
DmxFrameSender& BrillorApp::frameSender() { return *p_->sender; }
RegistryPlaybackHost& BrillorApp::playbackHost() { return p_->playbackHost; }
StageHooks& BrillorApp::stageHooks() { return p_->stageHooks; }

StageView& BrillorApp::stage() { return p_->stage; }
Main& BrillorApp::desk() { return *p_->programming; }
HotKeys& BrillorApp::hotKeys() { return p_->hotKeys; }
HotKeyFilter& BrillorApp::hotKeyFilter() { return *p_->keyFilter; }
EffectsTools& BrillorApp::effects() { return p_->effects; }
MasterWindows& BrillorApp::masters() { return *p_->masters; }
GroupSubmasterWindows& BrillorApp::groupSubmasters() { return *p_->groupSubmasters; }
MIDIEngine& BrillorApp::midi() { return *p_->midi; }
MidiDispatch& BrillorApp::midiDispatch() { return p_->midiDispatch; }
PatchCommit& BrillorApp::patchCommit() { return p_->patchCommit; }
PatchWindowsOnDesk& BrillorApp::patchWindows() { return p_->patchWindows; }
WindowFactories& BrillorApp::windows() { return p_->windows; }
PreferencesWindows& BrillorApp::preferences() { return *p_->preferences; }
WebRemoteWiring& BrillorApp::webRemote() { return *p_->webRemote; }
MasterShortcutsWiring& BrillorApp::masterShortcuts() { return *p_->masterShortcuts; }
SchedulerWiring& BrillorApp::scheduler() { return *p_->scheduler; }
AudioTriggerWiring& BrillorApp::audioTrigger() { return *p_->audioTrigger; }

} // namespace brillor
