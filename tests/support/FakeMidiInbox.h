#pragma once
// The MIDI engine's inbox for tests: a drain asked for and each message taken do what the
// test set, else nothing (the test drains the engine itself).

#include "support/RunIfSet.h"

#include "engine/remote/MidiInbox.h"

#include <functional>

namespace brillor::test {

struct FakeMidiInbox final : MidiInbox {
    // Called on the port's thread.
    std::function<void()> onRequestDrain;
    std::function<void(std::span<const uint8_t>)> onTake;

    void requestDrain() override { runIfSet(onRequestDrain); }
    void take(std::span<const uint8_t> bytes) override { runIfSet(onTake, bytes); }
};

} // namespace brillor::test
