#include "StageWindows.h"

#include "ProgramWindows.h"

#include "engine/Context.h"
#include "engine/core/AppLog.h"
#include "engine/core/Notice.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/programmer/SelectionCommands.h"
#include "engine/shell/TopBar.h"
#include "ui/core/Twips.h"
#include "ui/core/WindowFactories.h"
#include "ui/mainwindow/MouseWheelHook.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "ui/patch/FixtureListWindow.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/GroupsMenuView.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/programmer/Main.h"
#include "ui/show/MainWindowShowHooks.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace brillor {

struct StageWindows::Parts : StageWindowsParts {
    explicit Parts(StageWindowsParts parts) : StageWindowsParts(std::move(parts)) {}
    StageViewWindow* stageWindow = nullptr; // owned by its frame in the main window
    QPointer<FixtureListWindow> fixtureList; // owned by its frame; null while unloaded
    Subscription fixtureListOnShowClosing;
    // The Fixture List loads again when the placed fixtures change, and closes with the show.
    Subscription fixtureListReload, fixtureListClose;
    // The stage's simulation runs from the output tick at its own pace.
    Subscription stageWake;
    Subscription rebuildGroupsMenu, fixtureListGroups;
    Subscription hooksSeat; // freed first
};

StageWindows::StageWindows(StageWindowsParts parts) : p_(std::make_unique<Parts>(std::move(parts)))
{
    Parts& p = *p_;
    Context& ctx = p.context;
    const std::filesystem::path& placementStore = p.placementStore;
    p.stage.programFolder = ctx.programFolder;
    p.stage.settingsFile = ctx.zelIni();
    p.stage.setMainState(&ctx.mainState);
    p.stage.setDesk(&ctx.desk);
    p.stage.setHooks(&p.stageHooks);
    p.stageWindow = new StageViewWindow(p.stage);
    p.stageWake = p.window.outputTicked.subscribe(
        [&p, &ctx] { p.stageWindow->outputTick(ctx.outputLoop.lastTickMs()); });
    QMdiSubWindow* frame = p.window.mdiArea()->addSubWindow(p.stageWindow);
    frame->setWindowTitle(QStringLiteral("Fixture Layout Viewer"));
    frame->setAttribute(Qt::WA_DeleteOnClose, false); // closing hides: it stays loaded for the run
    frame->hide();
    p.stageWindow->loadPlacement(placementStore);
    addStageWindow(p.windows, p.window, *p.stageWindow);
    p.wheelHook->wheelHook(p.stageWindow, &p.stage);

    // The Fixture List and the groups menu follow the show.
    SelectionCommands& cmd = p.selection;
    p.fixtureListReload = ctx.show.fixturesListed.subscribe([this] { loadFixtureList(); });
    p.fixtureListClose = p.hooks.fixtureListClose.subscribe([this] { closeFixtureList(); });
    p.fixtureListOnShowClosing = p.hooks.showClosing.subscribe([this] { closeFixtureList(); });
    p.rebuildGroupsMenu = p.programming->onRebuildGroupsMenu.subscribe([&cmd] { cmd.groups.loadsyncmem(); });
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
    p.hooksSeat = p.stageHooks.stageWindow.take(*this);
}

// After the stage's press handler has finished: the pick clicks the stage itself.
void StageWindows::popupGroupsMenu()
{
    StageViewWindow* stage = p_->stageWindow;
    GroupsMenuView& view = p_->groupsView;
    QTimer::singleShot(0, stage, [&view, stage] { view.popup(QCursor::pos(), stage); });
}

// The show's and the patch's calls into the Fixture List go with its subscriptions.
StageWindows::~StageWindows() = default;

void StageWindows::close()
{
    Parts& p = *p_;
    if (p.fixtureList)
        delete p.fixtureList->frame();
    p.stageWake.reset();
    if (p.stageWindow)
        p.stageWindow->stopSimulation();
}

StageViewWindow* StageWindows::stageWindow() { return p_->stageWindow; }
FixtureListWindow* StageWindows::fixtureList() { return p_->fixtureList; }
QWidget* StageWindows::fixtureListFrame() { return p_->fixtureList ? p_->fixtureList->frame() : nullptr; }

void StageWindows::place()
{
    placeStageView();
    placeFixtureList();
}

void StageWindows::placeStageView()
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

void StageWindows::loadFixtureList()
{
    Parts& p = *p_;
    closeFixtureList();
    p.selection.fixtureList.load(p.context.show);
    p.fixtureList = new FixtureListWindow(p.selection.fixtureList, p.selection.locate);
    p.fixtureListGroups =
        p.fixtureList->groupsPopup.subscribe([&p](const QPoint& at) { p.groupsView.popup(at, p.fixtureList); });
    // The list takes no keys of its own; the desk's hot keys act from it as from any window.
    p.keyFilter->watch(*p.fixtureList);
    QMdiSubWindow* frame = p.window.mdiArea()->addSubWindow(p.fixtureList, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    frame->setObjectName(QStringLiteral("fixtureList"));
    frame->setWindowTitle(QStringLiteral("Fixture List"));
    placeFixtureList();
    frame->show();
}

void StageWindows::closeFixtureList()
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
void StageWindows::placeFixtureList()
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

} // namespace brillor
