/*
 * Builds the stage view's frame and the Fixture List's frame and ties them to the events that
 * load, close and place them. The stage model is filled in from the parts first, then the stage
 * frame is made over it, and the list frame over the stage frame's window. From then on, work
 * arrives through subscriptions, the window factory and the seat in the stage's hooks. Teardown
 * runs the other way, list before stage.
 */
#include "StageWindows.h"

#include "engine/Context.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/SelectionCommands.h"
#include "ui/core/WindowFactories.h"
#include "ui/programmer/Main.h"
#include "ui/show/MainWindowShowHooks.h"

namespace brillor {

namespace {
// The stage model over the show, the desk and its hooks, before its window is made over it.
StageView& readied(StageWindowsParts& p)
{
    p.stage.programFolder = p.context.programFolder;
    p.stage.settingsFile = p.context.zelIni();
    p.stage.setMainState(&p.context.mainState);
    p.stage.setDesk(&p.context.desk);
    p.stage.setHooks(&p.stageHooks);
    return p.stage;
}
} // namespace

// The initialisers run in the header's order of declaration, p_, stage_, list_, and each uses the
// one before, so those fields must keep their order. keyFilter, wheelHook and programming are
// pointers but are dereferenced here unchecked: none may be null.
StageWindows::StageWindows(StageWindowsParts parts)
    : p_(std::move(parts)),
      stage_(readied(p_), p_.window, p_.context.outputLoop, p_.topBar, p_.groupsView, *p_.wheelHook, p_.windows,
             p_.placementStore),
      list_(p_.selection, p_.context.show, p_.window, stage_.window(), p_.groupsView, *p_.keyFilter,
            p_.placementStore)
{
    // The Fixture List and the groups menu follow the show.
    SelectionCommands& cmd = p_.selection;
    fixtureListReload_ = p_.context.show.fixturesListed.subscribe([this] { loadFixtureList(); });
    fixtureListClose_ = p_.hooks.fixtureListClose.subscribe([this] { list_.close(); });
    fixtureListOnShowClosing_ = p_.context.show.life.closing.subscribe([this] { list_.close(); });
    // cmd is itself a reference, so the capture binds to the SelectionCommands object and stays
    // good after the constructor returns.
    rebuildGroupsMenu_ = p_.programming->onRebuildGroupsMenu.subscribe([&cmd] { cmd.groups.loadsyncmem(); });
    p_.windows.add("fixture-list", [this] { return list_.open(); });
    // Seated last, so a call from the stage finds both frames built.
    hooksSeat_ = p_.stageHooks.stageWindow.take(*this);
}

StageWindows::~StageWindows() = default;

void StageWindows::popupGroupsMenu() { stage_.popupGroupsMenu(); }
void StageWindows::loadFixtureList() { list_.load(); }

void StageWindows::close()
{
    // The list was built over the stage's window, so it goes first.
    list_.drop();
    stage_.close();
}

StageViewWindow* StageWindows::stageWindow() { return &stage_.window(); }
FixtureListWindow* StageWindows::fixtureList() { return list_.window(); }
QWidget* StageWindows::fixtureListFrame() { return list_.frame(); }

void StageWindows::place()
{
    stage_.place();
    list_.place();
}

} // namespace brillor
