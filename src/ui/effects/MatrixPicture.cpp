/*
 * Shows the matrix editor's cells and passes mouse painting on to the model. refresh() draws the
 * cells into image_, and paintEvent() only copies that image, so a repaint does no work per cell.
 * The mouse handlers do not redraw anything here: a changed cell appears only after a call to
 * refresh().
 */
#include "ui/effects/MatrixPicture.h"

#include "engine/effects/MatrixEditorModel.h"

#include <QMouseEvent>
#include <QPainter>

namespace brillor {

namespace {

QColor qtColour(int32_t colour) { return QColor(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255); }

// 1 is left and 2 is right; 0 makes the callers ignore the event.
int32_t windowsButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 0;
}

// With both buttons held, left wins.
int32_t heldButton(Qt::MouseButtons buttons)
{
    return buttons & Qt::LeftButton ? 1 : buttons & Qt::RightButton ? 2 : 0;
}

} // namespace

MatrixPicture::MatrixPicture(MatrixEditorModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("PicMatrix"));
    // Qt then skips clearing the background, so paintEvent() must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 120);
}

void MatrixPicture::refresh()
{
    if (image_.size() != size())
        image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::black);
    QPainter p(&image_);
    const auto& cells = model_.previewCells();
    const int32_t columns = model_.gridColumns();
    const float w = model_.cellWidth(), h = model_.cellHeight(), gap = model_.cellGap();
    // Cells are stored row by row: with 5 columns, index 7 is column 2, row 1. The columns test
    // guards the division, and negative cells stay black.
    for (std::size_t i = 0; i < cells.size() && columns > 0; ++i) {
        if (cells[i] < 0)
            continue;
        const auto c = static_cast<int32_t>(i) % columns;
        const auto r = static_cast<int32_t>(i) / columns;
        p.fillRect(QRectF((gap + w) * static_cast<float>(c), (gap + h) * static_cast<float>(r), w, h),
                   qtColour(cells[i]));
    }
    update();
}

// Reads the model's cells, not the image, so it can be ahead of the screen until refresh() runs.
int32_t MatrixPicture::shownColour(int32_t column, int32_t row) const
{
    const auto& cells = model_.previewCells();
    const auto i = static_cast<std::size_t>(row * model_.gridColumns() + column);
    return i < cells.size() ? cells[i] : -1;
}

void MatrixPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (image_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawImage(0, 0, image_);
}

void MatrixPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The model needs the new size first, because refresh() takes the cell width, height and gap
    // from it.
    model_.setPictureSize(width(), height());
    refresh();
}

void MatrixPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (const int32_t button = heldButton(event->buttons()))
        model_.paintMove(button, event->position().x(), event->position().y());
}

void MatrixPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (const int32_t button = windowsButton(event->button()))
        model_.paintRelease(button, event->position().x(), event->position().y());
}

} // namespace brillor
