#pragma once
// Where the MIDI ports' messages go once they have waited for the main thread: the ports
// ask for a drain from their own threads, and the main thread takes each message in turn.

#include <cstdint>
#include <span>

namespace brillor {

class MidiInbox {
public:
    virtual ~MidiInbox() = default;
    // Any thread (a port's own): asks the main thread to drain, and only posts that
    // request; it never touches the main thread's objects itself.
    virtual void requestDrain() = 0;
    // The main thread, while draining: one message, oldest first.
    virtual void take(std::span<const uint8_t> bytes) = 0;
};

} // namespace brillor
