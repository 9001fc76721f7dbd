#include "DeskWindows.h"
#include "io/core/SteadyClock.h"

#include "SaveSequenceWindows.h"

#include "engine/Context.h"
#include "engine/mainwindow/RegistryFileDropTargets.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskWing.h"
#include "engine/programmer/HotKeys.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/remote/MidiMessages.h"
#include "engine/shell/TopBar.h"
#include "engine/show/FileDrop.h"
#include "io/remote/MIDIEngine.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/programmer/sequenceProperties.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/ShowMenus.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QVBoxLayout>


namespace brillor {

struct DeskWindows::Parts : DeskWindowsParts, AdvancedMenuDeskPort {
    explicit Parts(DeskWindowsParts parts) : DeskWindowsParts(std::move(parts)) {}
    // AdvancedMenuDeskPort: the strip under the work area, in the work area's twips (the
    // scheduler takes its left edge); the registry's playbacks.
    WholeTwipsRect deskArea() override
    {
        const QWidget* viewport = window.mdiArea()->viewport();
        const QPoint at = programming->mapTo(&window, QPoint(0, 0)) - viewport->mapTo(&window, QPoint(0, 0));
        return WholeTwipsRect{pixelsToTwips(at.x()), pixelsToTwips(at.y()), pixelsToTwips(programming->width()),
                         pixelsToTwips(programming->height())};
    }
    std::vector<std::string> loadedPlaybacks() override { return loadedPlaybackCaptions(context.playbackRegistry); }
    Main* programming = nullptr; // owned by the main window
    HotKeyFilter* keyFilter = nullptr; // owned by the main window
    PrefrencesMenu* advanced = nullptr; // owned by the main window's menu bar
    // What the desk hears from its strip and the playback windows' views.
    std::vector<Subscription> heard;
    Subscription captionSeat;     // the playbacks' way to the desk's caption
    Subscription tickCaptionSeat; // the output tick's way to it
    Subscription tickRefresh;     // the strip follows the playbacks from the output tick
    Subscription advancedSeat;    // the Advanced menu's questions
};

// The programming desk docked under the playback windows, with the hot keys of the main
// window and the desk hooks of the playbacks.
DeskWindows::DeskWindows(DeskWindowsParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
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
    p.captionSeat = ctx.playbackRegistry.deskCaption.take(*p.programming);
    p.tickCaptionSeat = ctx.outputLoop.hooks.deskCaption.take(*p.programming);
    p.tickRefresh = p.window.outputTicked.subscribe([&p] {
        p.programming->tickRefresh(steadyClockMs());
    });
    column->addWidget(p.programming, 0);
    p.window.setCentralWidget(centre);

    p.heard.push_back(p.programming->activated.subscribe([&p] { p.hooks.findSyncChannels(); }));
    p.heard.push_back(p.programming->filesDropped.subscribe([&ctx](const std::vector<std::filesystem::path>& files) {
        RegistryFileDropTargets targets(ctx, ctx.playbackRegistry);
        handleFileDrop(ctx, files, targets, 0);
    }));
    p.programming->placementStore = p.placementStore;

    p.wing.setOutput(&p.midi);
    p.midiDispatch.setConsumer(MidiConsumer::Desk, [&p](const std::string& note, const std::string& channel,
                                                        const std::string& velocity) {
        const bool taken = p.wing.recieveMidiNote(note, channel, velocity);
        p.programming->refreshFromModel();
        return taken;
    });
    // One filter hands the keys of every forwarding window to the hot keys.
    p.keyFilter = new HotKeyFilter(p.hotKeys, &p.window);
    p.programming->setHotKeyFilter(p.keyFilter);
    p.keyFilter->watch(p.window);

    p.windows.add("desk", [&p]() -> QWidget* {
        p.programming->placeAndShow();
        return p.programming;
    });
}

DeskWindows::~DeskWindows() = default;

Main& DeskWindows::strip() { return *p_->programming; }
void DeskWindows::refreshStrip() { p_->programming->refreshFromModel(); }
HotKeyFilter& DeskWindows::keyFilter() { return *p_->keyFilter; }
PrefrencesMenu* DeskWindows::advanced() { return p_->advanced; }

void DeskWindows::wireToWindows(SaveSequenceWindows& saveSequence, PlaybackControlViews& playbackViews)
{
    Parts& p = *p_;
    p.heard.push_back(
        playbackViews.keyDown.subscribe([&p](int key, int shift) { p.keyFilter->forward(key, shift, true); }));
    p.heard.push_back(
        playbackViews.keyUp.subscribe([&p](int key, int shift) { p.keyFilter->forward(key, shift, false); }));
    p.heard.push_back(
        playbackViews.saveChanges.subscribe([&saveSequence](int32_t playback) { saveSequence.open(playback); }));
    p.heard.push_back(playbackViews.clearSequence.subscribe([&p] {
        p.desk.clearsequence_Click();
        p.programming->refreshFromModel();
    }));
}

// The desk's tools menu "Advanced", in the main window's menu bar just before "Tools".
void DeskWindows::addAdvancedMenu(TopBar& topBar)
{
    Parts& p = *p_;
    QMenuBar* bar = p.window.menuBar();
    p.advanced = new PrefrencesMenu(p.windows, bar);
    bar->insertMenu(toolsMenu(p.window)->menuAction(), p.advanced);
    // The menu stays with the menu bar after this module: it asks the module through its seat.
    p.advancedSeat = p.advanced->desk.take(p);
    p.heard.push_back(p.advanced->playbackMode.subscribe([&topBar] { topBar.playbackMode(); }));
}

} // namespace brillor
