#include "BrillorApp.h"

#include "AudioTriggerWiring.h"
#include "ButtonPageWindows.h"
#include "ButtonPressLinks.h"
#include "DeskWindows.h"
#include "EffectsLinks.h"
#include "MasterPanels.h"
#include "OutputWire.h"
#include "PaletteWindows.h"
#include "SoundMatrixWiring.h"
#include "PatchDialogs.h"
#include "PlaybackWindows.h"
#include "PreferencesWindows.h"
#include "ProgramCore.h"
#include "ProgramWindows.h"
#include "ProgrammingTools.h"
#include "SaveSequenceWindows.h"
#include "SchedulerWiring.h"
#include "SequenceButtonWindows.h"
#include "ShellAndRemote.h"
#include "ShellFrame.h"
#include "ShowLifeCycle.h"
#include "StageWindows.h"
#include "StartUpTidy.h"
#include "TopBarWiring.h"
#include "UpdateAndFeedbackWindows.h"
#include "VideoOutputLinks.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/Subscription.h"
#include "engine/show/ShutDown.h"
#include "ui/buttons/ButtonTimer.h"
#include "ui/core/FormPosition.h"
#include "ui/core/ProgramIcon.h"
#include "ui/core/ShownWithFirstChild.h"
#include "ui/core/WindowsKeptOnScreen.h"
#include "ui/mainwindow/MouseWheelHook.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/Main.h"
#include "ui/triggers/VideoOutputWindow.h"

#include <QMdiArea>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include <QTimer>

namespace brillor {

// The engine objects the modules share, then the modules, each building one area's
// windows and wiring from the parts it names, in the order they are made. They go in the
// reverse order.
struct BrillorApp::Parts : ProgramCore {
    explicit Parts(BrillorAppOptions& o)
        : ProgramCore(o)
    {
    }

    // The modules, in the order they are made.
    std::unique_ptr<OutputWire> wire;               // the devices and the wire
    std::unique_ptr<DeskWindows> deskWindows;       // the desk's strip, hot key filter and wing
    std::unique_ptr<ShowLifeCycle> show;            // show menus, "Are You Sure?", renames
    std::unique_ptr<PlaybackWindows> playback;      // the playback windows and their views
    MouseWheelHook* wheelHook = nullptr;            // owned by the main window
    std::unique_ptr<ShutDown> shutDown;             // the way out
    std::unique_ptr<StageWindows> stageWindows;     // the stage view, the Fixture List, the selection
    std::unique_ptr<PatchDialogs> patchDialogs;     // the patch dialog, fixture popup, command line
    std::unique_ptr<PreferencesWindows> preferences; // Settings, BackUp, the video output
    std::unique_ptr<SaveSequenceWindows> saveSequence;
    std::unique_ptr<SequenceButtonWindows> buttons; // the pages' window, shortcuts, web remote
    std::unique_ptr<VideoOutputLinks> videoLinks;   // the video output following the playbacks
    std::unique_ptr<UpdateAndFeedbackWindows> updates;
    std::unique_ptr<ProgrammingTools> tools;        // palettes menu, programming windows, presets
    std::unique_ptr<PaletteWindows> paletteWindows; // the palette window and its tabs
    std::unique_ptr<EffectsLinks> effectsLinks;     // strobe all and the fog window
    std::unique_ptr<MasterPanels> masterPanels;     // grand master, submasters, MASTER shortcuts
    std::unique_ptr<ShellAndRemote> shellAndRemote; // top bar, MIDI, scheduler, audio trigger window

    bool modulesEnded = false;
    // The control wing's lights, seated while the MIDI engine lives.
    Subscription wingSeat;
    // Tools' DMX Input and DMX Record, over the registry of windows.
    std::vector<Subscription> programToolsEntries;
    // What each module left in the shared objects (its names in the registry of windows, its
    // seats), freed as the module goes, whatever order they go in.
    std::map<const void*, std::vector<Subscription>> moduleTokens;
    void hold(const void* module, Subscription token) { moduleTokens[module].push_back(std::move(token)); }
    void claimWindows(const void* module, std::size_t since) { hold(module, windows.claim(since)); }

