#include "engine/remote/MidiMessageQueue.h"

#include <thread>

namespace brillor {

MidiMessageQueue::MidiMessageQueue(std::size_t ringCells)
    : cells_(std::make_unique<Cell[]>(ringCells)), mask_(ringCells - 1)
{
    // A cell's sequence tells whose turn it is: equal to a writer's position, the writer's;
    // one more, the reader's.
    for (std::size_t i = 0; i < ringCells; ++i)
        cells_[i].sequence.store(i, std::memory_order_relaxed);
}

bool MidiMessageQueue::pushRing(std::span<const uint8_t> bytes)
{
    std::size_t position = enqueue_.load(std::memory_order_relaxed);
    for (;;) {
        Cell& cell = cells_[position & mask_];
        const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
        const auto lead = static_cast<std::ptrdiff_t>(sequence - position);
        if (lead == 0) {
            if (enqueue_.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) {
                cell.size = static_cast<uint8_t>(bytes.size());
                for (std::size_t i = 0; i < bytes.size(); ++i)
                    cell.bytes[i] = bytes[i];
                cell.sequence.store(position + 1, std::memory_order_release);
                return true;
            }
        } else if (lead < 0) {
            return false; // full: the reader has not taken this cell yet
        } else {
            position = enqueue_.load(std::memory_order_relaxed);
        }
    }
}

bool MidiMessageQueue::push(std::span<const uint8_t> bytes, bool askDrain)
{
    if (bytes.size() > kCellBytes || listed_.load(std::memory_order_acquire) || !pushRing(bytes)) {
        const std::lock_guard lock(lock_);
        list_.bytes.insert(list_.bytes.end(), bytes.begin(), bytes.end());
        list_.sizes.push_back(static_cast<uint32_t>(bytes.size()));
        listed_.store(true, std::memory_order_release);
    }
    // A full barrier after the message is in: a drain that began before it either takes it
    // or has reset the flag, and is asked for again.
    return askDrain && !drainAsked_.exchange(true, std::memory_order_seq_cst);
}

std::size_t MidiMessageQueue::takeRing(const std::function<void(std::span<const uint8_t>)>& take,
                                       std::size_t until)
{
    std::size_t count = 0;
    for (;;) {
        Cell& cell = cells_[dequeue_ & mask_];
        if (cell.sequence.load(std::memory_order_acquire) != dequeue_ + 1) {
            // Empty, or its writer is not done yet (and then asks for a drain). Before the
            // given position every cell is claimed: its writer is only instructions away.
            if (dequeue_ >= until)
                return count;
            std::this_thread::yield();
            continue;
        }
        const std::array<uint8_t, kCellBytes> bytes = cell.bytes;
        const std::size_t size = cell.size;
        cell.sequence.store(dequeue_ + mask_ + 1, std::memory_order_release);
        ++dequeue_;
        ++count;
        if (take)
            take(std::span<const uint8_t>(bytes.data(), size));
    }
}

std::size_t MidiMessageQueue::takeAll(const std::function<void(std::span<const uint8_t>)>& take)
{
    if (drainAsked_.load(std::memory_order_relaxed))
        drainAsked_.store(false, std::memory_order_seq_cst);
    // A handler that throws ends this take; what it left of a taken list is not handed out
    // again.
    struct Clear {
        List& taken;
        ~Clear()
        {
            taken.bytes.clear();
            taken.sizes.clear();
        }
    } clear{taken_};
    std::size_t count = takeRing(take, dequeue_);
    while (listed_.load(std::memory_order_acquire)) {
        {
            const std::lock_guard lock(lock_);
            std::swap(list_, taken_);
        }
        // Whatever a port put in the ring before its first listed message comes first, even
        // behind a cell whose writer is not done yet. The list stays the way in for new
        // messages until it is found empty.
        count += takeRing(take, enqueue_.load(std::memory_order_acquire));
        std::size_t at = 0;
        for (const uint32_t size : taken_.sizes) {
            if (take)
                take(std::span<const uint8_t>(taken_.bytes.data() + at, size));
            at += size;
        }
        count += taken_.sizes.size();
        taken_.bytes.clear();
        taken_.sizes.clear();
        {
            const std::lock_guard lock(lock_);
            if (list_.sizes.empty())
                listed_.store(false, std::memory_order_release);
        }
        count += takeRing(take, dequeue_);
    }
    return count;
}

std::size_t MidiMessageQueue::size() const
{
    const std::lock_guard lock(lock_);
    return enqueue_.load(std::memory_order_acquire) - dequeue_ + list_.sizes.size();
}

} // namespace brillor
