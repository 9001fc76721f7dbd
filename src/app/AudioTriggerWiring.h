#pragma once
// The window "Audio Trigger" (smoke name `audio-trigger`) over the core's beat detector,
// made on first use. Tap Sync's "Trigger Settings" shows and hides it and its tempo button
// taps the tempo. Beats flash "Tap Sync", call the scheduler's trigger and step a
// beat-driven auto-pilot.

#include "engine/core/Subscription.h"
#include "ui/buttons/TapSyncPanel.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>

namespace brillor {

class AudioTriggerModel;
class ButtonPages;
class BeatDetect;
class Context;
class HotKeyFilter;
class SchedulerModel;
class WindowFactories;
class frmPlayBackManager;
class frmSequenceShortcuts;

struct AudioTriggerWiringParts {
    Context& ctx;
    frmPlayBackManager& window;
    AudioTriggerModel& model;
    ButtonPages& pages;
    frmSequenceShortcuts& shortcuts;
    HotKeyFilter& keyFilter;
    SchedulerModel* scheduler = nullptr;
    // Where the window's place is stored when it is closed (windows.ini).
    std::filesystem::path placementStore;
};

class AudioTriggerWiring : private TapSyncTarget {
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
    // The window, made (and the settings loaded) on first use.
    BeatDetect& window();
    QMdiSubWindow* frame() const { return frame_; }
    void show();
    void hide();
    bool visible() const;

private:
    // The top of the window: the line under the button pages while they show, else 0.
    int underThePages() const;
    // Tap Sync's tempo button and "Trigger Settings".
    void tapTempo() override;
    bool triggerWindowVisible() const override;
    void showTriggerWindow(bool on, int globalLeft) override;

    void wire();
    void refreshView();
    void refreshLevels();

    AudioTriggerWiringParts p_;
    bool toldNoSoundInput_ = false;
    QPointer<QMdiSubWindow> frame_;
    QPointer<BeatDetect> view_;
    // Tap Sync's hold on this wiring, let go when it ends.
    Subscription tapSyncSeat_;
    // What the window and the windows around show of the detector.
    Subscription changed_, ticked_, triggerCalled_, beat_, tapColour_, tapCaption_;
    Subscription commandDone_; // the window's commands: the detector's timers follow
    Subscription closeAsked_;  // closing: the timers follow and the place is stored
};

} // namespace brillor
