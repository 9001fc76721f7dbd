// A job run from the output tick at its own pace.
#include "ui/core/TickPace.h"

#include <gtest/gtest.h>

#include <vector>

namespace brillor::test {
namespace {

struct PaceCase {
    const char* name;
    int64_t interval;
    std::vector<int64_t> ticks; // the output ticks' times
    std::vector<int64_t> due;   // those of them that run the job
};

class TickPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(TickPaceTest, RunsOnTheTicksAnIntervalApart)
{
    const PaceCase& c = GetParam();
    TickPace pace(c.interval);
    std::vector<int64_t> ran;
    for (int64_t t : c.ticks)
        if (pace.due(t))
            ran.push_back(t);
    EXPECT_EQ(ran, c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Paces, TickPaceTest,
    ::testing::Values(
        // 65 ms from 25 ms ticks: the remainder carries, 65 ms on average rather than 75.
        PaceCase{"CarriesTheRemainder", 65, {0, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275}, {0, 75, 150, 200, 275}},
        PaceCase{"FirstTickRuns", 45, {1000, 1025, 1050}, {1000, 1050}},
        // A pause of many intervals runs once, then keeps the pace from there.
        PaceCase{"APauseRunsOnce", 45, {0, 500, 525, 550}, {0, 500, 550}},
        // The tick's clock starting again lower starts the pace again.
        PaceCase{"ClockGoesBack", 45, {1000, 10, 35, 60}, {1000, 10, 60}},
        PaceCase{"TicksSlowerThanThePace", 45, {0, 50, 100, 150}, {0, 50, 100, 150}}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

TEST(TickPaceRestart, TheNextTickRuns)
{
    TickPace pace(65);
    EXPECT_TRUE(pace.due(0));
    EXPECT_FALSE(pace.due(25));
    pace.restart();
    EXPECT_TRUE(pace.due(30));
    EXPECT_FALSE(pace.due(50));
    EXPECT_TRUE(pace.due(95));
}

} // namespace
} // namespace brillor::test
