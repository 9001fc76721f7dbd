#pragma once
// What the playbacks ask of the main window: answered from the playback registry and the
// error log, and, for what the windows around the playbacks know or show (the grand
// master, the output timer, the desk's strip, the button pages, the video output, the
// palette window, the beat detector), through the neighbours' port.

#include "engine/playback/PlaybackHost.h"

#include "engine/playback/clsEventEngine.h"

#include <memory>
#include <set>
#include <string>

namespace brillor {

class PlaybackRegistry;
class TickErrorLog;

// What the playbacks ask of the windows around them.
class PlaybackNeighboursPort {
public:
    virtual ~PlaybackNeighboursPort() = default;

    // The grand master (whole percent).
    virtual int16_t grandMaster() const = 0;
    // The output timer's interval in milliseconds.
    virtual int32_t outputIntervalMs() const = 0;
    // Milliseconds of a steady clock for the tap tempo.
    virtual int64_t tapClockMs() const = 0;
    // The beat detector's tempo.
    virtual float beatDetectorBpm() const = 0;
    // True while the palette's shape controls size a shape or move its centre.
    virtual bool shapeEditing() const = 0;

    // The desk's strip: its dimmer follows the current playback's, its step label, and its
    // fade-time slider applied again.
    virtual void setDeskDimmer(int32_t percent) = 0;
    virtual void showDeskStep(std::string_view text) = 0;
    virtual void reapplyDeskFadeTime() = 0;
    // The control wing's playback LEDs off.
    virtual void turnOffWingIndicators() = 0;
    // A playback window's Clear pressed.
    virtual void playbackClearPressed(int32_t playbackNumber) = 0;
    // The palette window outlines the presets recorded in the shown step; it runs inside
    // the tick as often as a playback shows its timing on the desk.
    virtual void refreshActivePalettePreset() = 0;

    // The button pages' fade-out bar of a sequence clearing itself.
    virtual void fadeOutProgress(std::string_view sequenceFile, int32_t percent) = 0;
    // A fade-out that clears its playback ended: the button pages refresh and the video
    // output frees the sequence's layer.
    virtual void fadeOutEnded(std::string_view sequenceFile) = 0;
    // The video output: a sequence's layer follows its playback's master and fades (every
    // tick of a fade).
    virtual void mediaLevel(std::string_view sequenceFile, int32_t level) = 0;
};

class RegistryPlaybackHost : public PlaybackHost {
public:
    RegistryPlaybackHost(PlaybackRegistry& registry, PlaybackNeighboursPort& neighbours)
        : registry_(registry), neighbours_(neighbours)
    {
    }

    TickErrorLog* errorLog = nullptr;
    // Where step commands act; none run while it is null.
    void setStepCommandHost(StepCommandHost* host);

    int16_t grandMaster() const override { return neighbours_.grandMaster(); }
    int32_t outputIntervalMs() const override { return neighbours_.outputIntervalMs(); }
    int32_t priorityOfPlayback(int32_t playbackNumber) const override;
    bool shapeEditing() const override { return neighbours_.shapeEditing(); }
    int32_t firstVisiblePlayback() const override;
    void hidePlayback(int32_t playbackNumber) override;
    // An emptied playback's sound-to-matrix effect stops and forgets its matrix.
    void sequenceCleared(int32_t playbackNumber) override;
    // Each distinct text once.
    void logEngineError(std::string_view text) override;
    void runStepCommand(int32_t playbackNumber, std::string_view command, std::string_view sequenceFile) override;
    void refreshDeskStepTimes(int32_t playbackNumber) override;
    void setDeskDimmer(int32_t percent) override { neighbours_.setDeskDimmer(percent); }
    void showDeskStep(std::string_view text) override { neighbours_.showDeskStep(text); }
    void fadeOutProgress(std::string_view sequenceFile, int32_t percent) override
    {
        neighbours_.fadeOutProgress(sequenceFile, percent);
    }
    void fadeOutEnded(std::string_view sequenceFile) override { neighbours_.fadeOutEnded(sequenceFile); }
    void mediaLevel(std::string_view sequenceFile, int32_t level) override
    {
        neighbours_.mediaLevel(sequenceFile, level);
    }
    void turnOffWingIndicators() override { neighbours_.turnOffWingIndicators(); }
    void playbackClearPressed(int32_t playbackNumber) override { neighbours_.playbackClearPressed(playbackNumber); }
    void reapplyDeskFadeTime() override { neighbours_.reapplyDeskFadeTime(); }
    float getBpm() const override { return neighbours_.beatDetectorBpm(); }
    int64_t tapClockMs() const override { return neighbours_.tapClockMs(); }

private:
    PlaybackRegistry& registry_;
    PlaybackNeighboursPort& neighbours_;
    std::set<std::string> logged_;
    std::unique_ptr<clsEventEngine> events_;
};

} // namespace brillor
