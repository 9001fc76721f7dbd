#include "ui/editor/ProfileEditorWindow.h"

#include "ui/core/KeepOnScreen.h"
#include "ui/editor/Light_Editor.h"

namespace brillor {

ProfileEditorWindow::ProfileEditorWindow(ShowContext& ctx, QWidget& parent, PatchDialogPort& patch)
    : ctx_(ctx), parent_(parent), patch_(patch)
{
}

ProfileEditorWindow::~ProfileEditorWindow() { delete editor_.data(); }

Light_Editor* ProfileEditorWindow::editor() const { return editor_; }

Light_Editor* ProfileEditorWindow::open()
{
    if (!editor_) {
        editor_ = new Light_Editor(ctx_, &parent_);
        editor_->setAttribute(Qt::WA_DeleteOnClose);
        heard_.clear();
        heard_.push_back(editor_->openPatchDialog.subscribe([this] { openPatchDialog.raise(); }));
        heard_.push_back(editor_->unloadPatchDialog.subscribe([this] { unloadPatchDialog.raise(); }));
        editor_->model().lifecycle().port = &patch_;
        heard_.push_back(editor_->closed.subscribe([this, closing = editor_.data()] {
            if (editor_ == closing)
                editor_ = nullptr;
        }));
    }
    openInFront(*editor_);
    return editor_;
}

void ProfileEditorWindow::close()
{
    if (editor_)
        editor_->close();
}

} // namespace brillor
