#pragma once
// The pixel matrix's two windows over their models, and the links that are theirs alone:
// a drag in the addressing's picture redraws the editor, and closing the addressing lets a
// shown editor fit its cells to its own picture again.

#include "engine/core/Subscription.h"

#include <QPointer>

#include <string>

namespace brillor {

class MatrixAddressing;
class MatrixEditorModel;
class Prompter;
class frmGondiMatrix;
class frmMatrixAddressing;

class MatrixWindows {
public:
    // Holds the models by reference only: the windows are made on first use.
    MatrixWindows(MatrixEditorModel& editor, MatrixAddressing& addressing, Prompter& prompter);
    ~MatrixWindows() { deleteWindows(); }
    MatrixWindows(const MatrixWindows&) = delete;
    MatrixWindows& operator=(const MatrixWindows&) = delete;

    // Owners that outlive their models call this before the models go.
    void deleteWindows();

    frmGondiMatrix* editor() const { return editor_; }
    frmMatrixAddressing* addressing() const { return addressing_; }
    // The editor window, made when there is none.
    frmGondiMatrix& makeEditor();
    bool editorVisible() const;
    // The editor shows its model again, when it exists.
    void syncEditor();
    // Shows the made editor above the others.
    frmGondiMatrix* showEditor();
    // The addressing of that matrix, shown above the others: a new window in the middle of
    // the work area, any window wholly on it.
    frmMatrixAddressing* openAddressing(const std::string& matrixName);

private:
    MatrixEditorModel& editorModel_;
    MatrixAddressing& addressingModel_;
    Prompter& prompter_;
    QPointer<frmGondiMatrix> editor_;
    QPointer<frmMatrixAddressing> addressing_;
    Subscription addressingClosed_;
    Subscription addressingChanged_;
};

} // namespace brillor
