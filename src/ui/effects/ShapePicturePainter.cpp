#include "ShapePicturePainter.h"

#include "engine/core/BmpBytes.h"
#include "ui/core/Twips.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

namespace brillor {

namespace {
constexpr int32_t kLabelWidth = 225, kLabelHeight = 210;
}

void paintShapePreview(QPainter& painter, const ShapePreview& preview, int lineWidth, const QColor& numbers)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::white, lineWidth));
    for (const ShapePreview::Line& l : preview.lines)
        painter.drawLine(twipsToPixels(l.x1), twipsToPixels(l.y1), twipsToPixels(l.x2), twipsToPixels(l.y2));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(numbers);
    for (const ShapePreview::Label& label : preview.labels)
        painter.drawText(QRect(twipsToPixels(label.left), twipsToPixels(label.top), twipsToPixels(kLabelWidth),
                               twipsToPixels(kLabelHeight)),
                         Qt::AlignCenter, QString::number(label.step));
}

std::string shapePictureBmp(const ShapePreview& preview)
{
    const int side = twipsToPixels(ShapePreview::kFrame);
    // One canvas for every picture a thread draws: a rebuild draws hundreds in a row, and a
    // canvas made and freed for each would make the allocator hand its memory back to the
    // system and fault it in again every time.
    thread_local QImage image;
    if (image.size() != QSize(side, side))
        image = QImage(side, side, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        paintShapePreview(painter, preview, 6, Qt::black);
    }
    // The rows read straight from the image's memory rather than one pixel() call a point.
    const QImage& pixels = image;
    return bmpBytes(side, side, [&pixels](int32_t x, int32_t y) {
        return reinterpret_cast<const QRgb*>(pixels.constScanLine(y))[x] & 0xFFFFFFu;
    });
}

ShapePreviewView::ShapePreviewView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ShapePreviewView::setPreview(const ShapePreview& preview)
{
    preview_ = preview;
    update();
}

void ShapePreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    paintShapePreview(painter, preview_, 2, Qt::white);
}

} // namespace brillor
