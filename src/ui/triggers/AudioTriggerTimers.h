#pragma once
// The beat detector's two timers: the capture tick at the Response setting's interval and
// the 60 ms metronome tick, each started or stopped as the detector's switches say after
// every call that may move them. They hand the detector the steady clock's time.

#include "engine/core/Subscription.h"

#include <QTimer>

namespace brillor {

class AudioTriggerModel;

class AudioTriggerTimers {
public:
    explicit AudioTriggerTimers(AudioTriggerModel& model);
    ~AudioTriggerTimers();
    AudioTriggerTimers(const AudioTriggerTimers&) = delete;
    AudioTriggerTimers& operator=(const AudioTriggerTimers&) = delete;

    // The two ticks as the timers run them.
    void captureTick();
    void metronomeTick();
    // The tempo tapped now (the hot keys, Tap Sync, the window's tempo button).
    void tap();
    QTimer& captureTimer() { return capture_; }
    QTimer& metronomeTimer() { return metronome_; }
    // The timers started or stopped as the detector's switches say.
    void sync();

private:
    AudioTriggerModel& model_;
    QTimer capture_;
    QTimer metronome_;
    Subscription switched_;
};

} // namespace brillor
