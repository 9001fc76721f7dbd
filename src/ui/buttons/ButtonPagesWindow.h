#pragma once
// The "Sequence Shortcuts" window over the button pages: a frameless window in the main
// window's work area, made once and never closed, spanning the screen; shown full width at
// its stored height above the others by playback mode and hidden by programming mode
// unless the bar lays out the dual view. Its button menu's timer and Move/Copy dialogs come
// with it, and so does the main window's "Pages" menu (the mode switches, the press mode,
// "Release Page", "Create Group" and "Reset Page"). Smoke names: "button-pages",
// "button-pages:groups", "button-pages:running", "button-pages:place", "move-copy-button"
// (the Move/Copy dialog for the demo's "Colour Chase") and "button-timers" (its timer
// dialog).

#include "engine/core/Subscription.h"
#include "ui/buttons/ButtonDialogs.h"

#include <memory>

class QMdiSubWindow;
class QMenu;

namespace brillor {

class ButtonPageAsks;
class ButtonPages;
class ButtonTimer;
class Prompter;
class TopBar;
class WindowFactories;
class ZelIni;
class frmAddTimer;
class frmPlayBackManager;
class frmSequencePageOptions;
class frmSequenceShortcuts;

class ButtonPagesWindow {
public:
    ButtonPagesWindow(ButtonPages& pages, const ZelIni& settings, Prompter& prompter, frmPlayBackManager& main,
                      TopBar& bar, ButtonTimer& buttonTimer, ButtonPageAsks& asks);
    ~ButtonPagesWindow();
    ButtonPagesWindow(const ButtonPagesWindow&) = delete;
    ButtonPagesWindow& operator=(const ButtonPagesWindow&) = delete;

    void install(WindowFactories& windows);

    // Shown above the others, full width at its stored height, its states drawn again.
    void playbackMode();
    // Shown as after the button timer's first tick, which shows tab 1.
    void showAfterFirstTick();
    // Hidden, unless the bar lays out the dual view.
    void programmingMode();
    // The button menu's dialogs for the pressed button of the page shown; none without one.
    frmSequencePageOptions* openMoveCopy();
    frmAddTimer* openTimers();
    // The main window's "Pages" menu, added to its menu bar.
    QMenu* addPagesMenu();

    frmSequenceShortcuts& window() const { return *view_; }
    QMdiSubWindow* frame() const { return frame_; }

private:
    // The button timer's first tick when it has not run.
    void firstTick();
    // Page 1 with the demo's "Colour Chase" as the pressed button, as a right click on it
    // leaves the page before its menu opens a dialog.
    void pressDemoColourChase();
    // The running buttons: "Colour Chase" stacked, "Dimmer Fade" started and locked.
    void showRunningDemo();

    ButtonPages& pages_;
    ButtonTimer& buttonTimer_;
    frmPlayBackManager& main_;
    TopBar& bar_;
    frmSequenceShortcuts* view_ = nullptr; // owned by its frame
    QMdiSubWindow* frame_ = nullptr;       // owned by the work area
    std::unique_ptr<ButtonDialogs> dialogs_;
    Subscription programSeat_; // the window's questions
    Subscription playbackModeEntered_, programmingModeEntered_, moveStarted_;
    Subscription createModeChanged_; // the menu's "Create Group" caption follows the group mode
};

} // namespace brillor
