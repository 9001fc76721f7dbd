#pragma once
// The "Are You Sure?" window ("DialogConfirm"): a view over the DialogConfirm model. It is
// not modal and stays above the other windows; OK acts by the model's question, Cancel
// closes it.

#include <QDialog>

class QLabel;
class QPushButton;

namespace brillor {

class DialogConfirm;

class DialogConfirmWindow : public QDialog {
    Q_OBJECT
public:
    explicit DialogConfirmWindow(DialogConfirm& model, QWidget* parent = nullptr);

    // Shows the model's caption and question, or hides the window, as the model says.
    void refresh();

    QLabel* question() const { return label_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Cancel, Escape and the window's close box.
    void reject() override;

private:
    DialogConfirm& model_;
    QLabel* label_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace brillor
