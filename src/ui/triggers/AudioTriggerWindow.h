#pragma once
// The window "Audio Trigger" over the core's beat detector, made on first use in the work
// area, a quarter of it wide, on the line under the button pages. Tap Sync's "Trigger
// Settings" shows and hides it, its tempo button taps the tempo, its "Global" makes every
// playback follow the tempo, and its button takes the detector's colour and caption. The
// window's place is stored when it is closed.

#include "engine/core/Subscription.h"
#include "ui/buttons/TapSyncPanel.h"

#include <QMdiSubWindow>
#include <QPointer>

#include <filesystem>

namespace brillor {

class AudioTriggerModel;
class BeatDetect;
class HotKeyFilter;
struct MainState;
class Prompter;
class frmPlayBackManager;
class frmSequenceShortcuts;

struct AudioTriggerWindowParts {
    AudioTriggerModel& model;
    Prompter& prompter;
    MainState& mainState;
    frmPlayBackManager& window;
    frmSequenceShortcuts& shortcuts;
    HotKeyFilter& keyFilter;
    // Where the window's place is stored when it is closed (windows.ini).
    std::filesystem::path placementStore;
};

class AudioTriggerWindow : private TapSyncTarget {
public:
    // Told the first time Tap Sync's "Trigger Settings" shows the window and no sound input
    // exists.
    static constexpr const char* kNoSoundInput =
        "No sound input was found, so the Audio Trigger cannot hear the music: only tapping the "
        "tempo works. Connect a sound card or microphone and restart the program to use it.";
    explicit AudioTriggerWindow(AudioTriggerWindowParts parts);
    ~AudioTriggerWindow() override;
    AudioTriggerWindow(const AudioTriggerWindow&) = delete;
    AudioTriggerWindow& operator=(const AudioTriggerWindow&) = delete;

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

    AudioTriggerWindowParts p_;
    bool toldNoSoundInput_ = false;
    QPointer<QMdiSubWindow> frame_;
    QPointer<BeatDetect> view_;
    // Tap Sync's hold on this window, let go when it ends.
    Subscription tapSyncSeat_;
    // What the window and Tap Sync show of the detector.
    Subscription changed_, ticked_, tapColour_, tapCaption_;
    Subscription commandDone_; // the window's commands: the detector's timers follow
    Subscription closeAsked_;  // closing: the timers follow and the place is stored
};

} // namespace brillor
