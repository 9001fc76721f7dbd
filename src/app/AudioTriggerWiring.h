#pragma once
// The beat detector in the running program: one BeatDetector with its settings, the sound
// card (QtAudioCapture) or an injected input, the capture tick (its interval from the
// Response setting) and the 60 ms metronome tick, and the window "Audio Trigger" (smoke
// name `audio-trigger`), made on first use. Tap Sync's "Trigger Settings" shows and hides
// it; End, Tap Sync and the tempo button tap the tempo; the desk's CLEAR ALL stops the
// metronome. Beats set the playbacks' fade times, flash "Tap Sync", call the scheduler's
// trigger and step a beat-driven auto-pilot; every spectrum block goes to the playbacks.

#include "engine/triggers/AudioTriggerSettings.h"
#include "engine/core/Subscription.h"
#include "engine/triggers/BeatDetector.h"
#include "ui/buttons/TapSyncPanel.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QTimer;

namespace brillor {

class AudioInput;
class ButtonPages;
class BeatDetect;
class Context;
class DeskController;
class HotKeyFilter;
class HotKeys;
class RegistryPlaybackHost;
class SchedulerModel;
class WindowFactories;
class frmPlayBackManager;
class frmSequenceShortcuts;

struct AudioTriggerWiringParts {
    Context& ctx;
    frmPlayBackManager& window;
    ButtonPages& pages;
    frmSequenceShortcuts& shortcuts;
    HotKeys& hotKeys;
    HotKeyFilter& keyFilter;
    DeskController& desk;
    RegistryPlaybackHost& playbackHost;
    SchedulerModel* scheduler = nullptr;
    std::function<void(const std::string&)> log; // the error log, each text once
    // The sound input; null: the system's sound cards.
    AudioInput* input = nullptr;
    // Where the window's place is stored when it is closed (windows.ini).
    std::filesystem::path placementStore;
};

class AudioTriggerWiring : private BeatDetectorPort, private TapSyncTarget {
public:
    // Told the first time Tap Sync's "Trigger Settings" shows the window and no sound input
    // exists.
    static constexpr const char* kNoSoundInput =
        "No sound input was found, so the Audio Trigger cannot hear the music: only tapping the "
        "tempo works. Connect a sound card or microphone and restart the program to use it.";
    explicit AudioTriggerWiring(AudioTriggerWiringParts parts);
    ~AudioTriggerWiring();
    AudioTriggerWiring(const AudioTriggerWiring&) = delete;
    AudioTriggerWiring& operator=(const AudioTriggerWiring&) = delete;

    void install(WindowFactories& windows);
    BeatDetector& detector() { return detector_; }
    // Capture for a playback's sound-to-matrix step; answers an error text for the log
    // (empty: capture runs).
    std::string startForMatrix();
    AudioTriggerSettings& settings() { return settings_; }
    // The window, made (and the settings loaded) on first use.
    BeatDetect& window();
    QMdiSubWindow* frame() const { return frame_; }
    void show();
    void hide();
    bool visible() const;

    // The two ticks as the timers run them; the timers follow the detector afterwards.
    void captureTick();
    void metronomeTick();
    QTimer& captureTimer() { return *capture_; }
    QTimer& metronomeTimer() { return *metronome_; }
    // The timers started or stopped as the detector's switches say.
    void syncTimers();
    // Tap the tempo (End, Tap Sync, the tempo button).
    void tap();
    // "Stop Beat": the metronome stops (CLEAR ALL, the sequence wizard).
    void stopMetronome();

private:
    void setFadeTime(int32_t bpm) override;
    void callTheTrigger() override;
    void recieveBeat() override;
    void sendAudioDataToPlaybacks(const std::vector<float>& spectrum) override;
    void tapColour(int32_t colour) override;
    void tapCaption(const std::string& caption) override;
    void warn(const std::string& text, const std::string& title) override;
    void log(const std::string& text) override;

    // The top of the window: the line under the button pages while they show, else 0.
    int underThePages() const;
    // Tap Sync's tempo button and "Trigger Settings".
    void tapTempo() override;
    bool triggerWindowVisible() const override;
    void showTriggerWindow(bool on, int globalLeft) override;

    void wire();
    void refreshView();
    void load(bool insideTick = false);
    int64_t nowMs() const;

    AudioTriggerWiringParts p_;
    std::unique_ptr<AudioInput> ownInput_;
    BeatDetector detector_;
    AudioTriggerSettings settings_;
    bool loaded_ = false;
    bool toldNoSoundInput_ = false;
    QPointer<QMdiSubWindow> frame_;
    QPointer<BeatDetect> view_;
    std::unique_ptr<QTimer> capture_;
    std::unique_ptr<QTimer> metronome_;
    // Tap Sync's hold on this wiring, let go when it ends.
    Subscription tapSyncSeat_;
};

} // namespace brillor
