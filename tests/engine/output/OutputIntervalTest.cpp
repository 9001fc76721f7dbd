/*
 * Checks that the leading number of a setting is rounded before its range is tested: 99.4 gives
 * 99, but 99.5 becomes 100 and yields the fallback 33.
 */
#include "engine/output/OutputInterval.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

TEST(OutputIntervalTest, TakesOnlyRatesBetweenOneAndNinetyNine)
{
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        {"50", 50}, {"1", 1}, {"99", 99}, {"25ms", 25}, {"0", 33}, {"100", 33},
        {"-5", 33}, {"", 33}, {"fast", 33}, {"20.5", 20}, {"99.4", 99}, {"99.5", 33}, {"0.6", 1}, {"1E300", 33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outputIntervalFromSetting(c.text, 33), c.expected) << c.text;
}

} // namespace
} // namespace brillor
