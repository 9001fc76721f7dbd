/*
 * Makes the editor window on the first open() and reuses it afterwards; the QPointer turns null if
 * the window is deleted elsewhere, so the next open() makes a new one and loads the model again.
 */
#include "ui/effects/RgbEditorWindow.h"

#include "engine/effects/RgbEditorModel.h"
#include "ui/core/FormOnTop.h"
#include "ui/effects/frmRGBEditor.h"

namespace brillor {

RgbEditorWindow::RgbEditorWindow(RgbEditorModel& editor) : editor_(editor) {}

RgbEditorWindow::~RgbEditorWindow() { delete window_.data(); }

frmRGBEditor* RgbEditorWindow::window() const { return window_; }

frmRGBEditor* RgbEditorWindow::open()
{
    if (!window_) {
        window_ = new frmRGBEditor(editor_);
        editor_.load();
    }
    window_->show();
    setFormOnTop(*window_, formOnTop);
    window_->raise();
    return window_;
}

void RgbEditorWindow::sync()
{
    if (window_)
        window_->sync();
}

} // namespace brillor
