#pragma once
// The preset-event editor window as the playbacks reach it: when it is shown, a playback
// that stored an event has it refill its grid.

#include <string>

namespace brillor {

class PresetDataWindowService {
public:
    virtual ~PresetDataWindowService() = default;
    virtual bool isVisible() const = 0;
    // Refills the grid from the current playback's events (loadFromSequence false); true
    // when at least one row was written.
    virtual bool updateGridData(bool loadFromSequence) = 0;
    // A sequence button's "Show Embedded Preset Data": the events stored with the sequence
    // named relative to the Sequences folder (show\page\name, no extension). False when it
    // has none: the window stays closed and the operator is told.
    virtual bool viewSequencePresetData(const std::string&) { return false; }
};

// A program run without the editor window: never shown, nothing to refill.
class NoPresetDataWindow : public PresetDataWindowService {
public:
    bool isVisible() const override { return false; }
    bool updateGridData(bool) override { return false; }
};

} // namespace brillor
