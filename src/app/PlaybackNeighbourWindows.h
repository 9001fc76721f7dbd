#pragma once
// What the playbacks and their step commands ask of the windows around them, answered by
// the windows of the running program: the output timer, the desk's strip and the control
// wing, the video output's layers, the save windows' button pictures, the presets menu,
// sound to matrix, the palette window and its shape controls, the tick's error log, the
// scheduler; and the core's group submaster panel's grand master, MASTER shortcuts,
// sequence buttons' fade-out bars, playback submaster faders and beat detector. A window
// made after the playbacks is looked up when a playback calls; while it is not made, its
// notifications go nowhere and its answers are the resting ones (no shape edited).

#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "engine/playback/PlaybackProgramPort.h"
#include "engine/triggers/SoundSensitivityPort.h"

#include <memory>

namespace brillor {

class ButtonPages;
class Context;
class DeskController;
class DeskWindows;
class GroupSubmasterPanelModel;
class MasterShortcutsModel;
class MIDIEngine;
class AudioTriggerModel;
class PaletteController;
class PaletteWindows;
class PlaybackSubmasterPanel;
class PreferencesWindows;
class ProgrammingTools;
class SaveSequenceWindows;
class ShellAndRemote;
class frmPlayBackManager;

// The modules that make the windows the playbacks reach, each null until it is made.
struct PlaybackNeighbourModules {
    const std::unique_ptr<DeskWindows>& deskWindows;         // the desk's strip and the wing
    const std::unique_ptr<PreferencesWindows>& preferences;  // the video output window
    const std::unique_ptr<SaveSequenceWindows>& saveSequence; // the button pictures of saves
    const std::unique_ptr<ProgrammingTools>& tools;          // the presets a load embeds
    const std::unique_ptr<PaletteWindows>& paletteWindows;   // the palette window, the shape pad
    const std::unique_ptr<ShellAndRemote>& shellAndRemote;   // the scheduler
};

// The owners of the windows the playbacks reach; each reference outlives the playbacks.
struct PlaybackNeighbourPeers {
    Context& context;
    frmPlayBackManager& window;
    RegistryPlaybackHost& playbackHost; // its error log keeps each text once
    DeskController& desk;
    PlaybackSubmasterPanel& submasters; // the playback submaster faders
    AudioTriggerModel& audioTrigger;     // the beat detector's tempo and capture
    const std::unique_ptr<MIDIEngine>& midi;
    PaletteController& palettes;
    ButtonPages& buttonPages;           // the fade-out bars of the sequence buttons
    MasterShortcutsModel& masterShortcuts; // the DMX-input events' MASTER buttons
    GroupSubmasterPanelModel& groupPanel;  // its grand master scales the playbacks
    PlaybackNeighbourModules modules;
};

class PlaybackNeighbourWindows final : public PlaybackNeighboursPort,
                                       public StepCommandNeighboursPort,
                                       public PlaybackProgramPort,
                                       public SoundSensitivityPort {
public:
    explicit PlaybackNeighbourWindows(PlaybackNeighbourPeers peers) : p_(peers) {}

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

    // While their module is not made: a save keeps its picture, a load keeps the stored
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
