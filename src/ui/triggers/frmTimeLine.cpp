/*
 * Builds a read-only picture of a timeline in one pass of the constructor: a label, a media strip
 * with its marker, and a scrolling track with one label per block. The model is read there and not
 * kept, so a later change to it does not reach an open window. Sizes are given in twips, 15 to a
 * pixel by the constants below. The scroll area owns the track and the track owns the blocks, so
 * blocks_ holds plain pointers that need no deleting.
 */
#include "ui/triggers/frmTimeLine.h"

#include "engine/triggers/TimelineModel.h"
#include "ui/core/ProgramIcon.h"
#include "ui/core/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brillor {

namespace {
// Pixels down the track: a block covers rows 3 to 45 of its 50, which leaves 4 free below it.
constexpr int kBlockTop = 3;       // 45 twips
constexpr int kBlockHeight = 43;   // 645 twips
constexpr int kTrackHeight = 50;   // 750 twips
constexpr int kTrackInset = 3;     // blocks start 45 twips into the track
} // namespace

frmTimeLine::frmTimeLine(const TimelineModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmTimeLine"));
    setWindowTitle(QStringLiteral("Gondi Timeline Show Tool"));
    setWindowIcon(programIcon());
    // Closing deletes the window, so it must be made with new, and what track() and blocks() gave
    // out ends with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QWidget#frmTimeLine { background: #404040; }"));
    resize(twipsToPixels(12825), twipsToPixels(2610));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 3, 6, 3);
    outer->setSpacing(3);
    auto* mark = new QLabel(QStringLiteral("1"), this);
    mark->setObjectName(QStringLiteral("lblSecong"));
    mark->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    outer->addWidget(mark);

    // The media strip: a grey band with its red marker.
    auto* media = new QFrame(this);
    media->setObjectName(QStringLiteral("media"));
    media->setStyleSheet(QStringLiteral("QFrame#media { background: #808080; }"));
    media->setFixedHeight(twipsToPixels(705));
    auto* marker = new QFrame(media);
    marker->setObjectName(QStringLiteral("cmdMediaTrack"));
    marker->setStyleSheet(QStringLiteral("background: #FF0000;"));
    marker->setEnabled(false);
    // No layout manages the strip's child, so it is placed by hand: at 6, 6 and 199 by 34 pixels,
    // inside a strip 47 high.
    marker->setGeometry(twipsToPixels(90), twipsToPixels(90), twipsToPixels(2985), twipsToPixels(510));
    outer->addWidget(media);

    // The track: as wide as the furthest block reaches, in a scroll area.
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setStyleSheet(QStringLiteral("QWidget#Frame1 { background: #808080; }"));
    // The inset is counted at both ends: a track of 3000 twips gives 3 + 200 + 3 = 206 pixels.
    frame->setFixedSize(kTrackInset + twipsToPixels(model.trackWidth()) + kTrackInset, kTrackHeight);
    QFont font = this->font();
    font.setPointSize(8);
    int row = 1;
    for (const TimelineBlock& b : model.blocks()) {
        auto* block = new QLabel(QString::fromStdString(b.text), frame);
        block->setObjectName(QStringLiteral("cmdTrack%1").arg(row++));
        block->setToolTip(QString::fromStdString(b.text));
        block->setFont(font);
        // The label starts at half the block's height, from its left edge, cut at its right.
        block->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        block->setContentsMargins(0, kBlockHeight / 2, 0, 0);
        block->setStyleSheet(QStringLiteral("background: black; color: white; border: 1px solid #606060;"));
        // Same inset and scale as the frame's width, or the last block would be cut: a left of
        // 1500 twips lands at pixel 103.
        block->setGeometry(kTrackInset + twipsToPixels(b.left), kBlockTop, twipsToPixels(b.width), kBlockHeight);
        blocks_.push_back(block);
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("track"));
    scroll_->setStyleSheet(QStringLiteral("QScrollArea#track { background: #404040; border: none; }"));
    scroll_->setWidget(frame);
    scroll_->setWidgetResizable(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(scroll_, 1);
}

} // namespace brillor
