// The wire's thread never waits on the memory manager: once started, neither publishing a
// frame of the largest show nor sending it (USB interfaces, Art-Net on a real UDP socket)
// allocates, even when the show grew after the start.
//
// The allocations are counted by this executable's replacement of operator new, on the
// threads that mark themselves: the test's own thread and the wire's thread (marked by the
// first send that reaches a fake interface). Sanitizer builds keep their own allocator.
#include "io/output/DmxFrameSender.h"
#include "support/Eventually.h"

#include "engine/core/IniFile.h"
#include "engine/output/ArtNetSender.h"
#include "engine/show/ShowState.h"
#include "io/output/UdpDatagramSocket.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
thread_local bool counted = false;

} // namespace

#if !defined(BRILLOR_SANITIZED)
void* operator new(std::size_t size)
{
    if (counted && counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace brillor {
namespace {

using test::eventually;

// An interface that takes the frame and nothing else; its send marks the wire's thread.
struct QuietUsb final : UsbUniverseOutput {
    std::atomic<int> sends{0};
    bool isOutputMode() const override { return true; }
    int32_t universeNumber() const override { return 1; }
    void sendDmxData(std::span<const int32_t, kDmxFrameSize>) override
    {
        counted = true;
        sends.fetch_add(1, std::memory_order_relaxed);
    }
};

WireFrame frameOf(std::size_t universes, QuietUsb& usb, ArtNetSender& artNet, uint64_t tick)
{
    WireFrame frame;
    frame.tick = tick;
    frame.usb.resize(universes);
    for (WireUniverse& u : frame.usb) {
        u.device = &usb;
        u.levels.fill(static_cast<int32_t>(tick % 256));
    }
    frame.usbCount = universes;
    frame.artNet = &artNet;
    frame.artNetLevels.assign(universes * kChannelsPerUniverse, static_cast<uint8_t>(tick));
    return frame;
}

TEST(SenderAllocationTest, PublishingAndSendingTheLargestShowAllocateNothingAfterTheStart)
{
#if defined(BRILLOR_SANITIZED)
    GTEST_SKIP() << "sanitizer builds count no allocations";
#endif
    test::TempDir dir;
    ASSERT_TRUE(writeIniString(dir / "zel.ini", "ArtNet", "Destination", "127.0.0.1"));
    UdpDatagramSocket socket;
    ArtNetSender artNet{socket, dir / "zel.ini"};
    ASSERT_EQ(artNet.startArtNet(), ArtNetSender::kEnabledText);
    QuietUsb usb;
    DmxFrameSender sender{1};
    sender.start();

    // A one-universe show runs first; the largest one is loaded while the wire runs.
    sender.publish(frameOf(1, usb, artNet, 1));
    ASSERT_TRUE(eventually([&] { return usb.sends.load() >= 3; }));
    const std::size_t largest = static_cast<std::size_t>(kMaxUniverses);
    WireFrame big = frameOf(largest, usb, artNet, 2);

    counted = true;
    counting = true;
    for (uint64_t tick = 2; tick < 12; ++tick) {
        big.tick = tick;
        const uint64_t sent = sender.framesSent();
        sender.publish(big);
        if (!eventually([&] { return sender.framesSent() >= sent + 2; }))
            break;
    }
    counting = false;
    counted = false;

    EXPECT_EQ(sender.lastSentTick(), 11u);
    EXPECT_EQ(allocations.load(), 0);
    sender.stop();
    EXPECT_EQ(artNet.sendFailures(), 0);
}

} // namespace
} // namespace brillor
