/*
 * Passes messages between threads: push copies one in and tells its caller whether to ask for a
 * drain, and takeAll empties the list and allows the next request.
 */
#include "engine/remote/MidiMessageQueue.h"

#include <algorithm>
#include <utility>

namespace brillor {

// At least 1, since with 0 push would pop from an empty list.
MidiMessageQueue::MidiMessageQueue(std::size_t bound) : bound_(std::max<std::size_t>(bound, 1)) {}

bool MidiMessageQueue::push(std::span<const uint8_t> bytes, bool askDrain)
{
    std::vector<uint8_t> message(bytes.begin(), bytes.end());
    const std::lock_guard lock(lock_);
    if (waiting_.size() >= bound_) {
        waiting_.pop_front();
        ++dropped_;
    }
    waiting_.push_back(std::move(message));
    if (!askDrain || drainAsked_)
        return false;
    drainAsked_ = true;
    return true;
}

std::size_t MidiMessageQueue::takeAll(const Take& take)
{
    std::deque<std::vector<uint8_t>> taken;
    {
        const std::lock_guard lock(lock_);
        taken.swap(waiting_);
        // Cleared under the same lock as the swap, so a message pushed afterwards can ask for its
        // own drain.
        drainAsked_ = false;
    }
    for (const std::vector<uint8_t>& message : taken)
        take(message);
    return taken.size();
}

std::size_t MidiMessageQueue::takeDropped()
{
    const std::lock_guard lock(lock_);
    return std::exchange(dropped_, 0);
}

std::size_t MidiMessageQueue::size() const
{
    const std::lock_guard lock(lock_);
    return waiting_.size();
}

} // namespace brillor
