#pragma once
// What the playbacks and their step commands ask of the windows made by the modules (the
// video output, the save windows' button pictures, the presets menu, the palette window and
// its sound to matrix, the scheduler, the control wing's lights), through their seats:
// while a window's seat is free, its notifications go nowhere and its answers are the
// resting ones (no shape edited); and what step commands ask of the models around the
// playbacks (the MASTER shortcuts, the playback submaster faders, the beat detector's
// capture, the tick's error log).

#include "engine/core/Seat.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/playback/PlaybackProgramPort.h"

#include <memory>

namespace brillor {

class MasterShortcutsModel;
class AudioTriggerModel;
class PlaybackSubmasterPanel;
struct WindowSeats;

// The owners of what the playbacks reach; each reference outlives the playbacks.
struct PlaybackNeighbourPeers {
    PlaybackSubmasterPanel& submasters; // the playback submaster faders
    AudioTriggerModel& audioTrigger;     // the beat detector's capture and sensitivity
    MasterShortcutsModel& masterShortcuts; // the DMX-input events' MASTER buttons
    WindowSeats& seats;                 // the windows made by the modules
};

class PlaybackNeighbourWindows final : public PlaybackNeighboursPort,
                                       public StepCommandNeighboursPort,
                                       public PlaybackProgramPort {
public:
    explicit PlaybackNeighbourWindows(PlaybackNeighbourPeers peers) : p_(peers) {}

    // The playbacks' host is made over these neighbours, so the core seats it here; its
    // error log keeps each text once.
    Seat<RegistryPlaybackHost> host;

    bool shapeEditing() const override;
    void turnOffWingIndicators() override;
    void mediaLevel(std::string_view sequenceFile, int32_t level) override;
    void mediaFadeDone(std::string_view sequenceFile) override;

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

private:
    PlaybackNeighbourPeers p_;
};

} // namespace brillor
