#pragma once

#include "engine/core/Seat.h"

namespace brillor {

// A seat whose free state is answered by a stand-in: the asker calls through -> and reaches
// the occupant while one is seated, else the stand-in (which does nothing and answers the
// resting values). So a model made before the objects that answer it needs no guard at each
// call. Made from the stand-in alone; main thread only.
template <class T>
class StandInSeat {
public:
    StandInSeat(T& standIn) : standIn_(&standIn) {}

    [[nodiscard]] Subscription take(T& occupant) { return seat_.take(occupant); }
    T* operator->() const
    {
        T* occupant = seat_.get();
        return occupant ? occupant : standIn_;
    }
    T& operator*() const { return *operator->(); }

private:
    Seat<T> seat_;
    T* standIn_;
};

} // namespace brillor
