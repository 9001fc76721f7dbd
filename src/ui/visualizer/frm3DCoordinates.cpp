/*
 * Shows a CoordinatePanel model as a row of text boxes, captions, arrows and a drop-down list, and
 * sends what the operator does with them back to that model. The widgets are built once in the
 * constructor and hidden; refresh() copies the model's texts into them and reveals them the first
 * time it finds panelShown set. Coordinates 0 to 2 stand in the left column and 3 to 5 in the
 * right one, whose position place() sets anew for each window width. The model is held by
 * reference, so it has to outlive this widget.
 */
#include "ui/visualizer/frm3DCoordinates.h"

#include "engine/visualizer/CoordinatePanel.h"
#include "ui/core/Twips.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace brillor {

namespace {

constexpr int kRowPitch = 30;     // pixels between the rows of boxes
// The title box spans 4 to 26 and the button 28 to 50, which leaves 8 pixels of air. The three
// rows then start at 58, 88 and 118.
constexpr int kFirstRowTop = 58;  // under the title line and the drop-down button
constexpr int kBoxHeight = 22;
constexpr int kArrowWidth = 16;
constexpr int kLabelWidth = 200;

const char* const kLabelCaptions[6] = {" X Pos     (click moves L&R)",    "Y Pos (click moves Up&Dn)",
                                       "Z Pos  (click + Shift)",           "X Rot   (L+R click moves Up&Dn)",
                                       "Y Rot (L + R click moves L&R)",    "Z Rot  ( L+R click + Shiftl)"};

// Red sits in the lowest byte and blue in the third, so 0x0000FF is pure red. The greys used here
// have three equal bytes and read the same either way round.
QColor vbColour(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

} // namespace

frm3DCoordinates::frm3DCoordinates(CoordinatePanel& panel, QWidget* parent) : QFrame(parent), panel_(panel)
{
    setObjectName(QStringLiteral("frm3DCoordinates"));
    setFrameShape(QFrame::NoFrame);
    // Without this the child would not fill itself with the grey set in its palette.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, vbColour(0x404040));
    setPalette(grey);
    resize(twipsToPixels(8850), twipsToPixels(kHeightTwips));

    QFont boxFont(QStringLiteral("Arial"));
    boxFont.setPointSizeF(6.75);
    QPalette boxColours;
    boxColours.setColor(QPalette::Base, Qt::black);
    boxColours.setColor(QPalette::Text, Qt::white);
    for (int k = 0; k < 7; ++k) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("coordinateText%1").arg(k));
        boxes_[static_cast<std::size_t>(k)] = box;
        if (k < 6) {
            box->setFont(boxFont);
            box->setPalette(boxColours);
            box->setToolTip(QStringLiteral("Enter Coordinates directly to change positons and press enter for "
                                           "the value to take effect."));
            // k % 3 is the row, so boxes 0 and 3 share the first one. All six start at the left
            // edge here; place() moves 3 to 5 to the right column.
            box->setGeometry(8, kFirstRowTop + (k % 3) * kRowPitch, twipsToPixels(kBoxWidthTwips), kBoxHeight);
            // textEdited fires for typing but not for setText(), so the texts that refresh()
            // writes do not come back into the model as edits.
            connect(box, &QLineEdit::textEdited, this,
                    [this, k](const QString& text) { panel_.boxes[static_cast<std::size_t>(k)] = text.toStdString(); });
        } else {
            // The title line: what is being edited.
            QFont title(QStringLiteral("AvantGarde Md BT"));
            title.setPointSizeF(8.25);
            title.setBold(true);
            box->setFont(title);
            box->setFrame(false);
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignCenter);
            QPalette p;
            p.setColor(QPalette::Base, vbColour(0x404040));
            p.setColor(QPalette::Text, Qt::white);
            box->setPalette(p);
            box->setGeometry(0, 4, twipsToPixels(kTitleWidthTwips), kBoxHeight);
        }
    }
    QFont labelFont(QStringLiteral("Arial Narrow"));
    labelFont.setPointSizeF(9.75);
    for (int k = 0; k < 6; ++k) {
        auto* up = new QToolButton(this);
        up->setObjectName(QStringLiteral("udCoordiantesUp%1").arg(k));
        up->setArrowType(Qt::UpArrow);
        auto* down = new QToolButton(this);
        down->setObjectName(QStringLiteral("udCoordiantesDown%1").arg(k));
        down->setArrowType(Qt::DownArrow);
        up_[static_cast<std::size_t>(k)] = up;
        down_[static_cast<std::size_t>(k)] = down;
        // The arrow handlers do not call refresh() themselves, unlike the caption clicks and the
        // menu; the new value shows once something else calls it.
        connect(up, &QToolButton::clicked, this, [this, k] { panel_.arrowClick(k, true); });
        connect(down, &QToolButton::clicked, this, [this, k] { panel_.arrowClick(k, false); });
        auto* label = new QLabel(QString::fromLatin1(kLabelCaptions[k]), this);
        label->setObjectName(QStringLiteral("LabelText%1").arg(k));
        label->setFont(labelFont);
        QPalette p;
        p.setColor(QPalette::WindowText, vbColour(0x808080));
        label->setPalette(p);
        label->setCursor(Qt::ArrowCursor);
        label->setToolTip(QStringLiteral("right Click to Increment, Left click to decriment"));
        label->setWordWrap(true);
        // A QLabel has no clicked signal, so its mouse presses are caught in eventFilter().
        label->installEventFilter(this);
        labels_[static_cast<std::size_t>(k)] = label;
    }
    cmdFixtureList_ = new QToolButton(this);
    cmdFixtureList_->setObjectName(QStringLiteral("cmdFixtureList"));
    QFont listFont(QStringLiteral("Arial"));
    listFont.setPointSizeF(8.25);
    listFont.setBold(true);
    cmdFixtureList_->setFont(listFont);
    cmdFixtureList_->setPopupMode(QToolButton::InstantPopup);
    menu_ = new QMenu(cmdFixtureList_);
    cmdFixtureList_->setMenu(menu_);
    // The entries are made anew just before each opening, after dropDown() has let the model bring
    // its list up to date.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        panel_.dropDown();
        fillMenu();
        refresh();
    });
    // For the starting width of 8850 twips this puts the right-hand boxes at 5550, their arrows at
    // 6610 and the title at 2175.
    place(8850 - 3300, 8850 - 3300 + kBoxWidthTwips + 10, 8850 / 2 - kTitleWidthTwips / 2);
    // Hiding has to come before refresh(). If the model is already shown, refresh() reveals the
    // elements and sets shown_; hiding them after that would be final, since the reveal happens
    // once.
    setElementsVisible(false);
    refresh();
}

