/*
 * Drives the trigger model from two Qt timers and passes on taps stamped with the steady clock.
 * The model's switched notice calls sync, which compares the detector's switches with the timers
 * and starts or stops them to match.
 */
#include "AudioTriggerTimers.h"

#include "engine/triggers/AudioTriggerModel.h"
#include "io/core/SteadyClock.h"

namespace brillor {

AudioTriggerTimers::AudioTriggerTimers(AudioTriggerModel& model) : model_(model)
{
    capture_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&capture_, &QTimer::timeout, [this] { captureTick(); });
    metronome_.setTimerType(Qt::PreciseTimer);
    metronome_.setInterval(kMetronomeIntervalMs);
    QObject::connect(&metronome_, &QTimer::timeout, [this] { metronomeTick(); });
    switched_ = model.switched.subscribe([this] { sync(); });
}

AudioTriggerTimers::~AudioTriggerTimers()
{
    capture_.stop();
    metronome_.stop();
}

void AudioTriggerTimers::captureTick() { model_.captureTick(steadyClockMs()); }

void AudioTriggerTimers::metronomeTick() { model_.metronomeTick(); }

void AudioTriggerTimers::tap() { model_.tap(steadyClockMs()); }

void AudioTriggerTimers::sync()
{
    const BeatDetector& detector = model_.detector();
    if (detector.captureTickOn) {
        // Starting a running QTimer begins its interval afresh, so start is called only for a new
        // interval or a stopped timer; otherwise frequent calls to sync could keep putting the
        // next tick off.
        if (capture_.interval() != detector.controls.captureIntervalMs || !capture_.isActive())
            capture_.start(detector.controls.captureIntervalMs);
    } else {
        capture_.stop();
    }
    if (detector.metronomeOn != metronome_.isActive()) {
        if (detector.metronomeOn)
            metronome_.start();
        else
            metronome_.stop();
    }
}

} // namespace brillor
