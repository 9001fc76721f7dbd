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

void MidiMessageQueue::pushList(std::span<const uint8_t> bytes)
{
    const std::lock_guard lock(lock_);
    list_.bytes.insert(list_.bytes.end(), bytes.begin(), bytes.end());
    list_.sizes.push_back(static_cast<uint32_t>(bytes.size()));
    listed_.store(true, std::memory_order_release);
}

std::size_t MidiMessageQueue::takeRing(const Take& take, std::size_t until)
{
    std::size_t count = 0;
    for (;;) {
        if (takeCell(take)) {
            ++count;
            continue;
        }
        // Empty, or its writer is not done yet (and then asks for a drain). Before the
        // given position every cell is claimed: its writer is only instructions away.
        if (dequeue_ >= until)
            return count;
        std::this_thread::yield();
    }
}

std::size_t MidiMessageQueue::takeListed(const Take& take)
{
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
    std::size_t count = 0;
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
