// The queue between the MIDI ports' threads and the main thread: messages of any length,
// several threads and a drain asked for once per batch must not change the order; past its
// bound the oldest messages go, and the count tells how many.
#include "engine/remote/MidiMessageQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

namespace brillor::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Pushes byte messages into MidiMessageQueue, drains them through Taken and compares what comes
// out with what went in. Taken copies the bytes of each message, so they can be compared after the
// drain has returned, and passes on the count that takeAll gives. Its list grows from drain to
// drain: the thread test relies on that, while a test that compares a second batch clears it
// first.
struct Taken {
    std::vector<Bytes> seen;
    std::size_t from(MidiMessageQueue& queue)
    {
        return queue.takeAll([this](std::span<const uint8_t> b) { seen.emplace_back(b.begin(), b.end()); });
    }
};

TEST(MidiMessageQueueTest, MessagesOfEveryLengthKeepTheOrder)
{
    MidiMessageQueue queue;
    std::vector<Bytes> sent;
    for (uint8_t i = 0; i < 10; ++i)
        sent.push_back({0x90, i, 1});
    // Six bytes after ten messages of three: a longer message must not overtake the short ones or
    // fall behind them.
    sent.push_back({0xF0, 1, 2, 3, 4, 0xF7});
    for (const Bytes& b : sent)
        queue.push(b, false);
    EXPECT_EQ(queue.size(), sent.size());
    Taken taken;
    EXPECT_EQ(taken.from(queue), sent.size());
    EXPECT_EQ(taken.seen, sent);

    // Taken empty, the queue takes more in the same order.
    const std::vector<Bytes> more = {{0x80, 1, 0}, {0xF0, 9, 9, 9, 9, 0xF7}, {0x80, 2, 0}, {0xF1, 0x10}};
    for (const Bytes& b : more)
        queue.push(b, false);
    taken.seen.clear();
    EXPECT_EQ(taken.from(queue), more.size());
    EXPECT_EQ(taken.seen, more);
    EXPECT_EQ(queue.size(), 0u);
}

TEST(MidiMessageQueueTest, ADrainIsAskedForOncePerBatch)
{
    MidiMessageQueue queue;
    const Bytes note = {0x90, 60, 100};
    // With true as second argument, push answers whether the caller must ask for a drain. The
    // first message says yes, the next no, because that drain will take both.
    EXPECT_TRUE(queue.push(note, true));
    EXPECT_FALSE(queue.push(note, true));
    Taken taken;
    taken.from(queue);
    EXPECT_TRUE(queue.push(note, true)) << "the first after a drain began";
    EXPECT_FALSE(queue.push(note, false)) << "not asked for";
}

// One port thread or several, the main thread taking while they push.
class MidiMessageQueueThreadsTest : public ::testing::TestWithParam<int> {};

TEST_P(MidiMessageQueueThreadsTest, EachThreadKeepsItsOwnOrder)
{
    MidiMessageQueue queue;
    // The thread body uses kEach without capturing it, which works only while it is a constant
    // known at compile time.
    const int kThreads = GetParam(), kEach = 5000;
    std::vector<std::thread> ports;
    for (int t = 0; t < kThreads; ++t)
        ports.emplace_back([&queue, t] {
            for (int i = 0; i < kEach; ++i) {
                // The message carries its thread and its number in two parts of seven bits: 4999
                // becomes 7 and 39, and 39 * 128 + 7 gives 4999 again.
                const Bytes b = {static_cast<uint8_t>(t), static_cast<uint8_t>(i & 0x7F), static_cast<uint8_t>(i >> 7)};
                if (i % 1000 == 999) // now and then a longer one
                    queue.push(Bytes{b[0], b[1], b[2], 0, 0, 0}, false);
                else
                    queue.push(b, false);
            }
        });
    Taken taken;
    std::size_t count = 0;
    // Ends only when every message has arrived, up to 20000 with four threads. A lost message, or
    // one dropped at the queue's bound, would keep this loop running forever.
    while (count < static_cast<std::size_t>(kThreads * kEach))
        count += taken.from(queue);
    // Joined before the vector goes, since destroying a running std::thread ends the program.
    for (auto& p : ports)
        p.join();
    std::vector<int> next(kThreads, 0);
    for (const Bytes& b : taken.seen) {
        const int t = b[0];
        // Order is promised within a thread only, so each thread has its own next number. A gap, a
        // repeat or a swap fails here.
        ASSERT_EQ(b[1] | (b[2] << 7), next[static_cast<std::size_t>(t)]) << "thread " << t;
        ++next[static_cast<std::size_t>(t)];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
}

INSTANTIATE_TEST_SUITE_P(OneOrFour, MidiMessageQueueThreadsTest, ::testing::Values(1, 4));

TEST(MidiMessageQueueTest, PastTheBoundTheOldestGoAndAreCounted)
{
    MidiMessageQueue queue(4);
    for (uint8_t i = 0; i < 4; ++i)
        queue.push(Bytes{0x90, i, 1}, false);
    EXPECT_EQ(queue.takeDropped(), 0u) << "up to the bound nothing goes";
    // Six more into a full queue of four push out messages 0 to 5, so 6 to 9 remain and the count
    // is 6.
    for (uint8_t i = 4; i < 10; ++i)
        queue.push(Bytes{0x90, i, 1}, false);
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue.takeDropped(), 6u);
    EXPECT_EQ(queue.takeDropped(), 0u) << "told once";
    Taken taken;
    EXPECT_EQ(taken.from(queue), 4u);
    EXPECT_EQ(taken.seen, (std::vector<Bytes>{{0x90, 6, 1}, {0x90, 7, 1}, {0x90, 8, 1}, {0x90, 9, 1}}));
}

TEST(MidiMessageQueueTest, AHandlerThatThrowsEndsTheTakeAndTheQueueGoesOn)
{
    MidiMessageQueue queue;
    queue.push(Bytes{0x90, 1, 1}, false);
    queue.push(Bytes{0x90, 2, 1}, false);
    // The handler throws on the first message. The second, never handed over, is gone as well: the
    // next take yields only the message pushed afterwards.
    EXPECT_THROW(queue.takeAll([](std::span<const uint8_t>) { throw std::runtime_error("handler"); }),
                 std::runtime_error);
    queue.push(Bytes{0x90, 3, 1}, false);
    Taken taken;
    EXPECT_EQ(taken.from(queue), 1u);
    EXPECT_EQ(taken.seen, (std::vector<Bytes>{{0x90, 3, 1}}));
}

} // namespace
} // namespace brillor::test
