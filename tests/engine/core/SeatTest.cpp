// A seat holds its occupant while the token lives: the token frees it, a later take()
// replaces the occupant, and a replaced occupant's token cannot free its successor.
#include "engine/core/Seat.h"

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
