#pragma once

#include "engine/core/Subscription.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace brillor {

// An event several areas hear, raised by the area it is about. Handlers run in the order
// they subscribed; one that unsubscribes (its own or another's token) during a raise is
// not called afterwards, and one added during a raise is first called by the next.
// Main thread only.
template <class... Args>
class Notice {
public:
    Notice() = default;
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;

    [[nodiscard]] Subscription subscribe(std::function<void(Args...)> handler)
    {
        prune();
        auto slot = std::make_shared<Slot>(Slot{true, std::move(handler)});
        handlers_.push_back(slot);
        return Subscription(std::shared_ptr<bool>(slot, &slot->active));
    }

    void raise(Args... args) const
    {
        prune();
        // A copy: handlers may subscribe, unsubscribe or end the notice while it runs.
        const std::vector<std::shared_ptr<Slot>> current = handlers_;
        for (const std::shared_ptr<Slot>& slot : current)
            if (slot->active)
                slot->handler(args...);
    }

    std::size_t subscriberCount() const
    {
        return static_cast<std::size_t>(
            std::count_if(handlers_.begin(), handlers_.end(), [](const auto& slot) { return slot->active; }));
    }

private:
    struct Slot {
        bool active;
        std::function<void(Args...)> handler;
    };

    void prune() const
    {
        std::erase_if(handlers_, [](const std::shared_ptr<Slot>& slot) { return !slot->active; });
    }

    mutable std::vector<std::shared_ptr<Slot>> handlers_;
};

} // namespace brillor
