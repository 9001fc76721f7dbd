#pragma once
// The shape-generator frame beside the joystick pad: the precalculated-shape drop-down, the
// five shape pictures, the total-steps, rotation, step-shift and fixture-offset boxes, the
// apply buttons and "360 Flip". Each edit goes to the shape controls' model.

#include <QFrame>

#include <array>

class QLabel;
class QPushButton;
class QSpinBox;

namespace brillor {

class JoystickTab;
class SkinnedButton;

class frmShapeGenrator : public QFrame {
public:
    frmShapeGenrator(JoystickTab& tab, QWidget* parent = nullptr);

    // Shows the model's values without running their handlers.
    void sync();

    // A 48 x 48 dot picture of shape k (0 circle, 1 figure eight, 2 ballyhoo, 3 vertical
    // line, 4 horizontal line).
    static QPixmap shapePicture(int k);

    SkinnedButton* lstPrecaluculatedShapes;
    std::array<QPushButton*, 5> imgShape{};
    QSpinBox* txtTotalSteps;
    QSpinBox* txtRotation;
    QSpinBox* txtStepShift;
    QSpinBox* txtFixtureOffset;
    SkinnedButton* lstApplyOffset;
    SkinnedButton* lstApplyRotation;
    SkinnedButton* command360Flip;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    JoystickTab& tab_;
    std::array<QLabel*, 4> captions_{};
};

} // namespace brillor
