#pragma once
// The scheduler's two timers over its model: the trigger tick every 33 ms and the clocks
// every 71 ms, the latter also redrawing the window while it is on screen. They run only
// while the ticks have work (a running schedule, time code, the recorder, or the window on
// screen for its clocks), so an idle program is not woken.

#include "engine/core/Subscription.h"

#include <QPointer>
#include <QTimer>

namespace brillor {

class Scheduler;
class SchedulerModel;

class SchedulerClocks {
public:
    explicit SchedulerClocks(SchedulerModel& model);
    ~SchedulerClocks();
    SchedulerClocks(const SchedulerClocks&) = delete;
    SchedulerClocks& operator=(const SchedulerClocks&) = delete;

    // The window the clocks redraw and its frame, whose being on screen keeps them running.
    void watch(Scheduler& view, QWidget& frame);
    // Starts the timers that have work.
    void wake();
    // The two ticks as the timers run them (tests call them with the clock they set).
    void triggerTick();
    void displayTick();
    bool triggerTicking() const { return trigger_.isActive(); }
    bool displayTicking() const { return display_.isActive(); }
    // Stops both timers for good: a test then drives the ticks with its own clock.
    void tickByHand();

private:
    bool windowShown() const;
    bool displayWanted() const;

    SchedulerModel& model_;
    QPointer<Scheduler> view_;
    QPointer<QWidget> frame_;
    QTimer trigger_;
    QTimer display_;
    bool byHand_ = false;
    Subscription ticksWanted_;
};

} // namespace brillor
