/*
 * Holds the four slider settings and runs the timed fog cycle as a small state machine on times
 * passed in by the caller. A drag changes a setting and its label, while a set value is also saved
 * to the ini file. Once the timer is on, tick alternates hits and releases against two deadlines,
 * nextHitMs_ and releaseMs_, and then updates the progress bar. The manual button drives the same
 * machine directly and leaves the deadlines and the burst flag alone.
 */
#include "engine/effects/FogController.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace brillor {

std::string fogMinutesLabel(int32_t seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%05.2f", seconds / 60.0);
    return text;
}

FogController::FogController(const ZelIni& ini, FogMachinePort& machine)
    : outputLabel("00"), fanLabel("00"), durationLabel("00"), frequencyLabel("00"), ini_(ini), machine_(machine),
      values_(readFogSettings(ini))
{
    // The sliders take the settings read, in the order duration, output, frequency, fan;
    // setting them by code writes the settings back as they now stand.
    durationLabel = fogMinutesLabel(values_.duration);
    outputLabel = std::to_string(values_.output);
    frequencyLabel = fogMinutesLabel(values_.frequency);
    fanLabel = std::to_string(values_.fan);
    progressMaximum = values_.frequency;
}

void FogController::save() const { writeFogSettings(ini_, values_); }

void FogController::scrollOutput(int32_t value)
{
    values_.output = std::clamp(value, 0, kFogLevelMax);
    outputLabel = std::to_string(values_.output);
}

void FogController::scrollFan(int32_t value)
{
    values_.fan = std::clamp(value, 0, kFogLevelMax);
    fanLabel = std::to_string(values_.fan);
}

void FogController::scrollDuration(int32_t value)
{
    values_.duration = std::clamp(value, 0, kFogDurationMax);
    durationLabel = fogMinutesLabel(values_.duration);
}

void FogController::frequencyMoved(int32_t value, int64_t nowMs)
{
    values_.frequency = std::clamp(value, kFogFrequencyMin, kFogFrequencyMax);
    frequencyLabel = fogMinutesLabel(values_.frequency);
    progressMaximum = values_.frequency;
    // The next hit becomes due at once, so a running timer between bursts fogs on the next later
    // tick; during a burst this deadline is replaced at the release.
    nextHitMs_ = nowMs;
}

void FogController::scrollFrequency(int32_t value, int64_t nowMs) { frequencyMoved(value, nowMs); }

void FogController::changeOutput(int32_t value)
{
    scrollOutput(value);
    save();
}

void FogController::changeFan(int32_t value)
{
    scrollFan(value);
    save();
}

void FogController::changeDuration(int32_t value)
{
    scrollDuration(value);
    save();
}

void FogController::changeFrequency(int32_t value, int64_t nowMs)
{
    frequencyMoved(value, nowMs);
    save();
}

void FogController::pressFog()
{
    machine_.hitFog();
    fogButtonColour = kFogColourRed;
}

void FogController::releaseFogButton()
{
    machine_.releaseFog();
    fogButtonColour = kFogColourOrange;
}

void FogController::toggleTimer(int64_t nowMs)
{
    if (timerRunning_) {
        timerRunning_ = false;
        timerButtonColour = kFogColourRed;
        timerButtonCaption = "Enable Timed Fog / Haze";
        if (timedFogOn_) {
            timedFogOn_ = false;
            raise(FogEvent::Release);
            fogButtonColour = kFogColourOrange;
        }
        nextHitMs_ = nowMs;
        releaseMs_ = 0;
        return;
    }
    // Setting each value to itself writes the settings out and makes the first hit due now.
    changeDuration(values_.duration);
    changeOutput(values_.output);
    changeFrequency(values_.frequency, nowMs);
    timerRunning_ = true;
    timerButtonCaption = "Disable Timed Fog / Haze";
    timerButtonColour = kFogColourGreen;
    nextHitMs_ = nowMs;
}

void FogController::raise(FogEvent event)
{
    try {
        if (event == FogEvent::Hit)
            machine_.hitFog();
        else
            machine_.releaseFog();
    } catch (const std::exception& e) {
        // The tick repeats every half second: one report per distinct error is enough.
        if (reported_.insert(e.what()).second)
            machine_.reportError(e.what());
        // A hit that threw may already have done part of its work, so a release is tried at once;
        // its own failure is swallowed to keep the tick running.
        if (event == FogEvent::Hit) {
            try {
                machine_.releaseFog();
            } catch (const std::exception&) {
            }
        }
    }
}

void FogController::tick(int64_t nowMs)
{
    if (!timerRunning_)
        return;
    if (!timedFogOn_ && nowMs > nextHitMs_) {
        raise(FogEvent::Hit);
        nextHitMs_ = nowMs + int64_t{values_.frequency} * 1000;
        releaseMs_ = nowMs + int64_t{values_.duration} * 1000;
        timedFogOn_ = true;
        fogButtonColour = kFogColourRed;
    }
    if (timedFogOn_ && nowMs > releaseMs_) {
        raise(FogEvent::Release);
        timedFogOn_ = false;
        // The pause counts from the release, not from the hit. With duration 10 and frequency 60,
        // a hit at 0 ms and ticks every 500 ms release at 10500, since the test is strict, and the
        // next hit comes at 71000.
        nextHitMs_ = nowMs + int64_t{values_.frequency} * 1000;
        fogButtonColour = kFogColourOrange;
    }
    updateProgress(nowMs);
}

void FogController::updateProgress(int64_t nowMs)
{
    int64_t target = nextHitMs_;
    if (timedFogOn_) {
        // The bar must hold the whole burst even when the pause is shorter: with frequency 5 and
        // duration 50 the maximum rises to 50.
        progressMaximum = std::max(progressMaximum, values_.duration);
        target = releaseMs_;
    } else {
        progressMaximum = values_.frequency;
    }
    const int64_t seconds = (target - nowMs) / 1000;
    // The division cuts toward zero, so a target up to 999 ms past still shows 0; anything further
    // out of range leaves the bar as it was.
    if (seconds >= 0 && seconds <= progressMaximum)
        progressValue = static_cast<int32_t>(seconds);
}

} // namespace brillor
