#pragma once
// The sequence wizard's window as its opener shows it: made once (the desk in programming
// mode, since the wizard works with the palette and the stage), at the right-hand side of
// the work area, brought forward when asked again, closed after the click that finished it.

#include "engine/programmer/WizardController.h"

#include <QPointer>

class QWidget;

namespace brillor {

class TopBarService;
class frmSequenceWizard;

class SequenceWizardWindow {
public:
    SequenceWizardWindow(WizardServices services, TopBarService& topBar, QWidget& mainWindow);
    ~SequenceWizardWindow();
    SequenceWizardWindow(const SequenceWizardWindow&) = delete;
    SequenceWizardWindow& operator=(const SequenceWizardWindow&) = delete;

    frmSequenceWizard* open();
    // The controller while the window is loaded, else null.
    WizardController* controller() const;
    // Closes the window once the handler that asked has returned.
    void closeSoon();

private:
    WizardServices services_;
    TopBarService& topBar_;
    QWidget& mainWindow_;
    QPointer<frmSequenceWizard> window_;
};

} // namespace brillor
