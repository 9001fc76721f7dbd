#pragma once
// The MIDI messages the ports' threads hand over, waiting in arrival order for the main
// thread. A message of up to four bytes (every channel message, time code) goes into a ring
// of fixed cells without a lock: a port's thread claims a cell with one atomic step, the
// main thread takes cells with none, and neither allocates. A longer message, and every
// message while the ring is full (the main thread held up), waits in a locked list; until
// the main thread has taken that list, later messages join it, so the messages of each port
// keep their order.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace brillor {

class MidiMessageQueue {
public:
    // ringCells: a power of two.
    explicit MidiMessageQueue(std::size_t ringCells = 256);

    // Any thread. With askDrain, answers true for the first message since the main thread
    // last began to take them: the caller asks it to take them (once per drain).
    bool push(std::span<const uint8_t> bytes, bool askDrain);
    // The main thread only: every message there is, oldest first; answers how many.
    std::size_t takeAll(const std::function<void(std::span<const uint8_t>)>& take);
    // How many wait (exact while no thread pushes).
    std::size_t size() const;

private:
    static constexpr std::size_t kCellBytes = 4;
    struct Cell {
        std::atomic<std::size_t> sequence{0};
        uint8_t size = 0;
        std::array<uint8_t, kCellBytes> bytes{};
    };
    struct List {
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> sizes;
    };
    bool pushRing(std::span<const uint8_t> bytes);
    // The ring's messages up to the first cell not yet written; cells before `until` are
    // waited for (their writers have claimed them).
    std::size_t takeRing(const std::function<void(std::span<const uint8_t>)>& take, std::size_t until);

    std::unique_ptr<Cell[]> cells_;
    std::size_t mask_;
    alignas(64) std::atomic<std::size_t> enqueue_{0};
    alignas(64) std::size_t dequeue_ = 0;
    std::atomic<bool> drainAsked_{false};
    std::atomic<bool> listed_{false}; // messages wait in the list: later ones join it
    mutable std::mutex lock_;
    List list_, taken_;
};

} // namespace brillor
