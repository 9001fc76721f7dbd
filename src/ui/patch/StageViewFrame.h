#pragma once
// The stage view's window ("Fixture Layout Viewer") in the main window's work area from
// start-up on, so that start-up's layout of the fixtures reaches its tiles: closing its
// frame only hides it, the Fixture menu's entry and the name "stage" bring it back. Its
// simulation runs from the output tick at its own pace, the wheel reaches the stage, and
// the Groups menu pops at the pointer once the stage's press handler has finished.

#include "engine/core/Subscription.h"

#include <filesystem>

class QWidget;

namespace brillor {

class GroupsMenuView;
class MouseWheelHook;
class OutputLoop;
class StageView;
class StageViewWindow;
class TopBar;
class WindowFactories;
class frmPlayBackManager;

class StageViewFrame {
public:
    StageViewFrame(StageView& stage, frmPlayBackManager& window, OutputLoop& output, const TopBar& topBar,
                   GroupsMenuView& groups, MouseWheelHook& wheelHook, WindowFactories& windows,
                   const std::filesystem::path& placementStore);
    StageViewFrame(const StageViewFrame&) = delete;
    StageViewFrame& operator=(const StageViewFrame&) = delete;

    // Owned by its frame in the main window.
    StageViewWindow& window() { return *stage_; }
    // The lower half of the work area, full width, unless the operator left it elsewhere last
    // time; shown once so that its fixtures are laid out for its size, then hidden again.
    // Programming mode has placed and shown it already.
    void place();
    void popupGroupsMenu();
    // The simulation stops with the stage model, before the main window that owns the window.
    void close();

private:
    frmPlayBackManager& main_;
    const TopBar& topBar_;
    GroupsMenuView& groups_;
    StageViewWindow* stage_;
    Subscription wake_;
};

} // namespace brillor
