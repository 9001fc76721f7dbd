/*
 * Makes the matrix editor and addressing windows on demand and ties the addressing window's events
 * to the editor. Both are held by QPointer, so a destroyed window reads as null and is made again
 * at the next request.
 */
#include "ui/effects/MatrixWindows.h"

#include "engine/effects/MatrixAddressing.h"
#include "engine/effects/MatrixEditorModel.h"
#include "ui/core/FormOnTop.h"
#include "ui/core/KeepOnScreen.h"
#include "ui/effects/frmGondiMatrix.h"
#include "ui/effects/frmMatrixAddressing.h"

namespace brillor {

MatrixWindows::MatrixWindows(MatrixEditorModel& editor, MatrixAddressing& addressing, Prompter& prompter)
    : editorModel_(editor), addressingModel_(addressing), prompter_(prompter)
{
}

// The addressing window goes first because its callbacks reach for the editor. A second call, such
// as the destructor's, finds null pointers and does nothing.
void MatrixWindows::deleteWindows()
{
    delete addressing_.data();
    delete editor_.data();
}

frmGondiMatrix& MatrixWindows::makeEditor()
{
    if (!editor_)
        editor_ = new frmGondiMatrix(editorModel_, prompter_);
    return *editor_;
}

bool MatrixWindows::editorVisible() const { return editor_ && editor_->isVisible(); }

void MatrixWindows::syncEditor()
{
    if (editor_)
        editor_->sync();
}

frmGondiMatrix* MatrixWindows::showEditor()
{
    frmGondiMatrix& w = makeEditor();
    w.show();
    setFormOnTop(w, formOnTop);
    w.raise();
    return &w;
}

frmMatrixAddressing* MatrixWindows::openAddressing(const std::string& matrixName)
{
    // Set before sync() so that a window already open switches to this matrix.
    addressingModel_.setMatrixName(matrixName);
    const bool made = !addressing_;
    if (made) {
        addressing_ = new frmMatrixAddressing(addressingModel_);
        // Visibility is tested when the window closes, not when this link is made.
        addressingClosed_ = addressing_->closed.subscribe([this] {
            if (editorVisible())
                editorModel_.resizeMatrix();
        });
        addressingChanged_ = addressing_->PicMatrix->changed.subscribe([this] { syncEditor(); });
    }
    addressing_->sync();
    addressing_->show();
    if (made) {
        // Centred after show(), since the frame's borders are known only then. A window that
        // already exists keeps its place.
        QRect frame = addressing_->frameGeometry();
        frame.moveCenter(windowWorkArea(*addressing_).center());
        addressing_->move(frame.topLeft());
    }
    keepOnScreen(*addressing_);
    setFormOnTop(*addressing_, formOnTop);
    addressing_->raise();
    return addressing_;
}

} // namespace brillor
