#pragma once
// Where the MIDI ports' messages go in the running program: a drain asked for on a port's
// thread is posted to the main thread, where the MIDI inputs take the waiting messages, and
// each message goes down the chain. A drain waits while a box waits for its answer (the
// box runs an event loop of its own, inside the code that opened it) and never runs inside
// another; it is tried again a little later. A message's 10 ms GO timer runs here too.
// The inputs are made after the engine and sit in their seat while they stand; while it is
// free, nothing is drained and no message goes down the chain.

#include "engine/core/Seat.h"
#include "engine/remote/MidiInbox.h"

#include <memory>

namespace brillor {

class MidiDispatch;
class MidiInboxMainThread;
struct MidiTexts;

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
    // The inputs take what the ports queued, unless a box waits for its answer or a drain
    // runs (then a little later).
    void drain();
    // The message's GO reaches the chain after 10 ms.
    void startGoTimer(const MidiTexts& message);

private:
    MidiDispatch& dispatch_;
    bool draining_ = false;
    // Lives on the main thread: the posted drains and the timers run there, and a drain
    // still waiting when the link goes goes with it.
    std::unique_ptr<MidiInboxMainThread> mainThread_;
};

} // namespace brillor
