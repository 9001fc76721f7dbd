// A seat holds its occupant while the token lives: the token frees it, a later take()
// replaces the occupant, and a replaced occupant's token cannot free its successor.
#include "engine/core/Seat.h"
#include "engine/core/StandInSeat.h"

#include <gtest/gtest.h>

#include <optional>

using namespace brillor;

namespace {
struct Occupant {
    int id;
};
} // namespace

TEST(Seat, TheTokenHoldsTheOccupantUntilItGoesOrIsReset)
{
    Seat<Occupant> seat;
    EXPECT_EQ(seat.get(), nullptr);
    Occupant a{1};
    {
        Subscription token = seat.take(a);
        ASSERT_EQ(seat.get(), &a);
    }
    EXPECT_EQ(seat.get(), nullptr);

    Subscription token = seat.take(a);
    token.reset();
    EXPECT_EQ(seat.get(), nullptr);
}

TEST(Seat, ALaterTakeReplacesAndTheOldTokenLeavesTheNewOccupantSeated)
{
    Seat<Occupant> seat;
    Occupant a{1}, b{2};
    std::optional<Subscription> first(seat.take(a));
    Subscription second = seat.take(b);
    EXPECT_EQ(seat.get(), &b);
    first.reset();
    EXPECT_EQ(seat.get(), &b);
    second.reset();
    EXPECT_EQ(seat.get(), nullptr);
}

// The asker reaches the stand-in while nobody sits, so a free seat needs no guard at the call.
TEST(StandInSeat, CallsReachTheOccupantWhileSeatedElseTheStandIn)
{
    Occupant standIn{0}, a{1}, b{2};
    StandInSeat<Occupant> seat(standIn);
    EXPECT_EQ(seat->id, 0);
    {
        Subscription token = seat.take(a);
        EXPECT_EQ(seat->id, 1);
        Subscription replaced = seat.take(b);
        EXPECT_EQ((*seat).id, 2);
    }
    EXPECT_EQ(seat->id, 0);
    EXPECT_EQ(&*seat, &standIn);
}
