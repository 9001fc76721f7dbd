// When the wire's thread sends, at a 25 ms interval, from what it sent last and what the
// output tick has published since. Times in ms in the tables, nanoseconds in the calls.
#include "io/output/SendDeadline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace brillor {
namespace {

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kInterval = 25 * kMs;
constexpr double kNone = -1;
// The clock near its zero, and far from it as in the running program (counted since boot).
constexpr int64_t kOrigins[] = {0, 4'000'000'000'000'000'000};

int64_t ns(double ms) { return std::llround(ms * 1e6); }

TEST(SendDeadlineTest, MarginAndStepScaleWithShortIntervals)
{
    EXPECT_EQ(sendMargin(kInterval), 2 * kMs);
    EXPECT_EQ(maxPhaseStep(kInterval), ns(0.2));
    // At 1 ms the margin and step stay fractions of the interval.
    EXPECT_EQ(sendMargin(kMs), ns(0.125));
    EXPECT_EQ(maxPhaseStep(kMs), ns(1.0 / 32));
}

struct Case {
    const char* what;
    double lastSend; // kNone: nothing sent yet
    double lastDeadline;
    double lastSentPublishedAt; // kNone: the previous send carried no new frame
    double newFrameAt;          // kNone: nothing new to send
    bool stopping;
    double now;
    double expected; // kNone: wait for a publish
};

const Case kCases[] = {
    {"the first frame published sets the grid, the margin after it", kNone, 0, kNone, 3, false, 3.1, 5},
    {"nothing published yet: no deadline", kNone, 0, kNone, kNone, false, 3, kNone},
    {"a stop before any send sends at once", kNone, 0, kNone, kNone, true, 4, 4},
    {"a frame published on the grid's phase keeps it", 27.1, 27, 25, kNone, false, 27.2, 52},
    {"a publish 0.8 ms off the phase moves the grid an eighth of that", 27.1, 27, 25.8, kNone, false, 27.2, 52.1},
    {"a publish 10 ms late moves the grid by the bound of one step only", 52.1, 52, 35, kNone, false, 52.2, 77.2},
    {"a publish 6 ms early moves the grid back by the bound only", 27.1, 27, 19, kNone, false, 27.2, 51.8},
    {"a publish half an interval off moves the grid by the bound", 27.1, 27, 37.5, kNone, false, 27.2, 51.8},
    {"a re-send of the last frame keeps the grid", 27.1, 27, kNone, kNone, false, 27.2, 52},
    {"a frame published just after its deadline waits for the next one", 27.1, 27, kNone, 28, false, 28.1, 52},
    {"a send that woke 9 ms late keeps the grid", 36, 27, 25, kNone, false, 36.1, 52},
    {"a send that went out 113 ms late moves the next deadline with it, no catch-up", 138, 25, kNone, kNone, false,
     138.3, 163},
    {"a stop sends the last frame half an interval after the previous send", 27.1, 27, 25, 30, true, 30.1, 39.6},
};

TEST(SendDeadlineTest, KeepsAGridWhosePhaseFollowsThePublishes)
{
    for (const int64_t origin : kOrigins) {
        for (const Case& c : kCases) {
            SendTimes t;
            t.interval = kInterval;
            if (c.lastSend != kNone)
                t.lastSend = origin + ns(c.lastSend);
            t.lastDeadline = origin + ns(c.lastDeadline);
            if (c.lastSentPublishedAt != kNone)
                t.lastSentPublishedAt = origin + ns(c.lastSentPublishedAt);
            if (c.newFrameAt != kNone)
                t.newFrameAt = origin + ns(c.newFrameAt);
            t.stopping = c.stopping;
            const std::optional<int64_t> next = nextSendDeadline(t, origin + ns(c.now));
            if (c.expected == kNone) {
                EXPECT_FALSE(next.has_value()) << c.what;
            } else {
                ASSERT_TRUE(next.has_value()) << c.what;
                EXPECT_EQ(*next - origin, ns(c.expected)) << c.what << " (origin " << origin << ")";
            }
        }
    }
}

// The thread against a script of publishes: it sleeps to each deadline, sends the newest
// frame published by then (a send takes 0.1 ms), and notes which publish it carried.
struct Send {
    int64_t at;
    std::optional<int64_t> publishedAt;
};

std::vector<Send> run(const std::vector<int64_t>& publishes, int64_t until)
{
    SendTimes t;
    t.interval = kInterval;
    std::vector<Send> sends;
    std::size_t next = 0;
    int64_t now = publishes.front();
    while (now < until) {
        while (next < publishes.size() && publishes[next] <= now)
            t.newFrameAt = publishes[next++];
        const std::optional<int64_t> deadline = nextSendDeadline(t, now);
        if (!deadline || *deadline > now) {
            // Asleep until the deadline; a publish wakes only a thread with no grid yet.
            int64_t wake = deadline.value_or(until);
            if (!t.lastSend && next < publishes.size())
                wake = std::min(wake, publishes[next]);
            now = std::min(wake, until);
            continue;
        }
        sends.push_back({now, t.newFrameAt});
        t.lastSentPublishedAt = t.newFrameAt;
        t.newFrameAt.reset();
        t.lastSend = now + kMs / 10;
        t.lastDeadline = *deadline;
        now = *t.lastSend;
    }
    return sends;
}

struct RunCase {
    const char* what;
    double offset; // ms from the first publish's phase to the others'
};

// The first frame sets the grid; the tick then publishes at another phase (restarted),
// steadily but for one publish 1.5 ms late and one 10 ms late, and stops after 200
// intervals.
TEST(SendDeadlineRunTest, TheGridSettlesJustAfterThePublishesWithoutCrowdingTheWire)
{
    const RunCase cases[] = {
        {"the same phase", 0}, {"9 ms later", 9}, {"5 ms earlier", -5}, {"almost half an interval later", 12.4},
        {"almost half an interval earlier", -12.4},
    };
    const int64_t margin = sendMargin(kInterval);
    const int64_t step = maxPhaseStep(kInterval);
    for (const int64_t origin : kOrigins) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.what);
            std::vector<int64_t> publishes{origin};
            for (int k = 1; k <= 200; ++k)
                publishes.push_back(origin + ns(c.offset) + 25 * k * kMs + (k == 170 ? ns(1.5) : k == 180 ? 10 * kMs : 0));
            const std::vector<Send> sends = run(publishes, origin + 260 * kInterval);
            ASSERT_GE(sends.size(), 255u);
            for (std::size_t i = 1; i < sends.size(); ++i) {
                const int64_t spacing = sends[i].at - sends[i - 1].at;
                // Never crowded, never a gap: the wire's rate, moved a bounded step at most.
                ASSERT_GE(spacing, kInterval - step) << "send " << i;
                ASSERT_LE(spacing, kInterval + step) << "send " << i;
                // Once the publishes stopped, the grid stays where it was.
                if (sends[i - 1].at > publishes.back() + kInterval) {
                    ASSERT_EQ(spacing, kInterval) << "send " << i;
                }
            }
            // Settled after 120 publishes: each frame leaves the margin after its publish.
            // The one 1.5 ms late still rides its deadline and moves the wire by less than
            // a step; the one 10 ms late missed its deadline and the next publish replaced
            // it before the next: it never goes out on a send of its own.
            for (const Send& s : sends) {
                if (!s.publishedAt || *s.publishedAt < publishes[120])
                    continue;
                ASSERT_NE(*s.publishedAt, publishes[180]);
                const int64_t wait = s.at - *s.publishedAt;
                if (*s.publishedAt == publishes[170]) {
                    EXPECT_NEAR(double(wait), double(margin - ns(1.5)), double(step));
                    continue;
                }
                EXPECT_NEAR(double(wait), double(margin), double(step)) << "publish at " << (*s.publishedAt - origin) / kMs;
            }
        }
    }
}

} // namespace
} // namespace brillor
