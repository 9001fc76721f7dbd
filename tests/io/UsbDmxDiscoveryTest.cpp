// The whole USB-to-DMX driver against emulated interfaces on pseudo-terminal pairs:
// discovery and universe assignment, frames, serial numbers, the user area, input, and
// the rescan an interface asks for after repeated I/O errors.

#include "DmxInterfaceEmulator.h"

#include "engine/output/DmxDevices.h"
#include "engine/show/ShowState.h"
#include "io/output/TtyTransport.h"
#include "io/output/UdpDatagramSocket.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace brillor {
namespace {

using test::DmxInterfaceEmulator;

// Timer switches and status texts share one list, so tests can check their order relative to each
// other.
struct RecordingHost final : DmxScanHost {
    std::vector<std::string> events;
    void setOutputTimerEnabled(bool on) override { events.push_back(on ? "timer on" : "timer off"); }
    void showScanStatus(const std::string& text) override { events.push_back(text); }
};

// The order of members matters at teardown: devices is destroyed first, while the host it points
// to and the emulated interfaces it has open still exist.
struct Discovery : ::testing::Test {
    test::TempDir dir;
    ShowState show;
    std::vector<std::unique_ptr<DmxInterfaceEmulator>> emulators;
    RecordingHost host;
    std::unique_ptr<DmxDevices> devices;