    template <class T>
    void end(std::unique_ptr<T>& module)
    {
        moduleTokens.erase(module.get());
        module.reset();
    }
    // The modules by name, in the order they are made, each with its end.
    std::vector<std::pair<const char*, std::function<void()>>> modulesAsMade()
    {
        return {{"wire", [this] { end(wire); }},
                {"deskWindows", [this] { end(deskWindows); }},
                {"show", [this] { end(show); }},
                {"playback", [this] { end(playback); }},
                {"shutDown", [this] { end(shutDown); }},
                {"stageWindows", [this] { end(stageWindows); }},
                {"patchDialogs", [this] { end(patchDialogs); }},
                {"preferences", [this] { end(preferences); }},
                {"saveSequence", [this] { end(saveSequence); }},
                {"buttons", [this] { end(buttons); }},
                {"videoLinks", [this] { end(videoLinks); }},
                {"updates", [this] { end(updates); }},
                {"tools", [this] { end(tools); }},
                {"paletteWindows", [this] { end(paletteWindows); }},
                {"effectsLinks", [this] { end(effectsLinks); }},
                {"masterPanels", [this] { end(masterPanels); }},
                {"shellAndRemote", [this] { end(shellAndRemote); }}};
    }
};

BrillorApp::BrillorApp(BrillorAppOptions options) : p_(std::make_unique<Parts>(options))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    // Each module's names in the registry of windows go with it.
    std::size_t since = 0;
    if (p.ownPrompter)
        p.ownPrompter->setParent(&p.window);
    // Every window that places itself opens inside the screen's work area, and every title
    // bar shows the program's icon.
    new WindowsKeptOnScreen(&p.window);
    useProgramIcon();
    holdPlacementsWhileScreensGo();
    const auto log = [&p](const std::string& text) { p.tickErrors.logError(text); };

    since = p.windows.mark();
    p.wire = std::make_unique<OutputWire>(
        OutputWireParts{ctx, p.window, p.tickErrors, options.watchDeviceArrival, options.lockMemory});
    p.claimWindows(p.wire.get(), since);
    p.window.setMainState(&ctx.mainState);
    p.window.setQuitPort(*this);
    p.midi = std::make_unique<MIDIEngine>(options.midiApi == BrillorAppOptions::MidiApi::Jack ? MIDIEngine::Api::Jack
                                                                                           : MIDIEngine::Api::Alsa,
                                          p.midiInbox, log);
    p.midi->wingMode = [&ctx] { return ctx.mainState.brillorControlWing; };
    p.wingSeat = p.seats.wing.take(*p.midi);
    // The group submaster panel lights the control wing's keys.
    p.groupSubmasters.panel.wing = p.midi.get();
    since = p.windows.mark();
    p.deskWindows = std::make_unique<DeskWindows>(DeskWindowsParts{ctx, p.window, p.windows, p.desk, p.hotKeys, p.hooks,
                                                                   p.wing, p.midiDispatch, *p.midi, p.placementStore});
    p.claimWindows(p.deskWindows.get(), since);
    p.hold(p.deskWindows.get(), p.seats.deskStrip.take(*p.deskWindows));
    Main* programming = &p.deskWindows->strip();
    HotKeyFilter* keyFilter = &p.deskWindows->keyFilter();
    showWithFirstChild(p.window, *p.window.mdiArea());
    since = p.windows.mark();
    p.show = std::make_unique<ShowLifeCycle>(ShowLifeCycleParts{ctx, p.window, p.windows, p.shows, p.confirm, p.desk,
                                                                p.patchWindows, p.selection, p.stage,
                                                                [this] { closeProgram(); }});
    p.claimWindows(p.show.get(), since);
    p.hold(p.show.get(), p.seats.clearQuestion.take(*p.show));
    since = p.windows.mark();
    p.playback = std::make_unique<PlaybackWindows>(PlaybackWindowsParts{
        ctx, p.window, p.windows, p.playbackHost, p.stepCommands, p.tickErrors, p.trash, *p.show});
    p.claimWindows(p.playback.get(), since);

