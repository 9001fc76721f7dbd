#pragma once
// What a playback needs from the rest of the program: the faders it reads (grand master,
// output timer interval), the registry of playback windows it asks about (priorities,
// the first visible playback) and the windows it notifies (desk, button pages, media,
// submaster memories, step commands, error log). The main window implements it; tests
// use a small fake. Every notification has an empty default, so a host overrides only
// what it shows.

#include "engine/playback/PlaybackPriorityPort.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brillor {

class PlaybackHost : public PlaybackPriorityPort {
public:

    // The grand master fader of the group submaster panel, whole percent 0..100.
    virtual int16_t grandMaster() const = 0;
    // The output timer's interval in milliseconds (50 for 20 ticks per second).
    virtual int32_t outputIntervalMs() const = 0;
    // The priority of the playback window carrying this number (PlaybackPriorityPort).
    int32_t priorityOfPlayback(int32_t playbackNumber) const override = 0;
    // The number of the first visible playback window; 1 when none is visible.
    virtual int32_t firstVisiblePlayback() const { return 1; }

    // The desk's playback dimmer fader follows the current playback's own dimmer.
    virtual void setDeskDimmer(int32_t /*percent*/) {}
    // The desk's step label of the current playback ("3:10", shown in green while playing).
    virtual void showDeskStep(std::string_view /*text*/) {}
    // The desk shows the current step's times again (after a step change or a clear).
    virtual void refreshDeskStepTimes(int32_t /*playbackNumber*/) {}
    // The desk's fade-time slider is applied again to the current playback (after a clear).
    virtual void reapplyDeskFadeTime() {}
    // The control wing's playback LEDs go out (a playback's Clear).
    virtual void turnOffWingIndicators() {}
    // The operator pressed a playback window's own Clear: the desk lets go of what it
    // holds of that playback.
    virtual void playbackClearPressed(int32_t /*playbackNumber*/) {}

    // A step started with a command while the playback runs.
    virtual void runStepCommand(int32_t /*playbackNumber*/, std::string_view /*command*/,
                                std::string_view /*sequenceFile*/) {}

    // The sequence button of this file shows its fade-out progress (percent; 100 restores it).
    virtual void fadeOutProgress(std::string_view /*sequenceFile*/, int32_t /*percent*/) {}
    // A fade-out ended: the button pages refresh (at once or on the next tick) and the
    // media layers started by the file stop.
    virtual void fadeOutEnded(std::string_view /*sequenceFile*/) {}
    // The media layers started by this file take this level, 0..255.
    virtual void mediaLevel(std::string_view /*sequenceFile*/, int32_t /*level*/) {}
    // The playback was emptied: its preset events and sound-to-matrix renderer are released.
    virtual void sequenceCleared(int32_t /*playbackNumber*/) {}
    // The playback's window is to be hidden (end of a fade-out).
    virtual void hidePlayback(int32_t /*playbackNumber*/) {}

    // The operator is sizing a movement shape or moving its centre: a fade from the current
    // look then keeps the shape's own values instead of capturing the live output.
    virtual bool shapeEditing() const { return false; }

    // The audio beat detector's tempo in beats per minute (120 until it hears otherwise).
    virtual float getBpm() const { return 120.0f; }

    // Milliseconds of a steady clock, for the tap tempo of beats sent by other windows.
    virtual int64_t tapClockMs() const { return 0; }

    // One line for the error log; the playback sends each distinct text once.
    virtual void logEngineError(std::string_view /*text*/) {}
};

} // namespace brillor
