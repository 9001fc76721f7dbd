#pragma once

#include <memory>

namespace brillor {

// What subscribing to a notice returns: while it lives its handler is called, and
// destroying it (or reset()) takes the handler off the list. It may outlive the notice.
// Main thread only, as the notices are.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<bool> active) : active_(std::move(active)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            reset();
            active_ = std::move(other.active_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset()
    {
        if (const std::shared_ptr<bool> active = active_.lock())
            *active = false;
        active_.reset();
    }

    // Whether the handler is off: reset, never subscribed, or its notice is gone.
    bool expired() const
    {
        const std::shared_ptr<bool> active = active_.lock();
        return !active || !*active;
    }

private:
    // The handler's flag inside the notice; expired once the notice is gone.
    std::weak_ptr<bool> active_;
};

} // namespace brillor
