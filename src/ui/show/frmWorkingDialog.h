#pragma once
// The "please wait" window shown while a backup or restore copies: borderless, centred on
// the screen, out of the task bar, one centred text.

#include <QDialog>

class QLabel;

namespace brillor {

class frmWorkingDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kWorkingText = "Working....... Please Wait.";
    explicit frmWorkingDialog(QWidget* parent = nullptr);
    void setCaption(const QString& text);
    QString caption() const;

private:
    QLabel* label_;
};

} // namespace brillor
