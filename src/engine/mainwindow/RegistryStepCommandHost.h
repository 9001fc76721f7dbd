#pragma once
// Step commands and input events reach the playbacks through the registry and the
// by-number members. The neighbours that do not exist yet stand in here: the media
// window and the submaster faders take nothing (there are no faders, which the event
// engine reports); the master shortcut panel is the show's list of shortcut files, a
// press starting the file on the playback it was saved for.

#include "engine/playback/StepCommandHost.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace brillor {

class PlaybackOperations;
class PlaybackRegistry;
class ButtonPageService;
class ShowState;

class RegistryStepCommandHost final : public StepCommandHost {
public:
    RegistryStepCommandHost(PlaybackRegistry& registry, PlaybackOperations& operations,
                            std::filesystem::path programFolder);

    // Where a load's message and the executor's errors go (each distinct text once).
    std::function<void(const std::string&)> log;

    void stopLoadedSequence(int32_t playback) override;
    void playLoadedSequence(int32_t playback, bool fadeFrom, bool autoMode, bool fromStack) override;
    void setTimerStatus(int32_t playback, bool all) override;
    void setChaseMode(int32_t playback, int32_t mode, bool save) override;
    void loadAndStart(int32_t playback, const std::filesystem::path& file) override;
    float getSliderValue(int32_t playback) const override;
    bool returnIfFilenameIsRunning(const std::string& file, int32_t& playback) const override;
    void refreshPageOnly() override;
    // "Start Schedule": the scheduler loads and starts the file; unset: nothing.
    std::function<void(const std::filesystem::path&)> onStartSchedule;
    void startSchedule(const std::filesystem::path& file) override
    {
        if (onStartSchedule)
            onStartSchedule(file);
    }
    void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                   const std::string& notes) override
    {
        if (media)
            media(file, sequence, fadeTime, notes);
    }
    // "Start & Load Media": the file onto the sequence's layer of the video output; unset:
    // no video output.
    std::function<void(const std::filesystem::path&, const std::string&, int32_t, const std::string&)> media;
    void startAudioMatrix(const std::string& matrix, int32_t frontColor, int32_t backColor, int32_t mode,
                          int32_t playback) override;
    int32_t findShortcut(const std::string& tooltip) const override;
    void pressShortcut(int32_t button) override;
    // The playback submaster faders, while a panel is wired; none until then.
    // The MASTER Shortcuts panel's press of button b from a DMX-input event; unset: the
    // button's file is loaded directly.
    std::function<void(int32_t button)> pressMasterShortcut;
    std::function<int32_t()> submasterFaders;
    std::function<void(int32_t playback, double percent)> moveSubmaster;
    int32_t submasterCount() const override { return submasterFaders ? submasterFaders() : 0; }
    void setSubmaster(int32_t index, double percent) override
    {
        if (moveSubmaster)
            moveSubmaster(index, percent);
    }
    std::filesystem::path sequencesFolder() const override { return programFolder_ / "Sequences"; }
    std::filesystem::path palettesFolder() const override { return programFolder_ / "Palettes"; }
    void setCurrentPlayback(int32_t playback) override;
    void logError(const std::string& text) override;

private:
    PlaybackRegistry& registry_;
    PlaybackOperations& operations_;
    std::filesystem::path programFolder_;
    std::set<std::string> logged_;
};

} // namespace brillor
