#pragma once
// The stage and the selection in the running program: the stage view's window ("Fixture
// Layout Viewer"), which lives in the main window from the start so that start-up's layout
// of the fixtures reaches its tiles and is shown once start-up is done; the Fixture List,
// loaded and closed with the show; what the stage asks of the list and of the desk's
// selection commands; the Groups menu popping from the stage and the list; and the smoke
// names "stage" and "fixture-list".

#include "StageWindowsHooks.h"

#include <QPointer>

#include <filesystem>
#include <memory>

class QWidget;

namespace brillor {

class Context;
class DeskController;
class FixtureListWindow;
class GroupsMenuView;
class HotKeyFilter;
class Main;
class MainWindowShowHooks;
class MouseWheelHook;
struct SelectionCommands;
class StageView;
class StageViewWindow;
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
    DeskController& desk;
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

    // Places the stage view (shown once, hidden again in playback mode) and the Fixture List
    // under it; start-up calls it, and once more when the main window has its final size.
    void place();
    // Loading (again) rebuilds the rows from the show, with locate mode off.
    void loadFixtureList() override;
    void closeFixtureList();
    // The stage model goes before the main window that owns the stage window, and the list's
    // window, a view over the selection commands, before the main window: the program's
    // teardown calls this first.
    void close();

private:
    void popupGroupsMenu() override;
    void placeStageView();
    void placeFixtureList();

    struct Parts;
    std::unique_ptr<Parts> p_;
};

} // namespace brillor
