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

TEST(SendDeadlineTest, MarginStepAndLeakScaleWithShortIntervals)
{
    EXPECT_EQ(sendMargin(kInterval), 6 * kMs);
    EXPECT_EQ(maxPhaseStep(kInterval), ns(0.2));
    EXPECT_EQ(phaseLeak(kInterval), ns(0.05));
    // At 1 ms they stay fractions of the interval.
    EXPECT_EQ(sendMargin(kMs), ns(0.25));
    // Past 24 ms the margin stays at 6 ms: a longer interval does not add to the delay.
    EXPECT_EQ(sendMargin(40 * kMs), 6 * kMs);
    EXPECT_EQ(maxPhaseStep(kMs), ns(1.0 / 32));
    EXPECT_EQ(phaseLeak(kMs), ns(0.002));
}

struct Case {
    const char* what;
    double lastSend; // kNone: nothing sent yet
    double lastDeadline;
    double step;
    double newFrameAt; // kNone: nothing new to send
    bool stopping;
    double now;
    double expected; // kNone: wait for a publish
};

const Case kCases[] = {
    {"the first frame published sets the grid, the margin after it", kNone, 0, 0, 3, false, 3.1, 9},
    {"nothing published yet: no deadline", kNone, 0, 0, kNone, false, 3, kNone},
    {"a stop before any send sends at once", kNone, 0, 0, kNone, true, 4, 4},
    {"the next deadline is an interval on", 27.1, 27, 0, kNone, false, 27.2, 52},
    {"moved by the phase's step", 27.1, 27, -0.2, kNone, false, 27.2, 51.8},
    {"a frame published just after its deadline waits for the next one", 27.1, 27, 0, 28, false, 28.1, 52},
    {"a send that woke 9 ms late keeps the grid", 36, 27, 0, kNone, false, 36.1, 52},
    {"a send that ended 113 ms late drops the deadlines it overran, keeping the phase", 138, 25, 0, kNone, false,
     138.3, 175},
    {"a send that ended 20 ms late is not followed 5 ms later", 47, 27, 0, kNone, false, 47.1, 77},
    {"a send that ended 12 ms late is followed on the grid", 39, 27, 0, kNone, false, 39.1, 52},
    {"a stop sends the last frame half an interval after the previous send", 27.1, 27, 0, 30, true, 30.1, 39.6},
};

