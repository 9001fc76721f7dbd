/*
 * Opens one shared keypad for two kinds of target and sends the entered value back to whichever
 * asked. Mouse filters on the desk's time boxes lead to openFadeTime, and the playback grids reach
 * openKeypad through the port seated in the constructor. Each opening passes a callback holding
 * its own target, so the keypad needs no knowledge of desk or grid.
 */
#include "ui/shell/TimeKeyPad.h"

#include "engine/core/TypedNumbers.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/KeyedFadeTime.h"
#include "ui/playback/frmPlayBackControl.h"
#include "ui/programmer/Main.h"
#include "ui/shell/frmKeyPad.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <functional>

namespace brillor {

namespace {
// Calls back on a release of the left button over the watched widget while it is enabled.
class ClickWatch : public QObject {
public:
    ClickWatch(QObject* parent, std::function<void()> clicked) : QObject(parent), clicked_(std::move(clicked)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && static_cast<QWidget*>(watched)->isEnabled())
            clicked_();
        // The release is watched, not consumed, so the box still handles its own click.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> clicked_;
};
} // namespace

TimeKeyPad::TimeKeyPad(Prompter& prompter, QWidget& parent, Main& desk, DeskController& deskModel,
                       PlaybackControlViews& playbackViews)
    : prompter_(prompter), parent_(parent), desk_(desk), deskModel_(deskModel)
{
    for (int32_t i = 0; i < static_cast<int32_t>(desk_.txtfadeTime.size()); ++i) {
        QLineEdit* box = desk_.txtfadeTime[static_cast<std::size_t>(i)];
        // The index is captured by value, so each box keeps its own number after the loop ends;
        // the filter is the box's child and goes with it.
        box->installEventFilter(new ClickWatch(box, [this, i] { openFadeTime(i); }));
    }
    gridSeat_ = playbackViews.keypad.take(*this);
}

TimeKeyPad::~TimeKeyPad() { delete pad_.data(); }

frmKeyPad* TimeKeyPad::window() const { return pad_; }

frmKeyPad* TimeKeyPad::made()
{
    if (!pad_)
        pad_ = new frmKeyPad(prompter_, &parent_);
    return pad_;
}

void TimeKeyPad::openFadeTime(int32_t index)
{
    frmKeyPad* pad = made();
    // The size must be settled before it is used to work out the position.
    pad->adjustSize();
    const QRect r(desk_.mapToGlobal(QPoint()), desk_.size());
    // QRect::right() is the last pixel inside, hence the + 1. The integer divisions give margins
    // of 43 and 23 pixels: with the desk's right edge at 1000 and a pad 200 wide, the left is 1000
    // - 243 = 757.
    const QPoint at(r.right() + 1 - (pad->frameGeometry().width() + 650 / 15),
                    r.bottom() + 1 - (pad->frameGeometry().height() + 350 / 15));
    pad->open("txtfadeTime", index, [this, index](double value) {
        // State and current playback are looked up when the value arrives, not when the keypad
        // opens.
        keyFadeTime(deskModel_.mainState(), deskModel_.operations(), deskModel_.show().currentPlayback, index, value);
        desk_.refreshFromModel();
    }, at);
}

bool TimeKeyPad::openKeypad(frmPlayBackControl& view, int32_t row, int32_t column, QPoint at)
{
    // The keypad can outlast the playback window; the guarded pointer turns null then and the
    // value is dropped.
    QPointer<frmPlayBackControl> target(&view);
    made()->open("theGrid", column, [target, row, column](double value) {
        if (target)
            target->keypadEntered(row, column, QString::fromStdString(typedTimeText(value)));
    }, at);
    return true;
}

} // namespace brillor
