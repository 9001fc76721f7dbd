#pragma once
// Where the MIDI ports' messages go in the running program: a drain asked for on a port's
// thread is posted to the main thread, where the MIDI module takes the waiting messages
// (holding them while a box waits for its answer), and each message goes down the chain.
// The engine is made before the module: the module is looked up on the main thread when a
// drain or a message comes; while it is not made, or once it has begun to go, nothing is
// drained and no message goes down the chain.

#include "engine/remote/MidiInbox.h"

#include <QObject>

#include <memory>

namespace brillor {

class MidiDispatch;
class ShellAndRemote;

class MidiInboxLink final : public MidiInbox {
public:
    // The chain and the module's owner outlive the link.
    MidiInboxLink(MidiDispatch& dispatch, const std::unique_ptr<ShellAndRemote>& shellAndRemote)
        : dispatch_(dispatch), shellAndRemote_(shellAndRemote)
    {
    }

    void requestDrain() override;
    void take(std::span<const uint8_t> bytes) override;

private:
    bool moduleMade() const;

    MidiDispatch& dispatch_;
    const std::unique_ptr<ShellAndRemote>& shellAndRemote_;
    // Lives on the main thread: the posted drains run there, and a drain still waiting when
    // the link goes goes with it.
    QObject mainThread_;
};

} // namespace brillor
