#pragma once
// What the playbacks and their step commands ask of the program around them: the core's
// models (the desk, the output timer, the group submaster panel's grand master, the MASTER
// shortcuts, the sequence buttons' fade-out bars, the playback submaster faders, the beat
// detector, the tick's error log) answered directly, and the windows made by the modules
// (the video output, the save windows' button pictures, the presets menu, the palette
// window and its sound to matrix, the scheduler, the control wing's lights) through their
// seats: while a window's seat is free, its notifications go nowhere and its answers are
// the resting ones (no shape edited).

#include "engine/core/Seat.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/playback/PlaybackProgramPort.h"
#include "engine/triggers/SoundSensitivityPort.h"

#include <memory>

namespace brillor {

class ButtonPages;
class Context;
class DeskController;
class GroupSubmasterPanelModel;
class MasterShortcutsModel;
class AudioTriggerModel;
class PaletteController;
class PlaybackSubmasterPanel;
class frmPlayBackManager;
struct WindowSeats;

// The owners of what the playbacks reach; each reference outlives the playbacks.
struct PlaybackNeighbourPeers {
    Context& context;
    frmPlayBackManager& window;
    DeskController& desk;
    PlaybackSubmasterPanel& submasters; // the playback submaster faders
    AudioTriggerModel& audioTrigger;     // the beat detector's tempo and capture
    PaletteController& palettes;
    ButtonPages& buttonPages;           // the fade-out bars of the sequence buttons
    MasterShortcutsModel& masterShortcuts; // the DMX-input events' MASTER buttons
    GroupSubmasterPanelModel& groupPanel;  // its grand master scales the playbacks
    WindowSeats& seats;                 // the windows made by the modules
};

class PlaybackNeighbourWindows final : public PlaybackNeighboursPort,
                                       public StepCommandNeighboursPort,
                                       public PlaybackProgramPort,
                                       public SoundSensitivityPort {
public:
    explicit PlaybackNeighbourWindows(PlaybackNeighbourPeers peers) : p_(peers) {}

    // The playbacks' host is made over these neighbours, so the core seats it here; its
    // error log keeps each text once.
    Seat<RegistryPlaybackHost> host;

    int16_t grandMaster() const override;
    int32_t outputIntervalMs() const override;
    int64_t tapClockMs() const override;
    float beatDetectorBpm() const override;
    bool shapeEditing() const override;
    void setDeskDimmer(int32_t percent) override;
    void showDeskStep(std::string_view text) override;
    void reapplyDeskFadeTime() override;
    void turnOffWingIndicators() override;
    void playbackClearPressed(int32_t playbackNumber) override;
    void refreshActivePalettePreset() override;
    void fadeOutProgress(std::string_view sequenceFile, int32_t percent) override;
    void fadeOutEnded(std::string_view sequenceFile) override;
    void mediaLevel(std::string_view sequenceFile, int32_t level) override;

    void log(const std::string& text) override;
    void startSchedule(const std::filesystem::path& file) override;
    void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                   const std::string& notes) override;
    bool pressMasterShortcut(int32_t button) override;
    int32_t submasterCount() const override;
    void setSubmaster(int32_t index, double percent) override;

    // While their window is not seated: a save keeps its picture, a load keeps the stored
    // values, no sound effect is made and capture answers that no sound input is there.
    void refreshPreviewPicture(const std::filesystem::path& base) override;
    void embedPresets(clsPalettePreset& events, int32_t playback) override;
    std::unique_ptr<SoundMatrixEffect> makeSoundMatrixEffect() override;
    std::string startForMatrix() override;
    // The sound effects' falls follow the beat detector's Sensitivity slider; without the
    // detector, its default.
    int32_t soundSensitivity() const override;

private:
    PlaybackNeighbourPeers p_;
};

} // namespace brillor