// The model counts entries from 1, so the item at index 0 reports 1. Clearing the menu deletes the
// actions it owns, and their connections go with them.
void frm3DCoordinates::fillMenu()
{
    menu_->clear();
    for (std::size_t i = 0; i < panel_.dropDownItems.size(); ++i) {
        const auto k = static_cast<int32_t>(i + 1);
        QAction* item = menu_->addAction(QString::fromStdString(panel_.dropDownItems[i]));
        connect(item, &QAction::triggered, this, [this, k] {
            panel_.dropDownItemClick(k);
            refresh();
        });
    }
}

void frm3DCoordinates::place(int32_t rightBoxLeftTwips, int32_t rightLabelLeftTwips, int32_t titleLeftTwips)
{
    for (int k = 0; k < 6; ++k) {
        const int top = kFirstRowTop + (k % 3) * kRowPitch;
        const int boxLeft = k < 3 ? 8 : twipsToPixels(rightBoxLeftTwips);
        const int sideLeft = k < 3 ? 8 + twipsToPixels(kBoxWidthTwips + 10) : twipsToPixels(rightLabelLeftTwips);
        boxes_[static_cast<std::size_t>(k)]->move(boxLeft, top);
        up_[static_cast<std::size_t>(k)]->setGeometry(sideLeft, top, kArrowWidth, kBoxHeight / 2);
        down_[static_cast<std::size_t>(k)]->setGeometry(sideLeft, top + kBoxHeight / 2, kArrowWidth, kBoxHeight / 2);
        // A caption wider than the room left of the window's edge wraps onto a second line.
        const int labelLeft = sideLeft + kArrowWidth + 4;
        // The floor of 60 keeps the width positive in a narrow window. With a width of 590 and a
        // caption starting at 460, the room is 590 - 460 - 2 = 128 pixels, less than kLabelWidth,
        // so 128 is used.
        const int room = k < 3 ? kLabelWidth : std::max(60, width() - labelLeft - 2);
        labels_[static_cast<std::size_t>(k)]->setGeometry(labelLeft, top - 2, std::min(kLabelWidth, room), kRowPitch - 2);
    }
    boxes_[6]->move(twipsToPixels(titleLeftTwips), 4);
    cmdFixtureList_->setGeometry(twipsToPixels(titleLeftTwips), 4 + kBoxHeight + 2, twipsToPixels(kTitleWidthTwips),
                                 kBoxHeight);
}

// The drop-down button is left out on purpose of the loop: it stays usable while the boxes are
// still hidden.
void frm3DCoordinates::setElementsVisible(bool visible)
{
    for (QLineEdit* b : boxes_)
        b->setVisible(visible);
    for (std::size_t k = 0; k < 6; ++k) {
        labels_[k]->setVisible(visible);
        up_[k]->setVisible(visible);
        down_[k]->setVisible(visible);
    }
}

// shown_ works as a latch: once the elements have appeared, a later panelShown of false does not
// hide them again.
void frm3DCoordinates::refresh()
{
    if (panel_.panelShown && !shown_) {
        shown_ = true;
        setElementsVisible(true);
    }
    for (std::size_t k = 0; k < 7; ++k) {
        const QString text = QString::fromStdString(panel_.boxes[k]);
        // Setting the same text again would still move the cursor to the end, so a box the
        // operator is typing in is left alone.
        if (boxes_[k]->text() != text)
            boxes_[k]->setText(text);
    }
    cmdFixtureList_->setText(QString::fromStdString(panel_.dropDownCaption));
}

// The title, box 6, also gives -1, so keys pressed there are not treated as coordinate entry.
int32_t frm3DCoordinates::boxIndexOf(const QObject* widget) const
{
    for (int32_t k = 0; k < 6; ++k)
        if (boxes_[static_cast<std::size_t>(k)] == widget)
            return k;
    return -1;
}

bool frm3DCoordinates::eventFilter(QObject* watched, QEvent* event)
{
    for (int32_t k = 0; k < 6; ++k) {
        QLabel* label = labels_[static_cast<std::size_t>(k)];
        if (watched != label)
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            // A fixed border while the button is down.
            label->setFrameShape(QFrame::Box);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The flag is true for the left button and false for every other one. The press is
            // consumed, so the label itself never handles it.
            panel_.labelClick(k, mouse->button() == Qt::LeftButton);
            refresh();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            label->setFrameShape(QFrame::NoFrame);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace brillor
