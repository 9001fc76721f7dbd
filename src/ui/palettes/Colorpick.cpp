/*
 * Lets the user pick a colour from a stretched gradient and shows the result in a swatch and three
 * boxes. A press or left drag is scaled to a gradient point and goes through pickAt to the model,
 * and the swatch, captions and boxes are then read back from the model. The boxes are disabled, so
 * values flow one way. Closing by Done only hides the dialog, and hiding it in whatever way must
 * end the mouse grab.
 */
#include "ui/palettes/Colorpick.h"

#include "engine/palettes/ColorWindow.h"
#include "ui/core/Twips.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWidget>

#include <algorithm>

namespace brillor {

namespace {
// Red is in the low byte, so 0x000000FF is pure red.
QColor fromWindows(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QString backColourSheet(int32_t colour)
{
    return QStringLiteral("background-color: %1; border: 1px solid black;").arg(fromWindows(colour).name());
}
} // namespace

// The gradient: 256 x 129 points, the pointer grabbed while the left button is held so
// that a drag past its edge keeps picking at the edge.
class ColorGradientView : public QWidget {
public:
    ColorGradientView(Colorpick& window, QWidget* parent) : QWidget(parent), window_(window)
    {
        // Rendered once at one pixel per gradient point; painting stretches it over the widget.
        image_ = QImage(ColorWindow::kColumns, ColorWindow::kRows, QImage::Format_RGB32);
        for (int32_t y = 0; y < ColorWindow::kRows; ++y)
            for (int32_t x = 0; x < ColorWindow::kColumns; ++x)
                image_.setPixelColor(x, y, fromWindows(ColorWindow::gradientAt(x, y)));
        setObjectName(QStringLiteral("CPic1"));
        setFocusPolicy(Qt::StrongFocus);
    }
    // Runs while the dialog's base class deletes its children, when the Colorpick part is already
    // gone, so it must not use window_.
    ~ColorGradientView() override { release(); }
    // May be called repeatedly, as the mouse release, both hide events and the destructor do; the
    // flag makes sure only a grab taken here is let go.
    void release()
    {
        if (grabbed_) {
            releaseMouse();
            grabbed_ = false;
        }
    }
    bool grabbed() const { return grabbed_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(rect(), image_);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Only the left button grabs the pointer, though a press of any button picks once.
        if (e->button() == Qt::LeftButton) {
            grabMouse();
            grabbed_ = true;
        }
        pickFrom(e->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton)
            pickFrom(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override { release(); }
    void hideEvent(QHideEvent*) override { release(); }

private:
    void pickFrom(QPoint at)
    {
        // The gradient is stretched over the box: its last pixel is the last point.
        auto scale = [](int32_t v, int32_t pixels, int32_t points) {
            // Multiplying before dividing keeps the precision: in a box 127 pixels high with 129
            // rows, pixel 63 maps to row 64 and pixel 126 to row 128. A grabbed drag can give
            // positions outside the box, so -20 is clamped to 0. The inner maximum avoids dividing
            // by zero in a box one pixel wide.
            return std::clamp(v * (points - 1) / std::max(1, pixels - 1), 0, points - 1);
        };
        const int32_t x = scale(at.x(), width(), ColorWindow::kColumns);
        const int32_t y = scale(at.y(), height(), ColorWindow::kRows);
        window_.pickAt(x, y);
    }

    Colorpick& window_;
    QImage image_;
    bool grabbed_ = false;
};

Colorpick::Colorpick(ColorWindow& model, QWidget* parent) : QDialog(parent), model_(model)
{
    setObjectName(QStringLiteral("Colorpick"));
    setWindowTitle(QStringLiteral("Color Pallette"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(4200), twipsToPixels(3645));
    setStyleSheet(QStringLiteral("QDialog { background-color: #404040; }"));
    // Positions and sizes are given in twips and converted here.
    auto place = [](QWidget* w, int32_t left, int32_t top, int32_t width, int32_t height) {
        w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    };
    gradient_ = new ColorGradientView(*this, this);
    place(gradient_, 180, 210, 3840, 1905);
    auto* title = new QLabel(QStringLiteral("Color"), this);
    title->setObjectName(QStringLiteral("PLabel"));
    title->setStyleSheet(QStringLiteral("color: #c0c0c0; font-weight: bold;"));
    title->setAlignment(Qt::AlignCenter);
    place(title, 180, 2160, 2010, 165);
    swatch_ = new QLabel(this);
    swatch_->setObjectName(QStringLiteral("PickLabel"));
    place(swatch_, 180, 2325, 2010, 450);
    done_ = new QPushButton(QStringLiteral("Done"), this);
    done_->setObjectName(QStringLiteral("Pick"));
    place(done_, 2670, 2415, 1215, 375);
    // Hiding keeps the dialog and its widgets for the next show.
    connect(done_, &QPushButton::clicked, this, &QWidget::hide);
    const int32_t lefts[3] = {150, 1470, 2835};
    const char* names[3] = {"redText", "blueText", "greenText"};
    const char* colours[3] = {"red", "#4060ff", "#00c000"};
    // The boxes stand in the order red, blue, green from left to right, so the names, colours and
    // member pointers must all keep that order.
    QLineEdit** boxes[3] = {&redText_, &blueText_, &greenText_};
    for (int k = 0; k < 3; ++k) {
        auto* box = new QLineEdit(QStringLiteral("0"), this);
        box->setObjectName(QString::fromLatin1(names[k]));
        box->setEnabled(false);
        place(box, lefts[k], 3075, 510, 315);
        *boxes[k] = box;
        labels_[k] = new QLabel(this);
        labels_[k]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        labels_[k]->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(QLatin1String(colours[k])));
        place(labels_[k], lefts[k] + 560, 3105, 700, 255);
    }
    // Fills the captions and boxes, so it has to follow the loop that creates them.
    sync();
}

Colorpick::~Colorpick() = default;

// Defined here because turning the pointer into a QWidget needs the full class, which the header
// only declares.
QWidget* Colorpick::gradient() const { return gradient_; }

void Colorpick::sync()
{
    labels_[0]->setText(QString::fromStdString(model_.label1()));
    labels_[1]->setText(QString::fromStdString(model_.label2()));
    labels_[2]->setText(QString::fromStdString(model_.label3()));
    // Written from the model only: a box's change never writes the channels again.
    const QSignalBlocker r(redText_), g(greenText_), b(blueText_);
    redText_->setText(QString::fromStdString(model_.redText()));
    greenText_->setText(QString::fromStdString(model_.greenText()));
    blueText_->setText(QString::fromStdString(model_.blueText()));
}

// Expects a point inside the gradient, as pickFrom's clamping gives. The model takes the colour
// first; the swatch and boxes then show what the model holds, not the raw gradient value.
void Colorpick::pickAt(int32_t column, int32_t row)
{
    model_.pick(ColorWindow::gradientAt(column, row));
    showSwatch(model_.pickedColor());
    sync();
}

void Colorpick::showSwatch(int32_t colour) { swatch_->setStyleSheet(backColourSheet(colour)); }

void Colorpick::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each opening starts with the idle swatch, not the colour of the last pick; the boxes keep
    // their text until the next sync.
    showSwatch(ColorWindow::kSwatchIdle);
    gradient_->setFocus();
}

void Colorpick::hideEvent(QHideEvent* event)
{
    // Every way out lets the pointer go.
    gradient_->release();
    QDialog::hideEvent(event);
}

} // namespace brillor
