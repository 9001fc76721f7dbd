/*
 * Stacks the work area above the desk strip as the main window's central widget and connects the
 * strip to the rest of the program. The constructor builds the column first, since the seats,
 * subscriptions and key filter all need the finished strip. Keys from playback views go through
 * the same filter that watches the main window. hearPlaybackViews and addAdvancedMenu are separate
 * later steps that add to the same list of held subscriptions.
 */
#include "ui/programmer/DeskColumn.h"

#include "engine/Context.h"
#include "engine/mainwindow/RegistryFileDropTargets.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/shell/TopBar.h"
#include "engine/show/FileDrop.h"
#include "io/core/SteadyClock.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/PlaybackControlViews.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/programmer/Main.h"
#include "ui/show/MainWindowShowHooks.h"
#include "ui/show/ShowMenus.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QVBoxLayout>

namespace brillor {

DeskColumn::DeskColumn(Context& ctx, frmPlayBackManager& window, DeskController& desk, HotKeys& hotKeys,
                       MainWindowShowHooks& hooks, WindowFactories& windows,
                       const std::filesystem::path& placementStore)
    : ctx_(ctx), window_(window), desk_(desk), windows_(windows)
{
    QMdiArea* area = window.mdiArea();
    auto* centre = new QWidget(&window);
    auto* column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Takes the present central widget out without deleting it, so the area can move into the
    // column before setCentralWidget installs the new parent.
    window.takeCentralWidget();
    column->addWidget(area, 1);
    strip_ = new Main(desk, centre);
    captionSeat_ = ctx.playbackRegistry.deskCaption.take(*strip_);
    tickCaptionSeat_ = ctx.outputLoop.hooks.deskCaption.take(*strip_);
    tickRefresh_ = window.outputTicked.subscribe([this] { strip_->tickRefresh(steadyClockMs()); });
    column->addWidget(strip_, 0);
    window.setCentralWidget(centre);

    // The lambda holds hooks by reference, so hooks must stay alive as long as this subscription
    // can fire.
    heard_.push_back(strip_->activated.subscribe([&hooks] { hooks.findSyncChannels(); }));
    heard_.push_back(strip_->filesDropped.subscribe([&ctx](const std::vector<std::filesystem::path>& files) {
        // The targets object lives just for this one drop.
        RegistryFileDropTargets targets(ctx, ctx.playbackRegistry);
        handleFileDrop(ctx, files, targets, 0);
    }));
    strip_->placementStore = placementStore;

    keys_ = new HotKeyFilter(hotKeys, &window);
    strip_->setHotKeyFilter(keys_);
    // Runs after the strip is in place, because watch covers the child widgets that exist at the
    // time of the call.
    keys_->watch(window);

    // Hands out the one existing strip, placed and shown, and creates no new widget.
    windows.add("desk", [this]() -> QWidget* {
        strip_->placeAndShow();
        return strip_;
    });
}

DeskColumn::~DeskColumn() = default;

void DeskColumn::hearPlaybackViews(PlaybackControlViews& views)
{
    heard_.push_back(views.keyDown.subscribe([this](int key, int shift) { keys_->forward(key, shift, true); }));
    heard_.push_back(views.keyUp.subscribe([this](int key, int shift) { keys_->forward(key, shift, false); }));
    heard_.push_back(views.clearSequence.subscribe([this] {
        // The clear comes first so that the strip redraws from the already cleared model.
        desk_.clearsequence_Click();
        strip_->refreshFromModel();
    }));
}

void DeskColumn::addAdvancedMenu(TopBar& topBar)
{
    QMenuBar* bar = window_.menuBar();
    advanced_ = new PrefrencesMenu(windows_, bar);
    // insertMenu puts the new menu before the action it is given, so the Tools menu must already
    // exist.
    bar->insertMenu(toolsMenu(window_)->menuAction(), advanced_);
    // The menu stays with the menu bar after this view: it asks through its seat.
    advancedSeat_ = advanced_->desk.take(*this);
    heard_.push_back(advanced_->playbackMode.subscribe([&topBar] { topBar.playbackMode(); }));
}

WholeTwipsRect DeskColumn::deskArea()
{
    const QWidget* viewport = window_.mdiArea()->viewport();
    // The strip is not a child of the viewport, so both origins are mapped to the main window and
    // subtracted. With the strip at y 700 and the viewport at y 60, the result is 640 pixels, then
    // turned into twips.
    const QPoint at = strip_->mapTo(&window_, QPoint(0, 0)) - viewport->mapTo(&window_, QPoint(0, 0));
    return WholeTwipsRect{pixelsToTwips(at.x()), pixelsToTwips(at.y()), pixelsToTwips(strip_->width()),
                          pixelsToTwips(strip_->height())};
}

std::vector<std::string> DeskColumn::loadedPlaybacks() { return loadedPlaybackCaptions(ctx_.playbackRegistry); }

} // namespace brillor
