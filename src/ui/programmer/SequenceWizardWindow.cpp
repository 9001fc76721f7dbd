/*
 * Shows the sequence wizard for its opener, with one window reused as long as it lives. The
 * QPointer turns null once a closed window has been deleted, so the next open builds a fresh one.
 */
#include "ui/programmer/SequenceWizardWindow.h"

#include "engine/show/TopBarService.h"
#include "ui/core/FormOnTop.h"
#include "ui/programmer/frmSequenceWizard.h"

#include <QTimer>

namespace brillor {

SequenceWizardWindow::SequenceWizardWindow(WizardServices services, TopBarService& topBar, QWidget& mainWindow)
    : services_(std::move(services)), topBar_(topBar), mainWindow_(mainWindow)
{
}

// The wizard's controller asks the opener's ports: the window goes with this view.
SequenceWizardWindow::~SequenceWizardWindow() { delete window_.data(); }

frmSequenceWizard* SequenceWizardWindow::open()
{
    if (!window_) {
        topBar_.programmingMode();
        window_ = new frmSequenceWizard(services_, &mainWindow_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        // Where the palette window leaves room.
        const QRect area = mainWindow_.geometry();
        window_->move(area.right() - window_->width() - 20, area.top() + 80);
        setFormOnTop(*window_, formOnTop);
    }
    window_->show();
    window_->raise();
    return window_;
}

WizardController* SequenceWizardWindow::controller() const { return window_ ? &window_->controller() : nullptr; }

void SequenceWizardWindow::closeSoon()
{
    // The zero timer fires from the event loop, after the calling handler has returned. With the
    // window as context object, the call is dropped if the window is deleted first.
    if (window_)
        QTimer::singleShot(0, window_, [w = window_] { w->close(); });
}

} // namespace brillor
