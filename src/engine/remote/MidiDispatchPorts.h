#pragma once
// What the MIDI chain asks of the program around it, one port per peer: the inputs it
// hears (their device map, the wing's echo and the GO timer), the shortcut-assignment
// dialog that sees every message while it is shown, and the scheduler that takes the time
// code. Each peer sits in its seat on the chain while it stands.

#include <cstdint>
#include <span>
#include <string>

namespace brillor {

class MidiDeviceMap;
class MidiTimeCode;
struct MidiTexts;

// The MIDI inputs: the map of the open devices, the control wing's output and the timer
// that carries each message to its GO.
class MidiInputsSidePort {
public:
    virtual ~MidiInputsSidePort() = default;
    // Null or inactive: messages pass unchanged.
    virtual const MidiDeviceMap* deviceMap() const = 0;
    // The control wing is in use; its output takes the echo (the bytes as received).
    virtual bool wingMode() const = 0;
    virtual void sendShortMessage(std::span<const uint8_t> bytes) = 0;
    // A 10 ms one-shot timer carrying the message; when it fires, MidiDispatch::midiGoTimerProc
    // is called with it.
    virtual void startGoTimer(const MidiTexts& message) = 0;
};

// The shortcut-assignment dialog.
class MidiAssignDialogPort {
public:
    virtual ~MidiAssignDialogPort() = default;
    virtual bool assignDialogShown() const = 0;
    // Sees the message before the chain; may turn its channel 1 into 2 (the wing's shift).
    virtual void assignDialog(const std::string& note, std::string& channel, const std::string& velocity) = 0;
};

// The scheduler's time-code input.
class MidiTimeCodePort {
public:
    virtual ~MidiTimeCodePort() = default;
    virtual void timeCode(const MidiTimeCode& code) = 0;
    // While true, only time code is taken; every other message is dropped.
    virtual bool timeCodeOnly() const = 0;
};

} // namespace brillor
