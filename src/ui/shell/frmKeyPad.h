#pragma once
// "Enter Time": the small numeric keypad over a KeyPad. The window that opens it binds the
// target (open); the keypad sees every key first and takes the numeric block's digits and
// point, Enter, Backspace and Delete; Enter writes and closes, or tells the operator
// "Not a numerical Value, Please Try Again" and stays.

#include "engine/shell/KeyPad.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

namespace brillor {

class frmKeyPad : public QWidget {
    Q_OBJECT
public:
    // The prompter tells the operator of a text that is no number; it outlives the keypad.
    explicit frmKeyPad(Prompter& prompter, QWidget* parent = nullptr);

    // Binds the target and shows the keypad with its top left corner there (global).
    void open(const std::string& textBoxName, int32_t theTxtIndex, std::function<void(double)> write, QPoint topLeft);

    KeyPad& model() { return model_; }
    QLineEdit* text() const { return text_; }
    QPushButton* cmdButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    QPushButton* enterButton() const { return enter_; }
    void cmdEnter_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool key(QKeyEvent* event);

    KeyPad model_;
    QLineEdit* text_;
    std::array<QPushButton*, 11> buttons_{};
    QPushButton* back_;
    QPushButton* clear_;
    QPushButton* enter_;
};

} // namespace brillor
