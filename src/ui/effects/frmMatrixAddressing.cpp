/*
 * Shows a matrix's cells as numbered boxes and lets the user renumber them or move them by
 * dragging. The model works out the cells; the picture keeps the last list it fetched and paints
 * from that, so a change in the model shows once redraw() has run. The two direction buttons and
 * the orientation go to the model together, in one renumbering step. Drags reach the model as a
 * press and a release in the picture's own pixels, the unit in which it is also told the picture's
 * size.
 */
#include "ui/effects/frmMatrixAddressing.h"

#include "engine/effects/MatrixAddressing.h"
#include "ui/core/SkinnedButton.h"
#include "ui/effects/EffectWindowLook.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>

namespace brillor {

MatrixAddressingPicture::MatrixAddressingPicture(MatrixAddressing& model, QWidget* parent)
    : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("PicMatrix"));
    setMinimumSize(320, 200);
}

void MatrixAddressingPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    QFont f = font();
    f.setPointSize(5);
    p.setFont(f);
    p.setPen(Qt::white);
    for (const MatrixAddressing::Cell& cell : cells_) {
        const QRectF r(cell.box.left, cell.box.top, cell.box.width, cell.box.height);
        p.fillRect(r, QColor(0x80, 0, 0));
        // The newline puts the address under the number: 7 and "21:1" are drawn as two lines.
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop,
                   QString::number(cell.ordinal) + QLatin1Char('\n') + QString::fromStdString(cell.address));
    }
}

void MatrixAddressingPicture::redraw()
{
    cells_ = model_.drawMatrixCells();
    update();
}

void MatrixAddressingPicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size goes to the model ahead of redraw(); in the other order the cells would be fetched
    // before the model knew the new size.
    model_.setPictureSize(width(), height());
    redraw();
}

void MatrixAddressingPicture::mousePressEvent(QMouseEvent* event)
{
    setCursor(Qt::SizeAllCursor);
    model_.mouseDown(event->position().x(), event->position().y());
}

void MatrixAddressingPicture::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, even outside its edges, so the position
    // may be negative or past the width. The model takes the drop first, then the cells are
    // fetched again, and changed goes out last so that listeners find the picture up to date.
    model_.mouseUp(event->position().x(), event->position().y());
    unsetCursor();
    redraw();
    changed.raise();
}

frmMatrixAddressing::frmMatrixAddressing(MatrixAddressing& model, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(model)
{
    setObjectName(QStringLiteral("frmMatrixAddressing"));
    setWindowTitle(QStringLiteral("Matrix Addressing"));
    // Closing deletes the window, so a pointer to it must be dropped once closed has been raised.
    setAttribute(Qt::WA_DeleteOnClose);
    setEffectWindowLook(this);
    auto* g = new QGridLayout(this);
    lblMatrixName = whiteLabel(this, "lblMatrixName", "Matrix Name");
    g->addWidget(lblMatrixName, 0, 0, 1, 2);
    g->addWidget(whiteLabel(this, "lblHorizontalDirection", "Horizontal Direction"), 1, 0);
    cmdLeftRight = new SkinnedButton(QString::fromLatin1(kLeftToRight), this);
    cmdLeftRight->setObjectName(QStringLiteral("cmdLeftRight"));
    cmdLeftRight->setItems({{QString::fromLatin1(kLeftToRight), QStringLiteral("LeftToRight"), {}},
                            {QString::fromLatin1(kRightToLeft), QStringLiteral("RightToLeft"), {}}});
    g->addWidget(cmdLeftRight, 2, 0);
    g->addWidget(whiteLabel(this, "lblVerticalDirection", "Vertical Direction"), 3, 0);
    cmdTopToBottom = new SkinnedButton(QString::fromLatin1(kTopToBottom), this);
    cmdTopToBottom->setObjectName(QStringLiteral("cmdTopToBottom"));
    cmdTopToBottom->setItems({{QString::fromLatin1(kTopToBottom), QStringLiteral("TopToBottom"), {}},
                              {QString::fromLatin1(kBottomToTop), QStringLiteral("BottomToTop"), {}}});
    g->addWidget(cmdTopToBottom, 4, 0);
    optHorizontal = new QRadioButton(QStringLiteral("Horizontal"), this);
    optHorizontal->setObjectName(QStringLiteral("optHorizontalVerticle0"));
    optVertical = new QRadioButton(QStringLiteral("Vertical"), this);
    optVertical->setObjectName(QStringLiteral("optHorizontalVerticle1"));
    optHorizontal->setChecked(true);
    for (QRadioButton* r : {optHorizontal, optVertical}) {
        r->setStyleSheet(QStringLiteral("color: white;"));
    }
    g->addWidget(optHorizontal, 5, 0);
    g->addWidget(optVertical, 6, 0);
    auto* help = whiteLabel(this, "Label3",
                            "The Boxes on the right indicate each LED pixel. The number indicates the fixture or pixel "
                            "number. Click on any position and drag it to the desired position. This matrix can be "
                            "edited at anytime. Use the Drop down boxes for standard configurations.");
    help->setWordWrap(true);
    help->setMaximumWidth(180);
    g->addWidget(help, 7, 0);
    g->setRowStretch(8, 1);
    PicMatrix = new MatrixAddressingPicture(model_, this);
    PicMatrix->setMinimumSize(560, 300);
    g->addWidget(PicMatrix, 0, 1, 9, 1);
    g->setColumnStretch(1, 1);

    // Reads the three controls as they stand, so a handler must set its new caption before calling
    // this. It runs on the user's choices; opening the window renumbers nothing.
    auto renumber = [this] {
        model_.horizontal = cmdLeftRight->text().toStdString();
        model_.vertical = cmdTopToBottom->text().toStdString();
        model_.verticalFill = optVertical->isChecked();
        model_.renumberMatrix();
        PicMatrix->redraw();
    };
    connect(cmdLeftRight, &SkinnedButton::itemChosen, this, [this, renumber](int i) {
        cmdLeftRight->setText(cmdLeftRight->items().at(static_cast<std::size_t>(i)).caption);
        renumber();
    });
    connect(cmdTopToBottom, &SkinnedButton::itemChosen, this, [this, renumber](int i) {
        cmdTopToBottom->setText(cmdTopToBottom->items().at(static_cast<std::size_t>(i)).caption);
        renumber();
    });
    // clicked fires once, for the button pressed; toggled would fire for both buttons on one
    // change and renumber twice.
    connect(optHorizontal, &QRadioButton::clicked, this, renumber);
    connect(optVertical, &QRadioButton::clicked, this, renumber);
    // The picture has had no resize event yet; the one Qt sends on showing passes its size on and
    // redraws.
    sync();
}

void frmMatrixAddressing::sync()
{
    lblMatrixName->setText(QString::fromStdString(model_.layoutMatrixName()));
    PicMatrix->redraw();
}

void frmMatrixAddressing::closeEvent(QCloseEvent* event)
{
    // Raised while the window and its controls still exist; the deletion follows after the close.
    closed.raise();
    QWidget::closeEvent(event);
}

} // namespace brillor
