#pragma once
// The "Progress" window long operations show while they run; they set the bar and,
// where they need to, the text.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace brillor {

class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDialog(QWidget* parent = nullptr);

    void setText(const QString& text);
    void setMaximum(int maximum);
    void setValue(int value);
    QLabel* label() const { return label_; }
    QProgressBar* bar() const { return bar_; }

private:
    QLabel* label_;
    QProgressBar* bar_;
};

} // namespace brillor
