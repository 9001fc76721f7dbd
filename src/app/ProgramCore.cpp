/*
 * Builds the long-lived objects of the program and connects them, from the show context and
 * devices through the stage, desk and button pages to the playback host. Objects that need each
 * other cannot all be passed to constructors, so the initialiser list hands out what exists and
 * the constructor body then fills the remaining seats and pointers. The caller's options can
 * replace the prompter, devices, audio input, instance lock and computer control; otherwise the
 * core makes and owns its own. At the end the web server is stopped and unfinished file work is
 * completed before any member is destroyed.
 */
#include "ProgramCore.h"

#include "DmxDeviceWiring.h"

#include "ui/core/FormPosition.h"
#include "ui/show/SingleInstanceLock.h"
#include "io/core/SteadyClock.h"
#include "io/triggers/QtAudioCapture.h"
#include "ui/show/SystemShutdown.h"

#include <ctime>

namespace brillor {

namespace {
const QString kCopyright = QStringLiteral("Copyright \u00a9 the Brillor developers");

// The scheduler's times: the steady clock and the local time of day and weekday.
SchedulerClock schedulerClock()
{
    // Wall time is used only for the time of day and the weekday; the first field comes from the
    // steady clock, so setting the system clock does not make it jump.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Seconds since local midnight: 14:30:05 gives 50400 + 1800 + 5 = 52205. The weekday is
    // shifted from the C library's 0 to 6 to 1 to 7, with Sunday as 1.
    return SchedulerClock{steadyClockMs(), local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec, local.tm_wday + 1};
}
} // namespace

// Members are initialised in the order the class declares them, whatever the order written here,
// so a new one has to be declared after those it uses. Each own... pointer is filled only when its
// option is absent: without a prompter, ownPrompter makes one and prompter refers to it; with one
// given, ownPrompter stays null and the caller's object has to outlive the core. The devices'
// initialiser also stores its result in the context before dereferencing it, so objects built
// later find the devices there.
ProgramCore::ProgramCore(BrillorAppOptions& o)
    : version(o.version),
      ownPrompter(o.prompter ? nullptr : std::make_unique<WidgetPrompter>()),
      prompter(o.prompter ? *o.prompter : *ownPrompter),
      context(o.programFolder, prompter),
      tickErrors(context.appLog()),
      devices(*(context.dmxDevices = o.makeDevices ? o.makeDevices(context)
                                                   : makeDmxDevices(context, o.version, o.dmxTtys))),
      ownAudioInput(o.audioInput ? nullptr : std::make_unique<QtAudioCapture>()),
      audioTrigger(context.settings, context.playbackRegistry, context.playbackOperations, prompter, tickErrors,
                   o.audioInput ? o.audioInput : ownAudioInput.get()),
      window(context.playbackRegistry, context.outputLoop,
             o.placementStore.empty() ? windowPlacementStore() : o.placementStore),
      splash(o.version, kCopyright),
      stage(context.show, prompter),
      effects(context, stage),
      stageHooks(StageWindowsPeers{context, topBar}),
      paletteHooks(stage, topBar),
      palettes(PaletteServices{context, context.presetEvents, &context.playbackOperations, paletteHooks.peers(),
                               nullptr}),
      hooks(window, context.playbackRegistry, context.playbackOperations, splash, stage.analyses(), stage,
            ShowWindowsPeers{selection.groups, palettes, paletteHooks, diskSyncs.queue(), effects.fogOutput(), topBar}),
      shows(context, hooks, o.version.captionNumber()),
      confirm(context, hooks, shows),
      showStore(context, shows),
      playbackService(context.playbackRegistry, context.playbackOperations),
      deskNeighbours(DeskNeighbourPeers{confirm, palettes, seats}),
      desk(context.show, context.mainState, context.playbackOperations, context.presetEvents, prompter,
           deskNeighbours, deskNeighbours,
           DeskPeers{stage, selection.selection, window, topBar, topBar, audioTrigger}),
      wing(desk, deskNeighbours, topBar, stage, nullptr),
      midiInbox(midiDispatch),
      pressLinks(ButtonPressLinksParts{context, window, desk, topBar, selection.selection,
                                       [this](const std::string& text) { tickErrors.logError(text); },
                                       seats.groupPanel}),
      buttonPages(context.settings, &devices.artNet, context.programFolder, context.show, context.playbackRegistry,
                  prompter, pressLinks),
      buttonTimer(buttonPages, [this](const std::string& text) { window.showDeviceMessage(text); }),
      groupSubmasters(
          GroupSubmasterPeers{context, window, buttonPages, desk, topBar, midiDispatch, tickErrors, seats.groupPanel}),
      webRemote(WebRemotePeers{context, buttonPages, hooks, stage, topBar}),
      patchNeighbours(PatchNeighbourPeers{context, shows, palettes, stageHooks, topBar, selection.groups,
                                          webRemote.bridge(), seats}),
      patchWindows(stage, patchNeighbours, &window),
      patchCommit(context, stage, stage.analyses(), patchWindows),
      hotKeyTools(HotKeyToolsPeers{effects, audioTrigger, buttonPages, topBar}),
      hotKeys(desk, hotKeyTools),
      ownLock(o.instanceLock ? nullptr : std::make_unique<SingleInstanceLock>(o.programFolder)),
      instanceLock(o.instanceLock ? *o.instanceLock : *ownLock),
      ownComputer(o.computer ? nullptr : std::make_unique<SystemShutdown>()),
      computer(o.computer ? *o.computer : *ownComputer),
      placementStore(o.placementStore.empty() ? windowPlacementStore() : o.placementStore),
      masterShortcuts(MasterShortcutsPeers{context, context.playbackRegistry, context.playbackOperations, buttonPages,
                                           hotKeys, desk, shows, trash}),
      schedulerLinks(SchedulerLinksPeers{context, context.playbackRegistry, context.playbackOperations, buttonPages,
                                         desk, effects.strobe(), topBar.midiInputs, tickErrors, schedulerClock}),
      playbackNeighbours(PlaybackNeighbourPeers{audioTrigger, palettes, seats}),
      playbackHost(context.playbackRegistry, PlaybackHostPeers{.grandMaster = groupSubmasters.panel,
                                                               .outputTimer = window,
                                                               .desk = desk,
                                                               .fadeOutBars = buttonPages,
                                                               .palettes = palettes,
                                                               .beat = audioTrigger.detector(),
                                                               .windows = playbackNeighbours,
                                                               .tapClock = steadyClockMs}),
      stepCommandPeers{playbackHost, masterShortcuts.model, playbackSubmasters, playbackNeighbours},
      stepCommands(context.playbackRegistry, context.playbackOperations, context.programFolder, stepCommandPeers)
{
    // From here on every member exists, so seats that stood empty during construction can be
    // filled. What take returns is kept in a member, which ties the seating to the life of the
    // core.
    selectionSeat = stageHooks.selection.take(selection);
    // The effects are built from the stage, so the stage can receive their strobe only now.
    stage.setPeers(StagePeers{effects.strobe(), context.playbackRegistry, topBar});
    showDeskSeat = hooks.desk.take(desk);
    // The desk takes these neighbours in its constructor, so they can learn of the desk only
    // afterwards. The next three close similar loops: the pages, the group panel and the scheduler
    // are each built on the desk, directly or through the press links.
    deskSeat = deskNeighbours.desk.take(desk);
    deskPagesSeat = deskNeighbours.pages.take(buttonPages);
    deskPanelSeat = deskNeighbours.groupPanel.take(groupSubmasters.panel);
    deskSchedulerSeat = deskNeighbours.scheduler.take(schedulerLinks.model);
    // The button pages are built on the press links, while the timer, the web remote and the
    // master shortcuts are built on the pages. The links therefore start without these three and
    // get them here.
    timerSeat = pressLinks.timerSeat.take(buttonTimer);
    webSeat = pressLinks.webSeat.take(webRemote.bridge());
    masterSeat = pressLinks.masterSeat.take(masterShortcuts.model);
    // The desk's auto-record drops the step's events of the palette type applied from.
    context.presetEvents.palettes = &palettes;
    // The registry is part of the context, which is built before the palettes, so it gets them
    // through a seat.
    paletteLiveSeat = context.playbackRegistry.paletteLive.take(palettes);
    // A save, a load and a sound step reach the modules' tools through the playbacks'
    // neighbours.
    context.playbackContext.program = &playbackNeighbours;
    context.playbackRegistry.submasters = &playbackSubmasters;
    // The page model's group window is the group submaster panel.
    buttonPages.model.submasters = &groupSubmasters.panel;
    // The same pages take two seats: this one in the playback registry, the next among the output
    // loop's hooks.
    pagesSeat = context.playbackRegistry.buttonPages.take(buttonPages);
    tickSeat = context.outputLoop.hooks.buttonPages.take(buttonPages);
    // The patch's own files wait for the disk on the syncing thread, as the turns' do.
    patchCommit.leaveFlushesTo(diskSyncs.queue());
    // So do the button states a press stores: the press does not wait for the disk.
    buttonPages.model.stateStore.leaveWritesTo(diskSyncs.queue());
}

// Members are destroyed only after this body has run, so the work finished here can still use all
// of them, the disk queue included.
ProgramCore::~ProgramCore()
{
    // Stopped first, while the pages, stage and show windows the web remote was built on are all
    // still there, and before the last files are written.
    webRemote.bridge().StopServer();
    // A patch's palettes and show save are not lost at the program's end.
    palettes.generatedFiles().finish();
    // Comes after the generated palette files are finished, so both kinds of pending work are done
    // before the members they rely on begin to go.
    shows.finishPendingSave();
}

} // namespace brillor
