#pragma once
// The system's MIDI input devices through RtMidi on the ALSA sequencer. A machine without a
// sequencer (no sound card, a container) has no MIDI inputs: the list is empty, and the
// reason goes to the log once, not at every look.

#include <functional>
#include <string>
#include <vector>

namespace brillor {

class RtMidiDevices {
public:
    // log receives the one line written when the sequencer cannot be reached.
    explicit RtMidiDevices(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

    // The input ports' names, in port order. Never throws.
    std::vector<std::string> inputNames();

private:
    void logOnce(const std::string& text);

    std::function<void(const std::string&)> log_;
    bool logged_ = false;
};

} // namespace brillor
