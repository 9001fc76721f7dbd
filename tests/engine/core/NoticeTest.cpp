/*
 * Exercises the contract between Notice and the Subscription tokens it hands out: subscribe
 * attaches a handler, raise calls the attached handlers in order, and ending a token detaches its
 * handler. Most handlers capture locals by reference and record their calls there, so the expected
 * values show who ran and when. The later tests change the subscriptions, or end the notice
 * itself, while a raise is still running.
 */
#include "engine/core/Notice.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace brillor;

TEST(Notice, HandlersRunInSubscriptionOrderWithTheArguments)
{
    Notice<int, const std::string&> notice;
    std::vector<std::string> heard;
    Subscription a = notice.subscribe([&](int n, const std::string& s) { heard.push_back("a" + std::to_string(n) + s); });
    Subscription b = notice.subscribe([&](int n, const std::string& s) { heard.push_back("b" + std::to_string(n) + s); });
    notice.raise(7, "x");
    EXPECT_EQ(heard, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Notice, DestroyingOrResettingTheTokenUnsubscribes)
{
    Notice<> notice;
    int a = 0, b = 0, c = 0;
    Subscription keep = notice.subscribe([&] { ++a; });
    {
        Subscription gone = notice.subscribe([&] { ++b; });
        // Both tokens are alive here, so a and b count this raise; b misses the next one because
        // its token ends with the block.
        notice.raise();
    }
    Subscription reset = notice.subscribe([&] { ++c; });
    reset.reset();
    notice.raise();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(notice.subscriberCount(), 1u);
}

TEST(Notice, UnsubscribingDuringARaise)
{
    Notice<> notice;
    std::vector<std::string> heard;
    // Declared empty before the handlers so that the second one can capture them by reference and
    // reset them once they are filled.
    std::optional<Subscription> self, later;
    Subscription first = notice.subscribe([&] { heard.push_back("first"); });
    // The second handler drops itself and the one after it.
    self = notice.subscribe([&] {
        heard.push_back("self");
        self.reset();
        later.reset();
    });
    later = notice.subscribe([&] { heard.push_back("later"); });
    Subscription last = notice.subscribe([&] { heard.push_back("last"); });
    notice.raise();
    notice.raise();
    // The first raise passes over "later", dropped before its turn, yet still reaches "last"; the
    // second finds two handlers left.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "self", "last", "first", "last"}));
}

TEST(Notice, AHandlerAddedDuringARaiseWaitsForTheNext)
{
    Notice<> notice;
    int added = 0;
    std::vector<Subscription> tokens;
    tokens.push_back(notice.subscribe([&] {
        // On the second raise tokens already holds two entries, so the handler subscribes once.
        if (tokens.size() == 1)
            tokens.push_back(notice.subscribe([&] { ++added; }));
    }));
    notice.raise();
    EXPECT_EQ(added, 0);
    notice.raise();
    EXPECT_EQ(added, 1);
}

TEST(Notice, AMovedTokenKeepsTheSubscription)
{
    Notice<> notice;
    int heard = 0;
    Subscription moved;
    {
        Subscription original = notice.subscribe([&] { ++heard; });
        moved = std::move(original);
    }
    notice.raise();
    EXPECT_EQ(heard, 1);
    // Assigning over a live token ends its old subscription.
    int other = 0;
    moved = notice.subscribe([&] { ++other; });
    notice.raise();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(other, 1);
    Subscription taken(std::move(moved));
    notice.raise();
    EXPECT_EQ(other, 2);
    EXPECT_EQ(notice.subscriberCount(), 1u);
}

TEST(Notice, ATokenMayOutliveItsNotice)
{
    Subscription token;
    auto held = std::make_shared<int>(0);
    auto notice = std::make_unique<Notice<>>();
    token = notice->subscribe([held] {});
    // The two owners are this local and the handler's captured copy, so the count tells whether
    // the handler still exists.
    EXPECT_EQ(held.use_count(), 2);
    // The notice's end lets go of the handler; the token then ends without it.
    notice.reset();
    EXPECT_EQ(held.use_count(), 1);
    token.reset();
    Subscription again = std::move(token);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(Notice, AHandlerMayEndTheNoticeItHears)
{
    auto notice = std::make_unique<Notice<>>();
    int after = 0;
    Subscription ends = notice->subscribe([&] { notice.reset(); });
    Subscription next = notice->subscribe([&] { ++after; });
    notice->raise();
    EXPECT_EQ(notice, nullptr);
    // The raise carries on to the second handler although the first destroyed the notice.
    EXPECT_EQ(after, 1);
}
