#pragma once
// The fog and haze controller: output, fan, duration and frequency sliders, a manual
// FOG/HAZE button and a timer that fogs for the duration, pauses for the frequency and
// repeats. It knows no channels: it raises hitFog and releaseFog, and the host writes the
// levels. Times are steady-clock milliseconds handed in by the caller, so the cycle runs
// the same across midnight and under a test's clock.

#include "engine/effects/FogSettings.h"

#include <cstdint>
#include <set>
#include <string>

namespace brillor {

// Theme colours of the skinned buttons.
inline constexpr int32_t kFogColourRed = 255;
inline constexpr int32_t kFogColourOrange = 33023;
inline constexpr int32_t kFogColourGreen = 65280;
inline constexpr int32_t kFogColourYellow = 65535;
inline constexpr int32_t kFogColourTimerIdle = 192;

// Seconds shown as minutes with two decimals: 50 gives "00.83", 2400 "40.00".
std::string fogMinutesLabel(int32_t seconds);

// What the controller's hits and releases do: the host writes the fog and fan channels.
class FogMachinePort {
public:
    virtual ~FogMachinePort() = default;
    virtual void hitFog() = 0;
    virtual void releaseFog() = 0;
    // An error out of a timed hit or release, reported once per distinct text.
    virtual void reportError(const std::string& text) = 0;
};

class FogController {
public:
    FogController(const ZelIni& ini, FogMachinePort& machine);

    // Slider positions (the fields always equal them).
    int32_t fogValue() const { return values_.output; }
    int32_t fanValue() const { return values_.fan; }
    int32_t myDuration() const { return values_.duration; }
    int32_t myFrequency() const { return values_.frequency; }
    // Labels under the four sliders.
    std::string outputLabel, fanLabel, durationLabel, frequencyLabel;

    // A slider dragged (scroll): field and label follow, nothing is written.
    void scrollOutput(int32_t value);
    void scrollFan(int32_t value);
    void scrollDuration(int32_t value);
    void scrollFrequency(int32_t value, int64_t nowMs);
    // A slider's value set (released, or set by code): as a drag, then all four settings are
    // written to zel.ini.
    void changeOutput(int32_t value);
    void changeFan(int32_t value);
    void changeDuration(int32_t value);
    void changeFrequency(int32_t value, int64_t nowMs);

    // The FOG/HAZE button (and the Insert key): fogs while held; the timer's cycle stays.
    void pressFog();
    void releaseFogButton();

    // The enable button: starts or stops the timer. Stopping in the middle of a burst
    // releases it, or nothing would end the fog.
    void toggleTimer(int64_t nowMs);
    bool timerRunning() const { return timerRunning_; }
    // One tick of the 500 ms timer.
    void tick(int64_t nowMs);
    bool timedFogOn() const { return timedFogOn_; }

    // User mode: frequency, duration and fan are locked; output and buttons never are.
    void lockControl(bool locked) { locked_ = locked; }
    bool locked() const { return locked_; }

    // What the buttons and the bar show.
    int32_t fogButtonColour = kFogColourYellow;
    int32_t timerButtonColour = kFogColourTimerIdle;
    std::string timerButtonCaption = "Enable Fog Haze Timer";
    int32_t progressMaximum = 0;
    int32_t progressValue = 0;

private:
    void save() const;
    enum class FogEvent { Hit, Release };
    void raise(FogEvent event);
    void frequencyMoved(int32_t value, int64_t nowMs);
    void updateProgress(int64_t nowMs);

    const ZelIni& ini_;
    FogMachinePort& machine_;
    FogSettings values_;
    bool timerRunning_ = false;
    bool timedFogOn_ = false;
    bool locked_ = false;
    int64_t nextHitMs_ = 0;
    int64_t releaseMs_ = 0;
    std::set<std::string> reported_;
};

} // namespace brillor
