#pragma once
// What the playbacks ask of the main window: answered from the playback registry and the
// error log, and by the models around the playbacks, each through its own port: the grand
// master, the output timer, the desk's strip, the sequence buttons' fade-out bars, the
// palettes, the beat detector; and by the windows made around them (the palette's shape
// pad, the control wing's lights, the video output).

#include "engine/mainwindow/BeatTempoPort.h"
#include "engine/mainwindow/FadeOutBarsPort.h"
#include "engine/mainwindow/GrandMasterLevelPort.h"
#include "engine/mainwindow/PlaybackDeskPort.h"
#include "engine/mainwindow/ShownStepFollowerPort.h"
#include "engine/core/TickErrorLog.h"
#include "engine/playback/PlaybackHost.h"
#include "engine/show/OutputIntervalPort.h"

#include "engine/playback/clsEventEngine.h"

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace brillor {

class PlaybackRegistry;
class TickErrorLog;

// What the playbacks ask of the windows made around them.
class PlaybackNeighboursPort {
public:
    virtual ~PlaybackNeighboursPort() = default;

    // True while the palette's shape controls size a shape or move its centre.
    virtual bool shapeEditing() const = 0;
    // The control wing's playback LEDs off.
    virtual void turnOffWingIndicators() = 0;
    // The video output: a sequence's layer follows its playback's master and fades (every
    // tick of a fade), and is freed once a fade-out that clears its playback ended.
    virtual void mediaLevel(std::string_view sequenceFile, int32_t level) = 0;
    virtual void mediaFadeDone(std::string_view sequenceFile) = 0;
};

// Who answers the playbacks; each outlives the host.
struct PlaybackHostPeers {
    const GrandMasterLevelPort& grandMaster;
    const OutputIntervalPort& outputTimer;
    PlaybackDeskPort& desk;
    FadeOutBarsPort& fadeOutBars;
    ShownStepFollowerPort& palettes;
    const BeatTempoPort& beat;
    PlaybackNeighboursPort& windows;
    // Milliseconds of a steady clock for the tap tempo.
    std::function<int64_t()> tapClock;
};

class RegistryPlaybackHost : public PlaybackHost, public TickErrorLog {
public:
    RegistryPlaybackHost(PlaybackRegistry& registry, PlaybackHostPeers peers)
        : registry_(registry), peers_(std::move(peers))
    {
    }

    TickErrorLog* errorLog = nullptr;
    // Where step commands act; none run while it is null.
    void setStepCommandHost(StepCommandHost* host);

    int16_t grandMaster() const override { return peers_.grandMaster.grandMasterPercent(); }
    int32_t outputIntervalMs() const override { return peers_.outputTimer.outputInterval(); }
    int32_t priorityOfPlayback(int32_t playbackNumber) const override;
    bool shapeEditing() const override { return peers_.windows.shapeEditing(); }
    int32_t firstVisiblePlayback() const override;
    void hidePlayback(int32_t playbackNumber) override;
    // An emptied playback's sound-to-matrix effect stops and forgets its matrix, and its
    // windows' captions no longer name the sequence.
    void sequenceCleared(int32_t playbackNumber) override;
    // Each distinct text once.
    void logEngineError(std::string_view text) override;
    // Step commands run inside the tick: their messages go to the same log, with the
    // engine's errors.
    void logError(std::string_view text) override { logEngineError(text); }
    void runStepCommand(int32_t playbackNumber, std::string_view command, std::string_view sequenceFile) override;
    void refreshDeskStepTimes(int32_t playbackNumber) override;
    void setDeskDimmer(int32_t percent) override { peers_.desk.setDeskDimmer(percent); }
    void showDeskStep(std::string_view text) override { peers_.desk.showDeskStep(text); }
    void fadeOutProgress(std::string_view sequenceFile, int32_t percent) override
    {
        peers_.fadeOutBars.fadeOutProgress(sequenceFile, percent);
    }
    // The pages refresh before the video output frees the sequence's layer.
    void fadeOutEnded(std::string_view sequenceFile) override
    {
        peers_.fadeOutBars.fadeOutEnded(sequenceFile);
        peers_.windows.mediaFadeDone(sequenceFile);
    }
    void mediaLevel(std::string_view sequenceFile, int32_t level) override
    {
        peers_.windows.mediaLevel(sequenceFile, level);
    }
    void turnOffWingIndicators() override { peers_.windows.turnOffWingIndicators(); }
    void playbackClearPressed(int32_t playbackNumber) override { peers_.desk.playbackClearPressed(playbackNumber); }
    void reapplyDeskFadeTime() override { peers_.desk.reapplyDeskFadeTime(); }
    float getBpm() const override { return peers_.beat.getBpm(); }
    int64_t tapClockMs() const override { return peers_.tapClock(); }

private:
    PlaybackRegistry& registry_;
    PlaybackHostPeers peers_;
    std::set<std::string> logged_;
    std::unique_ptr<clsEventEngine> events_;
};

} // namespace brillor
