#pragma once
// Where the program's notes go: the MIDI output device. Declared here, with the other
// device interfaces, because the desk, the palettes and the button pages all light the
// control wing's keys through it, and the MIDI engine that implements it sits above them.

#include <cstdint>

namespace brillor {

class MidiNoteOutput {
public:
    virtual ~MidiNoteOutput() = default;
    virtual void sendNoteOn(int32_t channel, int32_t note, int32_t velocity) = 0;
    virtual void sendNoteOff(int32_t channel, int32_t note, int32_t velocity) = 0;
};

} // namespace brillor
