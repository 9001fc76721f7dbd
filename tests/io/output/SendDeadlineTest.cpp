// When the wire's thread sends, at a 25 ms interval, from what it sent last and what the
// output tick has published since. Times in ms in the table, nanoseconds in the call.
#include "io/output/SendDeadline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace brillor {
namespace {

constexpr int64_t kMs = 1'000'000;
constexpr double kNone = -1;

struct Case {
    const char* what;
    double lastSend;   // kNone: nothing sent yet
    double lastDeadline;
    bool lastWasNew;
    double newFrameAt; // kNone: nothing new to send
    bool stopping;
    double now;
    double expected;
};

const Case kCases[] = {
    {"the first send goes at once", kNone, 0, false, kNone, false, 3, 3},
    {"a new frame published on time goes out as it comes", 0, 0, true, 25.3, false, 25.4, 25.3},
    {"a new frame published late, within half an interval, goes out as it comes", 0, 0, true, 34, false, 34.1, 34},
    {"while the next frame is due, the last one is sent again no sooner than 1.5 intervals on", 0, 0, true, kNone,
     false, 1, 37.5},
    {"a frame published just after that re-send waits half an interval, not a whole one", 37.5, 37.5, false, 40,
     false, 40.1, 50},
    {"once publishes stop, the last frame goes once an interval on the kept grid", 37.5, 37.5, false, kNone, false,
     38, 62.5},
    {"a re-send that woke a little late keeps the grid", 72.5, 62.5, false, kNone, false, 72.6, 87.5},
    {"a send that went out 113 ms late moves the next deadline with it, no catch-up", 138, 25, false, kNone, false,
     138.3, 163},
    {"a new frame sent late is followed after 1.5 intervals at the soonest", 138, 25, true, kNone, false, 138.3, 175.5},
    {"a burst of frames right after a send waits half an interval for the newest", 0, 0, true, 3, false, 3.1, 12.5},
    {"the frame after a burst comes on time again", 12.5, 12.5, true, 25, false, 25.1, 25},
    {"a stop sends the last frame half an interval after the previous send", 0, 0, true, kNone, true, 2, 12.5},
    {"a stop with a new frame long after the last send sends it at once", 0, 0, true, 30, true, 31, 30},
    {"a stop before any send sends at once", kNone, 0, false, kNone, true, 4, 4},
};

int64_t ns(double ms) { return static_cast<int64_t>(ms * kMs); }

class SendDeadlineTest : public ::testing::TestWithParam<int64_t> {};

// The same table far from the clock's zero: the running program's clock counts since boot.
TEST_P(SendDeadlineTest, FollowsThePublishesAndKeepsTheWireRate)
{
    const int64_t origin = GetParam();
    for (const Case& c : kCases) {
        SendTimes t;
        t.interval = 25 * kMs;
        if (c.lastSend != kNone)
            t.lastSend = origin + ns(c.lastSend);
        t.lastDeadline = origin + ns(c.lastDeadline);
        t.lastWasNew = c.lastWasNew;
        if (c.newFrameAt != kNone)
            t.newFrameAt = origin + ns(c.newFrameAt);
        t.stopping = c.stopping;
        EXPECT_EQ(nextSendDeadline(t, origin + ns(c.now)) - origin, ns(c.expected)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, SendDeadlineTest, ::testing::Values(int64_t{0}, int64_t{4'000'000'000'000'000'000}));

// The tick publishing on its 25 ms grid with a wobble of up to 4 ms, then stopping for a
// while, then publishing again at another phase: every frame leaves within half an
// interval of its publish (at once while on time), and the sends keep their spacing.
TEST(SendDeadlineRunTest, SendsFollowAWobblingTickAndKeepTheirSpacing)
{
    const int64_t interval = 25 * kMs;
    std::vector<int64_t> publishes;
    for (int k = 1; k <= 40; ++k)
        publishes.push_back(k * interval + (k * 7 % 5) * kMs); // 0..4 ms late
    for (int k = 60; k <= 80; ++k)
        publishes.push_back(k * interval + 11 * kMs);

    SendTimes t;
    t.interval = interval;
    std::vector<int64_t> sends;
    std::size_t next = 0;
    int64_t now = 0;
    while (now < 82 * interval) {
        // The thread sleeps until the deadline or a publish, whichever comes first.
        const int64_t deadline = nextSendDeadline(t, now);
        if (next < publishes.size() && publishes[next] < deadline && publishes[next] >= now) {
            now = publishes[next];
            t.newFrameAt = publishes[next++];
            continue;
        }
        now = std::max(now, deadline);
        if (t.newFrameAt) {
            EXPECT_LE(now - *t.newFrameAt, interval / 2) << "frame published at " << *t.newFrameAt / kMs << " ms";
            // Held back only by the spacing.
            if (now > *t.newFrameAt) {
                EXPECT_EQ(now - sends.back(), interval / 2) << "at " << now / kMs << " ms";
            }
        }
        if (!sends.empty()) {
            EXPECT_GE(now - sends.back(), interval / 2) << "at " << now / kMs << " ms";
            EXPECT_LE(now - sends.back(), interval + interval / 2) << "at " << now / kMs << " ms";
        }
        sends.push_back(now);
        t.lastWasNew = t.newFrameAt.has_value();
        t.newFrameAt.reset();
        t.lastSend = now;
        t.lastDeadline = deadline;
    }
    // Roughly the wire's rate: one send an interval, give or take the re-phasing.
    EXPECT_GE(sends.size(), 79u);
    EXPECT_LE(sends.size(), 84u);
}

} // namespace
} // namespace brillor
