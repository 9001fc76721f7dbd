/*
 * Draws the colour chart for the picker's mode into an image, shows it with a marker on top, and
 * passes mouse events to the model together with a sampler over that same image. place must run
 * first and again after a scroll, resize or mode change, since it moves the widget and renders the
 * chart that painting and sampling rely on. The mode, the marker and the check box state live in
 * the model; the view keeps just the image and the mode and chart size it was rendered for.
 */
#include "ui/palettes/ColorPickerView.h"

#include "ui/core/Twips.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brillor {

namespace {
// Red is in the high byte here: 0xFF8000 is 255, 128, 0. The sampler in picture() packs its result
// the other way round.
QColor rgbColour(int32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// Blends each component linearly, from a at t = 0 to b at t = 1; white to black at 0.25 gives 191.
// Values of t outside that range are clamped.
QColor mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor(static_cast<int>(std::lround(a.red() + (b.red() - a.red()) * t)),
                  static_cast<int>(std::lround(a.green() + (b.green() - a.green()) * t)),
                  static_cast<int>(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

// The seventeen swatches of a chart at the designed pitch (126.5 of 2160 pixels, 93 wide).
QRect swatchRect(int k, QSize size, double topShare, double bottomShare)
{
    // At a width of 432 the pitch is 25.3 and the swatch 18.6, so swatch 0 starts at 3 and swatch
    // 1 at 29, each 19 wide. Rounding comes last, so errors do not add up along the row, and the
    // minimum of 1 keeps swatches visible on a tiny chart.
    const double pitch = size.width() * 126.5 / 2160.0;
    const double width = size.width() * 93.0 / 2160.0;
    const double left = pitch * k + (pitch - width) / 2.0;
    return QRect(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(size.height() * topShare)),
                 std::max(1, static_cast<int>(std::lround(width))),
                 std::max(1, static_cast<int>(std::lround(size.height() * (bottomShare - topShare)))));
}
} // namespace

ColorPickerView::ColorPickerView(PaletteController& model, QWidget* parent)
    : QWidget(parent), model_(model), check_(new QCheckBox(this))
{
    setObjectName(QStringLiteral("pctColorPalette"));
    check_->setObjectName(QStringLiteral("chkAdustWhite"));
    check_->setToolTip(QStringLiteral("Use White/Amber In Color Mix"));
    check_->move(1, 1);
    // Set before the connect, so the starting state is not written back to the model.
    check_->setChecked(model_.picker.chkAdustWhite);
    connect(check_, &QCheckBox::toggled, this, [this](bool on) { model_.picker.chkAdustWhite = on; });
    setCursor(Qt::CrossCursor);
}

QImage ColorPickerView::renderChart(int32_t mode, QSize size)
{
    // At least one pixel each way, because a painter cannot draw on an empty image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QPainter p(&image);
    switch (mode) {
    case 1: // RGB
        image.fill(QColor(16, 16, 16));
        for (std::size_t k = 0; k < ColorPicker::kRgbSwatches.size(); ++k)
            p.fillRect(swatchRect(static_cast<int>(k), image.size(), 0.08, 0.92), rgbColour(ColorPicker::kRgbSwatches[k]));
        break;
    case 2: { // CTemp: amber through white to pale blue along the top, greener lower down
        const QColor amber(255, 147, 41), white(255, 250, 244), blue(201, 226, 255);
        const QColor green(190, 220, 170), brownGreen(110, 110, 70);
        for (int x = 0; x < w; ++x) {
            const double t = w > 1 ? static_cast<double>(x) / (w - 1) : 0.0;
            // The left half runs from amber to white, the right half from white to blue: at t =
            // 0.25 the colour is halfway between amber and white, 255, 199, 143.
            const QColor top = t < 0.5 ? mix(amber, white, t * 2) : mix(white, blue, (t - 0.5) * 2);
            for (int y = 0; y < h; ++y) {
                const double v = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
                // Going down, the column's top colour turns 60 percent green by mid height, then
                // fades fully to brownGreen at the last row.
                const QColor c = v < 0.5 ? mix(top, mix(top, green, 0.6), v * 2) : mix(mix(top, green, 0.6), brownGreen, (v - 0.5) * 2);
                image.setPixelColor(x, y, c);
            }
        }
        break;
    }
    case 3: // Rosco
    // Both gel modes share colours and layout and differ only in the label.
    case 4: { // Lee
        image.fill(Qt::white);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(std::max(6, h / 6));
        p.setFont(f);
        p.setPen(Qt::black);
        for (std::size_t k = 0; k < ColorPicker::kGels.size(); ++k) {
            const ColorPicker::Gel& gel = ColorPicker::kGels[k];
            const QRect r = swatchRect(static_cast<int>(k), image.size(), 0.04, 0.72);
            p.fillRect(r, rgbColour(gel.rgb));
            const std::string_view label = mode == 3 ? gel.rosco : gel.lee;
            // The label takes the rows left under the swatch: at h = 100 the swatch covers rows 4
            // to 71 and the label 72 to 99. The text goes in with its length, since a string_view
            // need not end in a zero.
            p.drawText(QRect(r.left() - 4, r.bottom() + 1, r.width() + 8, h - r.bottom() - 1), Qt::AlignCenter,
                       QString::fromLatin1(label.data(), static_cast<int>(label.size())));
        }
        break;
    }
    default: { // Normal: the hue circle left to right, pure across the middle row, paling
               // to white above and darkening to black below
        const int middle = (h - 1) / 2;
        for (int x = 0; x < w; ++x) {
            // Dividing by w, not w - 1, stops the last column short of a full turn, so the
            // starting red is not repeated: at w = 360 it is 359/360.
            const QColor hue = QColor::fromHsvF(w > 1 ? std::min(0.9999, static_cast<double>(x) / w) : 0.0, 1.0, 1.0);
            for (int y = 0; y < h; ++y) {
                // At h = 129 the middle row is 64: row 32 is half white, row 96 half black. With h
                // = 1 the only row is the middle one, so the lower branch never divides by zero.
                const QColor c = y <= middle ? mix(Qt::white, hue, middle > 0 ? static_cast<double>(y) / middle : 1.0)
                                             : mix(hue, Qt::black, static_cast<double>(y - middle) / (h - 1 - middle));
                image.setPixelColor(x, y, c);
            }
        }
        break;
    }
    }
    return image;
}

void ColorPickerView::place(const ColorPicker::Layout& layout, int32_t scrollX, int32_t scrollY)
{
    setGeometry(twipsToPixels(layout.picture.left - scrollX), twipsToPixels(layout.picture.top - scrollY),
                twipsToPixels(layout.picture.width), twipsToPixels(layout.picture.height));
    const QSize chart(twipsToPixels(layout.chart.width), twipsToPixels(layout.chart.height));
    // A scroll alone just moves the widget; the costly pixel by pixel rendering waits for a new
    // chart size or mode.
    if (chart != chartSize_ || model_.picker.colorPickerMode != paintedMode_) {
        chartSize_ = chart;
        paintedMode_ = model_.picker.colorPickerMode;
        // The picture box: its own ground, the chart stretched from its top-left corner.
        image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image_.fill(Qt::black);
        QPainter p(&image_);
        p.drawImage(QPoint(0, 0), renderChart(paintedMode_, chart));
    }
    {
        // Blocked so that showing the model's value does not fire the toggled handler.
        const QSignalBlocker block(check_);
        check_->setChecked(model_.picker.chkAdustWhite);
    }
    update();
}

// The sampler points at image_ itself, so it must not outlive the view, and it sees a later
// rendering. It returns -1 off the image and otherwise packs red lowest: 255, 128, 0 gives 33023.
PickerPicture ColorPickerView::picture() const
{
    const QImage* image = &image_;
    return PickerPicture{width(), height(), [image](int32_t x, int32_t y) -> int32_t {
                             if (x < 0 || y < 0 || x >= image->width() || y >= image->height())
                                 return -1;
                             const QRgb c = image->pixel(x, y);
                             return qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c);
                         }};
}

void ColorPickerView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), image_);
    // The cursor marker on the last picked point.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    const QRect marker(model_.picker.markerLeft, model_.picker.markerTop, ColorPicker::kMarkerSize,
                       ColorPicker::kMarkerSize);
    p.drawEllipse(marker);
    // A white ring just inside the black one keeps the marker visible on light and dark colours.
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(marker.adjusted(1, 1, -1, -1));
}

void ColorPickerView::mousePressEvent(QMouseEvent* event)
{
    // Left is 1, right is 2 and any other button 4.
    const int32_t button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
    model_.pctColorPalette_MouseDown(button, event->position().x(), event->position().y(), picture());
}

void ColorPickerView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        model_.pctColorPalette_MouseMove(1, event->position().x(), event->position().y(), picture());
}

void ColorPickerView::mouseReleaseEvent(QMouseEvent* event)
{
    model_.pctColorPalette_MouseUp(event->position().x(), event->position().y(), picture());
}

// Qt sends this in place of the second press, so a double click gives the model one MouseDown but
// two MouseUps.
void ColorPickerView::mouseDoubleClickEvent(QMouseEvent*)
{
    model_.pctColorPalette_DblClick();
}

} // namespace brillor
