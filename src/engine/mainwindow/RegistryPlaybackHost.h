#pragma once
// What the playbacks ask of the main window: answered from the playback registry, the
// output timer's interval and the error log. The neighbouring windows (desk, button pages,
// submasters, media) plug in where they exist; until then their notifications go nowhere.

#include "engine/playback/PlaybackHost.h"

#include "engine/playback/clsEventEngine.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace brillor {

class PlaybackRegistry;
class TickErrorLog;

class RegistryPlaybackHost : public PlaybackHost {
public:
    explicit RegistryPlaybackHost(PlaybackRegistry& registry) : registry_(registry) {}

    // The grand master (whole percent); 100 while the submaster panel is not wired.
    std::function<int16_t()> grandMasterLevel;
    // The output timer's interval in milliseconds.
    std::function<int32_t()> outputInterval;
    TickErrorLog* errorLog = nullptr;
    // Milliseconds of a steady clock for the tap tempo; 0 while not wired.
    std::function<int64_t()> steadyClockMs;
    // The desk's strip while it is loaded: its dimmer follows the current playback's, its
    // step label, and its fade-time slider applied again.
    std::function<void(int32_t percent)> deskDimmer;
    std::function<void(std::string_view text)> deskStep;
    std::function<void()> deskFadeTimeAgain;
    // The control wing's playback LEDs off; unset while no MIDI output is open.
    std::function<void()> wingIndicatorsOff;
    std::function<void(int32_t playbackNumber)> clearPressed;
    // The palette window outlines the presets recorded in the shown step; it runs inside
    // the tick as often as a playback shows its timing on the desk.
    std::function<void()> paletteActivePreset;
    // The button pages' fade-out bar of a sequence clearing itself.
    std::function<void(std::string_view sequenceFile, int32_t percent)> fadeOutShown;
    // A fade-out that clears its playback ended: the button pages refresh.
    std::function<void(std::string_view sequenceFile)> fadeOutFinished;
    // The video output: a sequence's layer follows its playback's master and fades (every
    // tick of a fade), and the end of a clearing fade-out frees it. Unset: no video output.
    std::function<void(std::string_view sequenceFile, int32_t level)> mediaLevelChanged;
    std::function<void(std::string_view sequenceFile)> mediaFadeDone;
    // True while the palette's shape controls size a shape or move its centre; unset answers false.
    std::function<bool()> shapeEditingNow;
    // The beat detector's tempo; unset: 120.
    std::function<float()> beatDetectorBpm;
    // Where step commands act; none run while it is null.
    void setStepCommandHost(StepCommandHost* host);

    int16_t grandMaster() const override { return grandMasterLevel ? grandMasterLevel() : int16_t{100}; }
    int32_t outputIntervalMs() const override { return outputInterval ? outputInterval() : 33; }
    int32_t priorityOfPlayback(int32_t playbackNumber) const override;
    bool shapeEditing() const override { return shapeEditingNow && shapeEditingNow(); }
    int32_t firstVisiblePlayback() const override;
    void hidePlayback(int32_t playbackNumber) override;
    // An emptied playback's sound-to-matrix effect stops and forgets its matrix.
    void sequenceCleared(int32_t playbackNumber) override;
    // Each distinct text once.
    void logEngineError(std::string_view text) override;
    void runStepCommand(int32_t playbackNumber, std::string_view command, std::string_view sequenceFile) override;
    void refreshDeskStepTimes(int32_t playbackNumber) override;
    void setDeskDimmer(int32_t percent) override
    {
        if (deskDimmer)
            deskDimmer(percent);
    }
    void showDeskStep(std::string_view text) override
    {
        if (deskStep)
            deskStep(text);
    }
    void fadeOutProgress(std::string_view sequenceFile, int32_t percent) override
    {
        if (fadeOutShown)
            fadeOutShown(sequenceFile, percent);
    }
    void fadeOutEnded(std::string_view sequenceFile) override
    {
        if (fadeOutFinished)
            fadeOutFinished(sequenceFile);
        if (mediaFadeDone)
            mediaFadeDone(sequenceFile);
    }
    void mediaLevel(std::string_view sequenceFile, int32_t level) override
    {
        if (mediaLevelChanged)
            mediaLevelChanged(sequenceFile, level);
    }
    void turnOffWingIndicators() override
    {
        if (wingIndicatorsOff)
            wingIndicatorsOff();
    }
    void playbackClearPressed(int32_t playbackNumber) override
    {
        if (clearPressed)
            clearPressed(playbackNumber);
    }
    void reapplyDeskFadeTime() override
    {
        if (deskFadeTimeAgain)
            deskFadeTimeAgain();
    }
    float getBpm() const override { return beatDetectorBpm ? beatDetectorBpm() : 120.0f; }
    int64_t tapClockMs() const override { return steadyClockMs ? steadyClockMs() : 0; }

private:
    PlaybackRegistry& registry_;
    std::set<std::string> logged_;
    std::unique_ptr<clsEventEngine> events_;
};

} // namespace brillor