    DmxInterfaceEmulator& addInterface(std::vector<uint8_t> serial, const std::string& userArea)
    {
        emulators.push_back(std::make_unique<DmxInterfaceEmulator>(dir.path(), std::move(serial), userArea));
        // The reference stays valid when more interfaces are added, because the vector moves the
        // unique_ptrs and not the emulators.
        return *emulators.back();
    }
    DmxDongleCollection& scan(int32_t channelCount)
    {
        // The show gets its size before the scan, because stored universes above the show's last
        // one are lowered during it.
        show.redimForMoreUniverses(channelCount);
        std::vector<TtyDevice> ttys;
        for (auto& e : emulators)
            ttys.push_back(e->device());
        devices = std::make_unique<DmxDevices>(std::make_unique<TtyTransportFactory>(ttys),
                                               std::make_unique<UdpDatagramSocket>(), show, ProgramVersion{1, 2, 3},
                                               dir / "zel.ini");
        // Set before the scan; otherwise the timer and status events of this first scan would not
        // be recorded.
        devices->setHost(&host);
        devices->dmxDongleCollection.scanInterfaces();
        return devices->dmxDongleCollection;
    }
    // What the frame output does with each open interface in one tick.
    void tick(const std::vector<int32_t>& levels)
    {
        for (int32_t i = 0; i < devices->usbInterfaceCount(); ++i) {
            UsbUniverseOutput& out = devices->usbInterface(i);
            const int32_t u = out.universeNumber();
            // Skips interfaces in input mode and universes outside the show. The upper bound also
            // keeps the span inside levels, which holds channelCount values: universe 2 reads 512
            // to 1023 and needs at least 1024 channels.
            if (!out.isOutputMode() || u < 1 || u * 512 > show.channelCount)
                continue;
            out.sendDmxData(std::span<const int32_t, 512>(levels.data() + (u - 1) * 512, 512));
        }
    }
    std::vector<int32_t> levelsByUniverse() const
    {
        std::vector<int32_t> levels(static_cast<std::size_t>(show.channelCount));
        for (std::size_t c = 0; c < levels.size(); ++c)
            levels[c] = static_cast<int32_t>(c / 512 * 10 + c % 7);
        // The tens tell the universe and c % 7 the place within it, so a frame from the wrong
        // universe or shifted by an address shows. Channel index 1030 gives 1030 / 512 * 10 + 1030
        // % 7 = 20 + 1 = 21.
        return levels;
    }
};

TEST_F(Discovery, interfacesAreFoundInDeviceOrderOnTheirStoredUniverses)
{
    addInterface({1, 23, 4}, "0002");
    addInterface({9, 9}, "0001");
    addInterface({5}, "0003");
    DmxDongleCollection& c = scan(3 * 512);
    ASSERT_EQ(c.count(), 3);
    EXPECT_TRUE(c.DMXDongle());
    EXPECT_EQ(c.copyLength(), 2048);
    // The serial bytes are written in decimal one after another with no separator: 1, 23, 4
    // becomes "1234".
    EXPECT_EQ(c.at(0).mySerialNumber, "1234");
    EXPECT_EQ(c.at(1).mySerialNumber, "99");
    EXPECT_EQ(c.at(2).mySerialNumber, "5");
    EXPECT_EQ(c.at(0).myUniverseNumber, 2);
    EXPECT_EQ(c.at(1).myUniverseNumber, 1);
    EXPECT_EQ(c.at(2).myUniverseNumber, 3);
    EXPECT_EQ(host.events.front(), "timer off");
    EXPECT_EQ(host.events.back(), "timer on");
    // The last status text comes just before the timer is switched back on. It ends after "Show
    // Name: " because this show has no name.
    EXPECT_EQ(host.events[host.events.size() - 2],
              "Brillor Stage Lighting Controller USB TO DMX Activated 1.2.3 || Show Name: ");

    const auto levels = levelsByUniverse();
    tick(levels);
    for (std::size_t k = 0; k < 3; ++k) {
        // The emulator receives on its own thread, so the frame has to be waited for before it is
        // read.
        ASSERT_EQ(emulators[k]->waitForFrames(1), 1u);
        const int32_t u = c.at(static_cast<int32_t>(k)).myUniverseNumber;
        const auto frame = emulators[k]->lastFrame();
        for (std::size_t a = 0; a < 512; ++a)
            ASSERT_EQ(frame[a], levels[(u - 1) * 512 + a]) << "interface " << k << " address " << a + 1;
    }
}

TEST_F(Discovery, universesAboveTheShowAreLoweredAndUnreadableTextGivesUniverseOne)
{
    addInterface({1}, "0001");
    addInterface({2}, "0002");
    addInterface({3}, "0000");
    addInterface({4}, "DMX!");
    // With 512 channels the show has one universe, so "0002" is lowered to 1, and "0000" and
    // "DMX!" give 1 as well. Several interfaces may share a universe.
    DmxDongleCollection& c = scan(512);
    ASSERT_EQ(c.count(), 4);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(c.at(k).myUniverseNumber, 1) << k;
}

TEST_F(Discovery, noInterfaceLeavesUsbOutputOff)
{
    DmxDongleCollection& c = scan(512);
    EXPECT_EQ(c.count(), 0);
    EXPECT_FALSE(c.DMXDongle());
    EXPECT_FALSE(devices->usbOutputActive());
    EXPECT_EQ(host.events.back(), "timer on");
}

TEST_F(Discovery, aBusyDeviceIsPassedByAndTheOthersAreFound)
{
    addInterface({1}, "0001").holdBusy();
    addInterface({2}, "0002");
    DmxDongleCollection& c = scan(1024);
    ASSERT_EQ(c.count(), 1);
    EXPECT_EQ(c.at(0).mySerialNumber, "2");
    // The device index counts places in the factory's list, including the busy one, while at(0)
    // counts the interfaces found.
    EXPECT_EQ(c.at(0).myDeviceIndex, 1);
    EXPECT_FALSE(c.scanInProgress());
    EXPECT_EQ(host.events.back(), "timer on");
}

TEST_F(Discovery, aDeviceThatVanishesMidScanIsLeftOut)
{
    // This interface can still be opened and fails at the serial number request, which tests
    // giving up on a device partway through its setup.
    addInterface({1}, "0001").vanishOnSerialRequest();
    addInterface({2}, "0002");
    addInterface({3}, "0001");
    DmxDongleCollection& c = scan(1024);
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.at(0).mySerialNumber, "2");
    EXPECT_EQ(c.at(1).mySerialNumber, "3");
    EXPECT_EQ(c.at(0).myUniverseNumber, 2);
    EXPECT_EQ(host.events.back(), "timer on");
}

TEST_F(Discovery, aRescanAskedForByIoErrorsWaitsUntilTheTickIsDone)
{
    auto& lost = addInterface({1}, "0001");
    auto& kept = addInterface({2}, "0002");
    DmxDongleCollection& c = scan(1024);
    ASSERT_EQ(c.count(), 2);
    const auto levels = levelsByUniverse();
    tick(levels);
    ASSERT_EQ(kept.waitForFrames(1), 1u);
    lost.vanish();
    // Tick 1 succeeded, so ticks 2 to 27 are 26 failed sends to the lost interface. The request
    // appears with the 26th error; up to 25 errors leave the collection as it is.
    for (std::size_t t = 2; t <= 27; ++t) {
        const std::size_t eventsBefore = host.events.size();
        tick(levels);
        // Within the tick the collection is untouched and every interface had its turn.
        EXPECT_EQ(c.count(), 2);
        EXPECT_EQ(host.events.size(), eventsBefore) << "no scan inside tick " << t;
        ASSERT_EQ(kept.waitForFrames(t), t);
        EXPECT_EQ(c.rescanRequested(), t == 27) << "after tick " << t;
        if (t < 27) {
            EXPECT_FALSE(devices->afterTick());
        }
    }
    EXPECT_EQ(c.at(0).ioErrorCount(), 26);
    // The rescan happens here, between ticks, since it replaces the interfaces that tick() loops
    // over.
    EXPECT_TRUE(devices->afterTick());
    ASSERT_EQ(c.count(), 1);
    EXPECT_EQ(c.at(0).mySerialNumber, "2");
    EXPECT_FALSE(c.rescanRequested());
    EXPECT_EQ(host.events.back(), "timer on");
    tick(levels);
    // The emulator's count runs on across the rescan: 27 frames before it and one after.
    EXPECT_EQ(kept.waitForFrames(28), 28u);
}

