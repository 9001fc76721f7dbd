// The wire's thread against fake outputs on a short interval. Everything is asserted by
// counts and contents; waits only bound how long a test may take.
#include "io/output/DmxFrameSender.h"
#include "support/Eventually.h"

#include "engine/output/DmxDevices.h"
#include "engine/output/HardwarePageModel.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"
#include "support/FakeDmxInterface.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace brillor {
namespace {

using ::testing::HasSubstr;

using test::eventually;

// A USB interface that records every frame it is sent, and checks that no other frame
// was being sent to it at the same time.
struct RecordingUsb final : UsbUniverseOutput {
    mutable std::mutex mutex;
    std::vector<std::array<int32_t, kDmxFrameSize>> frames;
    std::atomic<int> sends{0};
    std::atomic<bool> inSend{false};
    std::atomic<int> overlaps{0};
    std::chrono::microseconds sendTime{0};
    std::atomic<bool> hold{false}; // a send waits while set
    bool fail = false;
    // When each send began and ended.
    std::vector<std::chrono::steady_clock::time_point> began, ended;

    bool isOutputMode() const override { return true; }
    int32_t universeNumber() const override { return 1; }
    void sendDmxData(std::span<const int32_t, kDmxFrameSize> frame) override
    {
        const auto start = std::chrono::steady_clock::now();
        if (inSend.exchange(true))
            ++overlaps;
        if (fail) {
            inSend = false;
            throw std::runtime_error("device gone");
        }
        if (sendTime.count() > 0)
            std::this_thread::sleep_for(sendTime);
        while (hold)
            std::this_thread::yield();
        {
            std::lock_guard<std::mutex> lock(mutex);
            frames.emplace_back();
            std::copy(frame.begin(), frame.end(), frames.back().begin());
            began.push_back(start);
            ended.push_back(std::chrono::steady_clock::now());
        }
        inSend = false;
        ++sends;
    }
    std::vector<std::array<int32_t, kDmxFrameSize>> taken() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames;
    }
};

struct RecordingArtNet final : ArtNetOutput {
    mutable std::mutex mutex;
    std::vector<std::vector<uint8_t>> frames;
    std::atomic<int> sends{0};
    void sendLevels(std::span<const uint8_t> levels) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            frames.emplace_back(levels.begin(), levels.end());
        }
        ++sends;
    }
    std::vector<std::vector<uint8_t>> taken() const
    {
        std::lock_guard<std::mutex> lock(mutex);
        return frames;
    }
};

// Frame k carries its number in its first two addresses and a pattern of k in all the
// others, so a frame mixed from two publications shows.
int32_t usbLevel(uint64_t k, std::size_t i)
{
    return i == 0 ? static_cast<int32_t>(k % 256) : i == 1 ? static_cast<int32_t>(k / 256 % 256) : static_cast<int32_t>((k * 7 + i) % 256);
}
uint8_t artNetLevel(uint64_t k, std::size_t i) { return static_cast<uint8_t>(usbLevel(k, i) ^ 0x5a); }

WireFrame frameNumber(uint64_t k, RecordingUsb* usb, RecordingArtNet* artNet)
{
    WireFrame f;
    f.tick = k;
    if (usb) {
        f.usb.resize(1);
        f.usb[0].device = usb;
        for (std::size_t i = 0; i < kDmxFrameSize; ++i)
            f.usb[0].levels[i] = usbLevel(k, i);
        f.usbCount = 1;
    }
    f.artNet = artNet;
    f.artNetLevels.resize(1024);
    for (std::size_t i = 0; i < f.artNetLevels.size(); ++i)
        f.artNetLevels[i] = artNetLevel(k, i);
    return f;
}

// The frame's number when the whole frame is that one publication, else -1 (torn).
int64_t uniform(const std::array<int32_t, kDmxFrameSize>& frame)
{
    const uint64_t k = static_cast<uint64_t>(frame[0]) + 256u * static_cast<uint64_t>(frame[1]);
    for (std::size_t i = 0; i < kDmxFrameSize; ++i)
        if (frame[i] != usbLevel(k, i))
            return -1;
    return static_cast<int64_t>(k);
}
int64_t uniform(const std::vector<uint8_t>& levels)
{
    if (levels.size() != 1024)
        return -1;
    const uint64_t k = static_cast<uint64_t>(levels[0] ^ 0x5a) + 256u * static_cast<uint64_t>(levels[1] ^ 0x5a);
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] != artNetLevel(k, i))
            return -1;
    return static_cast<int64_t>(k);
}

