#pragma once
// The stage and the selection in the running program: the stage model readied over the show
// and its hooks, its window, and the Fixture List, loaded and closed with the show; the
// groups menu rebuilt when the desk asks; the smoke name "fixture-list".

#include "StageWindowsHooks.h"

#include "engine/core/Subscription.h"
#include "ui/patch/FixtureListFrame.h"
#include "ui/patch/StageViewFrame.h"

#include <filesystem>

namespace brillor {

class Context;
class GroupsMenuView;
class HotKeyFilter;
class Main;
class MainWindowShowHooks;
class MouseWheelHook;
struct SelectionCommands;
class StageView;
class TopBar;
class WindowFactories;
class frmPlayBackManager;

struct StageWindowsParts {
    Context& context;
    frmPlayBackManager& window;
    WindowFactories& windows;
    StageView& stage;
    StageWindowsHooks& stageHooks; // the stage's hooks, where the module seats its windows
    SelectionCommands& selection;
    GroupsMenuView& groupsView;
    MainWindowShowHooks& hooks;
    TopBar& topBar;
    Main* programming;
    HotKeyFilter* keyFilter;
    MouseWheelHook* wheelHook;
    std::filesystem::path placementStore;
};

// It answers the stage's calls on its window and the Fixture List from its seat.
class StageWindows final : private StageWindowPort {
public:
    explicit StageWindows(StageWindowsParts parts);
    ~StageWindows() override;
    StageWindows(const StageWindows&) = delete;
    StageWindows& operator=(const StageWindows&) = delete;

    // The stage view's window inside the main window.
    StageViewWindow* stageWindow();
    // The Fixture List while it is loaded, else null.
    FixtureListWindow* fixtureList();
    // The Fixture List's frame while it is loaded, else null.
    QWidget* fixtureListFrame();

    // Places the stage view and the Fixture List under it; start-up calls it, and once more
    // when the main window has its final size.
    void place();
    void loadFixtureList() override;
    // The stage model goes before the main window that owns the stage window, and the list's
    // window, a view over the selection commands, before the main window: the program's
    // teardown calls this first.
    void close();

private:
    void popupGroupsMenu() override;

    StageWindowsParts p_;
    StageViewFrame stage_;
    FixtureListFrame list_;
    // The Fixture List loads again when the placed fixtures change, and closes with the show.
    Subscription fixtureListReload_, fixtureListClose_, fixtureListOnShowClosing_;
    Subscription rebuildGroupsMenu_;
    Subscription hooksSeat_; // freed first
};

} // namespace brillor
