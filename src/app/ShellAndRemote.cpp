#include "ShellAndRemote.h"

#include "AudioTriggerWiring.h"
#include "ButtonPageWindows.h"
#include "ButtonPressLinks.h"
#include "GroupSubmasterWindows.h"
#include "MidiWiring.h"
#include "PaletteWindowWiring.h"
#include "PaletteWindows.h"
#include "PreferencesWindows.h"
#include "SchedulerWiring.h"
#include "ShellFrame.h"
#include "ShortcutWiring.h"
#include "ShowLifeCycle.h"
#include "SoundMatrixWiring.h"
#include "StageWindows.h"
#include "TopBarWiring.h"

#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/palettes/PaletteController.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/shell/ShellWindows.h"
#include "engine/shell/TopBar.h"
#include "io/remote/MIDIEngine.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/output/AppLogTickErrors.h"
#include "ui/palettes/frmPalettes.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/triggers/VideoOutputWindow.h"

namespace brillor {

// The shell is made first (the MIDI inputs take its switches) yet goes before the MIDI
// inputs, the scheduler and the audio trigger, whose windows its switches reach.
struct ShellAndRemote::Parts : ShellAndRemoteParts, SchedulerPlacePort, PageSchedulerPort {
    explicit Parts(ShellAndRemoteParts parts) : ShellAndRemoteParts(std::move(parts)) {}
    // The scheduler's place, in the work area where it opens from the desk's "Advanced":
    // under the pages, at the left edge of the desk (which runs the area's width).
    WholeTwipsRect workArea() override { return scheduler->view().workArea(); }
    std::optional<WholeTwipsRect> pagesArea() override { return scheduler->view().pagesArea(); }
    // The pages' presses open, close and run the scheduler.
    SchedulerService& schedulerModel() override { return scheduler->model(); }
    void openScheduler() override { scheduler->view().show(); }
    void closeScheduler() override { scheduler->view().unload(); }
    std::unique_ptr<MidiWiring> midiWiring;
    // The scheduler over the button pages, the desk and the step commands; goes before them.
    std::unique_ptr<SchedulerWiring> scheduler;
    // "Audio Trigger" over the core's beat detector; its beats reach the scheduler and the pages.
    std::unique_ptr<AudioTriggerWiring> audioTriggerWindow;
    // The top bar's window and switches; goes before the windows it moves.
    std::unique_ptr<ShellFrame> shell;
    // The top bar's commands over the windows above; goes first.
    std::unique_ptr<TopBarWiring> topBarWiring;
    Subscription schedulerPlaceSeat; // in the Advanced menu, while the scheduler stands
    Subscription timeCodeSeat;       // in the MIDI chain's links, while the scheduler stands
    Subscription pressSeat;          // in the pages' press links, while the scheduler stands
};

ShellAndRemote::ShellAndRemote(ShellAndRemoteParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    // The top bar above the work area, its mode switches over the windows around it.
    p.shell = std::make_unique<ShellFrame>(ShellFrameParts{
        ctx, p.window, p.topBar, p.buttonPages, *p.buttonWindows, p.stage, *p.stageWindows->stageWindow(),
        p.desk, *p.programming, p.effects, *p.keyFilter, p.tickErrors,
        [&p]() -> QWidget* { return p.stageWindows->fixtureListFrame(); }});
    p.shell->install(p.windows);
    p.shell->setWindow(ShellWindow::SubmasterPanel, [&p]() -> QWidget* { return p.groupSubmasters->frame(); });
    // The palette window is one of the windows the mode switches show, hide and place.
    p.shell->setWindow(ShellWindow::Palette, [&p]() -> QWidget* {
        frmPalettes* palette = p.paletteWindows->paletteWindow().window();
        return palette ? palette->parentWidget() : nullptr;
    });
    p.shell->onRefreshwheels = [&p] { p.palettes.refreshwheels(); };
    p.shell->onChangeTODualView = [&p] { p.paletteWindows->paletteWindow().changeTODualView(); };
    // MIDI inputs, the wing's output, the chain's drain and the wing on the button page.
    p.midiWiring = std::make_unique<MidiWiring>(MidiWiringParts{
        ctx, *p.midi, p.midiDispatch, p.buttonPages, *p.shortcuts, p.topBar, p.shell->switches(), p.palettes,
        p.buttonWindows->window(), [&p](const std::string& text) { p.tickErrors.logError(text); },
        [&p](const std::string& text) { p.window.showStatusText(text); },
        [&p] { p.buttonWindows->window().requestRefresh(); }, p.midiInbox});
    p.scheduler = std::make_unique<SchedulerWiring>(SchedulerWiringParts{
        ctx, p.window, p.buttonPages, *p.keyFilter, p.schedulerLinks, [&p] { return p.topBar.getMidiInDevices(); }});
    p.scheduler->install(p.windows);
    p.timeCodeSeat = p.midiDispatch.scheduler.take(p.scheduler->timeCodeSide());
    p.pressSeat = p.pressLinks.schedulerSeat.take(p);
    if (p.advanced)
        p.schedulerPlaceSeat = p.advanced->schedulerArea.take(p);
    p.audioTriggerWindow = std::make_unique<AudioTriggerWiring>(AudioTriggerWiringParts{
        ctx, p.window, p.audioTrigger, p.buttonPages, p.buttonWindows->window(), *p.keyFilter,
        &p.scheduler->model(), p.placementStore});
    p.audioTriggerWindow->install(p.windows);
    p.shell->setWindow(ShellWindow::AudioTrigger, [&p]() -> QWidget* { return p.audioTriggerWindow->view().frame(); });
    // The top bar's command row, blackout, page buttons and view menu.
    p.topBarWiring = std::make_unique<TopBarWiring>(TopBarWiringParts{
        ctx, p.window, *p.shell, p.version, p.shows, p.confirm, p.show->confirmWindow(), p.desk, *p.programming,
        p.palettes, p.buttonPages, *p.buttonWindows, *p.groupSubmasters, p.stage,
        *p.patchDialogs, *p.preferences, *p.updates, *p.midi, *p.playbackViews,
        p.windows, p.advanced, [&p] { p.closeProgram(); }, [&p] { return p.paletteWindows->paletteWindow().window(); }, p.topBar});
}

ShellAndRemote::~ShellAndRemote() = default;

ShellFrame& ShellAndRemote::shell() { return *p_->shell; }
SchedulerWiring& ShellAndRemote::scheduler() { return *p_->scheduler; }
AudioTriggerWiring& ShellAndRemote::audioTrigger() { return *p_->audioTriggerWindow; }
ControlWing& ShellAndRemote::controlWing() { return p_->midiWiring->wing(); }
TopBarWiring* ShellAndRemote::topBarWiring() { return p_->topBarWiring.get(); }

void ShellAndRemote::closeTopBarCommands()
{
    p_->topBarWiring.reset();
}

} // namespace brillor
