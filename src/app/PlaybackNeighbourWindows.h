#pragma once
// What the playbacks and their step commands ask of the windows made by the modules (the
// video output, the save windows' button pictures, the presets menu, sound to matrix, the
// scheduler, the control wing's lights), through their seats: while a window's seat is free,
// its notifications go nowhere and its answers are the resting ones; the palette model's
// shape pad (no shape edited while its tab is not there); and the beat detector's capture a
// sound step starts.

#include "engine/core/Seat.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/playback/PlaybackProgramPort.h"

#include <memory>

namespace brillor {

class AudioTriggerModel;
class PaletteController;
struct WindowSeats;

// The owners of what the playbacks reach; each reference outlives the playbacks.
struct PlaybackNeighbourPeers {
    AudioTriggerModel& audioTrigger;     // the beat detector's capture and sensitivity
    PaletteController& palettes;         // the palette window's shape pad
    WindowSeats& seats;                 // the windows made by the modules
};

class PlaybackNeighbourWindows final : public PlaybackNeighboursPort,
                                       public StepCommandNeighboursPort,
                                       public PlaybackProgramPort {
public:
    explicit PlaybackNeighbourWindows(PlaybackNeighbourPeers peers) : p_(peers) {}

    bool shapeEditing() const override;
    void turnOffWingIndicators() override;
    void mediaLevel(std::string_view sequenceFile, int32_t level) override;
    void mediaFadeDone(std::string_view sequenceFile) override;

    void startSchedule(const std::filesystem::path& file) override;
    void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                   const std::string& notes) override;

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
