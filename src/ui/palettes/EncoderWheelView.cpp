/*
 * Draws one encoder wheel and turns mouse input on it into calls on the EncoderWheels model,
 * addressed by the view's index. The widget holds no value itself: each paint reads tag, value and
 * caption from the model, so update() is enough after a change. Undo counts, hovering and double
 * clicks leave as signals for the owner to act on.
 */
#include "ui/palettes/EncoderWheelView.h"

#include "engine/palettes/EncoderWheels.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/WindowsColour.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWheelEvent>

namespace brillor {

EncoderWheelView::EncoderWheelView(EncoderWheels& model, int32_t index, QWidget* parent)
    : QWidget(parent), model_(model), index_(index)
{
    setObjectName(QStringLiteral("oneWheel%1").arg(index));
    setFixedSize(kWidth, kHeight);
    // Without tracking, Qt delivers moves only while a button is held, and hovered() would miss a
    // free pointer.
    setMouseTracking(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(9);
    f.setBold(true);
    setFont(f);
}

void EncoderWheelView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(40, 40, 40));
    // The knob: a ridged disc over the upper part, lit from the top left.
    const QRectF knob(4, 2, kWidth - 8, kWidth - 8);
    QRadialGradient g(knob.center() - QPointF(8, 8), knob.width());
    g.setColorAt(0, QColor(120, 120, 120));
    g.setColorAt(1, QColor(30, 30, 30));
    p.setBrush(g);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawEllipse(knob);
    const bool bound = !model_.tag(index_).empty();
    // The value's mark around the rim.
    if (bound) {
        // Qt counts arcs in sixteenths of a degree, and a negative sweep runs clockwise. Value 0
        // gives 225 and no sweep; 255 gives -45, a sweep of -270 degrees or -4320 units.
        const double angle = 225.0 - 270.0 * model_.value(index_) / 255.0;
        p.setPen(QPen(QColor(255, 160, 0), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(knob.adjusted(2, 2, -2, -2), 225 * 16, static_cast<int>((angle - 225.0) * 16));
    }
    p.setFont(font());
    p.setPen(Qt::white);
    const QFontMetrics m(font());
    // Centres the tag on x = 23; drawText() takes a baseline, so the ascent is added to put the
    // text's top at 16.
    p.drawText(23 - m.horizontalAdvance(QString::fromStdString(model_.tag(index_))) / 2, 16 + m.ascent(),
               QString::fromStdString(model_.tag(index_)));
    p.setPen(fromWindowsColour(bound ? EncoderWheels::kCaptionBound : EncoderWheels::kCaptionIdle));
    // A light strip under the knob, so the dark caption of a bound wheel reads.
    p.fillRect(QRect(0, kHeight - 26, kWidth, 26), bound ? QColor(200, 200, 200) : QColor(40, 40, 40));
    // Baselines inside the strip: one line in its middle, two lines one over the other.
    const std::vector<std::string> lines = EncoderWheels::captionLines(model_.caption(index_));
    int baseline = lines.size() > 1 ? kHeight - 15 : kHeight - 8;
    QFont small = font();
    if (lines.size() > 1)
        small.setPointSizeF(7.5);
    p.setFont(small);
    const QFontMetrics sm(small);
    for (const std::string& line : lines) {
        const QString text = QString::fromStdString(line);
        p.drawText(kWidth / 2 - sm.horizontalAdvance(text) / 2, baseline, text);
        baseline += 11;
    }
}

void EncoderWheelView::mousePressEvent(QMouseEvent* event)
{
    const int32_t n = model_.mouseDown(index_, event->position().y());
    // A negative result carries no undo count, so nothing is announced.
    if (n >= 0)
        emit undoRecorded(n);
    event->accept();
}

void EncoderWheelView::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered(index_);
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int32_t shift = windowsShiftMask(event->modifiers());
    model_.mouseMove(index_, 1, shift, event->position().y());
    update();
}

void EncoderWheelView::wheelEvent(QWheelEvent* event)
{
    const int32_t rotation = event->angleDelta().y();
    // A purely sideways turn has no vertical delta; ignoring it lets Qt offer it to the parent.
    if (rotation == 0) {
        event->ignore();
        return;
    }
    model_.mouseWheel(index_, windowsShiftMask(event->modifiers()), rotation);
    update();
    event->accept();
}

void EncoderWheelView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt's default handler would call mousePressEvent(), so leaving it out keeps the second press
    // from reaching mouseDown().
    emit doubleClicked(index_);
    event->accept();
}

} // namespace brillor
