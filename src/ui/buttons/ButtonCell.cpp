/*
 * Draws one button of a page as a cached pixmap and turns Qt mouse and key events into signals
 * that carry twips and plain codes. New content is compared with what the cell holds, and a
 * difference only marks the picture stale and asks for a repaint. The next paint, or a direct
 * request for the picture, lays the face out and draws it over a background tile chosen from the
 * button's state. Layout works in twips and painting in pixels, so values are converted in both
 * directions. Cells share one tile cache without a lock, so drawing belongs on the GUI thread.
 */
#include "ui/buttons/ButtonCell.h"

#include "ui/core/Twips.h"
#include "ui/show/WindowsColour.h"

#include <QFont>
#include <QKeyEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <map>
#include <utility>

namespace brillor {

namespace {
constexpr int kCellPixels = twipsToPixels(static_cast<int32_t>(kCellSize));

// Gives the one font used both to measure and to paint, so text takes the room the layout planned.
// 12 points are 240 twips, which is 16 pixels; the floor of 1 is there because Qt takes no pixel
// size of zero or less.
QFont faceFont(int32_t points)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // A point is 20 twips; the windows paint at 15 twips a pixel.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20.0 / kTwipsPerPixel))));
    return font;
}

QRectF pixels(const FaceRect& r)
{
    return QRectF(r.x / kTwipsPerPixel, r.y / kTwipsPerPixel, r.width / kTwipsPerPixel, r.height / kTwipsPerPixel);
}

// The state pictures: our own shaded tiles, one colour pair per state.
struct Shade {
    QColor top, bottom;
};

// The tag decides first. The lock changes the colours of "on" alone, and the press mode counts
// only when no tag matched, as for "off"; if nothing matches, the tile is grey.
Shade shadeOf(const std::string& tag, bool locked, const std::string& pressMode)
{
    if (tag == "on")
        return locked ? Shade{QColor(0xE0, 0x6A, 0x3A), QColor(0x9A, 0x2E, 0x12)}
                      : Shade{QColor(0x5C, 0xD6, 0x5C), QColor(0x1F, 0x8A, 0x2A)};
    if (tag == "multi on")
        return {QColor(0x6C, 0xB4, 0xFF), QColor(0x1E, 0x5C, 0xC0)};
    if (tag == "multi off")
        return {QColor(0x56, 0x66, 0x88), QColor(0x2C, 0x34, 0x4C)};
    if (tag == "auto on")
        return {QColor(0xD0, 0x8C, 0xFF), QColor(0x74, 0x30, 0xB0)};
    if (tag == "auto off")
        return {QColor(0x78, 0x5C, 0x88), QColor(0x3C, 0x2C, 0x48)};
    if (tag == "timeline on")
        return {QColor(0x5C, 0xE0, 0xD8), QColor(0x18, 0x8C, 0x86)};
    if (tag == "timeline off")
        return {QColor(0x50, 0x7C, 0x7A), QColor(0x28, 0x40, 0x40)};
    if (pressMode == "Release")
        return {QColor(0xB8, 0xA0, 0x90), QColor(0x6C, 0x58, 0x4C)};
    if (pressMode == "Stack")
        return {QColor(0x90, 0xA8, 0xB8), QColor(0x4C, 0x5C, 0x6C)};
    return {QColor(0xB4, 0xB4, 0xB4), QColor(0x6E, 0x6E, 0x6E)};
}

// A state's tile: the shaded, rounded cell its faces are drawn on. The few states' tiles
// are drawn once and shared, so that a face only adds its own picture and text.
const QImage& tileOf(const Shade& shade)
{
    static std::map<std::pair<QRgb, QRgb>, QImage> tiles;
    // A new key inserts a null image, which is the sign to draw the tile. std::map does not move
    // its entries, so references handed out earlier stay valid as others are added.
    QImage& tile = tiles[{shade.top.rgb(), shade.bottom.rgb()}];
    if (tile.isNull()) {
        tile = QImage(kCellPixels, kCellPixels, QImage::Format_RGB32);
        // Covers the corners outside the rounded rectangle, since the cell promises Qt to paint
        // its whole area.
        tile.fill(QColor(0x40, 0x40, 0x40));
        QPainter p(&tile);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, 0, kCellPixels);
        fill.setColorAt(0, shade.top);
        fill.setColorAt(1, shade.bottom);
        p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1, 1, kCellPixels - 2, kCellPixels - 2), 6, 6);
    }
    return tile;
}
} // namespace

