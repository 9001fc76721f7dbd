/*
 * Paints one channel fader and turns mouse input into calls on its model. A pointer position is
 * converted from pixels to twips and matched to a part, and the press, move or release goes to the
 * model, whose fields the next paint reads. The pressed part is remembered until the release, so a
 * drag that leaves the groove still reaches it. After each groove call and each timer tick the Qt
 * timer is brought in line with the timer state the model asks for.
 */
#include "ui/palettes/WheelView.h"
#include "io/core/SteadyClock.h"

#include "engine/palettes/ChannelFader.h"
#include "ui/core/Twips.h"
#include "ui/show/WindowsColour.h"

#include <QCursor>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolTip>

#include <cstring>

namespace brillor {

namespace {
// The groove's corner in fader twips. Taking it off a position gives the groove coordinates in
// which the model works.
constexpr int kGrooveLeft = 45;
constexpr int kGrooveTop = 1230;

// Keeps both sides at least one pixel long, so that a very thin rectangle is still painted.
QRect px(const QRect& twips)
{
    return QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()), std::max(1, twipsToPixels(twips.width())),
                 std::max(1, twipsToPixels(twips.height())));
}

// Any button other than right or middle counts as 1, like the left one.
int32_t mouseButton(Qt::MouseButton b) { return b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 1; }
// With left and right held together left wins. A middle button held alone gives 0 here, though its
// press gives 4 above.
int32_t heldButton(Qt::MouseButtons b) { return b & Qt::LeftButton ? 1 : b & Qt::RightButton ? 2 : 0; }
} // namespace

// An unknown name gives an empty rectangle, which contains no point. The top of "button", 2880, is
// repeated in mousePressEvent and must change together with it.
QRect WheelView::partRect(const char* part)
{
    if (!std::strcmp(part, "property"))
        return QRect(30, 45, 600, 585);
    if (!std::strcmp(part, "value"))
        return QRect(45, 630, 570, 270);
    if (!std::strcmp(part, "full"))
        return QRect(45, 930, 570, 300);
    if (!std::strcmp(part, "groove"))
        return QRect(kGrooveLeft, kGrooveTop, 570, ChannelFader::kGrooveHeight);
    if (!std::strcmp(part, "off"))
        return QRect(45, 2565, 570, 300);
    if (!std::strcmp(part, "button"))
        return QRect(0, 2880, 660, 480);
    return {};
}

// The fader is held by reference and must outlive the view. nowMs may be empty; the steady clock
// is read then.
WheelView::WheelView(ChannelFader& fader, std::function<int64_t()> nowMs, QWidget* parent)
    : QWidget(parent), fader_(fader), nowMs_(std::move(nowMs)), tmrScroll_(new QTimer(this))
{
    setObjectName(QStringLiteral("Wheel1"));
    setFixedSize(twipsToPixels(ChannelFader::kWidth), twipsToPixels(ChannelFader::kHeight));
    // The groove also hears moves with no button held, which Qt delivers only with tracking on.
    setMouseTracking(true);
    tmrScroll_->setObjectName(QStringLiteral("tmrScroll"));
    tmrScroll_->setTimerType(Qt::PreciseTimer);
    // Only a starting value: followTimer sets the model's interval before it starts the timer.
    tmrScroll_->setInterval(1);
    connect(tmrScroll_, &QTimer::timeout, this, [this] {
        fader_.timerTick(now());
        // Comes after the tick, so that it reads the interval and the on or off state as the tick
        // left them.
        followTimer();
        update();
    });
}

int64_t WheelView::now() const
{
    if (nowMs_)
        return nowMs_();
    return steadyClockMs();
}

// Interval and start are touched only when they differ from what is wanted, because in Qt both
// begin the running period afresh. Doing that on every mouse move would keep putting off the next
// tick.
void WheelView::followTimer()
{
    if (!fader_.timerEnabled()) {
        tmrScroll_->stop();
        return;
    }
    if (tmrScroll_->interval() != fader_.timerInterval())
        tmrScroll_->setInterval(fader_.timerInterval());
    if (!tmrScroll_->isActive())
        tmrScroll_->start();
}

// The groove is tested first and so wins any shared point. Gaps belong to no part: y 915 lies
// between the value (630 to 899) and "Full" (from 930) and gives None.
WheelView::Part WheelView::partAt(const QPoint& t) const
{
    if (partRect("groove").contains(t))
        return Part::Groove;
    if (partRect("property").contains(t))
        return Part::Property;
    if (partRect("value").contains(t))
        return Part::Value;
    if (partRect("full").contains(t))
        return Part::Full;
    if (partRect("off").contains(t))
        return Part::Off;
    if (partRect("button").contains(t))
        return Part::Button;
    return Part::None;
}

