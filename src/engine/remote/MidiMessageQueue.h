#pragma once
// The MIDI messages the ports' threads hand over, waiting in arrival order for the main
// thread. One lock guards the list: a port's thread appends a message under it, and the
// main thread swaps the whole list out under it and hands the messages on without it, so a
// handler never holds up a port. Every port takes the same way in, however many are open.
// The list is bounded: while the main thread is held up, the oldest message is dropped for
// each new one past the bound, and the main thread is told how many went.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <vector>

namespace brillor {

class MidiMessageQueue {
public:
    static constexpr std::size_t kDefaultBound = 65536;
    using Take = std::function<void(std::span<const uint8_t>)>;

    explicit MidiMessageQueue(std::size_t bound = kDefaultBound);

    // Any thread. With askDrain, answers true for the first message since the main thread
    // last began to take them: the caller asks it to take them (once per batch).
    bool push(std::span<const uint8_t> bytes, bool askDrain);
    // The main thread: every message waiting, oldest first, to take(bytes); answers how
    // many. A handler that throws ends the take; the rest of what was taken is dropped.
    std::size_t takeAll(const Take& take);
    // How many waited when the bound dropped them since the last call (the main thread).
    std::size_t takeDropped();
    std::size_t size() const;

private:
    std::size_t bound_;
    mutable std::mutex lock_;
    std::deque<std::vector<uint8_t>> waiting_;
    std::size_t dropped_ = 0;
    bool drainAsked_ = false;
};

} // namespace brillor