    // What the output tick calls on among the shared objects: the top bar's clock, the
    // palette window's faders and the grand master (the button pages take their seats in the
    // core, the desk's playback button and the matrix preview in their modules); and the
    // mouse wheel over the main window.
    OutputTickHooks& tick = ctx.outputLoop.hooks;
    tick.clock = &p.topBar;
    tick.palette = &p.palettes;
    tick.master = &p.grandMaster;
    p.wheelHook = new MouseWheelHook(&p.window);
    p.wheelHook->wheelHook(&p.window, &p.window);
    since = p.windows.mark();
    p.shutDown = std::make_unique<ShutDown>(
        ctx, ShutDownServices{p.showStore, p.playbackService, *programming, p.computer, p.devices, p.buttonPages});
    p.claimWindows(p.shutDown.get(), since);
    p.programToolsEntries = addProgramWindows(p.windows, p.window, ctx, p.version, p.stepCommandPeers);
    // The MIDI page lists the system's inputs (MidiWiring's), or the test's.
    if (options.midiInDevices)
        p.topBar.midiInDevices = options.midiInDevices;
    since = p.windows.mark();
    p.stageWindows = std::make_unique<StageWindows>(StageWindowsParts{
        ctx, p.window, p.windows, p.stage, p.stageHooks, p.selection, p.groupsView, p.hooks,
        p.topBar, programming, keyFilter, p.wheelHook, p.placementStore});
    p.claimWindows(p.stageWindows.get(), since);
    // The patch dialog, the fixture popup, the command line and the channel properties.
    since = p.windows.mark();
    p.patchDialogs = std::make_unique<PatchDialogs>(PatchDialogsParts{
        ctx, p.window, p.stage, *p.stageWindows->stageWindow(), p.patchCommit, p.patchWindows, p.shows,
        p.hooks, p.selection, p.groupsView, *p.show, p.stageHooks});
    p.patchDialogs->install(p.windows);
    p.claimWindows(p.patchDialogs.get(), since);
    // Tools: Settings and BackUp.
    since = p.windows.mark();
    p.preferences = std::make_unique<PreferencesWindows>(ctx, p.window, p.shows, p.topBar, p.userModeControls,
                                                         p.buttonPages, p.placementStore, p.webRemote.bridge());
    p.preferences->install(p.windows);
    p.claimWindows(p.preferences.get(), since);
    p.hold(p.preferences.get(), p.seats.media.take(*p.preferences));
    p.hold(p.preferences.get(), p.schedulerLinks.players.take(p.preferences->videoOutput().players()));
    since = p.windows.mark();
    p.saveSequence = std::make_unique<SaveSequenceWindows>(ctx, p.window, p.shows, p.topBar, p.buttonPages,
                                                           &p.preferences->videoOutput());
    p.saveSequence->install(p.windows);
    p.claimWindows(p.saveSequence.get(), since);
    p.hold(p.saveSequence.get(), p.seats.saveDialog.take(*p.saveSequence));
    p.deskWindows->wireToWindows(*p.saveSequence, p.playback->views());
    since = p.windows.mark();
    p.buttons = std::make_unique<SequenceButtonWindows>(SequenceButtonWindowsParts{
        ctx, p.window, p.windows, p.buttonPages, p.buttonTimer, p.hooks, p.topBar, p.hotKeys, keyFilter,
        p.midi.get(), p.midiDispatch, p.saveSequence.get(), p.trash, p.tickErrors,
        p.groupSubmasters.panel, p.pressLinks, options.timeOfDay});
    p.claimWindows(p.buttons.get(), since);
    p.hold(p.buttons.get(), p.seats.multiWizard.take(p.buttons->buttonWindows()));
    // The button page's load: the web server starts with the program when it is enabled.
    int32_t webPort = 0;
    p.webRemote.bridge().StartServer(webPort);
    since = p.windows.mark();
    p.videoLinks = std::make_unique<VideoOutputLinks>(VideoOutputLinksParts{
        ctx, p.playbackHost, p.stepCommands, p.desk, p.preferences.get(), &p.buttons->buttonWindows()});
    p.claimWindows(p.videoLinks.get(), since);
    // Help: feedback and the update check.
    since = p.windows.mark();
    p.updates = std::make_unique<UpdateAndFeedbackWindows>(p.window, ctx.settings, p.version, options.configureHttps);
    p.updates->install(p.windows);
    p.claimWindows(p.updates.get(), since);
    since = p.windows.mark();
    p.tools = std::make_unique<ProgrammingTools>(ProgrammingToolsParts{
        ctx, p.window, p.windows, p.stage, p.stageHooks, p.selection, p.palettes, p.hooks, p.patchWindows,
        p.patchDialogs.get(), p.desk, p.deskWindows.get(), p.hotKeys, p.topBar, &p.buttonPages,
        p.saveSequence.get(), &p.playback->views(), p.tickErrors,
        [&p] { p.audioTrigger.stopMetronome(); },
        p.placementStore, p.paletteHooks});
    p.claimWindows(p.tools.get(), since);
    p.hold(p.tools.get(), p.seats.presets.take(*p.tools));
    PrefrencesMenu* advanced = p.deskWindows->advanced();
    since = p.windows.mark();
    p.paletteWindows = std::make_unique<PaletteWindows>(PaletteWindowsParts{
        ctx, p.window, p.windows, p.palettes, &p.tools->palettesMenu(), p.stage, p.stageWindows.get(),
        p.selection, p.groupsView, p.patchWindows, p.patchDialogs.get(), p.desk, p.topBar, p.hotKeys, keyFilter,
        p.midiDispatch, p.midi.get(), p.playbackHost, p.tools.get(), p.saveSequence.get(), p.preferences.get(),
        advanced, p.shapes, p.trash, p.placementStore, p.tools->sequenceWizard(), p.paletteHooks, p.stageHooks});
    p.claimWindows(p.paletteWindows.get(), since);
    p.hold(p.paletteWindows.get(), p.seats.soundMatrix.take(p.paletteWindows->soundMatrix()));
    since = p.windows.mark();
    p.effectsLinks = std::make_unique<EffectsLinks>(EffectsLinksParts{
        p.window, p.windows, p.effects, keyFilter, p.userModeControls, p.stageWindows.get(), p.hooks,
        p.buttonPages, p.placementStore});
    p.claimWindows(p.effectsLinks.get(), since);
    since = p.windows.mark();
    p.masterPanels = std::make_unique<MasterPanels>(MasterPanelsParts{
        ctx, p.window, p.windows, p.grandMaster, p.playbackSubmasters, p.buttonPages, p.masterShortcuts.model,
        p.groupSubmasters, &p.buttons->buttonWindows(), &p.buttons->shortcuts(), p.hooks, keyFilter,
        &p.playback->views(), p.placementStore});
    p.claimWindows(p.masterPanels.get(), since);
    since = p.windows.mark();
    p.shellAndRemote = std::make_unique<ShellAndRemote>(ShellAndRemoteParts{
        ctx, p.window, p.windows, p.version, p.topBar, p.buttonPages, &p.buttons->buttonWindows(),
        &p.buttons->shortcuts(), &p.masterPanels->groupSubmasters(), p.stage, p.stageWindows.get(),
        p.hooks, p.shows, p.confirm, p.show.get(), p.patchWindows, p.patchDialogs.get(), p.wing, p.desk, programming,
        advanced, p.hotKeys, keyFilter, p.effects, p.palettes, p.paletteWindows.get(), p.midi.get(), p.midiDispatch,
        p.midiInbox, p.pressLinks,
        p.playbackHost, &p.playback->views(), p.preferences.get(), p.updates.get(), p.tickErrors,
        p.audioTrigger, p.schedulerLinks, p.placementStore, [this] { closeProgram(); }});
    p.claimWindows(p.shellAndRemote.get(), since);
    p.hold(p.shellAndRemote.get(), p.seats.schedule.take(p.shellAndRemote->scheduler().view()));
}

