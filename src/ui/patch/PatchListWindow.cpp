/*
 * Creates the patch list window on the first open() and reuses it until it is closed. Closing
 * deletes the window, which empties the QPointer, so the next open() builds a new one.
 */
#include "ui/patch/PatchListWindow.h"

#include "ui/core/FormOnTop.h"
#include "ui/patch/frmPatchDetails.h"

namespace brillor {

PatchListWindow::PatchListWindow(PatchListServices services, std::filesystem::path pdfFolder, QWidget& mainWindow)
    : services_(services), pdfFolder_(std::move(pdfFolder)), mainWindow_(mainWindow)
{
}

// The list asks the opener's port: the window goes with this view.
PatchListWindow::~PatchListWindow() { delete window_.data(); }

frmPatchDetails* PatchListWindow::open()
{
    if (!window_) {
        window_ = new frmPatchDetails(services_, pdfFolder_, &mainWindow_);
        window_->setAttribute(Qt::WA_DeleteOnClose);
        setFormOnTop(*window_, formOnTop);
    }
    window_->fillPatchList();
    window_->show();
    window_->raise();
    return window_;
}

} // namespace brillor
