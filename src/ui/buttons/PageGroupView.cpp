/*
 * Draws one button group's rectangle on a page and manages the fader, mode button, label and
 * highlight frame that go with it. These four are children of the page, not of this frame, so they
 * use page coordinates and must be shown, raised and hidden one by one. showGroup() copies a
 * group's data into the widgets and keeps its colour for paintEvent(), while highlight() works
 * separately from both.
 */
#include "ui/buttons/PageGroupView.h"

#include "engine/buttons/PageButton.h"
#include "ui/buttons/GreyFaderLook.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/Twips.h"
#include "ui/show/WindowsColour.h"

#include <QPainter>

namespace brillor {

namespace {
// The fraction of a twip is dropped before the conversion, so 450.9 counts as 450.
int px(float twips) { return twipsToPixels(static_cast<int32_t>(twips)); }
} // namespace

PageGroupView::PageGroupView(QWidget* page)
    : QFrame(page), fader_(new QSlider(Qt::Horizontal, page)), mode_(new SkinnedButton(QStringLiteral("Dimmer"), page)),
      label_(new QLabel(QStringLiteral("Button Group Master"), page)), highlight_(new QFrame(page))
{
    // Clicks inside the rectangle go through to what lies beneath it on the page.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    fader_->setRange(0, 100);
    // Every change, by hand or by code, shows in the fader's grey.
    showValueAsGrey(fader_, fader_->value());
    connect(fader_, &QSlider::valueChanged, this, [this](int v) { showValueAsGrey(fader_, v); });
    label_->setStyleSheet(QStringLiteral("color: white; font: bold 8pt Arial;"));
    highlight_->setAttribute(Qt::WA_TransparentForMouseEvents);
    highlight_->setStyleSheet(QStringLiteral("border: 4px solid #00FF00; background: transparent;"));
    hideGroup();
}

void PageGroupView::showGroup(const ButtonGroup& g)
{
    colour_ = fromWindowsColour(g.color);
    setGeometry(px(g.left), px(g.top), px(g.width), px(g.height));
    const float faderTop = g.top + g.height - 150;
    const float faderLeft = g.left + 450;
    // A group 3000 wide gets a fader of 1500, while one of 1500 or less gets 100, so the width
    // never reaches zero or below.
    const float faderWidth = g.width - 1500 > 0 ? g.width - 1500 : 100;
    fader_->setGeometry(px(faderLeft), px(faderTop) - 20, px(faderWidth), 18);
    fader_->setValue(g.faderValue());
    mode_->setText(QString::fromStdString(g.mode));
    mode_->setGeometry(fader_->geometry().right() + 1, fader_->y(), 60, 18);
    label_->setText(QString::fromStdString(g.name));
    label_->setGeometry(fader_->x(), fader_->geometry().bottom() + 1, std::max(10, px(g.width - 800)), 14);
    // Stacking order matters: the filled rectangle goes beneath everything else on the page, then
    // each control is raised above it.
    lower();
    show();
    fader_->show();
    fader_->raise();
    mode_->show();
    mode_->raise();
    label_->show();
    label_->raise();
    update();
}

void PageGroupView::highlight(bool on, float left, float top)
{
    if (!on) {
        highlight_->hide();
        return;
    }
    // The frame is 8 pixels larger than the cell and starts 4 pixels up and left, so its 4 pixel
    // border lies around the button and not on it.
    const int size = px(kCellSize) + 8;
    highlight_->setGeometry(px(left) - 4, px(top) - 4, size, size);
    highlight_->show();
    highlight_->raise();
}

void PageGroupView::hideGroup()
{
    // Hiding this frame does not hide the others, because they are its siblings.
    hide();
    fader_->hide();
    mode_->hide();
    label_->hide();
    highlight_->hide();
}

void PageGroupView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(colour_.isValid() ? colour_ : QColor(Qt::black), 4));
    p.setBrush(QBrush(colour_.isValid() ? colour_ : QColor(Qt::black), Qt::DiagCrossPattern));
    // A 4 pixel pen reaches 2 pixels to each side of its line, so the inset of 2 keeps the whole
    // border inside the widget.
    p.drawRect(rect().adjusted(2, 2, -2, -2));
}

} // namespace brillor