ButtonCell::ButtonCell(int32_t index, QWidget* parent) : QWidget(parent), index_(index)
{
    setFixedSize(kCellPixels, kCellPixels);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

int32_t ButtonCell::shiftOf(Qt::KeyboardModifiers modifiers)
{
    return ((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
           ((modifiers & Qt::AltModifier) ? 4 : 0);
}

FaceMetrics ButtonCell::metrics()
{
    return FaceMetrics{[](const std::string& text, int32_t size) {
                           return static_cast<float>(QFontMetricsF(faceFont(size))
                                                         .horizontalAdvance(QString::fromStdString(text)) *
                                                     kTwipsPerPixel);
                       },
                       [](int32_t size) {
                           return static_cast<float>(QFontMetricsF(faceFont(size)).height() * kTwipsPerPixel);
                       }};
}

void ButtonCell::setContent(const PageButton& button, const std::string& pressMode, const FaceInput& face,
                            const QImage& preview)
{
    // cacheKey changes with the image data, so comparing keys spares a comparison of pixels. An
    // equal picture loaded anew has another key and causes a redraw.
    const qint64 key = preview.isNull() ? 0 : preview.cacheKey();
    if (hasContent_ && button.tag == tag_ && button.name == name_ && button.locked == locked_ &&
        pressMode == pressMode_ && face == face_ && key == previewKey_)
        return;
    // Without this flag, first content equal to the default fields would pass as unchanged and not
    // be drawn.
    hasContent_ = true;
    stale_ = true;
    tag_ = button.tag;
    name_ = button.name;
    locked_ = button.locked;
    pressMode_ = pressMode;
    face_ = face;
    preview_ = preview;
    previewKey_ = key;
    setToolTip(QString::fromStdString(button.name));
    update();
}

const QPixmap& ButtonCell::picture()
{
    if (stale_)
        redraw();
    return picture_;
}

void ButtonCell::redraw()
{
    stale_ = false;
    ++paints_;
    const ButtonFace face = ButtonFace::layout(face_, metrics());
    // The pixmap has its own pixels, so painting on it leaves the shared tile as it was. The steps
    // below run from back to front, each over the ones before.
    picture_ = QPixmap::fromImage(QImage(tileOf(shadeOf(tag_, locked_, pressMode_))));
    QPainter p(&picture_);
    if (tag_ == "on" && locked_) {
        p.setRenderHint(QPainter::Antialiasing);
        // The lock corner, where a press locks and unlocks.
        p.setBrush(QColor(0xFF, 0xE0, 0x40));
        p.setPen(Qt::NoPen);
        p.drawRect(QRectF(54, 54, 14, 12));
        p.setPen(QPen(QColor(0xFF, 0xE0, 0x40), 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse.
        // Its centre is at 47 + 6 = 53, which ends the arc just above the body's top at 54.
        p.drawArc(QRectF(56, 47, 10, 12), 0, 180 * 16);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    if (face.preview && !preview_.isNull())
        p.drawImage(pixels(*face.preview), preview_);
    auto text = [&p](const FaceText& t, const QColor& colour) {
        const QFont font = faceFont(t.fontSize);
        p.setFont(font);
        p.setPen(colour);
        // drawText wants the baseline while the layout gives the top of the line, so the ascent is
        // added.
        p.drawText(QPointF(t.x / kTwipsPerPixel, t.y / kTwipsPerPixel + QFontMetricsF(font).ascent()),
                   QString::fromStdString(t.text));
    };
    for (const FaceText& line : face.nameLines)
        text(line, Qt::black);
    // The layout has to set the fading text whenever it sets the box, as only the box is tested.
    if (face.fadingBox) {
        p.fillRect(pixels(*face.fadingBox), fromWindowsColour(0x808080));
        text(*face.fadingText, fromWindowsColour(0x404040));
    }
    if (face.label)
        text(*face.label, fromWindowsColour(0x400000));
    if (face.timerIcon) {
        // The clock: a face and two hands.
        const QRectF r = pixels(*face.timerIcon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        p.drawLine(r.center(), r.center() + QPointF(0, -r.height() * 0.35));
        p.drawLine(r.center(), r.center() + QPointF(r.width() * 0.28, 0));
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    if (face.bar)
        p.fillRect(pixels(*face.bar), fromWindowsColour(0x404040));
}

void ButtonCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, picture());
}

namespace {
int32_t buttonOf(const QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    default:
        return 4;
    }
}
} // namespace

void ButtonCell::mousePressEvent(QMouseEvent* event)
{
    emit pressed(index_, buttonOf(event), shiftOf(event->modifiers()),
                static_cast<float>(event->position().x() * kTwipsPerPixel),
                static_cast<float>(event->position().y() * kTwipsPerPixel));
}

// Qt keeps sending events to the cell that took the press, so a release may carry coordinates
// below zero or past the cell's size.
void ButtonCell::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(index_, buttonOf(event), shiftOf(event->modifiers()),
                 static_cast<float>(event->position().x() * kTwipsPerPixel),
                 static_cast<float>(event->position().y() * kTwipsPerPixel));
}

// Qt delivers the second press of a double click here and not as a press, so a left double click
// emits pressed once but released twice.
void ButtonCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(index_);
}

void ButtonCell::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        emit dragged(mapToParent(event->position().toPoint()), shiftOf(event->modifiers()));
}

void ButtonCell::keyPressEvent(QKeyEvent* event)
{
    int32_t code = 0;
    if (event->key() == Qt::Key_Left)
        code = 37;
    else if (event->key() == Qt::Key_Up)
        code = 38;
    else if (event->key() == Qt::Key_Right)
        code = 39;
    if (code != 0)
        emit keyDown(index_, code);
    else
        QWidget::keyPressEvent(event);
}

} // namespace brillor
