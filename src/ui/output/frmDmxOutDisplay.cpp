/*
 * Paints a grid of channel levels and keeps it current from a timer. The model holds the first
 * channel, the cell positions and the levels shown. Moving the scroll bar shifts the first channel
 * and repaints the whole window, while a tick repaints just the cells the model reports as
 * changed. Painting reads the model and not the show, so a change must go through the model before
 * update is called. The show is held by reference and has to outlive the window.
 */
#include "ui/output/frmDmxOutDisplay.h"
#include "ui/core/Twips.h"

#include "engine/show/ShowState.h"
#include "ui/show/WindowsColour.h"

#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace brillor {

namespace {
// Windows colour order, with red in the lowest byte: 0x00004000 is red 0, green 64, blue 0.
constexpr int32_t kBackColour = 0x00404040;
constexpr int32_t kLevelColour = 0x00C0C0C0;
constexpr int32_t kNumberBackColour = 0x00004000;
constexpr int32_t kScrollBarShorter = 420;
constexpr double kFontPoints = 6.75;
constexpr int kLevelPixels = 10;
} // namespace

frmDmxOutDisplay::frmDmxOutDisplay(const ShowState& show, QWidget* parent)
    : QWidget(parent), show_(show)
{
    setObjectName(QStringLiteral("frmDmxOutDisplay"));
    setWindowTitle(QStringLiteral("DMX Output"));
    setFixedSize(twipsToPixels(DmxMonitorModel::kWindowWidth), twipsToPixels(model_.windowHeight()));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, fromWindowsColour(kBackColour));
    setPalette(pal);

    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("vscrDmxChannels"));
    scrollBar_->setGeometry(twipsToPixels(DmxMonitorModel::kScrollBarLeft), twipsToPixels(DmxMonitorModel::kScrollBarTop),
                            twipsToPixels(DmxMonitorModel::kScrollBarWidth),
                            twipsToPixels(model_.windowHeight() - kScrollBarShorter));
    scrollBar_->setRange(0, DmxMonitorModel::scrollMaximum(show_.channelCount));
    // An arrow click and a page click both move by the full count of cells.
    scrollBar_->setSingleStep(DmxMonitorModel::kCells);
    scrollBar_->setPageStep(DmxMonitorModel::kCells);
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
        model_.scrollTo(value, show_);
        update();
    });

    // Reads the levels once now, so the first paint need not wait for the first tick.
    model_.refresh(show_);
    timer_ = new QTimer(this);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &frmDmxOutDisplay::refreshLevels);
    timer_->start(kRefreshMs);
}

void frmDmxOutDisplay::refreshLevels()
{
    // The show may have grown or shrunk since the window opened.
    const int maximum = DmxMonitorModel::scrollMaximum(show_.channelCount);
    // Lowering the maximum can pull the bar's value down, say from 400 to 300, and the
    // valueChanged handler then scrolls the model. If the value stays put no signal comes, so
    // scrollTo is called here as well.
    if (scrollBar_->maximum() != maximum) {
        scrollBar_->setMaximum(maximum);
        model_.scrollTo(scrollBar_->value(), show_);
        update();
        return;
    }
    const DmxMonitorModel::Changed changed = model_.refresh(show_);
    for (int i = 0; i < DmxMonitorModel::kCells; ++i)
        if (changed.test(static_cast<std::size_t>(i)))
            update(levelRect(i));
}

// Adds four pixels on each side and three on top, none below: a level at 40, 30 sized 20 x 12
// gives 36, 27 sized 28 x 15, still ending at 42.
QRect frmDmxOutDisplay::levelRect(int cell) const
{
    const auto& c = model_.cells()[static_cast<std::size_t>(cell)];
    // Wide and high enough for the band the level is drawn in.
    return {twipsToPixels(c.levelLeft) - 4, twipsToPixels(c.levelTop) - 3, twipsToPixels(DmxMonitorModel::kLevelWidth) + 8,
            twipsToPixels(DmxMonitorModel::kLevelHeight) + 3};
}

QRect frmDmxOutDisplay::numberRect(int cell) const
{
    const auto& c = model_.cells()[static_cast<std::size_t>(cell)];
    return {twipsToPixels(c.numberLeft), twipsToPixels(c.numberTop), twipsToPixels(DmxMonitorModel::kNumberWidth),
            twipsToPixels(DmxMonitorModel::kNumberHeight)};
}

void frmDmxOutDisplay::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(kFontPoints);
    painter.setFont(font);
    const QRegion dirty = event->region();
    for (int i = 0; i < DmxMonitorModel::kCells; ++i) {
        const QRect number = numberRect(i);
        if (dirty.intersects(number)) {
            painter.fillRect(number, fromWindowsColour(kNumberBackColour));
            painter.setPen(Qt::white);
            // A one pixel pen draws one pixel beyond the rectangle's right and bottom, so the
            // frame is made one smaller to stay inside the filled box.
            painter.drawRect(number.adjusted(0, 0, -1, -1));
            painter.drawText(number, Qt::AlignCenter, QString::number(model_.channelOf(i)));
        }
    }
    // The level sits in the gap between the number box of the row above and its own box,
    // and never strays into either: the text is fitted to the gap and kept inside it.
    for (int i = 0; i < DmxMonitorModel::kCells; ++i) {
        const QRect level = levelRect(i);
        if (!dirty.intersects(level))
            continue;
        // A negative level leaves the cell blank; the filled background has already wiped the old
        // digits.
        const int32_t shown = model_.shownLevel(i);
        if (shown < 0)
            continue;
        const auto& c = model_.cells()[static_cast<std::size_t>(i)];
        const int top = twipsToPixels(c.levelTop);
        const QRect band(level.left(), top, level.width(), numberRect(i).top() - top);
        QFont levelFont = font;
        // A gap of 8 pixels gives 8 pixel text, one of 14 gives 10; a gap of 4 still gets 6, and
        // the clip cuts the excess.
        levelFont.setPixelSize(std::clamp(band.height(), 6, kLevelPixels));
        levelFont.setBold(true);
        painter.setFont(levelFont);
        painter.setPen(fromWindowsColour(kLevelColour));
        // The restore drops the clip, which would otherwise hide the next cell's level.
        painter.save();
        painter.setClipRect(band);
        painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(shown));
        painter.restore();
    }
}

} // namespace brillor
