#pragma once
// The Fixture List in the main window's work area: loaded afresh from the show (locate mode
// off), a right press pops the Groups menu, the desk's hot keys act from it as from any
// window, placed below the stage window and kept in sight, and its place stored when it
// closes.

#include "engine/core/Subscription.h"

#include <QPointer>

#include <filesystem>

class QWidget;

namespace brillor {

class FixtureListWindow;
class GroupsMenuView;
class HotKeyFilter;
class ShowState;
class StageViewWindow;
class frmPlayBackManager;
struct SelectionCommands;

class FixtureListFrame {
public:
    FixtureListFrame(SelectionCommands& selection, const ShowState& show, frmPlayBackManager& window,
                     StageViewWindow& stage, GroupsMenuView& groups, HotKeyFilter& keys,
                     const std::filesystem::path& placementStore);
    ~FixtureListFrame();
    FixtureListFrame(const FixtureListFrame&) = delete;
    FixtureListFrame& operator=(const FixtureListFrame&) = delete;

    // Null while unloaded.
    FixtureListWindow* window() const;
    QWidget* frame() const;
    // Loading again rebuilds the rows.
    void load();
    void close();
    // The window goes without storing its place: the program's teardown.
    void drop();
    // Loaded when it is not, shown, brought forward and made the active window.
    QWidget* open();
    // Below the stage window, from the middle of its width; kept inside the work area.
    void place();

private:
    SelectionCommands& selection_;
    const ShowState& show_;
    frmPlayBackManager& main_;
    StageViewWindow& stage_;
    GroupsMenuView& groups_;
    HotKeyFilter& keys_;
    std::filesystem::path placementStore_;
    QPointer<FixtureListWindow> list_; // owned by its frame
    Subscription groupsPopup_;
};

} // namespace brillor
