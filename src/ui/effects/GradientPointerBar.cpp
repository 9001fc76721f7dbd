/*
 * Shows the gradient pointers as small marker widgets above a bar and turns mouse events on them
 * into ColourPanelModel calls. Each marker passes its raw events on as signals with its number;
 * press(), move() and release() hand them to the model, and sync() brings the widgets back in line
 * with it. Positions, selection and colours belong to the model, while a marker keeps just its
 * number and last picture. Marker numbers start at 1, so marker k sits at index k - 1 in the
 * vectors.
 */
#include "ui/effects/GradientPointerBar.h"

#include "engine/effects/ColourPanelModel.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace brillor {

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kMarkerTop = 168;
constexpr int kMarkerW = 12, kMarkerH = 20;

// Rounds to the nearest pixel: 168 twips are 11.2 and give 11, 492 are 32.8 and give 33. The
// double parameter keeps the division from truncating first.
int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// Red is in the lowest byte, the reverse of QRgb: 0xFF8000 gives red 0, green 128, blue 255.
QRgb rgbOf(int32_t colour) { return qRgb(colour & 255, (colour >> 8) & 255, (colour >> 16) & 255); }

// Our two marker pictures: a frame with a downward tip, white and gold when selected.
QImage basePicture(bool selected)
{
    QImage image(kMarkerW, kMarkerH, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb frame = selected ? qRgb(255, 255, 255) : qRgb(96, 96, 96);
    const QRgb outer = selected ? qRgb(255, 200, 0) : qRgb(32, 32, 32);
    // Draws only the two border rings of the body; the inside stays transparent until
    // pointerMarkerPicture() fills it.
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool edge = x == 0 || x == 11 || y == 0 || y == 16;
            const bool rim = x == 1 || x == 10 || y == 1;
            if (edge)
                image.setPixel(x, y, outer);
            else if (rim)
                image.setPixel(x, y, frame);
        }
    // Magenta marks the tip pixels that take the pointer's colour later. The tip narrows from five
    // pixels in row 16 to three and then one, and row 16 opens the bottom edge drawn above.
    const QRgb key = qRgb(255, 0, 255);
    for (int x = 3; x <= 7; ++x)
        image.setPixel(x, 16, key);
    for (int x = 4; x <= 6; ++x)
        image.setPixel(x, 17, key);
    image.setPixel(5, 18, key);
    image.setPixel(2, 16, outer);
    image.setPixel(8, 16, outer);
    image.setPixel(3, 17, outer);
    image.setPixel(7, 17, outer);
    image.setPixel(4, 18, outer);
    image.setPixel(6, 18, outer);
    image.setPixel(5, 19, outer);
    return image;
}

} // namespace

// A QImage built over outside bytes does not own them, so the copy is what lets the result outlive
// the buffer. An empty buffer gives a 1 x 1 image instead of a null one.
QImage dibImage(const DibBuffer& buffer)
{
    if (buffer.empty())
        return QImage(1, 1, QImage::Format_RGB32);
    // The bytes blue, green, red, fourth are a little-endian 0xAARRGGBB.
    return QImage(buffer.bytes.data(), buffer.width, buffer.height, buffer.width * 4, QImage::Format_RGB32).copy();
}

QImage pointerMarkerPicture(bool selected, int32_t colour)
{
    QImage image = basePicture(selected);
    const QRgb c = rgbOf(colour);
    for (int y = 2; y <= 15; ++y)
        for (int x = 2; x <= 9; ++x)
            image.setPixel(x, y, c);
    // Only exact magenta is replaced, which leaves the tip's outline alone. A pointer that is
    // itself magenta works too, since the body rows are not searched.
    const QRgb key = qRgb(255, 0, 255);
    for (int y = 16; y <= 18; ++y)
        for (int x = 3; x <= 7; ++x)
            if (image.pixel(x, y) == key)
                image.setPixel(x, y, c);
    return image;
}

PointerMarker::PointerMarker(int32_t number, QWidget* parent) : QWidget(parent), number_(number)
{
    setObjectName(QStringLiteral("picPointer%1").arg(number));
    setFixedSize(kMarkerW, kMarkerH);
    setToolTip(QStringLiteral("Drag to Add Color to Color List"));
    setCursor(Qt::SizeHorCursor);
}

// Hides QWidget::show() to take the picture along. The update() is needed because showing a widget
// that is already visible does not repaint it.
void PointerMarker::show(const QImage& picture)
{
    picture_ = picture;
    QWidget::show();
    update();
}

void PointerMarker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, picture_);
}

// The event is valid only during this call, so receivers must use it at once. The base class is
// not called, so the event stays accepted and the marker goes on receiving the drag.
void PointerMarker::mousePressEvent(QMouseEvent* e)
{
    emit pressed(number_, e);
}

