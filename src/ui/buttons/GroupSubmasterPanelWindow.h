#pragma once
// The "Group Submaster" panel over its model: a frameless work-area window kept under the
// button pages (a fifth of the screen high, as wide as the pages, wherever the page window
// moves, is sized or shown), redrawn once per pass of the event loop after the model
// changes, its menu answers on the main window's status line, the pages' background picture
// behind its columns while it replaces the default, and a keypad for the crossfade times
// on its name strips. It also joins the page window's group faders and mode buttons to the
// page's group submasters.

#include "engine/core/Subscription.h"
#include "ui/buttons/frmPageSubmasters.h"

#include <QPointer>

class QMdiSubWindow;

namespace brillor {

class ButtonPages;
class GroupSubmasterPanelModel;
class GroupSubmasters;
class HotKeyFilter;
class Prompter;
class frmKeyPad;
class frmPlayBackManager;
class frmSequenceShortcuts;

class GroupSubmasterPanelWindow final : private SubmasterSheetPort {
public:
    GroupSubmasterPanelWindow(GroupSubmasterPanelModel& panel, GroupSubmasters& groups, ButtonPages& pages,
                              frmPlayBackManager& main, frmSequenceShortcuts& pageWindow, QMdiSubWindow& pageFrame,
                              HotKeyFilter& keys, Prompter& prompter);
    ~GroupSubmasterPanelWindow() override;
    GroupSubmasterPanelWindow(const GroupSubmasterPanelWindow&) = delete;
    GroupSubmasterPanelWindow& operator=(const GroupSubmasterPanelWindow&) = delete;

    // The column's "Assign/Delete Midi Note" menu at the pointer.
    void popupMenu();
    // Placed under the pages, shown above them and drawn.
    void showUnderPages();

    frmPageSubmasters& view() const { return *view_; }
    QMdiSubWindow* frame() const { return frame_; }
    // Null until a name strip first opens it.
    frmKeyPad* keyPad() const;

private:
    std::filesystem::path sheetPicture() override;
    void wirePageFaders(frmSequenceShortcuts& pageWindow);
    void placeUnderPages();
    void openKeyPad(int column, QPoint topLeft);

    GroupSubmasterPanelModel& panel_;
    GroupSubmasters& groups_;
    ButtonPages& pages_;
    frmPlayBackManager& main_;
    QMdiSubWindow& pageFrame_;
    Prompter& prompter_;
    frmPageSubmasters* view_ = nullptr; // owned by its frame
    QMdiSubWindow* frame_ = nullptr;    // owned by the work area
    QPointer<frmKeyPad> keyPad_;
    bool refreshQueued_ = false;
    Subscription panelChanged_;
    Subscription sheetSeat_;
    Subscription statusHeard_, nameStripHeard_; // the panel's menu answers and name strips
};

} // namespace brillor
