#pragma once
// What step commands and the DMX input window's events reach: the playbacks by number,
// the button page, the scheduler, the media window, the sound-to-matrix effect, the
// master shortcut panel and the submaster faders. Implemented over the playback registry;
// tests record the calls. Nothing here may open a dialog: commands run inside the tick.

#include <cstdint>
#include <filesystem>
#include <string>

namespace brillor {

class StepCommandHost {
public:
    virtual ~StepCommandHost() = default;

    virtual void stopLoadedSequence(int32_t playback) = 0;
    virtual void playLoadedSequence(int32_t playback, bool fadeFrom, bool autoMode, bool fromStack) = 0;
    virtual void setTimerStatus(int32_t playback, bool all) = 0;
    virtual void setChaseMode(int32_t playback, int32_t mode, bool save) = 0;
    // Creates or reuses the window of the playback and loads the file into it, fading in
    // from the current output.
    virtual void loadAndStart(int32_t playback, const std::filesystem::path& file) = 0;
    virtual float getSliderValue(int32_t playback) const = 0;
    // A running playback has the file (relative to the Sequences folder) loaded.
    virtual bool returnIfFilenameIsRunning(const std::string& file, int32_t& playback) const = 0;

    virtual void refreshPageOnly() = 0;
    // A schedule file, always inside the Sequences folder.
    virtual void startSchedule(const std::filesystem::path& file) = 0;
    // A media file, always inside the Palettes folder.
    virtual void playMedia(const std::filesystem::path& file, const std::string& sequence, int32_t fadeTime,
                           const std::string& notes) = 0;
    virtual void startAudioMatrix(const std::string& matrix, int32_t frontColor, int32_t backColor, int32_t mode,
                                  int32_t playback) = 0;

    // The master shortcut panel: the first button (1..511) whose file is tooltip, 0 when
    // none; pressing one is a press by an event.
    virtual int32_t findShortcut(const std::string& tooltip) const = 0;
    virtual void pressShortcut(int32_t button) = 0;
    virtual int32_t submasterCount() const = 0;
    // Sets fader index (1-based) to a percentage and runs its handling.
    virtual void setSubmaster(int32_t index, double percent) = 0;

    virtual std::filesystem::path sequencesFolder() const = 0;
    virtual std::filesystem::path palettesFolder() const = 0;
    virtual void setCurrentPlayback(int32_t playback) = 0;
    // One line for the error log (each distinct text once).
    virtual void logError(const std::string& text) = 0;
};

} // namespace brillor
