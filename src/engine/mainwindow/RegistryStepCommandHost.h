#pragma once
// Step commands and input events reach the playbacks through the registry and the
// by-number members, and the windows around the playbacks (the error log, the scheduler,
// the video output, the MASTER Shortcuts panel, the submaster faders) through the
// neighbours' port. The master shortcut panel's buttons are the show's list of shortcut
// files, a press starting the file on the playback it was saved for.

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
    // Where a load's message and the executor's errors go (each distinct text once).
    virtual void log(const std::string& text) = 0;
    // "Start Schedule": the scheduler loads and starts the file.
    virtual void startSchedule(const std::filesystem::path& file) = 0;
    // "Start & Load Media": the file onto the sequence's layer of the video output.
    virtual void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                           const std::string& notes) = 0;
    // The MASTER Shortcuts panel's press of button b from a DMX-input event; false when no
    // panel takes it (the button's file is then loaded directly).
    virtual bool pressMasterShortcut(int32_t button) = 0;
    // The playback submaster faders.
    virtual int32_t submasterCount() const = 0;
    virtual void setSubmaster(int32_t index, double percent) = 0;
};

class RegistryStepCommandHost final : public StepCommandHost {
public:
    RegistryStepCommandHost(PlaybackRegistry& registry, PlaybackOperations& operations,
                            std::filesystem::path programFolder, StepCommandNeighboursPort& neighbours);

    void stopLoadedSequence(int32_t playback) override;
    void playLoadedSequence(int32_t playback, bool fadeFrom, bool autoMode, bool fromStack) override;
    void setTimerStatus(int32_t playback, bool all) override;
    void setChaseMode(int32_t playback, int32_t mode, bool save) override;
    void loadAndStart(int32_t playback, const std::filesystem::path& file) override;
    float getSliderValue(int32_t playback) const override;
    bool returnIfFilenameIsRunning(const std::string& file, int32_t& playback) const override;
    void refreshPageOnly() override;
    void startSchedule(const std::filesystem::path& file) override { neighbours_.startSchedule(file); }
    void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                   const std::string& notes) override
    {
        neighbours_.playMedia(file, sequence, fadeTime, notes);
    }
    void startAudioMatrix(const std::string& matrix, int32_t frontColor, int32_t backColor, int32_t mode,
                          int32_t playback) override;
    int32_t findShortcut(const std::string& tooltip) const override;
    void pressShortcut(int32_t button) override;
    int32_t submasterCount() const override { return neighbours_.submasterCount(); }
    void setSubmaster(int32_t index, double percent) override { neighbours_.setSubmaster(index, percent); }
    std::filesystem::path sequencesFolder() const override { return programFolder_ / "Sequences"; }
    std::filesystem::path palettesFolder() const override { return programFolder_ / "Palettes"; }
    void setCurrentPlayback(int32_t playback) override;
    void logError(const std::string& text) override;

private:
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
    std::filesystem::path programFolder_;
    StepCommandNeighboursPort& neighbours_;
    std::set<std::string> logged_;
};

} // namespace brillor
