#pragma once
// The multi buttons and the auto-pilot in the running program: the button-creation wizard
// "Task" (cell 0's lower half and "Pages" > "Button Wizard"), the multi wizard (also the
// desk's "Save Multi"), the auto-pilot wizard, and the smoke names "auto-pilot" (the demo's
// "Tour" running on Page 2), "start-wizard", "multi-wizard" and "auto-pilot-wizard".
// The wizards are made afresh for each use, placed with their top at 45 % of the screen
// height, centred across it and kept above the other windows.

#include "ui/buttons/frmAutoPilotWizard.h"
#include "ui/buttons/frmMultiWizard.h"
#include "ui/buttons/frmStartWizard.h"

#include <QPointer>

#include <string>

class QMenu;
class QWidget;

namespace brillor {

class ButtonPageWindows;
class WindowFactories;
struct ButtonPageWindowsParts;

class MultiButtonWindows {
public:
    MultiButtonWindows(ButtonPageWindowsParts& parts, ButtonPageWindows& pages);
    ~MultiButtonWindows();

    void install(WindowFactories& windows, QMenu* pagesMenu);
    frmStartWizard* openStartWizard();
    // mode: empty for the running buttons, "multiPlaybackMode" for every playback.
    frmMultiWizard* openMultiWizard(const std::string& mode);
    // The multi wizard closes when it is open (a save with nothing running).
    void closeMultiWizard();
    frmAutoPilotWizard* openAutoPilotWizard();
    // Page 2 of the demo with its auto-pilot "Tour" running.
    void showAutoPilotDemo();

    frmMultiWizard* multiWizard() const { return multi_; }
    frmAutoPilotWizard* autoPilotWizard() const { return autoPilot_; }

private:
    void place(QWidget* wizard);

    ButtonPageWindowsParts& p_;
    ButtonPageWindows& pages_;
    WindowFactories* windows_ = nullptr;
    QPointer<frmStartWizard> start_;
    QPointer<frmMultiWizard> multi_;
    Subscription startHeard_, multiHeard_; // the wizards' choices
    QPointer<frmAutoPilotWizard> autoPilot_;
};

} // namespace brillor
