#pragma once
// Where the MIDI ports' messages go in the running program: a drain asked for on a port's
// thread is posted to the main thread, where the MIDI inputs take the waiting messages
// (holding them while a box waits for its answer), and each message goes down the chain.
// The inputs are made after the engine and sit in their seat while they stand; while it is
// free, nothing is drained and no message goes down the chain.

#include "engine/core/Seat.h"
#include "engine/remote/MidiInbox.h"

#include <memory>

namespace brillor {

class MidiDispatch;
class MidiInboxMainThread;

// The MIDI inputs' drain of what the ports queued.
class MidiDrainPort {
public:
    virtual ~MidiDrainPort() = default;
    virtual void drain() = 0;
};

class MidiInboxLink final : public MidiInbox {
public:
    // The chain outlives the link.
    explicit MidiInboxLink(MidiDispatch& dispatch);
    ~MidiInboxLink() override;

    Seat<MidiDrainPort> inputs;

    void requestDrain() override;
    void take(std::span<const uint8_t> bytes) override;

private:
    MidiDispatch& dispatch_;
    // Lives on the main thread: the posted drains run there, and a drain still waiting when
    // the link goes goes with it.
    std::unique_ptr<MidiInboxMainThread> mainThread_;
};

} // namespace brillor
