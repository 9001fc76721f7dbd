#pragma once
// The movement buttons' frame beside the joystick pad: the four arrows (held to move, one
// step per tick of the 50 ms move timer), the step sizes "32", "128" and "255", the fan
// button and the centre button "+". Colours and captions come from the model's state.

#include <QFrame>

class QTimer;

namespace brillor {

class JoystickTab;
class SkinnedButton;

class frmMove : public QFrame {
public:
    frmMove(JoystickTab& tab, QWidget* parent = nullptr);

    // Shows the model's state.
    void sync();

    SkinnedButton* cLeft;
    SkinnedButton* cUp;
    SkinnedButton* cRight;
    SkinnedButton* cDown;
    SkinnedButton* c1;
    SkinnedButton* c128;
    SkinnedButton* c255;
    SkinnedButton* FanButton;
    SkinnedButton* lstCenter;
    QTimer* moveTimer;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    // An arrow whose release never came (window left, tab changed) stops moving.
    void releaseLost();

    JoystickTab& tab_;
};

} // namespace brillor