QString WheelView::toolTipAt(const QPoint& at) const
{
    const QPoint t(pixelsToTwips(at.x()), pixelsToTwips(at.y()));
    const QRect groove = partRect("groove");
    if (groove.contains(t)) {
        // From here the point is relative to the groove, as knobTop is. The fader point (200,
        // 1330) becomes (155, 100), which is in the upper owner label unless the knob covers it,
        // since the knob is asked first.
        const QPoint g = t - groove.topLeft();
        // The knob and the two owner labels lie in the groove and have their own.
        if (QRect(ChannelFader::kKnobLeft, fader_.knobTop, ChannelFader::kKnobWidth, ChannelFader::kKnobHeight).contains(g))
            return QStringLiteral("Rough adjust for channel value");
        // Without an owner text both label areas count as plain groove.
        if (!fader_.playbackLabel.empty() &&
            (QRect(135, 1125 - 100, 300, 200).contains(g) || QRect(135, 0, 300, 200).contains(g)))
            return QStringLiteral("Channel Belongs to this Playback");
        return QStringLiteral("Use your Mouse Wheel to adjust");
    }
    switch (partAt(t)) {
    case Part::Value: return QStringLiteral("Click here to enter a direct value ");
    case Part::Full: return QStringLiteral("Full DMX value on this channel");
    case Part::Off: return QStringLiteral("Zero DMX value on this channel, right click to remove from playback.");
    default: return {};
    }
}

// The tip depends on the point and not on the widget as a whole, so the request is answered here.
// Hiding the text removes a tip left from a neighbouring part.
bool WheelView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

void WheelView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), fromWindowsColour(0x404040));
    QFont small(QStringLiteral("Arial"));
    small.setPointSizeF(6.75);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8);
    bold.setBold(true);

    // Property display: the picture, or the label (text or swatch) in its frame.
    const QRect prop = px(QRect(30, 45, 600, 585));
    // A picture wins over the label. With neither visible the area keeps the grey of the
    // background.
    if (fader_.pictureVisible && !fader_.picture.empty()) {
        const QPixmap picture(QString::fromStdString(fader_.picture.string()));
        p.drawPixmap(prop, picture);
    } else if (fader_.channelLabelVisible) {
        p.fillRect(prop, fromWindowsColour(fader_.channelBackColour));
        p.setPen(fromWindowsColour(fader_.channelTextColour));
        p.setFont(small);
        p.drawText(prop, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap,
                   QString::fromStdString(fader_.channelCaption));
    }
    p.setPen(QPen(fromWindowsColour(0x303030), 2));
    p.drawRect(px(QRect(1, 30, 645, 600)));

    auto button = [&](const char* part, const QString& text) {
        const QRect r = px(partRect(part));
        p.fillRect(r, Qt::black);
        p.setPen(Qt::white);
        p.setFont(bold);
        p.drawText(r, Qt::AlignCenter, text);
    };
    button("value", QString::fromStdString(fader_.valueText));
    button("full", QStringLiteral("Full"));
    button("off", QStringLiteral("Off"));

    // The groove, its marks, the centre line, the knob and the owner labels.
    const QRect groove = px(partRect("groove"));
    p.fillRect(groove, fromWindowsColour(fader_.grooveColour));
    p.save();
    // Until restore() the origin is the groove's corner, so markY and knobTop can be used as they
    // are. restore() also brings back the earlier pen and font.
    p.translate(groove.topLeft());
    p.setPen(QPen(fromWindowsColour(0xC0C0C0), 2));
    for (int32_t y : fader_.markY)
        p.drawLine(twipsToPixels(90), twipsToPixels(y), twipsToPixels(435), twipsToPixels(y));
    p.setPen(QPen(fromWindowsColour(0x404040), 2));
    p.drawRect(px(QRect(90, 90, 375, 1125)));
    // Windows colour numbers carry red in the lowest byte, so this is a dark red and 0x00FFFF
    // below is yellow.
    p.setPen(QPen(fromWindowsColour(0x0000C0), 2));
    p.drawLine(0, twipsToPixels(650), groove.width(), twipsToPixels(650));
    const QRect knob = px(QRect(ChannelFader::kKnobLeft, fader_.knobTop, ChannelFader::kKnobWidth, ChannelFader::kKnobHeight));
    p.fillRect(knob, Qt::black);
    p.setPen(Qt::white);
    p.setFont(small);
    p.drawText(knob, Qt::AlignCenter, QString::fromStdString(fader_.percentText));
    QFont owner(QStringLiteral("Arial"));
    owner.setPointSize(7);
    owner.setBold(true);
    p.setFont(owner);
    p.setPen(fromWindowsColour(0x00FFFF));
    const QString label = QString::fromStdString(fader_.playbackLabel);
    // Drawn after the knob, so the owner text stays on top where the two meet. An empty label
    // draws nothing.
    p.drawText(px(QRect(135, 1125 - 100, 300, 200)), Qt::AlignCenter, label);
    p.drawText(px(QRect(135, 0, 300, 200)), Qt::AlignCenter, label);
    p.restore();

    // The property button with the channel's name.
    const QRect b = px(partRect("button"));
    p.fillRect(b, fromWindowsColour(fader_.propertyButtonColour));
    p.setPen(fader_.propertyButtonColour == ChannelFader::kWhite ? Qt::black : Qt::white);
    p.setFont(small);
    p.drawText(b, Qt::AlignCenter | Qt::TextWordWrap, QString::fromStdString(fader_.buttonCaption));
}

