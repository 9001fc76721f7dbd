/*
 * Rebuilds a set of square labels from the picker's button list and sends each left press back to
 * the picker by button number. The window keeps nothing but the label pointers, so it stays empty
 * until sync() runs and shows later changes in the picker only after another sync(). Button
 * numbers start at 1, the label list at 0.
 */
#include "ui/palettes/frmProperties.h"

#include "engine/palettes/PropertyPicker.h"
#include "ui/core/Twips.h"
#include "ui/show/WindowsColour.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <functional>

namespace brillor {

namespace {
// A range button: its label or its picture; a press applies the range.
class RangeButton : public QLabel {
public:
    RangeButton(QWidget* parent, std::function<void()> pressed) : QLabel(parent), pressed_(std::move(pressed)) {}

protected:
    // Accepts the press without calling QLabel's handler, so it does not travel on to the window
    // behind. The test of pressed_ is needed because calling an empty std::function throws.
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton && pressed_)
            pressed_();
    }

private:
    std::function<void()> pressed_;
};
} // namespace

frmProperties::frmProperties(PropertyPicker& picker, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), picker_(picker)
{
    setObjectName(QStringLiteral("frmProperties"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromWindowsColour(0x404040));
    setPalette(pal);
}

QLabel* frmProperties::imgProperty(int i) const
{
    return i >= 1 && i <= static_cast<int>(labels_.size()) ? labels_[static_cast<std::size_t>(i - 1)] : nullptr;
}

void frmProperties::sync()
{
    // deleteLater() keeps the old labels alive until control is back in the event loop, which a
    // label still inside its own mousePressEvent needs. Clearing the list at once stops
    // imgProperty() from returning a label that is about to go.
    for (QLabel* l : labels_)
        l->deleteLater();
    labels_.clear();
    setWindowTitle(QString::fromStdString(picker_.caption));
    resize(twipsToPixels(picker_.width), twipsToPixels(picker_.height));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(7);
    f.setBold(true);
    for (int i = 1; i <= picker_.count(); ++i) {
        const PickerButton& b = picker_.button(i);
        auto* label = new RangeButton(this, [this, i] {
            // The click may unload the picker: the buttons go after this event.
            picker_.imgProperty_Click(i);
        });
        label->setObjectName(QStringLiteral("imgProperty"));
        label->setGeometry(twipsToPixels(b.left), twipsToPixels(b.top), twipsToPixels(PropertyPicker::kButtonSize),
                           twipsToPixels(PropertyPicker::kButtonSize));
        label->setToolTip(QString::fromStdString(b.toolTip));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(f);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, fromWindowsColour(b.backColour));
        pal.setColor(QPalette::WindowText, fromWindowsColour(b.foreColour));
        label->setPalette(pal);
        // With the image flag set but no picture path, the button falls back to its caption.
        if (b.imageVisible && !b.picture.empty()) {
            label->setPixmap(QPixmap(QString::fromStdString(b.picture.string())));
            label->setScaledContents(true);
        } else {
            label->setText(QString::fromStdString(b.caption));
        }
        label->setStyleSheet(QStringLiteral("border: 2px solid #FF8000;"));
        // A child added to a window that is already on screen stays hidden until it is shown.
        label->show();
        labels_.push_back(label);
    }
}

} // namespace brillor