BrillorApp::~BrillorApp() { endModules(); }

void BrillorApp::endModules(ModuleOrder order, const std::function<void(const char* module)>& afterEach)
{
    Parts& p = *p_;
    if (p.modulesEnded)
        return;
    p.modulesEnded = true;
    // The preset windows and the top bar's commands unhook from the playback views, menus,
    // hooks and windows they reach while all of them still stand.
    p.tools->closePresetWindows();
    p.shellAndRemote->closeTopBarCommands();
    p.buttonTimer.stop();
    p.wire->stop();
    p.stageWindows->close();
    // No tick from here on: the modules that go free their seats in the tick's hooks.
    p.window.setOutputTimerEnabled(false);
    p.wire->unhookSender();
    p.wire->unhookDevices();
    p.playback->closeViews();
    // The modules, in the reverse of their making (or as a test asks).
    auto modules = p.modulesAsMade();
    if (order == ModuleOrder::Reverse)
        std::reverse(modules.begin(), modules.end());
    for (const auto& [name, end] : modules) {
        end();
        if (afterEach)
            afterEach(name);
    }
}

StartUpResult BrillorApp::start()
{
    Parts& p = *p_;
    const StartUpServices services{p.instanceLock, p.showStore,        p.window,  p.deskWindows->strip(), p.splash,
                                   p.stage,        p.palettes,         p.playbackService,       p.userModeControls,
                                   p.topBar,       p.shapes,           p.wire->usb(), p.buttonPages};
    // Before anything reads the program folder, and only once it is this program's alone.
    std::string unsettled;
    if (p.instanceLock.acquire())
        unsettled = tidyProgramFolderAtStart(p.context.programFolder, p.context.appLog());
    // The top bar opens MIDI as it loads: a connected wing then lets the interfaces settle.
    p.topBar.initMidi();
    const StartUpResult result = StartUp(p.context, services, p.version);
    // Told once the start's own steps are done: a box open before them would let the output
    // run on tables not yet made, over a desk not yet laid out.
    const auto tellUnsettled = [&] {
        if (!unsettled.empty())
            p.context.prompter.message(unsettled, MessageButtons::Ok, MessageIcon::Exclamation);
    };
    if (!keepsRunning(result)) {
        tellUnsettled();
        finish(1);
        return result;
    }
    // Playbacks 1 to 8 are shown side by side above the desk so that the operator can
    // reach each of them.
    for (int32_t n = 1; n <= 8; ++n)
        p.context.playbackOperations.showPlayback(n);
    p.window.syncPlaybackViews();
    // Once more when the window has its final size on the screen.
    QTimer::singleShot(0, &p.window, [this] { p_->stageWindows->place(); });
    p.stageWindows->place();
    p.effects.start();
    p.shellAndRemote->shell().afterStartUp();
    tellUnsettled();
    return result;
}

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

