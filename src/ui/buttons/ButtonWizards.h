#pragma once
// The button pages' wizards: "Task" (which button to make), the multi wizard (a multi
// button of the running buttons, or one sequence per playback) and the auto-pilot wizard.
// Each is made afresh for each use over the main window, placed with its top at 45 % of
// the screen height, centred across it and kept above the other windows. "Task"'s first
// choice opens the sequence wizard by its window name; the others open their wizard with
// the pages shown. The main window's "Pages" menu carries "Button Wizard". Smoke names:
// "auto-pilot" (the demo's "Tour" running on Page 2), "start-wizard", "multi-wizard" and
// "auto-pilot-wizard".

#include "engine/core/Subscription.h"
#include "ui/buttons/frmAutoPilotWizard.h"
#include "ui/buttons/frmMultiWizard.h"
#include "ui/buttons/frmStartWizard.h"

#include <QPointer>

#include <string>

class QMenu;
class QWidget;

namespace brillor {

class ButtonPages;
class ButtonPagesWindow;
class PlaybackOperations;
class Prompter;
class TopBar;
class WindowFactories;

class ButtonWizards {
public:
    ButtonWizards(ButtonPages& pages, TopBar& bar, PlaybackOperations& operations, Prompter& prompter, QWidget& main,
                  WindowFactories& windows);
    ~ButtonWizards();
    ButtonWizards(const ButtonWizards&) = delete;
    ButtonWizards& operator=(const ButtonWizards&) = delete;

    // pagesWindow: the page window the wizards and the auto-pilot's view open over;
    // pagesMenu: the "Pages" menu, null when there is none.
    void install(ButtonPagesWindow& pagesWindow, QMenu* pagesMenu);

    frmStartWizard* openStartWizard();
    // mode: empty for the running buttons, "multiPlaybackMode" for every playback.
    frmMultiWizard* openMultiWizard(const std::string& mode);
    // The multi wizard closes when it is open (a save with nothing running).
    void closeMultiWizard();
    frmAutoPilotWizard* openAutoPilotWizard();

    frmMultiWizard* multiWizard() const { return multi_; }
    frmAutoPilotWizard* autoPilotWizard() const { return autoPilot_; }

private:
    void place(QWidget& wizard);
    // Page 2 of the demo with its auto-pilot "Tour" running.
    void showAutoPilotDemo(ButtonPagesWindow& pagesWindow);

    ButtonPages& pages_;
    TopBar& bar_;
    PlaybackOperations& operations_;
    Prompter& prompter_;
    QWidget& main_;
    WindowFactories& windows_;
    QPointer<frmStartWizard> start_;
    QPointer<frmMultiWizard> multi_;
    QPointer<frmAutoPilotWizard> autoPilot_;
    Subscription startHeard_, multiHeard_; // the wizards' choices
};

} // namespace brillor
