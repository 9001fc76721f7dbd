#pragma once
// Step commands and input events reach the playbacks through the registry and the
// by-number members, the models around them through their own ports (the error log, the
// MASTER shortcuts, the submaster faders), and the windows around the playbacks (the
// scheduler, the video output) through the neighbours' port. The master shortcut panel's buttons are the show's list of shortcut
// files, a press starting the file on the playback it was saved for.

#include "engine/core/TickErrorLog.h"
#include "engine/mainwindow/MasterShortcutPressPort.h"
#include "engine/mainwindow/SubmasterFadersPort.h"
#include "engine/playback/StepCommandHost.h"

#include <cstdint>
#include <set>
#include <string>

namespace brillor {

class PlaybackOperations;
class PlaybackRegistry;
class ButtonPageService;
class ShowState;

// What step commands and input events ask of the windows around the playbacks.
class StepCommandNeighboursPort {
public:
    virtual ~StepCommandNeighboursPort() = default;
    // "Start Schedule": the scheduler loads and starts the file.
    virtual void startSchedule(const std::filesystem::path& file) = 0;
    // "Start & Load Media": the file onto the sequence's layer of the video output.
    virtual void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                           const std::string& notes) = 0;
};

// Who answers step commands and input events; each outlives the host.
struct StepCommandPeers {
    // Where a load's message and the executor's errors go (each distinct text once).
    TickErrorLog& log;
    MasterShortcutPressPort& masterShortcuts;
    SubmasterFadersPort& submasters;
    StepCommandNeighboursPort& windows;
};

class RegistryStepCommandHost final : public StepCommandHost {
public:
    RegistryStepCommandHost(PlaybackRegistry& registry, PlaybackOperations& operations,
                            std::filesystem::path programFolder, StepCommandPeers peers);

    void stopLoadedSequence(int32_t playback) override;
    void playLoadedSequence(int32_t playback, bool fadeFrom, bool autoMode, bool fromStack) override;
    void setTimerStatus(int32_t playback, bool all) override;
    void setChaseMode(int32_t playback, int32_t mode, bool save) override;
    void loadAndStart(int32_t playback, const std::filesystem::path& file) override;
    float getSliderValue(int32_t playback) const override;
    bool returnIfFilenameIsRunning(const std::string& file, int32_t& playback) const override;
    void refreshPageOnly() override;
    void startSchedule(const std::filesystem::path& file) override { peers_.windows.startSchedule(file); }
    void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                   const std::string& notes) override
    {
        peers_.windows.playMedia(file, sequence, fadeTime, notes);
    }
    void startAudioMatrix(const std::string& matrix, int32_t frontColor, int32_t backColor, int32_t mode,
                          int32_t playback) override;
    int32_t findShortcut(const std::string& tooltip) const override;
    void pressShortcut(int32_t button) override;
    int32_t submasterCount() const override { return peers_.submasters.submasterCount(); }
    void setSubmaster(int32_t index, double percent) override { peers_.submasters.setSubmaster(index, percent); }
    std::filesystem::path sequencesFolder() const override { return programFolder_ / "Sequences"; }
    std::filesystem::path palettesFolder() const override { return programFolder_ / "Palettes"; }
    void setCurrentPlayback(int32_t playback) override;
    void logError(const std::string& text) override;

private:
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
    std::filesystem::path programFolder_;
    StepCommandPeers peers_;
    std::set<std::string> logged_;
};

} // namespace brillor
