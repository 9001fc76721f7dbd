/*
 * Paints the pad model's icons and centre marker, and turns Qt mouse events into button codes and
 * twips for that model. An accepted press, move or release goes to tab_.pad first and then through
 * shown(), which lets the rest of the tab follow the changed model. pressed_ holds the one button
 * that owns the drag, from its press to its release. When focus, the mouse grab or visibility is
 * lost in between, endLostDrag() closes the drag instead.
 */
#include "ui/palettes/frmJoystick.h"

#include "engine/palettes/JoystickTab.h"
#include "ui/core/Twips.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace brillor {

namespace {
constexpr int kIconPixels = JoystickPad::kIconHit / kTwipsPerPixel;
constexpr int kCentrePixels = JoystickPad::kCenterImageSize / kTwipsPerPixel;

// A round lamp head seen from the front: the fill tells the state.
QPixmap lampPicture(const QColor& fill)
{
    QPixmap pm(kIconPixels, kIconPixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill);
    // The half-pixel inset keeps the one-pixel outline wholly inside the pixmap, so its edge is
    // not cut off.
    p.drawEllipse(QRectF(0.5, 0.5, kIconPixels - 1.0, kIconPixels - 1.0));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(kIconPixels / 2.0 - 3, kIconPixels / 2.0 - 3, 6, 6));
    return pm;
}

QPixmap centrePicture()
{
    QPixmap pm(kCentrePixels, kCentrePixels);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(QColor(0, 200, 255), 2));
    const int m = kCentrePixels / 2;
    p.drawLine(m, 1, m, kCentrePixels - 2);
    p.drawLine(1, m, kCentrePixels - 2, m);
    p.drawEllipse(QRect(m - 5, m - 5, 10, 10));
    return pm;
}
} // namespace

// The order of the three lamps is a rule: an icon's picture number indexes pictures_ directly, so
// 0 is blue, 1 red and 2 yellow.
frmJoystick::frmJoystick(JoystickTab& tab, QWidget* parent)
    : QWidget(parent), tab_(tab),
      pictures_{lampPicture(QColor(70, 140, 255)), lampPicture(QColor(230, 40, 40)), lampPicture(QColor(255, 210, 0))},
      centre_(centrePicture())
{
    setObjectName(QStringLiteral("frmJoystick"));
    // Without tracking, Qt sends moves only while a button is down, and the pointer shape could
    // not change before a press.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Keys stay with the palette window (typed characters go to the stage's command line).
    setFocusPolicy(Qt::NoFocus);
}

void frmJoystick::movePointer(float x, float y)
{
    QCursor::setPos(mapToGlobal(QPoint(twipsToPixels(static_cast<int32_t>(x)), twipsToPixels(static_cast<int32_t>(y)))));
}

// Compares the whole set of buttons, not single bits: left alone gives 1, right alone 2, none 0,
// and left and right together 4.
int32_t frmJoystick::buttonOf(Qt::MouseButtons buttons)
{
    if (buttons == Qt::LeftButton)
        return 1;
    if (buttons == Qt::RightButton)
        return 2;
    return buttons == Qt::NoButton ? 0 : 4;
}

float frmJoystick::twipsX(const QMouseEvent& e) const { return static_cast<float>(e.position().x() * kTwipsPerPixel); }
float frmJoystick::twipsY(const QMouseEvent& e) const { return static_cast<float>(e.position().y() * kTwipsPerPixel); }

void frmJoystick::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(16, 16, 16));
    p.setPen(QColor(90, 90, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(150, 150, 150));
    p.drawText(QRect(4, 2, width() - 8, 14), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Movement"));
    // The usable span: the cross of the pad's middle.
    const JoystickPad& pad = tab_.pad;
    // Icon positions are top left corners, so half an icon is added to each middle below to put
    // the cross through an icon's centre.
    const int spanX = twipsToPixels(pad.width() - JoystickPad::kIconRoom);
    const int spanY = twipsToPixels(pad.height() - JoystickPad::kIconRoom);
    p.setPen(QPen(QColor(50, 50, 50), 1, Qt::DotLine));
    p.drawLine(spanX / 2 + kIconPixels / 2, 0, spanX / 2 + kIconPixels / 2, height());
    p.drawLine(0, spanY / 2 + kIconPixels / 2, width(), spanY / 2 + kIconPixels / 2);
    // The centre marker lies behind the icons.
    p.drawPixmap(twipsToPixels(pad.centerLeft()), twipsToPixels(pad.centerTop()), centre_);
    const auto& icons = pad.icons();
    // Entry 0 is passed over; drawing starts at icon 1.
    for (std::size_t i = 1; i < icons.size(); ++i)
        p.drawPixmap(twipsToPixels(icons[i].left), twipsToPixels(icons[i].top),
                     pictures_[static_cast<std::size_t>(icons[i].picture)]);
}

void frmJoystick::mousePressEvent(QMouseEvent* e)
{
    // A second button pressed during a drag is ignored, so one drag has one owner.
    if (pressed_ != Qt::NoButton)
        return;
    pressed_ = e->button();
    tab_.pad.mouseDown(buttonOf(e->button()), 0, twipsX(*e), twipsY(*e));
    shown();
}

void frmJoystick::mouseMoveEvent(QMouseEvent* e)
{
    // A move has no button of its own, so the set of held buttons is passed, 0 while hovering.
    tab_.pad.mouseMove(buttonOf(e->buttons()), 0, twipsX(*e), twipsY(*e));
    setCursor(tab_.pad.sizingPointer() ? Qt::SizeAllCursor : Qt::CrossCursor);
    shown();
}

void frmJoystick::mouseReleaseEvent(QMouseEvent* e)
{
    // Also drops a late release after endLostDrag(), which has already cleared pressed_.
    if (e->button() != pressed_)
        return;
    pressed_ = Qt::NoButton;
    tab_.pad.mouseUp(buttonOf(e->button()), 0, twipsX(*e), twipsY(*e));
    setCursor(Qt::CrossCursor);
    shown();
}

void frmJoystick::shown()
{
    // The icons follow at once, and the read-outs and the fixture name with them.
    tab_.follow(false);
    tab_.shownChanged();
}

void frmJoystick::endLostDrag()
{
    // After a normal release there is nothing left to end, unless the model still keeps the
    // pointer hidden.
    if (pressed_ == Qt::NoButton && !tab_.pad.pointerHidden())
        return;
    pressed_ = Qt::NoButton;
    tab_.releaseLost();
    setCursor(Qt::CrossCursor);
}

void frmJoystick::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    endLostDrag();
}

void frmJoystick::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    endLostDrag();
}

bool frmJoystick::event(QEvent* e)
{
    if (e->type() == QEvent::UngrabMouse || e->type() == QEvent::WindowDeactivate)
        endLostDrag();
    return QWidget::event(e);
}

} // namespace brillor
