#pragma once
// "Sequence Shortcuts": the button pages of the show, one page at a time, in a frameless
// child window of the main window's work area. The tab strip holds "Add New Page" and one
// tab per page; the page holds 300 cells and 10 groups, made once and re-used by every
// page. The window draws what the page model holds and redraws when the model changes.

#include "engine/core/Notice.h"
#include "engine/core/Seat.h"
#include "engine/core/Subscription.h"
#include "engine/show/UserMode.h"
#include "ui/buttons/ButtonCell.h"

#include <QImage>
#include <QPixmap>
#include <QMap>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class QLabel;
class QMenu;
class QTimer;
class QFrame;
class QToolButton;

namespace brillor {

class AutoPilotPanel;
class ButtonPageModel;
class ButtonPages;
class TapSyncPanel;
class PageGroupView;
class SkinnedButton;
class ZelIni;

// What the page window asks of the program.
class ButtonPageAsks {
public:
    virtual ~ButtonPageAsks() = default;
    // Whether the control wing's labels are shown.
    virtual bool wingMode() = 0;
    // The operator's user mode; the size icon does nothing in the restricted ones.
    virtual UserMode userMode() = 0;
};

class frmSequenceShortcuts : public QWidget {
    Q_OBJECT
public:
    frmSequenceShortcuts(ButtonPageModel& model, const ZelIni& settings, QWidget* parent = nullptr);
    ~frmSequenceShortcuts() override;

    // The presses, the scene list, the button menu, the New Button Area and move mode.
    void setPresses(ButtonPages* pages);
    // A running button's scene list, and a button's context menu (the presses ask for them).
    void showSceneList(int32_t index);
    void showContextMenu(int32_t index);
    // Move mode for the pressed button: the cell follows the pointer until a left release
    // drops it; Escape or a lost grab puts it back.
    void beginMove();
    bool moving() const;
    QMenu* sceneListMenu() const { return sceneList_; }
    QMenu* buttonMenu() const { return clkMenu_; }
    // The group menu a right press on the free page opens.
    QMenu* groupMenu() const { return clkButtonGroup_; }
    QLabel* newButtonArea() const { return newButtonArea_; }

    // Draws the model again (at once; the model's changes call it through a queued request).
    void refreshFromModel();
    // Asks for one refresh on the next pass of the event loop, however often it is called.
    void requestRefresh();

    // "Assign/Delete ... Shortcut" asked for the pressed button (button menu) or for the page
    // the page menu was opened on; midi: a MIDI note rather than a key.
    enum class ShortcutOf { Button, Page };
    Notice<ShortcutOf, bool> assignShortcut;

    // Seated by the program; while it is free, no wing labels and the programmer's user
    // mode. The background is the pages' picture while it replaces the default.
    Seat<ButtonPageAsks> program;
    // The button menu's "Move/Copy Button " (the dialog is the app's).
    Notice<> openMoveCopy;
    // The button menu's "Set To Timer" (the dialog is the app's).
    Notice<> openTimers;
    // "Adjust Fade In and Fade Out Times": the fade-time dialog for the playback, its
    // top-left at the point (global pixels).
    Notice<int32_t, QPoint> openFadeAdjust; // playback, at

    // The height the window takes for the stored size choice, in pixels.
    int storedHeight() const;
    // The size icon: normal and expanded height, stored for the next start.
    void cmdSizeUpDown_Click();
    QToolButton* sizeIcon() const { return sizeIcon_; }
    // The bottom tools: the tap-sync and auto-pilot frames and the icon that shows and hides
    // them (the choice is kept in zel.ini and applied at every resize).
    void cmdShowHideBottom_Click();
    QToolButton* bottomToolsIcon() const { return cmdShowHideBottom_; }
    // The page menu a right mouse-down on a page tab opens.
    QMenu* pageMenu() const { return clkPageMenu_; }
    void cmdPages_MouseDown(int32_t tab, int32_t button, QPoint globalPos);
    QFrame* tapSyncFrame() const { return frmTapSync_; }
    QFrame* autoPilotFrame() const { return frmDmxPilot_; }
    // The frames' tools, made with the presses.
    AutoPilotPanel* autoPilotPanel() const { return autoPilotPanel_; }
    TapSyncPanel* tapSyncPanel() const { return tapSyncPanel_; }
    // tmrLapse: on while a new button flashes or the auto-pilot steps.
    bool lapseTimerActive() const;

    SkinnedButton* addPageTab() const { return addPage_; }
    const std::vector<SkinnedButton*>& pageTabs() const { return tabs_; }
    ButtonCell* cell(int32_t index) const { return cells_.at(static_cast<std::size_t>(index - 1)); }
    PageGroupView* group(int32_t g) const { return groups_.at(static_cast<std::size_t>(g - 1)); }

    static constexpr int32_t kCells = 300;
    static constexpr int32_t kGroups = 10;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildButtonMenu();
    void buildGroupMenu();
    bool editingByMouse() const;
    void moveTo(QPoint pixels, int32_t shift);
    void endMove(bool dropped);
    // The groups' faders, mode buttons and labels rest while a button moves.
    void setGroupControlsEnabled(bool enabled);
    void drawNewButtonArea();
    // The page's background picture, none when the window shows no picture of its own.
    QString backgroundFile() const;
    // Starts, stops or restarts tmrLapse for the flashing and the auto-pilot.
    void updateLapseTimer(bool restart);
    void rebuildTabs();
    void placeIcons();
    void layoutBottomTools();
    int screenHeightTwips() const;
    void drawCells();
    void drawGroups();
    QImage preview(const std::string& name);

    ButtonPageModel& model_;
    Subscription modelChanged_;
    Subscription lapseTimerRestart_;
    ButtonPages* pages_ = nullptr;
    const ZelIni& settings_;
    QWidget* tabStrip_;
    SkinnedButton* addPage_;
    QToolButton* sizeIcon_;
    QToolButton* cmdShowHideBottom_;
    QFrame* frmTapSync_;
    QFrame* frmDmxPilot_;
    QLabel* newButtonArea_;
    QMenu* sceneList_;
    QMenu* clkMenu_;
    QMenu* clkPageMenu_;
    QMenu* clkButtonGroup_;
    QAction* clkDeleteGroup_ = nullptr;
    QAction* clkEditGroupColor_ = nullptr;
    QAction* clkEditGroupName_ = nullptr;
    QAction* cmdEditButton_ = nullptr;
    QAction* clkBumpOption_ = nullptr;
    QAction* clkAssignMidiNote_ = nullptr;
    QTimer* tmrLapse_;
    AutoPilotPanel* autoPilotPanel_ = nullptr;
    TapSyncPanel* tapSyncPanel_ = nullptr;
    std::vector<SkinnedButton*> tabs_;
    std::vector<ButtonCell*> cells_;
    std::vector<PageGroupView*> groups_;
    // Previews of the page shown, read once per page load.
    QMap<QString, QImage> previews_;
    int64_t previewsOfLoad_ = -1;
    std::unordered_set<std::string> previewFiles_; // the page's pictures, listed once per load
    bool refreshQueued_ = false;
    QString backgroundFile_;
    QPixmap background_;
};

} // namespace brillor