// The groove, "Off" and the property button act on the press. The value, "Full" and the property
// display wait for the release, so such a press can be abandoned by leaving the part.
void WheelView::mousePressEvent(QMouseEvent* event)
{
    const QPoint t(pixelsToTwips(static_cast<int>(event->position().x())),
                   pixelsToTwips(static_cast<int>(event->position().y())));
    pressed_ = partAt(t);
    const int32_t button = mouseButton(event->button());
    switch (pressed_) {
    case Part::Groove: {
        const int32_t warp = fader_.grooveMouseDown(button, static_cast<float>(t.x() - kGrooveLeft),
                                                    static_cast<float>(t.y() - kGrooveTop), now());
        // A result of zero or more is a height in the groove to which the pointer is moved, its x
        // unchanged; a negative one leaves the pointer alone. At 15 twips to the pixel, 270 puts
        // it at (1230 + 270) / 15 = pixel 100 of the fader.
        if (warp >= 0)
            QCursor::setPos(mapToGlobal(QPoint(static_cast<int>(event->position().x()),
                                               twipsToPixels(kGrooveTop + warp))));
        followTimer();
        break;
    }
    case Part::Off: fader_.offMouseDown(button); break;
    // The model gets the point relative to the button. Only y needs shifting, as the button's left
    // edge is 0.
    case Part::Button: fader_.propertyMouseDown(static_cast<float>(t.x()), static_cast<float>(t.y() - 2880)); break;
    default: break;
    }
    update();
}

void WheelView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint t(pixelsToTwips(static_cast<int>(event->position().x())),
                   pixelsToTwips(static_cast<int>(event->position().y())));
    // The groove hears every move while it is held, and any move over it otherwise.
    if (pressed_ == Part::Groove || (pressed_ == Part::None && partAt(t) == Part::Groove)) {
        // A held groove can send points outside itself: fader y 1200 arrives as -30. A drag begun
        // on another part sends nothing when it crosses the groove.
        fader_.grooveMouseMove(heldButton(event->buttons()), static_cast<float>(t.x() - kGrooveLeft),
                               static_cast<float>(t.y() - kGrooveTop), now());
        followTimer();
        update();
    }
}

void WheelView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint t(pixelsToTwips(static_cast<int>(event->position().x())),
                   pixelsToTwips(static_cast<int>(event->position().y())));
    const Part was = pressed_;
    // Cleared before the model is called, so the view no longer counts as held whatever the click
    // sets off.
    pressed_ = Part::None;
    const bool inside = partAt(t) == was;
    switch (was) {
    case Part::Groove:
        // Ends the drag wherever the pointer is; the clicks below need the release to land on the
        // part that was pressed.
        fader_.grooveMouseUp();
        followTimer();
        break;
    case Part::Full:
        if (inside)
            fader_.fullClick();
        break;
    case Part::Value:
        if (inside)
            fader_.lblValue_Click();
        break;
    case Part::Property:
        if (inside)
            fader_.channelClick();
        break;
    case Part::Button:
        if (inside)
            fader_.propertyClick();
        break;
    default: break;
    }
    update();
}

} // namespace brillor