TEST(DmxFrameSenderTest, EveryPublishedFrameGoesOutWholeAndNewerFramesWin)
{
    RecordingUsb usb;
    RecordingArtNet artNet;
    DmxFrameSender sender(1);
    sender.start();
    // The publisher outpaces the wire; frames overwrite each other in the back buffer.
    for (uint64_t k = 1; k <= 3000; ++k) {
        sender.publish(frameNumber(k, &usb, &artNet));
        if (k % 100 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ASSERT_TRUE(eventually([&] { return sender.lastSentTick() == 3000; }));
    sender.stop();

    const auto usbFrames = usb.taken();
    const auto artNetFrames = artNet.taken();
    ASSERT_GE(usbFrames.size(), 2u);
    ASSERT_EQ(usbFrames.size(), artNetFrames.size()); // both outputs on every send
    int64_t previous = 0;
    for (std::size_t i = 0; i < usbFrames.size(); ++i) {
        const int64_t k = uniform(usbFrames[i]);
        ASSERT_NE(k, -1) << "torn USB frame " << i;
        // The Art-Net bytes of the same send belong to the same frame.
        ASSERT_EQ(uniform(artNetFrames[i]), k) << i;
        // Never an older frame after a newer one.
        ASSERT_GE(k, previous) << i;
        previous = k;
    }
    EXPECT_EQ(uniform(usbFrames.back()), 3000); // the newest, last
    EXPECT_EQ(usb.overlaps.load(), 0);
    EXPECT_EQ(sender.framesPublished(), 3000u);
}

TEST(DmxFrameSenderTest, KeepsItsRateWithTheLastFrameWhileThePublisherStalls)
{
    RecordingUsb usb;
    RecordingArtNet artNet;
    DmxFrameSender sender(1);
    sender.start();
    sender.publish(frameNumber(7, &usb, &artNet));
    // Nothing more is published; the wire goes on sending frame 7.
    ASSERT_TRUE(eventually([&] { return usb.sends.load() >= 30 && artNet.sends.load() >= 30; }));
    // A burst after the stall: the newest frame goes out, and stays the one sent.
    for (uint64_t k = 8; k <= 40; ++k)
        sender.publish(frameNumber(k, &usb, &artNet));
    ASSERT_TRUE(eventually([&] { return sender.lastSentTick() == 40; }));
    const int sendsAtNewest = usb.sends.load();
    ASSERT_TRUE(eventually([&] { return usb.sends.load() >= sendsAtNewest + 10; }));
    sender.stop();

    const auto frames = usb.taken();
    std::size_t i = 0;
    for (; i < frames.size() && uniform(frames[i]) == 7; ++i) {
    }
    EXPECT_GE(i, 30u);
    // After the stall: a few of the burst's frames at most, then 40 on every deadline.
    ASSERT_LT(i, frames.size());
    for (std::size_t j = i; j < frames.size(); ++j) {
        const int64_t k = uniform(frames[j]);
        EXPECT_GE(k, 8) << j;
        EXPECT_LE(k, 40) << j;
    }
    EXPECT_EQ(uniform(frames.back()), 40);
    EXPECT_GE(std::count_if(frames.begin() + static_cast<std::ptrdiff_t>(i), frames.end(),
                            [](const auto& f) { return uniform(f) == 40; }),
              10);
    EXPECT_EQ(sender.framesPublished(), 34u);
    EXPECT_EQ(sender.framesSent(), static_cast<uint64_t>(frames.size()));
}

// The first frame sets the grid; the tick then publishes at another phase (restarted), 3 ms
// after the first frame, just after the deadlines of that grid. The grid follows: after a
// while a frame leaves the margin after its publish, where a grid that kept its phase would
// hold each one for almost an interval.
TEST(DmxFrameSenderTest, TheDeadlinesSettleJustAfterThePublishes)
{
    using namespace std::chrono;
    using namespace std::chrono_literals;
    constexpr int kFrames = 80;
    RecordingUsb usb;
    DmxFrameSender sender(10);
    sender.start();
    const auto first = steady_clock::now();
    sender.publish(frameNumber(1, &usb, nullptr));
    std::vector<steady_clock::time_point> published(kFrames + 1);
    for (int k = 2; k <= kFrames; ++k) {
        std::this_thread::sleep_until(first + 3ms + k * 10ms);
        published[static_cast<std::size_t>(k)] = steady_clock::now();
        sender.publish(frameNumber(static_cast<uint64_t>(k), &usb, nullptr));
    }
    ASSERT_TRUE(eventually([&] { return sender.lastSentTick() == kFrames; }));
    sender.stop();

    // How long each of the last 20 frames waited for its send: settled, the margin (2.5 ms);
    // with the first grid, 9.5 ms. The lower quartile: on a loaded machine the sender's
    // thread wakes late now and then (that only lengthens a wait), and a frame the test's
    // thread publishes late rides the next deadline.
    std::vector<nanoseconds> waits;
    {
        std::lock_guard<std::mutex> lock(usb.mutex);
        for (std::size_t i = 0; i < usb.frames.size(); ++i) {
            const int64_t k = uniform(usb.frames[i]);
            ASSERT_NE(k, -1);
            if (k > kFrames - 20 && (i == 0 || uniform(usb.frames[i - 1]) != k))
                waits.push_back(usb.began[i] - published[static_cast<std::size_t>(k)]);
        }
    }
    ASSERT_GE(waits.size(), 10u);
    const auto quartile = waits.begin() + static_cast<std::ptrdiff_t>(waits.size() / 4);
    std::nth_element(waits.begin(), quartile, waits.end());
    EXPECT_LT(*quartile, 5ms);
}

// A device write held up for 113 ms: the frame goes out late, and the next send keeps its
// distance from it instead of following 0.3 ms later to catch up with the grid.
TEST(DmxFrameSenderTest, ASendHeldUpIsNotFollowedByACatchUpSend)
{
    using namespace std::chrono_literals;
    RecordingUsb usb;
    DmxFrameSender sender(20);
    sender.start();
    sender.publish(frameNumber(1, &usb, nullptr));
    ASSERT_TRUE(eventually([&] { return usb.sends.load() >= 2; }));
    usb.hold = true;
    ASSERT_TRUE(eventually([&] { return usb.inSend.load(); }));
    std::this_thread::sleep_for(113ms);
    usb.hold = false;
    const int held = usb.sends.load() + 1;
    ASSERT_TRUE(eventually([&] { return usb.sends.load() >= held + 3; }));
    sender.stop();
    std::lock_guard<std::mutex> lock(usb.mutex);
    ASSERT_GE(usb.ended.at(static_cast<std::size_t>(held - 1)) - usb.began.at(static_cast<std::size_t>(held - 1)), 100ms);
    for (std::size_t i = static_cast<std::size_t>(held); i < usb.began.size(); ++i)
        EXPECT_GE(usb.began[i] - usb.ended[i - 1], 10ms) << "send " << i;
    EXPECT_GE(sender.missedDeadlines(), 4u);
}

TEST(DmxFrameSenderTest, StopsAtTheNextDeadlineAfterALastFrame)
{
    RecordingUsb usb;
    DmxFrameSender sender(40);
    sender.start();
    sender.publish(frameNumber(1, &usb, nullptr));
    ASSERT_TRUE(eventually([&] { return usb.sends.load() >= 2; }));
    sender.publish(frameNumber(2, &usb, nullptr));
    const uint64_t before = sender.deadlines();
    sender.stop();
    EXPECT_FALSE(sender.running());
    // At most the deadline that was already coming, which carried the last frame.
    EXPECT_LE(sender.deadlines(), before + 2);
    EXPECT_GE(sender.deadlines(), before + 1);
    EXPECT_EQ(uniform(usb.taken().back()), 2);
    // Nothing goes out after the stop.
    const int sends = usb.sends.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(usb.sends.load(), sends);
    // A stopped sender starts again.
    sender.start();
    sender.publish(frameNumber(3, &usb, nullptr));
    ASSERT_TRUE(eventually([&] { return sender.lastSentTick() == 3; }));
}

TEST(DmxFrameSenderTest, TakenBackOutputsAreLeftAloneUntilTheNextFrame)
{
    RecordingUsb usb;
    usb.sendTime = std::chrono::microseconds(500);
    DmxFrameSender sender(1);
    sender.start();
    for (uint64_t k = 1; k <= 20; ++k) {
        sender.publish(frameNumber(k, &usb, nullptr));
        ASSERT_TRUE(eventually([&] { return sender.lastSentTick() == k; }));
        sender.takeBack();
        // No send is under way once it returns, and none starts.
        EXPECT_FALSE(usb.inSend.load()) << k;
        const int sends = usb.sends.load();
        const uint64_t deadlines = sender.deadlines();
        ASSERT_TRUE(eventually([&] { return sender.deadlines() >= deadlines + 3; }));
        EXPECT_EQ(usb.sends.load(), sends) << k;
    }
    sender.stop();
    EXPECT_EQ(usb.overlaps.load(), 0);
}

TEST(DmxFrameSenderTest, OutputStateIsReadOnlyBetweenSends)
{
    RecordingUsb usb;
    DmxFrameSender sender(1);
    sender.start();
    usb.hold = true;
    sender.publish(frameNumber(1, &usb, nullptr));
    ASSERT_TRUE(eventually([&] { return usb.inSend.load(); }));
    bool ran = false;
    EXPECT_FALSE(sender.ifIdle([&] { ran = true; })); // a send is under way: not now
    EXPECT_FALSE(ran);
    usb.hold = false;
    ASSERT_TRUE(eventually([&] { return sender.ifIdle([&] { ran = !usb.inSend.load(); }); }));
    EXPECT_TRUE(ran);
    sender.stop();
}

TEST(DmxFrameSenderTest, AFailingOutputIsReportedOnceAndTheOthersAreServed)
{
    RecordingUsb failing;
    failing.fail = true;
    RecordingUsb working;
    RecordingArtNet artNet;
    WireFrame f = frameNumber(5, &working, &artNet);
    f.usb.insert(f.usb.begin(), f.usb[0]);
    f.usb[0].device = &failing;
    f.usbCount = 2;
    DmxFrameSender sender(1);
    std::vector<std::string> notes;
    sender.log = [&](const std::string& text) { notes.push_back(text); };
    sender.start();
    sender.publish(f);
    ASSERT_TRUE(eventually([&] { return working.sends.load() >= 5 && artNet.sends.load() >= 5; }));
    sender.stop();
    EXPECT_THAT(sender.takeErrors(), ::testing::ElementsAre(" Error Sending DMX:device gone"));
    EXPECT_THAT(sender.takeErrors(), ::testing::IsEmpty());
    // Which priority is in force is noted once, whichever the system allowed.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_THAT(notes[0], HasSubstr(sender.realTimePriority() ? "real-time" : "normal priority"));
    sender.start();
    sender.stop();
    EXPECT_EQ(notes.size(), 1u);
}

// Art-Net switched on the Hardware page while the wire's thread sends on its socket. The
// socket's next send waits (boundedly) while the gate is shut, so a toggle lands in the
// middle of a send; opening or closing the socket then is the fault the hand-off prevents.
struct GatedSocket final : DatagramSocket {
    std::atomic<bool> gate{false};
    std::atomic<bool> inSend{false};
    std::atomic<int> batches{0};
    std::atomic<int> changesDuringSend{0};
    std::vector<std::string> opened; // the GUI thread's own

    std::string open(const std::string& address, uint16_t) override
    {
        changesDuringSend += inSend.load() ? 1 : 0;
        opened.push_back(address);
        return {};
    }
    void close() override { changesDuringSend += inSend.load() ? 1 : 0; }
    bool send(std::span<const uint8_t>) override { return true; }
    std::size_t sendBatch(std::span<const std::span<const uint8_t>> datagrams) override
    {
        inSend = true;
        for (int i = 0; i < 200 && gate.load(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // One send is held, no more: the wire's thread outranks the test's, and held on
        // every send it would take the lock back before the test's thread gets its turn.
        gate = false;
        inSend = false;
        ++batches;
        return datagrams.size();
    }
};

// The main window's side of the hand-off: its output timer off means the sender lets go.
struct SenderHost final : DmxScanHost {
    DmxFrameSender& sender;
    bool on = true;
    explicit SenderHost(DmxFrameSender& s) : sender(s) {}
    void setOutputTimerEnabled(bool enable) override
    {
        on = enable;
        if (!enable)
            sender.takeBack();
    }
    bool outputTimerEnabled() const override { return on; }
};

struct NoMidiInputs final : MidiInputService {
    std::vector<std::string> getMidiInDevices() override { return {}; }
    void closeMIDI() override {}
    void initMidi() override {}
};

struct ArtNetToggleFixture : ::testing::Test {
    struct NoInterfaces final : ByteTransportFactory {
        std::unique_ptr<ByteTransport> create() override
        {
            return std::make_unique<test::FakeDmxTransport>(std::vector<std::shared_ptr<test::FakeDmxInterface>>{});
        }
    };

    test::TempDir dir;
    ShowState show;
    GatedSocket* socket = nullptr;
    std::unique_ptr<DmxDevices> devices;
    ZelIni settings{dir / "zel.ini"};
    NoMidiInputs midi;
    std::unique_ptr<HardwarePageModel> page;
    DmxFrameSender sender{1};
    SenderHost host{sender};

    void SetUp() override
    {
        auto gated = std::make_unique<GatedSocket>();
        socket = gated.get();
        devices = std::make_unique<DmxDevices>(std::make_unique<NoInterfaces>(), std::move(gated), show,
                                               ProgramVersion{}, dir / "zel.ini");
        devices->setHost(&host);
        page = std::make_unique<HardwarePageModel>(*devices, settings, midi);
        sender.start();
    }
    void TearDown() override
    {
        socket->gate = false;
        sender.stop();
        devices->setHost(nullptr);
    }
    // What the output tick does: a frame for the outputs that are on now.
    void tick()
    {
        WireFrame frame;
        frame.artNet = devices->artNetOutput();
        frame.artNetLevels.assign(1024, 9);
        sender.publish(frame);
    }
    // The wire is inside a send that waits at the gate.
    bool midSend()
    {
        socket->gate = true;
        tick();
        return eventually([&] { return socket->inSend.load(); });
    }
};

TEST_F(ArtNetToggleFixture, SwitchingArtNetOrItsDestinationNeverTouchesTheSocketMidSend)
{
    ASSERT_EQ(page->setArtNetEnabled(true), ArtNetSender::kEnabledText);
    tick();
    ASSERT_TRUE(eventually([&] { return socket->batches.load() >= 3; }));

    // Off while a frame is going out: the socket closes after that send, and no later send
    // reaches it.
    ASSERT_TRUE(midSend());
    EXPECT_EQ(page->setArtNetEnabled(false), "");
    EXPECT_EQ(socket->changesDuringSend.load(), 0);
    const int batches = socket->batches.load();
    const uint64_t deadlines = sender.deadlines();
    ASSERT_TRUE(eventually([&] { return sender.deadlines() >= deadlines + 5; }));
    EXPECT_EQ(socket->batches.load(), batches);

    // On again, then a new destination while a frame is going out: closed and reopened
    // towards it between sends.
    ASSERT_EQ(page->setArtNetEnabled(true), ArtNetSender::kEnabledText);
    ASSERT_TRUE(midSend());
    EXPECT_FALSE(page->setArtNetDestination("127.0.0.1"));
    EXPECT_EQ(socket->changesDuringSend.load(), 0);
    tick();
    ASSERT_TRUE(eventually([&] { return socket->batches.load() >= batches + 3; }));
    EXPECT_THAT(socket->opened, ::testing::ElementsAre(ArtNetSender::kDefaultDestination,
                                                       ArtNetSender::kDefaultDestination, "127.0.0.1"));
}

} // namespace
} // namespace brillor
