/*
 * Drives a SchedulerModel from two Qt timers, one for its trigger ticks and one for its display
 * ticks, which also redraw the watched window while it is shown. Each tick stops its own timer
 * once nothing needs it. wake() starts them again; it runs at construction and whenever the engine
 * raises ticksWanted.
 */
#include "ui/triggers/SchedulerClocks.h"

#include "engine/triggers/SchedulerModel.h"
#include "ui/triggers/Scheduler.h"

namespace brillor {

namespace {
constexpr int kTriggerMs = 33;
constexpr int kDisplayMs = 71;
} // namespace

SchedulerClocks::SchedulerClocks(SchedulerModel& model) : model_(model)
{
    trigger_.setTimerType(Qt::PreciseTimer);
    trigger_.setInterval(kTriggerMs);
    QObject::connect(&trigger_, &QTimer::timeout, [this] { triggerTick(); });
    display_.setTimerType(Qt::PreciseTimer);
    display_.setInterval(kDisplayMs);
    QObject::connect(&display_, &QTimer::timeout, [this] { displayTick(); });
    ticksWanted_ = model_.engine.ticksWanted.subscribe([this] { wake(); });
    wake();
}

SchedulerClocks::~SchedulerClocks()
{
    trigger_.stop();
    display_.stop();
}

// Only the addresses are kept, so both widgets must outlive the ticking.
void SchedulerClocks::watch(Scheduler& view, QWidget& frame)
{
    view_ = &view;
    frame_ = &frame;
}

bool SchedulerClocks::windowShown() const { return frame_ && frame_->isVisible(); }

void SchedulerClocks::triggerTick()
{
    model_.triggerTick();
    // Asked after the tick, since the tick itself may have ended the need for more.
    if (!model_.engine.wantsTicks())
        trigger_.stop();
}

void SchedulerClocks::displayTick()
{
    model_.displayTick();
    if (view_ && windowShown())
        view_->refresh();
    if (!displayWanted())
        display_.stop();
}

// The clocks run on while a schedule or time code runs, paused or not, and while the
// window shows them.
bool SchedulerClocks::displayWanted() const
{
    const SchedulerEngine& engine = model_.engine;
    return engine.wantsTicks() || engine.relativetimego || engine.timeCodeOn() || windowShown();
}

void SchedulerClocks::wake()
{
    // After tickByHand() a notice from the engine no longer starts the timers.
    if (byHand_)
        return;
    if (model_.engine.wantsTicks() && !trigger_.isActive())
        trigger_.start();
    if (displayWanted() && !display_.isActive())
        display_.start();
}

void SchedulerClocks::tickByHand()
{
    byHand_ = true;
    trigger_.stop();
    display_.stop();
}

} // namespace brillor
