/*
 * Shows one monitor chooser at a time and rebuilds the monitor data from the screen list on each
 * opening.
 */
#include "ui/shell/MonitorChooserWindow.h"

#include "engine/shell/clsMonitors.h"
#include "ui/shell/frmMonitor.h"

namespace brillor {

MonitorChooserWindow::MonitorChooserWindow(ScreenList& screens, QWidget& parent) : screens_(screens), parent_(parent) {}

MonitorChooserWindow::~MonitorChooserWindow() { delete dialog_.data(); }

frmMonitor* MonitorChooserWindow::open()
{
    // The old dialog was given the old monitors_, so it goes before that object is replaced.
    delete dialog_.data();
    monitors_ = std::make_unique<clsMonitors>(screens_);
    dialog_ = new frmMonitor(*monitors_, 1, fullScreen_, &parent_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    dialog_->setDialogCaption(QStringLiteral("Virtual Desktop"));
    dialog_->setPrompt(QStringLiteral("Choose a monitor"));
    dialog_->show();
    return dialog_;
}

} // namespace brillor
