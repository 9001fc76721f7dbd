#pragma once
// The multi buttons and the auto-pilot in the running program: the button-creation wizard
// "Task" (cell 0's lower half and "Pages" > "Button Wizard"), the multi wizard (also the
// desk's "Save Multi"), the auto-pilot wizard (ButtonWizards), and the smoke names
// "auto-pilot" (the demo's "Tour" running on Page 2), "start-wizard", "multi-wizard" and
// "auto-pilot-wizard".

#include "ui/buttons/ButtonWizards.h"

#include <string>

class QMenu;

namespace brillor {

class ButtonPageWindows;
class WindowFactories;
struct ButtonPageWindowsParts;

class MultiButtonWindows {
public:
    MultiButtonWindows(ButtonPageWindowsParts& parts, ButtonPageWindows& pages, WindowFactories& windows);
    ~MultiButtonWindows();

    void install(WindowFactories& windows, QMenu* pagesMenu);
    frmStartWizard* openStartWizard() { return wizards_.openStartWizard(); }
    frmMultiWizard* openMultiWizard(const std::string& mode) { return wizards_.openMultiWizard(mode); }
    void closeMultiWizard() { wizards_.closeMultiWizard(); }
    frmAutoPilotWizard* openAutoPilotWizard() { return wizards_.openAutoPilotWizard(); }
    // Page 2 of the demo with its auto-pilot "Tour" running.
    void showAutoPilotDemo();

    frmMultiWizard* multiWizard() const { return wizards_.multiWizard(); }
    frmAutoPilotWizard* autoPilotWizard() const { return wizards_.autoPilotWizard(); }

private:
    ButtonPageWindowsParts& p_;
    ButtonPageWindows& pages_;
    ButtonWizards wizards_;
};

} // namespace brillor