bool BrillorApp::quitFromWindowClose()
{
    // Once the program is ending (or its modules have ended), the window simply closes.
    if (finished_ || p_->modulesEnded)
        return false;
    closeProgram();
    return true;
}

void BrillorApp::finish(int exitCode)
{
    if (finished_)
        return;
    finished_ = true;
    exitCode_ = exitCode;
    Parts& p = *p_;
    p.buttonTimer.stop();
    // The wire gets a last frame, then the sender lets go of the devices.
    p.wire->stop();
    p.window.setOutputTimerEnabled(false);
    // The programming window unloads: Art-Net ends, the web server stops.
    p.shutDown->programmingWindowUnloading();
    p.window.unloadFormsExcept();
    p.effects.unload();
    p.wheelHook->wheelUnHook(&p.window);
    if (StageViewWindow* stageWindow = p.stageWindows->stageWindow())
        p.wheelHook->wheelUnHook(stageWindow);
    p.window.hide();
}

Context& BrillorApp::context() { return p_->context; }
frmPlayBackManager& BrillorApp::window() { return p_->window; }
ShowManager& BrillorApp::showManager() { return p_->shows; }
ButtonPages& BrillorApp::buttonPages() { return p_->buttonPages; }
ButtonPageWindows& BrillorApp::buttonPageWindows() { return p_->buttons->buttonWindows(); }
ButtonTimer& BrillorApp::buttonTimer() { return p_->buttonTimer; }
DmxFrameSender& BrillorApp::frameSender() { return p_->wire->sender(); }
RegistryPlaybackHost& BrillorApp::playbackHost() { return p_->playbackHost; }
StageView& BrillorApp::stage() { return p_->stage; }
Main& BrillorApp::desk() { return p_->deskWindows->strip(); }
HotKeys& BrillorApp::hotKeys() { return p_->hotKeys; }
HotKeyFilter& BrillorApp::hotKeyFilter() { return p_->deskWindows->keyFilter(); }
EffectsTools& BrillorApp::effects() { return p_->effects; }
MasterWindows& BrillorApp::masters() { return p_->masterPanels->masters(); }
GroupSubmasterWindows& BrillorApp::groupSubmasters() { return p_->masterPanels->groupSubmasters(); }
MIDIEngine& BrillorApp::midi() { return *p_->midi; }
MidiDispatch& BrillorApp::midiDispatch() { return p_->midiDispatch; }
StageHooks& BrillorApp::stageHooks() { return p_->stageHooks; }
MainWindowShowHooks& BrillorApp::showHooks() { return p_->hooks; }
PaletteController& BrillorApp::palettes() { return p_->palettes; }
StageViewWindow* BrillorApp::stageWindow() { return p_->stageWindows->stageWindow(); }
SelectionCommands& BrillorApp::selection() { return p_->selection; }
FixtureListWindow* BrillorApp::fixtureListWindow() { return p_->stageWindows->fixtureList(); }
GroupsMenuView& BrillorApp::groupsMenuView() { return p_->groupsView; }
PatchCommit& BrillorApp::patchCommit() { return p_->patchCommit; }
PatchWindowsOnDesk& BrillorApp::patchWindows() { return p_->patchWindows; }
PatchDialogs& BrillorApp::patchDialogs() { return *p_->patchDialogs; }
WindowFactories& BrillorApp::windows() { return p_->windows; }
PrefrencesMenu& BrillorApp::advancedMenu() { return *p_->deskWindows->advanced(); }
PreferencesWindows& BrillorApp::preferences() { return *p_->preferences; }
WebRemoteLinks& BrillorApp::webRemote() { return p_->webRemote; }
MasterShortcutsWiring& BrillorApp::masterShortcuts() { return p_->masterPanels->masterShortcuts(); }
SaveSequenceWindows& BrillorApp::saveSequence() { return *p_->saveSequence; }
PalettesMenuWiring& BrillorApp::palettesMenu() { return p_->tools->palettesMenu(); }
ProfileEditorWindows& BrillorApp::profileEditor() { return p_->tools->profileEditor(); }
PresetWindows& BrillorApp::presetWindows() { return p_->tools->presetWindows(); }
PaletteFadersWiring& BrillorApp::paletteFaders() { return p_->paletteWindows->paletteFaders(); }
VisualizerWindows& BrillorApp::visualizer() { return p_->tools->visualizer(); }
ShellFrame& BrillorApp::shell() { return p_->shellAndRemote->shell(); }
TopBarWiring& BrillorApp::topBarWiring() { return *p_->shellAndRemote->topBarWiring(); }
TopBar& BrillorApp::topBar() { return p_->topBar; }
PaletteWindowView& BrillorApp::paletteWindow() { return p_->paletteWindows->paletteWindow(); }
PaletteAdjustWiring& BrillorApp::paletteAdjust() { return p_->paletteWindows->paletteAdjust(); }
JoystickTabWiring& BrillorApp::joystickTab() { return p_->paletteWindows->joystickTab(); }
PaletteTabsWiring& BrillorApp::paletteTabs() { return p_->paletteWindows->paletteTabs(); }
ColourEffectsWiring& BrillorApp::colourEffects() { return p_->paletteWindows->colourEffects(); }
FxToolWiring& BrillorApp::fxTool() { return p_->paletteWindows->fxTool(); }
MatrixEditorWiring& BrillorApp::matrixEditor() { return p_->paletteWindows->matrixEditor(); }
SoundMatrixWiring& BrillorApp::soundMatrix() { return p_->paletteWindows->soundMatrix(); }
PaletteEffectTabsWiring& BrillorApp::paletteEffectTabs() { return p_->paletteWindows->paletteEffectTabs(); }
PaletteWingWiring& BrillorApp::paletteWing() { return p_->paletteWindows->paletteWing(); }
SchedulerWiring& BrillorApp::scheduler() { return p_->shellAndRemote->scheduler(); }
AudioTriggerWindow& BrillorApp::audioTrigger() { return p_->shellAndRemote->audioTrigger().view(); }
AudioTriggerModel& BrillorApp::audioTriggerModel() { return p_->audioTrigger; }
AudioTriggerTimers& BrillorApp::audioTriggerTimers() { return p_->audioTriggerTimers; }

} // namespace brillor