TEST_F(Discovery, universeTextWrittenToTheUserAreaIsFoundByTheNextScan)
{
    auto& e = addInterface({1}, "0001");
    DmxDongleCollection& c = scan(4 * 512);
    ASSERT_EQ(c.count(), 1);
    // The strings end at 0x18 + 10 + 16 + 18 = 0x44, which leaves 126 - 68 = 58 bytes.
    EXPECT_EQ(c.at(0).getSizeOfUserMemory(), 0x7E - 0x44); // after strings of 10, 16 and 18 bytes from 0x18
    EXPECT_EQ(c.at(0).writeToUserMemory("0004"), 4);
    EXPECT_EQ(e.userAreaText().substr(0, 5), std::string("0004") + '\0');
    c.scanInterfaces();
    ASSERT_EQ(c.count(), 1);
    // The show has four universes, so the stored 4 is kept rather than lowered.
    EXPECT_EQ(c.at(0).myUniverseNumber, 4);
}

TEST_F(Discovery, timingRecordRoundTripsThroughTheInterface)
{
    auto& e = addInterface({1}, "0001");
    e.setTimingState({0x00, 0x00, 0x00, 0x00, 0xFC, 0x00, 0x14, 0x14});
    DmxDongleCollection& c = scan(512);
    ASSERT_EQ(c.count(), 1);
    ClsMarlokDongle& d = c.at(0);
    d.getMyConfigurationSettings();
    EXPECT_EQ(d.myBreakTime, 170);
    EXPECT_EQ(d.myInterByteDelay, 20);
    d.myBreakToBreakTime = 1404;
    d.doNotUseConfigData = true;
    d.setMyConfigurationData();
    ASSERT_EQ(e.waitForTimingWrites(1), 1u);
    // The record is 0x09, the eight state bytes, then 0x00 and 0x20. The flag is now 0xFF and 1404
    // became 0x64; the other state bytes come back as they were read.
    EXPECT_EQ(e.timingWrites()[0], (std::vector<uint8_t>{0x09, 0xFF, 0x00, 0x00, 0x64, 0xFC, 0x00, 0x14, 0x14, 0x00, 0x20}));
    // Cleared so that the 1404 below can only come from reading the interface again.
    d.myBreakToBreakTime = 0;
    d.getMyConfigurationSettings();
    EXPECT_EQ(d.myBreakToBreakTime, 1404);
    EXPECT_TRUE(d.doNotUseConfigData);
}

TEST_F(Discovery, anInterfaceSwitchedToInputReadsPacketsAndGetsNoFrames)
{
    auto& e = addInterface({1}, "0001");
    DmxDongleCollection& c = scan(512);
    ASSERT_EQ(c.count(), 1);
    ClsMarlokDongle& d = c.at(0);
    d.switchToReadMode();
    EXPECT_TRUE(e.waitForInputMode());
    EXPECT_FALSE(d.isOutputMode());
    tick(levelsByUniverse());

    // Index 0 is not a slot, hence 513 entries. The -1 cannot come from a byte, so a slot that was
    // never filled shows.
    std::vector<int32_t> levels(513, -1);
    // The length has its low byte first: 0x01 + 0x02 * 256 = 513. The 0x00 after it is the start
    // code.
    std::vector<uint8_t> packet{0x01, 0x02, 0x00}; // length 513: start code and 512 slots
    for (int a = 1; a <= 512; ++a)
        packet.push_back(static_cast<uint8_t>(a % 256));
    e.sendToHost(packet);
    d.readBuffer(levels);
    for (int a = 1; a <= 512; ++a)
        ASSERT_EQ(levels[a], a % 256) << a;
    // Checks the tick above: it had to pass over the interface because it was in input mode.
    EXPECT_EQ(e.frameCount(), 0u);
}

} // namespace
} // namespace brillor
