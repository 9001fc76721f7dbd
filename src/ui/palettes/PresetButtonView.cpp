/*
 * Paints one preset button as a single widget out of three rectangles given in twips. setButton
 * takes the state, loads the picture, fits the widget around all three rectangles and settles
 * tooltip and visibility; paintEvent then draws picture, label and frame in that order, measured
 * from the widget's top left corner. Mouse presses and releases go out as signals carrying the
 * button's index.
 */
#include "ui/palettes/PresetButtonView.h"

#include "ui/core/Twips.h"
#include "ui/programmer/HotKeyFilter.h"
#include "ui/show/WindowsColour.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace brillor {

namespace {
// Shifts a rectangle from the window's twips to the widget's own corner, then converts it: a left
// of 3000 with an origin of 2700 lands 300 twips inside the widget.
QRect pixels(const TwipRect& r, int32_t originLeft, int32_t originTop)
{
    return QRect(twipsToPixels(r.left - originLeft), twipsToPixels(r.top - originTop), twipsToPixels(r.width),
                 twipsToPixels(r.height));
}
} // namespace

PresetButtonView::PresetButtonView(QWidget* parent) : QWidget(parent)
{
    // The three parts need not cover the whole widget, so Qt must go on painting the background
    // beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    setFont(f);
}

int32_t PresetButtonView::originLeft() const
{
    // Hidden parts count as well, so showing or hiding one does not move the origin.
    return std::min({button_.frame.left, button_.label.left, button_.picture.left});
}

int32_t PresetButtonView::originTop() const
{
    return std::min({button_.frame.top, button_.label.top, button_.picture.top});
}

void PresetButtonView::setButton(int32_t index, const PresetButton& button, int32_t scrollX, int32_t scrollY)
{
    index_ = index;
    button_ = button;
    // The file is read only when the path differs from the last one taken; an empty path drops the
    // picture.
    if (button_.picturePath != loadedPicture_) {
        loadedPicture_ = button_.picturePath;
        picture_ = loadedPicture_.empty() ? QPixmap() : QPixmap(QString::fromStdString(loadedPicture_.string()));
    }
    const int32_t left = originLeft();
    const int32_t top = originTop();
    const int32_t right = std::max({button_.frame.left + button_.frame.width, button_.label.left + button_.label.width,
                                    button_.picture.left + button_.picture.width});
    const int32_t bottom = std::max({button_.frame.top + button_.frame.height, button_.label.top + button_.label.height,
                                     button_.picture.top + button_.picture.height});
    // Scrolling shifts the place but not the size. Parts reaching from 2700 to 4200 give a width
    // of 1500 twips, plus one pixel of slack because places and sizes are converted separately.
    setGeometry(twipsToPixels(left - scrollX), twipsToPixels(top - scrollY), twipsToPixels(right - left) + 1,
                twipsToPixels(bottom - top) + 1);
    // The create-new button names what it creates ("Create New  Fixture Group" on Groups).
    const std::string createTip = button_.caption.empty() ? std::string("Create New  Preset") : button_.caption;
    // The model's own tip wins. Without one, button 0 tells what it creates and the others show
    // their preset name.
    const std::string& tip = !button_.toolTip.empty() ? button_.toolTip : index == 0 ? createTip : button_.presetName;
    setToolTip(QString::fromStdString(tip));
    setEnabled(button_.enabled);
    // Only border style 1 draws an outline, the same test as in paintEvent. A button with no part
    // to draw is hidden altogether.
    const bool drawsFrame = button_.frameVisible && button_.borderStyle == 1;
    setVisible(button_.labelVisible || button_.pictureVisible || drawsFrame);
    // New colours or text may leave the geometry as it was, which would not repaint the widget by
    // itself.
    QWidget::update();
}

