#pragma once
// The joystick pad "Movement": one widget painting the shape-centre marker and an icon per
// selected moving fixture from the pad model; its mouse goes to the model in twips. The
// three icon pictures are made once; a tick repaints only when the model says something moved.

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>

namespace brillor {

class JoystickTab;

class frmJoystick : public QWidget {
public:
    frmJoystick(JoystickTab& tab, QWidget* parent = nullptr);

    // The pointer onto a pad point (twips).
    void movePointer(float x, float y);
    // The picture of an icon state (plain, held, marked).
    const QPixmap& iconPicture(int index) const { return pictures_[static_cast<std::size_t>(index)]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    static int32_t buttonOf(Qt::MouseButtons buttons);
    float twipsX(const QMouseEvent& e) const;
    float twipsY(const QMouseEvent& e) const;
    void endLostDrag();
    void shown();

    JoystickTab& tab_;
    std::array<QPixmap, 3> pictures_;
    QPixmap centre_;
    Qt::MouseButton pressed_ = Qt::NoButton;
};

} // namespace brillor
