#pragma once
// The button pages in the running program: the "Sequence Shortcuts" window in the main
// window's work area, made once and never closed, shown by playback mode and hidden by
// programming mode; its neighbours' calls (show loads, hot keys, the wing, the desk, the
// playbacks' fade-out bars and fade-out ends, the save's new buttons); the button
// timers' clock and the mouse of move mode (the presses' other needs are answered by
// ButtonPressLinks); the interim "Pages" menu with the press mode and
// "Release Page"; and the smoke names "button-pages", "button-pages:groups",
// "button-pages:running", "button-pages:place", "move-copy-button" (the Move/Copy
// dialog for the demo's "Colour Chase") and "button-timers" (its timer dialog, the demo's
// daily switch-on time ticked). The multi buttons' and auto-pilot's
// wizards come with it (MultiButtonWindows).

#include "MultiWizardOpener.h"

#include "engine/core/Subscription.h"
#include "ui/buttons/ButtonPagesWindow.h"
#include "ui/buttons/frmSequenceShortcuts.h"

#include <functional>
#include <memory>
#include <string>

class QMdiSubWindow;

namespace brillor {

class ButtonPages;
class ButtonTimer;
class Context;
class DeskController;
class DeskWing;
class HotKeys;
class MainWindowShowHooks;
class MidiNoteOutput;
class RegistryPlaybackHost;
class TopBar;
class WindowFactories;
class frmPlayBackManager;
class frmSequenceShortcuts;
class frmSequencePageOptions;
class frmAddTimer;
class MultiButtonWindows;

struct ButtonPageWindowsParts {
    Context& ctx;
    frmPlayBackManager& window;
    ButtonPages& pages;
    ButtonTimer& buttonTimer;
    MainWindowShowHooks& hooks;
    TopBar& topBar;
    HotKeys& hotKeys;
    DeskWing& wing;
    DeskController& desk;
    RegistryPlaybackHost& playbackHost;
    MidiNoteOutput& midi;
    std::function<void(const std::string&)> log; // the error log
    std::function<void()> firstTick;              // runs the button timer's first tick when it has not run
};

class ButtonPageWindows final : public MultiWizardOpener, private ButtonPageAsks {
public:
    explicit ButtonPageWindows(ButtonPageWindowsParts parts);
    ~ButtonPageWindows();

    void install(WindowFactories& windows);
    // Shows the window above the others, full width at its stored height.
    void playbackMode() { window_.playbackMode(); }
    // "Move/Copy  Button" for the pressed button of the page shown; none without one.
    frmSequencePageOptions* openMoveCopy() { return window_.openMoveCopy(); }
    // "Set To Timer": the timer dialog for the pressed button of the page shown; none without one.
    frmAddTimer* openTimers() { return window_.openTimers(); }
    // The smoke view of running buttons: "Colour Chase" stacked, "Dimmer Fade" started and locked.
    void showRunningDemo();

    frmSequenceShortcuts& window() const { return window_.window(); }
    QMdiSubWindow* frame() const { return window_.frame(); }
    // The wizards and the auto-pilot's smoke view; made by install.
    MultiButtonWindows* multiWindows() const { return multiWindows_.get(); }
    void openMultiWizard(const std::string& mode) override;

private:
    // ButtonPageAsks: the page window's questions, answered from the show's state.
    bool wingMode() override;
    UserMode userMode() override;

private:
    void pressDemoColourChase();
    void firstTick();

    ButtonPageWindowsParts p_;
    ButtonPagesWindow window_;
    std::unique_ptr<MultiButtonWindows> multiWindows_; // goes before the window it stands over
    // The show's calls into the pages.
    Subscription pageButtonsReload_, activePageButtonPress_, currentlyPlayingRefresh_;
};

} // namespace brillor
