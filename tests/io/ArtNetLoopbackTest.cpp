// Art-Net output on a real UDP socket, received on 127.0.0.1.

#include "engine/core/IniFile.h"
#include "engine/output/ArtNetSender.h"
#include "io/output/UdpDatagramSocket.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace brillor {
namespace {

// A UDP receiver on 127.0.0.1 and a port of the system's choosing.
class Receiver {
public:
    Receiver()
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // Zeroed, so sin_port is 0 and bind picks a free port; getsockname then reads back which
        // one, in network byte order.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Receiver() { ::close(fd_); }
    uint16_t port() const { return port_; }
    // The next datagram, empty when none comes within a second.
    std::vector<uint8_t> next()
    {
        pollfd p{fd_, POLLIN, 0};
        // A time-out, a failed recv and a zero-length datagram all end up as an empty vector. A
        // datagram longer than the 2048-byte buffer would be cut, which is well above the 530
        // bytes of an Art-Net frame.
        if (::poll(&p, 1, 1000) <= 0)
            return {};
        std::vector<uint8_t> buf(2048);
        const ssize_t n = ::recv(fd_, buf.data(), buf.size(), 0);
        buf.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return buf;
    }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};

struct ArtNetLoopback : ::testing::Test {
    test::TempDir dir;
    Receiver receiver;
    UdpDatagramSocket socket;
    // Members are built in the order written, so the receiver is already bound when its port is
    // asked for here. On destruction the sender goes first, ahead of the socket it was given.
    ArtNetSender sender{socket, dir / "zel.ini", receiver.port()};

    // The sender is built before this file is written, so the destination has to be read when
    // Art-Net starts, not in the constructor.
    void SetUp() override
    {
        ASSERT_TRUE(writeIniString(dir / "zel.ini", "ArtNet", "Destination", "127.0.0.1"));
    }
};

TEST_F(ArtNetLoopback, everyUniverseOfAThreeUniverseShowArrivesAsArtDmx)
{
    ASSERT_EQ(sender.startArtNet(), ArtNetSender::kEnabledText);
    EXPECT_EQ(sender.destination(), "127.0.0.1");
    std::vector<uint8_t> levels(3 * 512);
    // The c / 512 term tells the universes apart: 512 * 31 = 15872 is 62 * 256, so without it the
    // three blocks would hold the same bytes.
    for (std::size_t c = 0; c < levels.size(); ++c)
        levels[c] = static_cast<uint8_t>((c * 31 + c / 512) & 0xFF);

    // 256 ticks carry the sequence once past its end: tick 255 sends 255 and tick 256 sends 1,
    // since 0 is skipped.
    for (int tick = 1; tick <= 256; ++tick) {
        sender.sendLevels(levels);
        for (uint16_t u = 0; u < 3; ++u) {
            const std::vector<uint8_t> p = receiver.next();
            // 18 header bytes and 512 levels.
            ASSERT_EQ(p.size(), 530u) << "tick " << tick << " universe " << u + 1;
            EXPECT_EQ(std::string(p.begin(), p.begin() + 8), std::string("Art-Net\0", 8));
            // OpCode is sent low byte first, ProtVer and Length high byte first.
            EXPECT_EQ(p[8] | (p[9] << 8), 0x5000) << "OpCode";
            EXPECT_EQ((p[10] << 8) | p[11], 14) << "ProtVer";
            EXPECT_EQ(p[12], tick <= 255 ? tick : tick - 255) << "Sequence";
            EXPECT_EQ(p[14] | ((p[15] & 0x7F) << 8), u) << "Port-Address";
            EXPECT_EQ((p[16] << 8) | p[17], 512) << "Length";
            if (tick == 1) {
                EXPECT_TRUE(std::equal(p.begin() + 18, p.end(), levels.begin() + u * 512)) << "data of universe " << u + 1;
            }
        }
    }
    EXPECT_TRUE(receiver.next().empty());
}

TEST_F(ArtNetLoopback, startWhileRunningAndStopWhenStoppedChangeNothing)
{
    ASSERT_EQ(sender.startArtNet(), ArtNetSender::kEnabledText);
    EXPECT_EQ(sender.startArtNet(), "");
    const std::vector<uint8_t> levels(512, 9);
    sender.sendLevels(levels);
    const auto first = receiver.next();
    ASSERT_EQ(first.size(), 530u);
    EXPECT_EQ(first[12], 1);
    sender.stopArtnet();
    sender.stopArtnet();
    EXPECT_FALSE(sender.artNetEnabled());
    sender.sendLevels(levels);
    EXPECT_TRUE(receiver.next().empty());
    ASSERT_EQ(sender.startArtNet(), ArtNetSender::kEnabledText);
    sender.sendLevels(levels);
    EXPECT_EQ(receiver.next().size(), 530u);
}

// A frame's datagrams go out as one batch; one that cannot go (too long for UDP) is lost
// alone, the ones after it still go, in order.
TEST_F(ArtNetLoopback, aBatchArrivesInOrderAndAFailedDatagramCostsOnlyItself)
{
    ASSERT_EQ(socket.open("127.0.0.1", receiver.port()), "");
    std::vector<std::vector<uint8_t>> payloads;
    // Sizes 20 to 83 and the fill value both follow i, so a swapped or damaged datagram shows up.
    for (int i = 0; i < 64; ++i)
        payloads.emplace_back(static_cast<std::size_t>(20 + i), static_cast<uint8_t>(i));
    payloads[10].assign(70000, 0xEE); // beyond the largest UDP datagram
    // The spans point into payloads, so they are taken after entry 10 is reassigned; that assign
    // may move its buffer.
    std::vector<std::span<const uint8_t>> batch(payloads.begin(), payloads.end());
    EXPECT_EQ(socket.sendBatch(batch), 63u);
    for (int i = 0; i < 64; ++i) {
        if (i == 10)
            continue;
        const std::vector<uint8_t> got = receiver.next();
        EXPECT_EQ(got, payloads[static_cast<std::size_t>(i)]) << "datagram " << i;
    }
    EXPECT_TRUE(receiver.next().empty());
    socket.close();
    EXPECT_EQ(socket.sendBatch(batch), 0u);
}

TEST_F(ArtNetLoopback, aDestinationThatIsNoIpv4AddressIsRefused)
{
    ASSERT_TRUE(writeIniString(dir / "zel.ini", "ArtNet", "Destination", "lights.local"));
    const std::string message = sender.startArtNet();
    // rfind with position 0 tests whether the message starts with the prefix.
    EXPECT_EQ(message.rfind(ArtNetSender::kErrorPrefix, 0), 0u) << message;
    EXPECT_FALSE(sender.artNetEnabled());
}

} // namespace
} // namespace brillor
