#pragma once
// The program warning's bar over the programming desk while its model has it shown: made
// when it shows, placed over the desk and kept there as the desk moves or is resized, gone
// when it hides.

#include <QPointer>

class QWidget;

namespace brillor {

class ProgramWarning;
class frmProgramWarning;

class ProgramWarningView {
public:
    ProgramWarningView(ProgramWarning& model, QWidget& desk);
    ~ProgramWarningView();
    ProgramWarningView(const ProgramWarningView&) = delete;
    ProgramWarningView& operator=(const ProgramWarningView&) = delete;

    // The model was shown or hidden.
    void shownChanged();
    // The bar while it is shown, else null.
    frmProgramWarning* window() const;

private:
    ProgramWarning& model_;
    QWidget& desk_;
    QPointer<frmProgramWarning> view_;
};

} // namespace brillor
