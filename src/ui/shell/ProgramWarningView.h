#pragma once
// The program warning's bar over the programming desk while its model has it shown: made
// when it shows, placed over the desk and kept there as the desk moves or is resized, gone
// when it hides. The palette window taking the focus closes it, unless the palette's Groups
// tab is open (the operator is picking fixtures by group).

#include <QMetaObject>
#include <QPointer>

#include <functional>

class QMdiArea;
class QWidget;

namespace brillor {

class PaletteController;
class ProgramWarning;
class frmPalettes;
class frmProgramWarning;

class ProgramWarningView {
public:
    ProgramWarningView(ProgramWarning& model, QWidget& desk);
    ~ProgramWarningView();
    ProgramWarningView(const ProgramWarningView&) = delete;
    ProgramWarningView& operator=(const ProgramWarningView&) = delete;

    // Watches which work-area window takes the focus; paletteWindow is the palette window
    // while it is built, else null.
    void closeOnPaletteFocus(QMdiArea& area, PaletteController& palettes, std::function<frmPalettes*()> paletteWindow);
    // The model was shown or hidden.
    void shownChanged();
    // The bar while it is shown, else null.
    frmProgramWarning* window() const;

private:
    ProgramWarning& model_;
    QWidget& desk_;
    QPointer<frmProgramWarning> view_;
    QMetaObject::Connection paletteActivated_;
};

} // namespace brillor
