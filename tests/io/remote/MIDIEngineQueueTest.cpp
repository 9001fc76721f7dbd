// The hand-over between the ports' threads and the main thread: every message, in order,
// with its own bytes, one drain asked for per batch; no port is opened.
#include "support/FakeMidiInbox.h"

#include "io/remote/MIDIEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace brillor::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Messages go in through queue() and come out through engine.drain(), which hands each one to the
// inbox's onTake, where its bytes are copied into seen. A request for a drain is only counted in
// asked, not acted on, so a batch ends exactly where a test calls drain() itself. The tests then
// compare seen with what was queued, and logged with the lines the engine should have told.
class MIDIEngineQueueTest : public ::testing::Test {
protected:
    MIDIEngineQueueTest()
    {
        inbox.onRequestDrain = [this] { ++asked; };
        // The bytes are copied, so the comparisons after the drain do not depend on how long the
        // span stays valid. onSeen runs after the copy, so seen.size() already counts the message
        // in hand.
        inbox.onTake = [this](std::span<const uint8_t> b) {
            seen.emplace_back(b.begin(), b.end());
            if (onSeen)
                onSeen();
        };
    }
    void queue(const Bytes& b) { engine.queueMessage(b); }

    FakeMidiInbox inbox;
    MIDIEngine engine{MIDIEngine::Api::Alsa, inbox, [this](const std::string& text) { logged.push_back(text); }};
    std::vector<std::string> logged;
    // Asked on the threads that queue, read on the test's.
    std::atomic<int> asked{0};
    // Filled within drain(), which the tests call on their own thread, so it needs no lock.
    std::vector<Bytes> seen;
    std::function<void()> onSeen;
};

TEST_F(MIDIEngineQueueTest, EveryMessageArrivesInOrderWithItsOwnBytes)
{
    // Lengths run from 1 to 7 bytes and {0x90, 60, 100} comes twice: cutting to three bytes or
    // merging equal messages would show.
    const std::vector<Bytes> sent = {{0x90, 60, 100}, {0xF1, 0x23}, {0xF0, 1, 2, 3, 4, 5, 0xF7}, {0xFE},
                                     {0x90, 60, 100}, {0xB0, 20, 64, 9}, {0x80, 61, 0}};
    for (const Bytes& b : sent)
        queue(b);
    EXPECT_EQ(asked.load(), 1) << "one drain asked for the batch";
    EXPECT_EQ(engine.queued(), sent.size());
    EXPECT_EQ(engine.drain(), sent.size());
    EXPECT_EQ(seen, sent);
    EXPECT_EQ(engine.drain(), 0u);

    queue({0x90, 1, 1});
    EXPECT_EQ(asked.load(), 2) << "the first message after a drain asks again";
}

TEST_F(MIDIEngineQueueTest, ADrainWithinAHandlerLeavesTheRestToTheDrainUnderWay)
{
    queue({0x90, 1, 1});
    queue({0x90, 2, 1});
    // Acts on the first message only, as seen.size() is 2 and 3 for the others. The nested drain
    // returns 0, and the outer one also delivers the message queued meanwhile, hence its count of
    // 3.
    onSeen = [this] {
        if (seen.size() == 1) {
            queue({0x90, 3, 1}); // arrives while the first is handled
            EXPECT_EQ(engine.drain(), 0u);
        }
    };
    EXPECT_EQ(engine.drain(), 3u);
    EXPECT_EQ(seen, (std::vector<Bytes>{{0x90, 1, 1}, {0x90, 2, 1}, {0x90, 3, 1}}));
}

TEST_F(MIDIEngineQueueTest, MessagesFromSeveralThreadsKeepEachThreadsOrder)
{
    constexpr int kThreads = 4, kEach = 3000;
    std::vector<std::thread> ports;
    for (int t = 0; t < kThreads; ++t)
        ports.emplace_back([this, t] {
            // The message number is split into 7-bit halves: 2999 becomes 55 and 23, and 55 | (23
            // << 7) gives 2999 again below.
            for (int i = 0; i < kEach; ++i)
                queue({static_cast<uint8_t>(0x90 + t), static_cast<uint8_t>(i & 0x7F), static_cast<uint8_t>(i >> 7)});
        });
    std::size_t drained = 0;
    while (drained < static_cast<std::size_t>(kThreads * kEach))
        drained += engine.drain();
    for (auto& p : ports)
        p.join();
    // The next number expected of each thread; how the threads' messages interleave is left open.
    std::vector<int> next(kThreads, 0);
    for (const Bytes& b : seen) {
        const int t = b[0] - 0x90;
        ASSERT_EQ(b[1] | (b[2] << 7), next[static_cast<std::size_t>(t)]) << "thread " << t;
        ++next[static_cast<std::size_t>(t)];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
}

// A main thread held up while a controller streams: past the bound the oldest messages go,
// the newest all arrive in order, and each overflow is told in one line.
TEST_F(MIDIEngineQueueTest, PastTheBoundTheOldestGoWithOneLinePerOverflow)
{
    constexpr std::size_t kBound = MidiMessageQueue::kDefaultBound, kOver = 100;
    // Three 7-bit groups keep the numbers distinct, so a lost message can be told by its bytes:
    // 20000 gives 32, 28, 1.
    auto message = [](std::size_t i) {
        return Bytes{0xB0, static_cast<uint8_t>(i & 0x7F), static_cast<uint8_t>((i >> 7) & 0x7F), static_cast<uint8_t>(i >> 14)};
    };
    for (std::size_t i = 0; i < kBound; ++i)
        queue(message(i));
    EXPECT_EQ(engine.drain(), kBound) << "up to the bound nothing is lost";
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(seen.front(), message(0));
    EXPECT_EQ(seen.back(), message(kBound - 1));

    seen.clear();
    for (std::size_t i = 0; i < kBound + kOver; ++i)
        queue(message(i));
    EXPECT_EQ(engine.drain(), kBound);
    ASSERT_EQ(seen.size(), kBound);
    // Messages 0 to 99 were dropped, so seen[0] is message 100.
    for (std::size_t k = 0; k < seen.size(); ++k)
        ASSERT_EQ(seen[k], message(kOver + k)) << "message " << k;
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("overflowed"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("100"), std::string::npos) << logged[0];

    queue(message(1));
    EXPECT_EQ(engine.drain(), 1u);
    EXPECT_EQ(logged.size(), 1u) << "no line without an overflow";
    // One message past the bound is enough for a second line.
    for (std::size_t i = 0; i < kBound + 1; ++i)
        queue(message(i));
    engine.drain();
    EXPECT_EQ(logged.size(), 2u) << "the next overflow has a line of its own";
}

} // namespace
} // namespace brillor::test
