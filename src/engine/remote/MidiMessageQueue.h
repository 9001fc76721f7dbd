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
#include <type_traits>
#include <vector>

namespace brillor {

class MidiMessageQueue {
public:
    // ringCells: a power of two.
    explicit MidiMessageQueue(std::size_t ringCells = 256);

    // While only one thread pushes (one port open), that thread claims its cells with plain
    // stores: the atomic step would cost more than the rest of a message's way in. Switched
    // only while no thread pushes; several writers by default.
    void setOneWriter(bool one) { oneWriter_ = one; }
    bool oneWriter() const { return oneWriter_; }

    // Any thread (the one writer, when set). With askDrain, answers true for the first
    // message since the main thread last began to take them: the caller asks it to take them
    // (once per drain).
    bool push(std::span<const uint8_t> bytes, bool askDrain)
    {
        // The ring's way is inline: a controller's stream takes it for every message.
        if (bytes.empty() || bytes.size() > kCellBytes || listed_.load(std::memory_order_acquire) || !pushRing(bytes))
            pushList(bytes);
        // A full barrier after the message is in: a drain that began before it either takes
        // it or has reset the flag, and is asked for again.
        return askDrain && !drainAsked_.exchange(true, std::memory_order_seq_cst);
    }
    // The main thread only: every message there is, oldest first, to take(bytes); answers
    // how many.
    template <typename TakeBytes> std::size_t takeAll(const TakeBytes& take)
    {
        if (drainAsked_.load(std::memory_order_relaxed))
            drainAsked_.store(false, std::memory_order_seq_cst);
        std::size_t count = 0;
        // The ring's messages, until the first cell not yet written; the rest (a listed
        // message, a writer still at work) goes the long way.
        while (takeCell(take))
            ++count;
        if (listed_.load(std::memory_order_acquire)) [[unlikely]] {
            if constexpr (std::is_same_v<TakeBytes, Take>)
                count += takeListed(take);
            else
                count += takeListed([&take](std::span<const uint8_t> bytes) { take(bytes); });
        }
        return count;
    }
    // How many wait (exact while no thread pushes).
    std::size_t size() const;

private:
    static constexpr std::size_t kCellBytes = 4;
    struct Cell {
        std::atomic<std::size_t> sequence{0};
        uint8_t size = 0;
        // The bytes in one word, written and read whole: a reader right behind the writer
        // (the same thread) then loads what one store left, never four byte stores at once.
        uint32_t word = 0;
    };
    // bytes: 1 to kCellBytes of them.
    static uint32_t pack(std::span<const uint8_t> bytes)
    {
        const std::size_t n = bytes.size();
        uint32_t word = bytes[0];
        if (n > 1)
            word |= static_cast<uint32_t>(bytes[1]) << 8;
        if (n > 2)
            word |= static_cast<uint32_t>(bytes[2]) << 16;
        if (n > 3)
            word |= static_cast<uint32_t>(bytes[3]) << 24;
        return word;
    }
    static std::array<uint8_t, kCellBytes> unpack(uint32_t word)
    {
        return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                static_cast<uint8_t>(word >> 24)};
    }
    struct List {
        std::vector<uint8_t> bytes;
        std::vector<uint32_t> sizes;
    };
    using Take = std::function<void(std::span<const uint8_t>)>;
    // The next cell's message to take(bytes) when its writer is done; false, and nothing
    // taken, when the cell is empty or still being written.
    template <typename TakeBytes> bool takeCell(const TakeBytes& take)
    {
        Cell& cell = cells_[dequeue_ & mask_];
        if (cell.sequence.load(std::memory_order_acquire) != dequeue_ + 1)
            return false;
        const std::array<uint8_t, kCellBytes> bytes = unpack(cell.word);
        const std::size_t size = cell.size;
        cell.sequence.store(dequeue_ + mask_ + 1, std::memory_order_release);
        ++dequeue_;
        take(std::span<const uint8_t>(bytes.data(), size));
        return true;
    }
    bool pushRing(std::span<const uint8_t> bytes)
    {
        std::size_t position = enqueue_.load(std::memory_order_relaxed);
        if (oneWriter_) {
            Cell& cell = cells_[position & mask_];
            if (cell.sequence.load(std::memory_order_acquire) != position)
                return false; // full
            enqueue_.store(position + 1, std::memory_order_relaxed);
            fill(cell, position, bytes);
            return true;
        }
        for (;;) {
            Cell& cell = cells_[position & mask_];
            const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
            const auto lead = static_cast<std::ptrdiff_t>(sequence - position);
            if (lead == 0) {
                if (enqueue_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                    fill(cell, position, bytes);
                    return true;
                }
            } else if (lead < 0) {
                return false; // full: the reader has not taken this cell yet
            } else {
                position = enqueue_.load(std::memory_order_relaxed);
            }
        }
    }
    // The claimed cell at `position` gets its message and is handed to the reader.
    static void fill(Cell& cell, std::size_t position, std::span<const uint8_t> bytes)
    {
        cell.size = static_cast<uint8_t>(bytes.size());
        cell.word = pack(bytes);
        cell.sequence.store(position + 1, std::memory_order_release);
    }
    void pushList(std::span<const uint8_t> bytes);
    // The listed messages and whatever the ring holds before and after them, in order.
    std::size_t takeListed(const Take& take);
    // The ring's messages up to the first cell not yet written; cells before `until` are
    // waited for (their writers have claimed them).
    std::size_t takeRing(const Take& take, std::size_t until);

    std::unique_ptr<Cell[]> cells_;
    std::size_t mask_;
    alignas(64) std::atomic<std::size_t> enqueue_{0};
    alignas(64) std::size_t dequeue_ = 0;
    std::atomic<bool> drainAsked_{false};
    std::atomic<bool> listed_{false}; // messages wait in the list: later ones join it
    bool oneWriter_ = false;
    mutable std::mutex lock_;
    List list_, taken_;
};

} // namespace brillor
