// The queue between the MIDI ports' threads and the main thread: a full ring, a longer
// message and a drain asked for once per batch must not change the order.
#include "engine/remote/MidiMessageQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace brillor::test {
namespace {

using Bytes = std::vector<uint8_t>;

struct Taken {
    std::vector<Bytes> seen;
    std::size_t from(MidiMessageQueue& queue)
    {
        return queue.takeAll([this](std::span<const uint8_t> b) { seen.emplace_back(b.begin(), b.end()); });
    }
};

class MidiMessageQueueWritersTest : public ::testing::TestWithParam<bool> {};

TEST_P(MidiMessageQueueWritersTest, AFullRingAndLongerMessagesKeepTheOrder)
{
    MidiMessageQueue queue(4);
    queue.setOneWriter(GetParam());
    std::vector<Bytes> sent;
    for (uint8_t i = 0; i < 10; ++i)
        sent.push_back({0x90, i, 1}); // the ring holds four, the rest wait in the list
    sent.push_back({0xF0, 1, 2, 3, 4, 0xF7});
    for (const Bytes& b : sent)
        queue.push(b, false);
    EXPECT_EQ(queue.size(), sent.size());
    Taken taken;
    EXPECT_EQ(taken.from(queue), sent.size());
    EXPECT_EQ(taken.seen, sent);

    // Taken empty, the ring is the way in again; a longer message goes round it in order.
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
    EXPECT_TRUE(queue.push(note, true));
    EXPECT_FALSE(queue.push(note, true));
    Taken taken;
    taken.from(queue);
    EXPECT_TRUE(queue.push(note, true)) << "the first after a drain began";
    EXPECT_FALSE(queue.push(note, false)) << "not asked for";
}

// Several port threads, or the one port thread when the queue is told there is only one.
TEST_P(MidiMessageQueueWritersTest, ThreadsFillingPastTheRingKeepTheirOwnOrder)
{
    MidiMessageQueue queue(8);
    queue.setOneWriter(GetParam());
    const int kThreads = GetParam() ? 1 : 4, kEach = 5000;
    std::vector<std::thread> ports;
    for (int t = 0; t < kThreads; ++t)
        ports.emplace_back([&queue, t] {
            for (int i = 0; i < kEach; ++i) {
                const Bytes b = {static_cast<uint8_t>(t), static_cast<uint8_t>(i & 0x7F), static_cast<uint8_t>(i >> 7)};
                if (i % 1000 == 999) // now and then one too long for a cell
                    queue.push(Bytes{b[0], b[1], b[2], 0, 0, 0}, false);
                else
                    queue.push(b, false);
            }
        });
    Taken taken;
    std::size_t count = 0;
    while (count < static_cast<std::size_t>(kThreads * kEach))
        count += taken.from(queue);
    for (auto& p : ports)
        p.join();
    std::vector<int> next(kThreads, 0);
    for (const Bytes& b : taken.seen) {
        const int t = b[0];
        ASSERT_EQ(b[1] | (b[2] << 7), next[static_cast<std::size_t>(t)]) << "thread " << t;
        ++next[static_cast<std::size_t>(t)];
    }
    EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
}

INSTANTIATE_TEST_SUITE_P(SeveralOrOne, MidiMessageQueueWritersTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "OneWriter" : "SeveralWriters";
                         });

} // namespace
} // namespace brillor::test
