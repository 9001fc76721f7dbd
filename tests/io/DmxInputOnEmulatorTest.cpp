// DMX input end to end: interfaces emulated on pseudo-terminal pairs are switched into
// input mode, their packets reach dmxLevels through a patch row, and stopping brings them
// back to the frame output.

#include "DmxInterfaceEmulator.h"

#include "engine/output/DmxDevices.h"
#include "engine/output/DmxInputSession.h"
#include "engine/show/ShowState.h"
#include "io/output/TtyTransport.h"
#include "io/output/UdpDatagramSocket.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace brillor {
namespace {

using test::DmxInterfaceEmulator;

struct NoEvents final : InputEventRunner {
    void callEvent(std::string&, std::string&, std::string&) override { ++calls; }
    int calls = 0;
};

// devices is declared after show and emulators, so it is destroyed before them, while the state it
// was built on and the terminals it may have open still exist.
struct DmxInputOnEmulator : ::testing::Test {
    test::TempDir dir;
    ShowState show;
    std::vector<std::unique_ptr<DmxInterfaceEmulator>> emulators;
    std::unique_ptr<DmxDevices> devices;
    NoEvents runner;

    // Adds count emulators to those the test made beforehand, sizes the show to 512 channels for
    // each and scans. With open(0) the test's own emulators are used alone. The returned reference
    // belongs to devices and lasts as long as it does.
    DmxDongleCollection& open(int count)
    {
        for (int i = 0; i < count; ++i)
            emulators.push_back(std::make_unique<DmxInterfaceEmulator>(
                dir.path() / std::to_string(i), std::vector<uint8_t>{uint8_t(10 + i)}, std::to_string(i + 1)));
        show.channelCount = 512 * static_cast<int>(emulators.size());
        show.redimForMoreUniverses(show.channelCount);
        std::vector<TtyDevice> ttys;
        for (auto& e : emulators)
            ttys.push_back(e->device());
        devices = std::make_unique<DmxDevices>(std::make_unique<TtyTransportFactory>(ttys),
                                               std::make_unique<UdpDatagramSocket>(), show, ProgramVersion{1, 0, 0},
                                               dir / "zel.ini");
        devices->dmxDongleCollection.scanInterfaces();
        return devices->dmxDongleCollection;
    }
    // One frame-output pass, as the output tick sends it.
    void outputTick()
    {
        std::vector<int32_t> levels(512, 7);
        for (int32_t i = 0; i < devices->usbInterfaceCount(); ++i) {
            UsbUniverseOutput& out = devices->usbInterface(i);
            if (out.isOutputMode())
                out.sendDmxData(std::span<const int32_t, 512>(levels.data(), 512));
        }
    }
    // Runs input ticks until a pass ran or a second passed.
    bool readUntilDispatch(DmxInputSession& session, const std::vector<int32_t>& positions,
                           const std::vector<DmxInputRow>& rows)
    {
        // 200 rounds of 5 ms make up the second.
        for (int i = 0; i < 200; ++i) {
            if (session.readTick(positions, rows, show, runner))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
};

// Builds what an interface sends in input mode: a length, low byte first, that counts the start
// code 0x00 as well as the slots. {11, 22, 33} gives length 4 and the bytes 04 00 00 0B 16 21.
std::vector<uint8_t> packet(const std::vector<uint8_t>& slots)
{
    const std::size_t length = slots.size() + 1;
    std::vector<uint8_t> bytes{uint8_t(length & 0xFF), uint8_t(length >> 8), 0x00};
    bytes.insert(bytes.end(), slots.begin(), slots.end());
    return bytes;
}

TEST_F(DmxInputOnEmulator, InputModeAfterThePausePacketsThroughAPatchAndBackToOutput)
{
    DmxDongleCollection& dongles = open(2);
    ASSERT_EQ(dongles.count(), 2);
    DmxInputSession session(&dongles);
    session.start({1}, 10'000);
    // The time is passed in, so nothing has to sleep. Started at 10000, the pause lasts 2000:
    // 11999 is one short of it and 12000 ends it.
    session.step(11'999);
    EXPECT_FALSE(dongles.at(1).myReadMode); // the pause runs between timer steps
    session.step(12'000);
    EXPECT_TRUE(dongles.at(1).myReadMode);
    // The command crosses the terminal to the emulator's own thread, so its arrival has to be
    // waited for, unlike myReadMode.
    EXPECT_TRUE(emulators[1]->waitForInputMode());
    EXPECT_FALSE(dongles.at(0).myReadMode); // an interface not chosen is not touched

    // The frame output skips the interface in input mode.
    const std::size_t framesBefore = emulators[1]->frameCount();
    outputTick();
    EXPECT_EQ(emulators[0]->waitForFrames(1), 1u);
    // Interface 0 has its frame by now; the extra 50 ms give a stray frame for interface 1 time to
    // turn up before the counts are compared.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(emulators[1]->frameCount(), framesBefore);

    // A packet arriving in two pieces is put together across ticks.
    const std::vector<DmxInputRow> rows{{"Patch 1 To 1", "", "1", "3", "101"}};
    const std::vector<uint8_t> bytes = packet({11, 22, 33});
    // The first piece is the length and the start code without a slot. The tick must report
    // nothing yet and keep these bytes for the next one.
    emulators[1]->sendToHost({bytes.begin(), bytes.begin() + 3});
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(session.readTick({1}, rows, show, runner));
    emulators[1]->sendToHost({bytes.begin() + 3, bytes.end()});
    ASSERT_TRUE(readUntilDispatch(session, {1}, rows));
    // The row's 1, 3 and 101 send slots 1 to 3 to channels 101 to 103. The start code is not
    // counted as a slot, so channel 101 gets 11.
    EXPECT_EQ(show.dmxLevels[101], 11);
    EXPECT_EQ(show.dmxLevels[102], 22);
    EXPECT_EQ(show.dmxLevels[103], 33);

    session.stop();
    EXPECT_FALSE(dongles.at(1).myReadMode);
    outputTick();
    // On a time-out waitForFrames returns the old count, so the comparison fails if the interface
    // stayed in input mode.
    EXPECT_GT(emulators[1]->waitForFrames(framesBefore + 1), framesBefore);
}

TEST_F(DmxInputOnEmulator, RecordingSwitchesEveryInterfaceAndItsEndReturnsThem)
{
    DmxDongleCollection& dongles = open(2);
    ASSERT_EQ(dongles.count(), 2);
    {
        // The inner block ends without a call of stop(), so the session's destructor has to take
        // both interfaces out of input mode.
        DmxInputSession recording(&dongles);
        recording.start({0, 1}, 0);
        EXPECT_TRUE(recording.settling());
        recording.step(2000);
        EXPECT_TRUE(dongles.at(0).myReadMode);
        EXPECT_TRUE(dongles.at(1).myReadMode);
        EXPECT_TRUE(emulators[0]->waitForInputMode());
        EXPECT_TRUE(emulators[1]->waitForInputMode());
    } // a window closed while recording
    EXPECT_FALSE(dongles.at(0).myReadMode);
    EXPECT_FALSE(dongles.at(1).myReadMode);
}

TEST_F(DmxInputOnEmulator, AnInterfaceIsReopenedOnItsOwnDeviceAfterTheScanPassedOneBy)
{
    for (int i = 0; i < 3; ++i)
        emulators.push_back(std::make_unique<DmxInterfaceEmulator>(
            dir.path() / std::to_string(i), std::vector<uint8_t>{uint8_t(20 + i)}, std::to_string(i + 1)));
    // Has to come before open(), which does the scan.
    emulators[1]->holdBusy(); // held by another program: the scan passes it by
    DmxDongleCollection& dongles = open(0);
    ASSERT_EQ(dongles.count(), 2);
    // With the middle one left out, position 1 in the collection is device 2. Reopening by
    // position would address emulator 1, which the last check rules out.
    ASSERT_EQ(dongles.at(1).myDeviceIndex, 2);
    DmxInputSession session(&dongles);
    session.start({1}, 0);
    session.step(2000);
    EXPECT_TRUE(emulators[2]->waitForInputMode());
    EXPECT_FALSE(emulators[1]->inputMode());
}

TEST_F(DmxInputOnEmulator, ASilentInterfaceReturnsBeforeTheDriversReadTimeOut)
{
    DmxDongleCollection& dongles = open(1);
    DmxInputSession session(&dongles);
    session.start({0}, 0);
    session.step(2000);
    ASSERT_TRUE(dongles.at(0).myReadMode);
    // A blocking read would wait the driver's 100 ms read time-out for a packet.
    const auto begin = std::chrono::steady_clock::now();
    // The five reads together must stay under one time-out; blocking for 100 ms each, they would
    // take 500 ms.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(session.readTick({0}, {}, show, runner));
    EXPECT_LT(std::chrono::steady_clock::now() - begin,
              std::chrono::milliseconds(ClsMarlokDongle::kReadTimeoutMs));
}

} // namespace
} // namespace brillor
