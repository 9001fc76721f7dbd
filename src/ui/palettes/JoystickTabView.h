#pragma once
// The Joystick tab's controls in the palette window: the pad, the shape-size sliders, the
// pan and tilt read-outs with their lock buttons, the fixture name under the pointer, the
// movement buttons and the shape-generator frame, placed around the pad by the model's
// layout. It lies under the window's tab buttons and bottom row, covers the window and shows
// only while the palette's Joystick tab is open; the mouse wheel over the window steps the
// size slider the pointer last moved over.

#include "engine/core/Subscription.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QSlider;

namespace brillor {

class JoystickTab;
class PaletteController;
class SkinnedButton;
class frmPalettes;
class frmJoystick;
class frmMove;
class frmShapeGenrator;

class JoystickTabView : public QWidget {
public:
    JoystickTabView(JoystickTab& tab, PaletteController& palettes, frmPalettes& window);

    // Places the controls by the model's layout and shows its state.
    void sync();
    // Shown over the window and synced on the Joystick tab, else hidden.
    void followTab();
    // A size slider stepped by the mouse wheel (one step down for a rotation below 1, else
    // up), as a grab, a move and a release.
    void stepSize(QSlider& slider, int32_t rotation);

    frmJoystick* pad() const { return pad_; }
    frmMove* movement() const { return move_; }
    frmShapeGenrator* shapeFrame() const { return shapes_; }
    QSlider* sizeX() const { return sizeX_; }
    QSlider* sizeY() const { return sizeY_; }
    QLabel* lblPan() const { return lblPan_; }
    QLabel* lblTilt() const { return lblTilt_; }
    QLabel* lblFixtureName() const { return lblFixtureName_; }
    SkinnedButton* cLockPan() const { return cLockPan_; }
    SkinnedButton* cLockTilt() const { return cLockTilt_; }

private:
    JoystickTab& tab_;
    PaletteController& palettes_;
    frmJoystick* pad_;
    QSlider* sizeX_;
    QSlider* sizeY_;
    QLabel* lblPan_;
    QLabel* lblTilt_;
    QLabel* lblFixtureName_;
    SkinnedButton* cLockPan_;
    SkinnedButton* cLockTilt_;
    frmMove* move_;
    frmShapeGenrator* shapes_;
    Subscription paletteChanged_;
};

} // namespace brillor
