#pragma once

#include "engine/core/Subscription.h"

#include <memory>

namespace brillor {

// One place another object sits in while it lives: take() seats it and returns the token
// that frees the seat when destroyed, so an object that outlives the occupant never calls
// into one that has gone. A new take() replaces the occupant. Main thread only.
template <class T>
class Seat {
public:
    [[nodiscard]] Subscription take(T& occupant)
    {
        slot_ = std::make_shared<Slot>(Slot{true, &occupant});
        return Subscription(std::shared_ptr<bool>(slot_, &slot_->taken));
    }
    // The occupant; null while the seat is free.
    T* get() const { return slot_ && slot_->taken ? slot_->occupant : nullptr; }

private:
    struct Slot {
        bool taken;
        T* occupant;
    };
    std::shared_ptr<Slot> slot_;
};

} // namespace brillor
