/*
 * Drives the Art-Net sender through two fake sockets, one that records each call and one that
 * takes whole batches. A start reads the destination from the ini file and opens the socket. After
 * that, sendLevels cuts the levels into universes of 512 and sends one datagram for each, with a
 * sequence number of its own. Datagrams the socket did not take are added to a running failure
 * count.
 */
#include "engine/output/ArtNetSender.h"

#include "engine/core/IniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace brillor {
namespace {

// Has no batch call of its own, so the base class's version applies, and the datagrams still
// arrive one by one in `sent`.
struct RecordingSocket final : DatagramSocket {
    std::vector<std::pair<std::string, uint16_t>> opens;
    int closes = 0;
    std::string openError;
    std::vector<std::vector<uint8_t>> sent;
    std::string open(const std::string& address, uint16_t port) override
    {
        opens.emplace_back(address, port);
        return openError;
    }
    bool send(std::span<const uint8_t> d) override
    {
        // Copies the bytes, because a span only borrows them and the sender may reuse its buffer.
        sent.emplace_back(d.begin(), d.end());
        return true;
    }
    void close() override { ++closes; }
};

// A socket with a batch call of its own that lets through only the first `passes` of each
// batch.
struct BatchSocket final : DatagramSocket {
    std::vector<std::size_t> batches; // size of each batch
    // Lets everything through until a test lowers it.
    std::size_t passes = SIZE_MAX;
    int singles = 0;
    std::string open(const std::string&, uint16_t) override { return {}; }
    bool send(std::span<const uint8_t>) override
    {
        ++singles;
        return true;
    }
    std::size_t sendBatch(std::span<const std::span<const uint8_t>> datagrams) override
    {
        batches.push_back(datagrams.size());
        return std::min(passes, datagrams.size());
    }
    void close() override {}
};

TEST(ArtNetSenderBatch, aFrameIsOneBatchAndEveryDatagramThatDidNotGoCountsAsAFailure)
{
    test::TempDir dir;
    BatchSocket socket;
    ArtNetSender sender{socket, dir / "zel.ini", 7000};
    sender.startArtNet();
    const std::vector<uint8_t> levels(64 * 512, 7);
    sender.sendLevels(levels);
    EXPECT_EQ(socket.batches, std::vector<std::size_t>{64});
    EXPECT_EQ(socket.singles, 0);
    EXPECT_EQ(sender.sendFailures(), 0);
    socket.passes = 60;
    sender.sendLevels(levels);
    // 64 datagrams less the 60 that passed leaves 4.
    EXPECT_EQ(sender.sendFailures(), 4);
    socket.passes = 0;
    // 1535 levels still need three universes. None passes, so the count goes from 4 to 7.
    sender.sendLevels(std::vector<uint8_t>(3 * 512 - 1, 1));
    EXPECT_EQ(sender.sendFailures(), 7);
}

struct ArtNetFixture : ::testing::Test {
    test::TempDir dir;
    RecordingSocket socket;
    // Comes after `dir` and `socket`, which it is built from. Nothing has written the ini file
    // yet, so a first start uses the broadcast default.
    ArtNetSender sender{socket, dir / "zel.ini", 7000};
};

TEST_F(ArtNetFixture, startOpensTowardsTheDestinationSetting)
{
    EXPECT_EQ(sender.startArtNet(), "ArtNet Output Device Detected and Enabled");
    ASSERT_EQ(socket.opens.size(), 1u);
    EXPECT_EQ(socket.opens[0].first, "255.255.255.255");
    EXPECT_EQ(socket.opens[0].second, 7000);
    // The stop is needed because a start while running does nothing, and the changed setting is
    // read at the next real start.
    sender.stopArtnet();
    ASSERT_TRUE(writeIniString(dir / "zel.ini", "ArtNet", "Destination", "127.0.0.1"));
    sender.startArtNet();
    EXPECT_EQ(socket.opens.back().first, "127.0.0.1");
}

TEST_F(ArtNetFixture, startAndStopAreIdempotent)
{
    EXPECT_FALSE(sender.artNetEnabled());
    sender.stopArtnet();
    EXPECT_EQ(socket.closes, 0);
    sender.startArtNet();
    // An empty text, not the message of the first start, says that it was already on.
    EXPECT_EQ(sender.startArtNet(), "");
    EXPECT_EQ(socket.opens.size(), 1u);
    EXPECT_TRUE(sender.artNetEnabled());
    sender.stopArtnet();
    sender.stopArtnet();
    EXPECT_EQ(socket.closes, 1);
    EXPECT_FALSE(sender.artNetEnabled());
}

TEST_F(ArtNetFixture, aFailedStartLeavesOutputOffWithTheReason)
{
    socket.openError = "no network";
    EXPECT_EQ(sender.startArtNet(), "Error setting up ArtNet Drivers: no network");
    EXPECT_FALSE(sender.artNetEnabled());
    const std::vector<uint8_t> levels(512, 1);
    sender.sendLevels(levels);
    EXPECT_TRUE(socket.sent.empty());
}

TEST_F(ArtNetFixture, eachUniverseGoesToItsPortAddressWithItsOwnSequence)
{
    sender.startArtNet();
    // 1436 levels: two full universes and a third with 412. Each level holds its universe's number
    // counted from 1.
    std::vector<uint8_t> levels(3 * 512 - 100);
    for (std::size_t c = 0; c < levels.size(); ++c)
        levels[c] = static_cast<uint8_t>(c / 512 + 1);
    // Runs one tick past 255 to see the sequence go back to 1, without a 0, in each universe.
    for (int tick = 1; tick <= 256; ++tick) {
        socket.sent.clear();
        sender.sendLevels(levels);
        ASSERT_EQ(socket.sent.size(), 3u);
        for (std::size_t u = 0; u < 3; ++u) {
            const auto& p = socket.sent[u];
            ASSERT_EQ(p.size(), 530u);
            EXPECT_EQ(p[12], tick == 256 ? 1 : tick);
            EXPECT_EQ(p[14], u);
            EXPECT_EQ(p[15], 0);
        }
    }
    // The last universe was short: padded with zeros.
    EXPECT_EQ(socket.sent[2][18 + 411], 3);
    EXPECT_EQ(socket.sent[2][18 + 412], 0);
}

} // namespace
} // namespace brillor