// Mouse tracking is off by default, so moves arrive only while a button is held.
void PointerMarker::mouseMoveEvent(QMouseEvent* e)
{
    emit moved(number_, e);
}

void PointerMarker::mouseReleaseEvent(QMouseEvent* e)
{
    emit released(number_, e);
}

GradientPointerBar::GradientPointerBar(ColourPanelModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("fraPointer"));
    setFixedSize(px(4560), px(1020));
    picGradient = new QLabel(this);
    picGradient->setObjectName(QStringLiteral("picGradient"));
    picGradient->setGeometry(px(GradientPointers::kBarStart), px(600), ColourPanelModel::kExamplesWidth,
                             ColourPanelModel::kExamplesHeight);
    sync();
}

PointerMarker* GradientPointerBar::picPointer(int32_t k) const
{
    return k >= 1 && k <= markerCount() ? markers_[static_cast<std::size_t>(k - 1)] : nullptr;
}

void GradientPointerBar::sync()
{
    const GradientPointers& p = model_.pointers;
    const auto wanted = static_cast<int32_t>(p.markers.size());
    // Existing widgets are reused and only the surplus at the end is deleted, so markers that
    // remain keep their number and mouse grab.
    while (markerCount() > wanted) {
        delete markers_.back();
        markers_.pop_back();
    }
    while (markerCount() < wanted) {
        // The number is taken before the push: with two markers present the new one becomes 3.
        auto* m = new PointerMarker(markerCount() + 1, this);
        connect(m, &PointerMarker::pressed, this, [this](int32_t k, QMouseEvent* e) { press(k, e); });
        connect(m, &PointerMarker::moved, this, [this](int32_t k, QMouseEvent* e) { move(k, e); });
        connect(m, &PointerMarker::released, this, [this](int32_t k, QMouseEvent* e) { release(k, e); });
        markers_.push_back(m);
    }
    for (int32_t k = 1; k <= wanted; ++k) {
        const GradientPointers::Marker& marker = p.markers[static_cast<std::size_t>(k - 1)];
        // There can be more markers than gradient pointers; with 3 pointers and 4 markers, the
        // fourth has no entry and is drawn in colour 0, black.
        const int32_t colour =
            k <= static_cast<int32_t>(p.gradientPointers.size()) ? p.gradientPointers[static_cast<std::size_t>(k - 1)].colour : 0;
        PointerMarker* w = markers_[static_cast<std::size_t>(k - 1)];
        w->move(px(marker.left), px(kMarkerTop));
        w->show(pointerMarkerPicture(marker.selected, colour));
    }
    picGradient->setPixmap(QPixmap::fromImage(dibImage(model_.picGradient)));
    update();
}

void GradientPointerBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    // The two thin lines between the markers and the examples bar.
    const int x1 = px(GradientPointers::kBarStart), x2 = px(GradientPointers::kBarEnd);
    p.drawLine(x1, px(492), x2, px(492));
    p.drawLine(x1, px(504), x2, px(504));
    p.setPen(Qt::white);
    // Each snap mark runs from pixel row 30 to 38 and so crosses the two lines at rows 33 and 34.
    for (const int32_t x : model_.pointers.snapPositions)
        p.drawLine(px(x), px(450), px(x), px(570));
}

void GradientPointerBar::press(int32_t k, QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // The position is relative to the marker, so the model gets the grip spot: 6 pixels in
        // gives 90 twips.
        model_.pressPointer(k, e->position().x() * kTwipsPerPixel);
        if (PointerMarker* m = picPointer(k))
            m->raise();
        sync();
        emit changed();
    } else if (e->button() == Qt::RightButton) {
        if (model_.rightPressPointer(k))
            emit showPointerMenu(e->globalPosition().toPoint());
    }
}

void GradientPointerBar::move(int32_t k, QMouseEvent* e)
{
    PointerMarker* m = picPointer(k);
    if (!m)
        return;
    // Measured on the bar, because the marker itself moves during the drag: a cursor 4 pixels into
    // a marker at pixel 100 gives 104 * 15 = 1560 twips.
    const double barX = m->mapTo(this, e->position()).x() * kTwipsPerPixel;
    const bool leftDown = (e->buttons() & Qt::LeftButton) != 0;
    // Read before the drag call, which may change it; a changed spare redraws the bar even when
    // dragPointer() returns false.
    const int32_t before = model_.pointers.spare();
    if (model_.dragPointer(k, leftDown, barX) || model_.pointers.spare() != before)
        sync();
}

// Runs for any button on any marker, as the model is not told which. It emits changed(), which
// move() does not, so the window catches up once the drag ends.
void GradientPointerBar::release(int32_t, QMouseEvent*)
{
    model_.releasePointer();
    sync();
    emit changed();
}

} // namespace brillor