void PresetButtonView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int32_t ox = originLeft();
    const int32_t oy = originTop();
    // The picture is drawn first, so the label and the outline lie over it where they overlap.
    if (button_.pictureVisible) {
        const QRect r = pixels(button_.picture, ox, oy);
        if (!picture_.isNull()) {
            // The pixmap is stretched to fill the rectangle, whatever its own proportions.
            p.drawPixmap(r, picture_);
        } else if (index_ == 0) {
            // The Create New button's own picture.
            p.fillRect(r.adjusted(2, 2, -2, -2), QColor(40, 40, 40));
            p.setPen(QPen(Qt::white, 3));
            // The plus sits six pixels above the middle, leaving the bottom for the caption.
            const QPoint c = r.center() - QPoint(0, 6);
            p.drawLine(c - QPoint(10, 0), c + QPoint(10, 0));
            p.drawLine(c - QPoint(0, 10), c + QPoint(0, 10));
            p.setPen(Qt::white);
            QFont small = font();
            small.setPointSizeF(6.5);
            p.setFont(small);
            p.drawText(r.adjusted(1, 0, -1, -2), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                       QStringLiteral("Create New"));
        } else if (button_.placeholder || !button_.picturePath.empty()) {
            // A media file with no picture to show: a plain stand-in with its name.
            p.fillRect(r.adjusted(2, 2, -2, -2), QColor(24, 24, 32));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(150, 150, 160));
            const QPoint c = r.center() - QPoint(0, 5);
            const QPolygon play({c + QPoint(-6, -8), c + QPoint(-6, 8), c + QPoint(8, 0)});
            p.drawPolygon(play);
            p.setBrush(Qt::NoBrush);
            p.setPen(QColor(200, 200, 200));
            QFont small = font();
            small.setPointSizeF(6.5);
            p.setFont(small);
            // The name is measured in the small font and shortened to the picture's width less 4,
            // which matches the two pixels taken off each side of the text rectangle.
            p.drawText(r.adjusted(2, 0, -2, -2), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine,
                       QFontMetrics(small).elidedText(QString::fromStdString(button_.presetName), Qt::ElideRight,
                                                      r.width() - 4));
        }
    }
    if (button_.labelVisible) {
        const QRect r = pixels(button_.label, ox, oy);
        QColor back = fromWindowsColour(button_.backColour);
        QColor fore = fromWindowsColour(button_.foreColour);
        // The default look overrides the model's colours with white on dark grey.
        if (button_.look == LabelLookKind::Default) {
            back = QColor(64, 64, 64);
            fore = Qt::white;
        }
        // A factor of 130 divides the brightness by 1.3, so the default grey of 64 drops to about
        // 49.
        if (!isEnabled())
            back = back.darker(130);
        p.fillRect(r, back);
        // A preset without a representation shows its name.
        const std::string& text = button_.caption.empty() ? button_.presetName : button_.caption;
        // A swatch shows its colour alone, without text.
        if (button_.look != LabelLookKind::Swatch) {
            p.setPen(fore);
            p.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(text));
        }
    }
    if (button_.frameVisible && button_.borderStyle == 1) {
        const int width = std::max(1, button_.borderWidth);
        QPen pen(fromWindowsColour(button_.borderColour), width);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QRect r = pixels(button_.frame, ox, oy);
        // The pen straddles the line it follows, so the rectangle is pulled in to keep the outline
        // inside the frame: a width of 3 takes 1 pixel off the left and top and 2 off the right
        // and bottom.
        p.drawRect(r.adjusted(width / 2, width / 2, -(width + 1) / 2, -(width + 1) / 2));
    }
}

void PresetButtonView::mousePressEvent(QMouseEvent* event)
{
    // Left becomes 1, right 2 and any other button 4.
    const int32_t mouse = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    // Stored before the signal goes out, so that whoever handles the press can already read
    // lastShift for it. A release leaves it unchanged.
    lastShift_ = windowsShiftMask(event->modifiers());
    emit pressed(index_, mouse);
    event->accept();
}

void PresetButtonView::mouseReleaseEvent(QMouseEvent* event)
{
    const int32_t mouse = event->button() == Qt::RightButton ? 2 : event->button() == Qt::LeftButton ? 1 : 4;
    emit released(index_, mouse);
    event->accept();
}

} // namespace brillor