TEST(SendDeadlineTest, KeepsAGridOneIntervalApart)
{
    for (const int64_t origin : kOrigins) {
        for (const Case& c : kCases) {
            SendTimes t;
            t.interval = kInterval;
            if (c.lastSend != kNone)
                t.lastSend = origin + ns(c.lastSend);
            t.lastDeadline = origin + ns(c.lastDeadline);
            t.phase.step = ns(c.step);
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

struct PhaseCase {
    const char* what;
    bool lastWasNew;
    double earliest;    // kNone: no publish yet
    double publishedAt; // kNone: the send carried no new frame
    double deadline;
    double step;
    double earliestAfter;
};

const PhaseCase kPhaseCases[] = {
    {"a first publish on the phase keeps the grid", true, kNone, 25, 31, 0, 0},
    {"a first publish 0.8 ms off moves the grid an eighth of that", true, kNone, 25.8, 31, 0.1, 0.7},
    {"a publish 10 ms late only lets the earliest rise by the leak", true, 0, 35, 56, 0.00625, 0.04375},
    {"a publish a little later than the earliest, within the leak, becomes the earliest", true, 0.3, 25.32, 31, 0.04,
     0.28},
    {"a publish 6 ms early moves the grid back by the bound of one step", true, 0, 19, 31, -0.2, -5.8},
    {"a publish half an interval off moves the grid by the bound", true, kNone, 12.5, 31, -0.2, -12.3},
    {"a frame published 7 ms after its deadline (the thread woke later still) counts as late", true, 0, 38, 31,
     0.00625, 0.04375},
    {"a restarted tick 9 ms later is followed at the pace of the leak", true, 3, 34, 31, 0.2, 2.85},
    {"a re-send of the last frame keeps the grid and the earliest", true, 1.6, kNone, 31, 0, 1.6},
    {"a frame after a re-send that looks 10 ms early (a stall ended) counts as a step early at most", false, 0, 15,
     31, -0.025, -0.175},
    {"a frame after a re-send that looks late counts in full", false, kNone, 25.8, 31, 0.1, 0.7},
};

TEST(SendDeadlineTest, ThePhaseFollowsTheEarliestRecentPublish)
{
    for (const int64_t origin : kOrigins) {
        for (const PhaseCase& c : kPhaseCases) {
            GridPhase phase;
            phase.step = ns(0.123); // whatever the previous send left
            phase.lastWasNew = c.lastWasNew;
            if (c.earliest != kNone)
                phase.earliest = ns(c.earliest);
            const std::optional<int64_t> publishedAt =
                c.publishedAt == kNone ? std::nullopt : std::optional<int64_t>(origin + ns(c.publishedAt));
            followPublish(phase, kInterval, publishedAt, origin + ns(c.deadline));
            EXPECT_EQ(phase.step, ns(c.step)) << c.what;
            EXPECT_EQ(phase.lastWasNew, c.publishedAt != kNone) << c.what;
            ASSERT_TRUE(phase.earliest.has_value()) << c.what;
            EXPECT_EQ(*phase.earliest, ns(c.earliestAfter)) << c.what;
        }
    }
}

// The thread against a script of publishes: it sleeps to each deadline, sends the newest
// frame published by then (a send takes 0.1 ms), and notes which publish it carried.
struct Send {
    int64_t at;
    int64_t deadline;
    std::optional<int64_t> publishedAt;
};

// The thread wakes `by` late for the first deadline at or after `from`.
struct LateWake {
    int64_t from = 0;
    int64_t by = 0;
};

std::vector<Send> run(const std::vector<int64_t>& publishes, int64_t until, std::optional<LateWake> lateWake = {})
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
            if (lateWake && deadline && *deadline >= lateWake->from) {
                wake += lateWake->by;
                lateWake.reset();
            }
            now = std::min(wake, until);
            continue;
        }
        sends.push_back({now, *deadline, t.newFrameAt});
        followPublish(t.phase, t.interval, t.newFrameAt, *deadline);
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
// each publish late by 0 to 3.6 ms (a loaded main thread), one of them by 10 ms, and stops
// after 600 intervals.
TEST(SendDeadlineRunTest, TheGridSettlesJustAfterTheEarlyPublishesWithoutCrowdingTheWire)
{
    const RunCase cases[] = {
        {"the same phase", 0}, {"9 ms later", 9}, {"5 ms earlier", -5}, {"almost half an interval later", 12.4},
        {"almost half an interval earlier", -12.4},
    };
    constexpr int kPublishes = 600;
    constexpr int kSettled = 400;
    constexpr int kVeryLate = 500;
    const int64_t margin = sendMargin(kInterval);
    const int64_t step = maxPhaseStep(kInterval);
    const auto lateBy = [](int k) { return k == kVeryLate ? 10 * kMs : (k * 7 % 5) * ns(0.9); };
    for (const int64_t origin : kOrigins) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.what);
            std::vector<int64_t> publishes{origin};
            for (int k = 1; k <= kPublishes; ++k)
                publishes.push_back(origin + ns(c.offset) + 25 * k * kMs + lateBy(k));
            const std::vector<Send> sends = run(publishes, origin + (kPublishes + 60) * kInterval);
            ASSERT_GE(sends.size(), std::size_t{kPublishes + 55});
            std::optional<int64_t> settledPhase;
            for (std::size_t i = 1; i < sends.size(); ++i) {
                const int64_t spacing = sends[i].at - sends[i - 1].at;
                // Never crowded, never a gap: the wire's rate, moved a bounded step at most.
                ASSERT_GE(spacing, kInterval - step) << "send " << i;
                ASSERT_LE(spacing, kInterval + step) << "send " << i;
                if (sends[i].at < publishes[kSettled])
                    continue;
                // Once settled, the grid stays within two steps of where it was, the
                // publishes' wobble and the one 10 ms late notwithstanding, and after they stop.
                if (!settledPhase)
                    settledPhase = sends[i].at;
                const int64_t drift = (sends[i].at - *settledPhase + kInterval / 2) % kInterval - kInterval / 2;
                ASSERT_LE(std::abs(drift), 2 * step) << "send " << i;
                if (sends[i - 1].at > publishes.back() + kInterval) {
                    ASSERT_EQ(spacing, kInterval) << "send " << i;
                }
            }
            // Settled: a frame published on time leaves the margin after its publish (give or
            // take the two steps the grid may wander after the missed frame); one
            // published late by less than the margin rides the same deadline; the one 10 ms
            // late missed its deadline and the next publish replaced it before the next:
            // it never goes out on a send of its own.
            for (const Send& s : sends) {
                if (!s.publishedAt || *s.publishedAt < publishes[kSettled])
                    continue;
                ASSERT_NE(*s.publishedAt, publishes[kVeryLate]);
                const auto k = static_cast<int>(std::find(publishes.begin(), publishes.end(), *s.publishedAt) - publishes.begin());
                if (lateBy(k) < margin) {
                    EXPECT_NEAR(double(s.at - *s.publishedAt), double(margin - lateBy(k)), double(2 * step)) << "publish " << k;
                }
            }
        }
    }
}

// The tick and the wire's thread held up together on a loaded machine: a publish 13 ms late,
// and the thread waking 15 ms after that frame's deadline, so it takes the frame published
// after its deadline. That frame is late, not early: the grid stays where it had settled
// and the frames after it leave the margin after their publishes.
TEST(SendDeadlineRunTest, AFrameTakenByAThreadThatWokeLateDoesNotDragTheGrid)
{
    constexpr int kPublishes = 300;
    constexpr int kLate = 200;
    const int64_t margin = sendMargin(kInterval);
    const int64_t step = maxPhaseStep(kInterval);
    for (const int64_t origin : kOrigins) {
        std::vector<int64_t> publishes{origin};
        for (int k = 1; k <= kPublishes; ++k)
            publishes.push_back(origin + 25 * k * kMs + (k == kLate ? 13 * kMs : 0));
        const std::vector<Send> sends =
            run(publishes, origin + kPublishes * kInterval, LateWake{publishes[kLate - 1] + kInterval, 15 * kMs});
        std::size_t late = 0;
        while (late < sends.size() && sends[late].publishedAt != publishes[kLate])
            ++late;
        ASSERT_LT(late, sends.size());
        ASSERT_GE(sends[late].at - sends[late].deadline, 15 * kMs);
        // Settled before it; the deadlines keep that phase after it, and every frame after
        // it leaves the margin after its publish.
        ASSERT_EQ(sends[late - 1].at - *sends[late - 1].publishedAt, margin);
        for (std::size_t i = late + 1; i < sends.size(); ++i) {
            const int64_t drift = (sends[i].deadline - sends[late].deadline) % kInterval;
            ASSERT_LE(std::min(drift, kInterval - drift), 2 * step) << "send " << i;
            if (sends[i].publishedAt) {
                EXPECT_NEAR(double(sends[i].at - *sends[i].publishedAt), double(margin), double(2 * step)) << "send " << i;
            }
        }
    }
}

} // namespace
} // namespace brillor
