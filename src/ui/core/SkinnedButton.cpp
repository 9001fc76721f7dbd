/*
 * Paints a push button from Windows colour numbers and opens a menu from a strip at its right
 * edge. The setters store a value and ask for a repaint; paintEvent then combines the stored
 * fields with Qt's own down, checked, enabled and focus state. arrowRect() decides both where the
 * arrow is drawn and which presses open the menu, so the two agree.
 */
#include "ui/core/SkinnedButton.h"

#include "ui/show/WindowsColour.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace brillor {

namespace {
constexpr int kArrowWidth = 14;
constexpr int kRim = 3; // pixels of the back colour around the face
}

SkinnedButton::SkinnedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Publishes the default colour, so the property can be read before setThemeColour is first
    // called.
    setProperty("themeColour", themeColour_);
}

// The property is compared as well as the field, so a property changed from outside is put back
// even when the field already holds the colour.
void SkinnedButton::setThemeColour(int32_t colour)
{
    // Panels set their buttons' colours on every refresh: an unchanged one draws nothing.
    if (colour == themeColour_ && property("themeColour").toInt() == colour)
        return;
    themeColour_ = colour;
    // Kept as a property too, so code that reads a button's colour back as state sees it.
    setProperty("themeColour", colour);
    update();
}

void SkinnedButton::setCaptionColour(int32_t colour)
{
    if (captionColour_ == colour)
        return;
    captionColour_ = colour;
    update();
}

void SkinnedButton::setBackColour(int32_t colour)
{
    if (backColour_ == colour)
        return;
    backColour_ = colour;
    update();
}

void SkinnedButton::setPressedLook(bool pressed)
{
    if (pressedLook_ == pressed)
        return;
    pressedLook_ = pressed;
    update();
}

void SkinnedButton::setItems(std::vector<Item> items)
{
    items_ = std::move(items);
    update();
}

// Without items the rectangle is null: it contains no point, so presses stay ordinary clicks, and
// paintEvent skips the arrow.
QRect SkinnedButton::arrowRect() const
{
    if (items_.empty())
        return {};
    return QRect(width() - kArrowWidth, 0, kArrowWidth, height());
}

void SkinnedButton::mousePressEvent(QMouseEvent* event)
{
    // A left press on the arrow ends here, so the button neither goes down nor emits clicked.
    if (event->button() == Qt::LeftButton && arrowRect().contains(event->position().toPoint())) {
        showItems();
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void SkinnedButton::showItems()
{
    QMenu menu(this);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QAction* action = menu.addAction(items_[i].caption);
        if (!items_[i].key.isEmpty())
            action->setShortcut(QKeySequence(items_[i].key));
        // The action carries its index, which itemChosen reports back.
        action->setData(static_cast<int>(i));
    }
    connect(&menu, &QMenu::triggered, this, [this](QAction* chosen) { emit itemChosen(chosen->data().toInt()); });
    menu.exec(mapToGlobal(QPoint(0, height())));
}

void SkinnedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool down = pressedLook_ || isDown() || isChecked();
    QColor face = fromWindowsColour(themeColour_);
    if (!isEnabled())
        face = face.darker(160);
    // A one-pixel outline paints one pixel beyond its rectangle at the right and bottom, hence the
    // -1. A 100 by 30 button gives 99 by 29, and 93 by 23 once a rim is taken off.
    QRect outer = rect().adjusted(0, 0, -1, -1);
    if (backColour_ >= 0) {
        painter.fillRect(rect(), fromWindowsColour(backColour_));
        outer.adjust(kRim, kRim, -kRim, -kRim);
    }
    QLinearGradient gradient(outer.topLeft(), outer.bottomLeft());
    // Light at the top looks raised; pressed, the darker end moves to the top and the face looks
    // sunk.
    gradient.setColorAt(0.0, down ? face.darker(140) : face.lighter(125));
    gradient.setColorAt(1.0, down ? face.darker(110) : face.darker(115));
    painter.setPen(down ? face.darker(200) : face.lighter(150));
    painter.setBrush(gradient);
    painter.drawRoundedRect(outer, 3, 3);
    if (hasFocus()) {
        painter.setPen(QPen(fromWindowsColour(captionColour_), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outer.adjusted(2, 2, -2, -2), 2, 2);
    }

    QRect textArea = outer;
    const QRect arrow = arrowRect();
    if (!arrow.isNull()) {
        textArea.setRight(arrow.left());
        painter.setPen(fromWindowsColour(captionColour_));
        const QPoint c = arrow.center();
        const QPolygon triangle{{c.x() - 4, c.y() - 2}, {c.x() + 4, c.y() - 2}, {c.x(), c.y() + 3}};
        painter.setBrush(fromWindowsColour(captionColour_));
        painter.drawPolygon(triangle);
    }
    painter.setPen(isEnabled() ? fromWindowsColour(captionColour_) : QColor(Qt::gray));
    painter.setFont(font());
    // The caption shifts one pixel with the pressed face.
    const QRect text = down ? textArea.translated(1, 1) : textArea;
    painter.drawText(text.adjusted(2, 0, -2, 0), captionAlignment_ | Qt::TextWordWrap, this->text());
}

SkinnedButton* panelButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new SkinnedButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace brillor
