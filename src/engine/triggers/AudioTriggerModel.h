#pragma once
// The beat detector of the running program, made in the core: one BeatDetector with its
// settings over a sound input. The playbacks ask it for the tempo, the sensitivity and
// capture for a sound step; the hot keys and Tap Sync tap the tempo; the desk's CLEAR ALL
// stops the metronome. Beats set the playbacks' fade times and every spectrum block goes to
// the playbacks; what the windows around show of a beat (the tap button, the pages'
// auto-pilot, the scheduler's trigger, the window "Audio Trigger") hears the notices below.
// The capture tick (its interval from the Response setting) and the 60 ms metronome tick
// are run by timers that follow the detector's switches after each call.

#include "engine/programmer/MetronomePort.h"
#include "engine/core/Notice.h"
#include "engine/triggers/AudioTriggerSettings.h"
#include "engine/triggers/BeatDetector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

class AudioInput;
class PlaybackOperations;
class PlaybackRegistry;
class Prompter;
class TickErrorLog;
class ZelIni;

class AudioTriggerModel : public MetronomePort, private BeatDetectorPort {
public:
    AudioTriggerModel(const ZelIni& settings, PlaybackRegistry& playbacks, PlaybackOperations& operations,
                      Prompter& prompter, TickErrorLog& log, AudioInput* input);
    AudioTriggerModel(const AudioTriggerModel&) = delete;
    AudioTriggerModel& operator=(const AudioTriggerModel&) = delete;

    BeatDetector& detector() { return detector_; }
    AudioTriggerSettings& settings() { return settings_; }
    // The window's load, run by whatever reaches the detector first: the device list, the
    // settings and the tempo. What it meets is shown in a box, or logged inside the tick.
    void load(bool insideTick = false);
    // Capture for a playback's sound-to-matrix step; answers an error text for the log
    // (empty: capture runs).
    std::string startForMatrix();
    // Tap the tempo (End, Tap Sync, the tempo button).
    void tap(int64_t nowMs);
    // "Stop Beat": the metronome stops (CLEAR ALL, the sequence wizard).
    void stopMetronome() override;

    // The two ticks as the timers run them.
    void captureTick(int64_t nowMs);
    void metronomeTick();

    // The detector's switches may have moved: the timers start or stop the two ticks.
    Notice<> switched;
    // A tap or a stopped metronome changed what the window shows.
    Notice<> changed;
    // A tick moved the levels.
    Notice<> ticked;
    // A beat: first the scheduler's trigger is called, then the beat goes to the auto-pilot.
    Notice<> triggerCalled;
    Notice<> beat;
    // The button pages' tap button "Tap Sync".
    Notice<int32_t> tapColourChanged;
    Notice<const std::string&> tapCaptionChanged;

private:
    void setFadeTime(int32_t bpm) override;
    void callTheTrigger() override;
    void recieveBeat() override;
    void sendAudioDataToPlaybacks(const std::vector<float>& spectrum) override;
    void tapColour(int32_t colour) override;
    void tapCaption(const std::string& caption) override;
    void warn(const std::string& text, const std::string& title) override;
    void log(const std::string& text) override;

    PlaybackRegistry& playbacks_;
    PlaybackOperations& operations_;
    Prompter& prompter_;
    TickErrorLog& log_;
    BeatDetector detector_;
    AudioTriggerSettings settings_;
    bool loaded_ = false;
};

} // namespace brillor
