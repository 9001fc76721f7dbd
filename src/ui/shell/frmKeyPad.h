#pragma once
// "Enter Time": the small numeric keypad a name strip of the group panel opens. Its target
// is a name and an index (textBoxName "crossFade", theTxtIndex the column); Enter hands the
// typed text to enter, which answers whether it was a number. Anything else is refused with
// "Not a numerical Value, Please Try Again".

#include <QWidget>

#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace brillor {

class frmKeyPad : public QWidget {
    Q_OBJECT
public:
    explicit frmKeyPad(QWidget* parent = nullptr);

    std::string textBoxName;
    int32_t theTxtIndex = 0;
    // The value for the target; false when it is not a number.
    std::function<bool(const std::string& target, int32_t index, const std::string& text)> enter;
    // A message for the operator.
    std::function<void(const std::string&)> tell;

    QLineEdit* text() const { return text_; }
    QPushButton* enterButton() const { return enter_; }
    void cmdEnter_Click();

private:
    QLineEdit* text_;
    QPushButton* enter_;
};

} // namespace brillor
