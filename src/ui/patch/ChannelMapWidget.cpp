/*
 * Paints the numbered boxes and turns mouse presses, drags and drops into calls on the model,
 * which holds the colours, tips and grey state. arrangeChannelBoxes() has to run first: painting
 * and hit testing both read the rectangles it fills. A plain left press arms pressedBox_; moving
 * far enough turns it into a drag that carries the box number as mime data, while a release on the
 * same box counts as a click. Box 0 means no box throughout.
 */
#include "ui/patch/ChannelMapWidget.h"

#include "engine/patch/ChannelMapModel.h"
#include "ui/core/Twips.h"
#include "ui/show/WindowsColour.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHelpEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace brillor {

namespace {

// A box is 420 x 225 twips; rows of 17 boxes with a gap between them.
constexpr int kBoxWidth = twipsToPixels(420);
constexpr int kBoxHeight = twipsToPixels(225);
constexpr int kPitchX = kBoxWidth + 2;
constexpr int kPitchY = kBoxHeight + 5;
// Division rounded up: (512 + 16) / 17 gives 31 rows, the last holding only boxes 511 and 512.
constexpr int kRows = (kMapBoxes + kMapBoxesPerRow - 1) / kMapBoxesPerRow;

} // namespace

ChannelMapWidget::ChannelMapWidget(ChannelMapModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("channelMap"));
    setAcceptDrops(true);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
}

QSize ChannelMapWidget::sizeHint() const { return {kPitchX * kMapBoxesPerRow, kPitchY * kRows}; }

void ChannelMapWidget::arrangeChannelBoxes()
{
    for (int32_t box = 1; box <= kMapBoxes; ++box) {
        // Counting from 0 makes the remainder the column and the quotient the row: box 18 has k =
        // 17, so it starts the second row at column 0.
        const int k = box - 1;
        places_[static_cast<std::size_t>(box)] =
            QRect((k % kMapBoxesPerRow) * kPitchX, (k / kMapBoxesPerRow) * kPitchY, kBoxWidth, kBoxHeight);
    }
    setFixedSize(sizeHint());
    update();
}

QRect ChannelMapWidget::boxRect(int32_t box) const
{
    return box >= 1 && box <= kMapBoxes ? places_[static_cast<std::size_t>(box)] : QRect();
}

int32_t ChannelMapWidget::boxAt(const QPoint& pos) const
{
    // A point in the gap between boxes matches nothing. Before the boxes are placed the rectangles
    // are empty and contain no point, so the result is 0 then as well.
    for (int32_t box = 1; box <= kMapBoxes; ++box) {
        if (places_[static_cast<std::size_t>(box)].contains(pos))
            return box;
    }
    return 0;
}

void ChannelMapWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(6.75);
    p.setFont(font);
    for (int32_t i = 1; i <= kMapBoxes; ++i) {
        const ChannelMapModel::Box& b = model_.box(i);
        const QRect r = boxRect(i);
        if (r.isEmpty())
            continue; // not placed yet
        p.fillRect(r, fromWindowsColour(static_cast<int32_t>(b.back)));
        p.setPen(QColor(64, 64, 64));
        // drawRect() with a one pixel pen reaches one pixel past the given width and height; the
        // adjustment keeps the outline inside the box.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(fromWindowsColour(static_cast<int32_t>(b.fore)));
        p.drawText(r, Qt::AlignCenter, QString::number(i));
    }
}

void ChannelMapWidget::updateCursor(int32_t box)
{
    if (box == 0)
        unsetCursor();
    else
        setCursor(model_.isGrey(box) ? Qt::ForbiddenCursor : Qt::SizeAllCursor);
}

void ChannelMapWidget::mousePressEvent(QMouseEvent* event)
{
    const int32_t box = boxAt(event->position().toPoint());
    // Cleared before the early return, so a press in a gap cannot leave an older box armed.
    pressedBox_ = 0;
    if (box == 0)
        return;
    // The model hears of a press with any button, but only a left press without Shift can become a
    // drag or a click.
    model_.pressBox(box, event->modifiers() & Qt::ShiftModifier);
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
        pressedBox_ = box;
        pressPos_ = event->position().toPoint();
    }
    update();
}

void ChannelMapWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    updateCursor(boxAt(pos));
    // Small movements below the platform's drag distance are ignored, so a slightly unsteady click
    // is still a click.
    if (pressedBox_ == 0 || !(event->buttons() & Qt::LeftButton) ||
        (pos - pressPos_).manhattanLength() < QApplication::startDragDistance())
        return;
    const int32_t source = pressedBox_;
    // Disarmed before exec(), so that later moves cannot start a second drag and a later release
    // is not taken for a click.
    pressedBox_ = 0;
    auto* mime = new QMimeData;
    // The number travels as decimal text, 37 as "37", and dropEvent() reads it back with toInt().
    // The drag object takes ownership of the mime data.
    mime->setData(QString::fromLatin1(kChannelBoxMime), QByteArray::number(source));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    QPixmap face(kBoxWidth, kBoxHeight);
    face.fill(fromWindowsColour(static_cast<int32_t>(model_.box(source).back)));
    drag->setPixmap(face);
    drag->exec(Qt::MoveAction);
}

void ChannelMapWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A press without a drag is a box dropped on itself.
    const int32_t box = boxAt(event->position().toPoint());
    // Pressing on box 5 and releasing on box 6 without reaching the drag distance does nothing.
    if (pressedBox_ != 0 && box == pressedBox_)
        model_.dropBox(box, box);
    pressedBox_ = 0;
    update();
}

void ChannelMapWidget::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the format is checked on entry; the position is tested on each move, so a drag may come
    // in over a gap.
    if (event->mimeData()->hasFormat(QString::fromLatin1(kChannelBoxMime)))
        event->acceptProposedAction();
}

void ChannelMapWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(kChannelBoxMime)) &&
        boxAt(event->position().toPoint()) != 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void ChannelMapWidget::dropEvent(QDropEvent* event)
{
    // Drops from other programs do nothing.
    if (!event->mimeData()->hasFormat(QString::fromLatin1(kChannelBoxMime)))
        return;
    const int32_t target = boxAt(event->position().toPoint());
    const int32_t source = event->mimeData()->data(QString::fromLatin1(kChannelBoxMime)).toInt();
    if (target == 0)
        return;
    event->acceptProposedAction();
    unsetCursor();
    model_.dropBox(source, target);
    update();
}

bool ChannelMapWidget::event(QEvent* event)
{
    // The tip is looked up for the box under the pointer at that moment. Returning true marks the
    // event as handled even when there is no text and an old tip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int32_t box = boxAt(help->pos());
        const std::string tip = box ? model_.box(box).tip : std::string();
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip), this);
        return true;
    }
    return QWidget::event(event);
}

} // namespace brillor
