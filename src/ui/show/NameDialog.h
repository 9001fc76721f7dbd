#pragma once
// The one-line name dialog ("Dialog"): a view over NameDialogModel. OK and Enter apply
// the model's rules; Cancel closes and changes nothing.

#include "engine/show/NameDialogModel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace brillor {

class ShowContext;

class NameDialog : public QDialog {
    Q_OBJECT
public:
    NameDialog(ShowContext& ctx, RenameTargets& targets, NameDialogModel model, QWidget* parent = nullptr);

    const NameDialogModel& model() const { return model_; }
    QLineEdit* textBox() const { return text1_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyOk();

    ShowContext& ctx_;
    RenameTargets& targets_;
    NameDialogModel model_;
    QLabel* label1_;
    QLineEdit* text1_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace brillor
