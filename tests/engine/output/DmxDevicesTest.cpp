// The devices as the frame output and the device-arrival monitor see them.

#include "engine/output/DmxDevices.h"

#include "engine/core/IniFile.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"
#include "support/FakeDmxInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

// Opens and sends without a network, which lets the tests start Art-Net on any machine.
struct NullSocket final : DatagramSocket {
    std::string open(const std::string&, uint16_t) override { return {}; }
    bool send(std::span<const uint8_t>) override { return true; }
    void close() override {}
};

// Writes into a list owned by the fixture. The arrival listeners write into the same list, so the
// order between timer switches and listeners can be compared.
struct RecordingHost final : DmxScanHost {
    std::vector<std::string>* events;
    explicit RecordingHost(std::vector<std::string>* e) : events(e) {}
    void setOutputTimerEnabled(bool on) override { events->push_back(on ? "timer on" : "timer off"); }
};

// The devices member is declared last and is therefore destroyed first, while the show, the main
// state, the plugged list and the host it was given still exist.
struct DevicesFixture : ::testing::Test {
    test::TempDir dir;
    ShowState show;
    MainState mainState;
    std::vector<std::shared_ptr<test::FakeDmxInterface>> plugged;
    std::vector<std::string> events;
    RecordingHost host{&events};
    std::unique_ptr<DmxDevices> devices;

    void SetUp() override
    {
        // 1024 channels make two universes, so the interface storing "0002" can keep universe 2
        // instead of being lowered to 1.
        show.redimForMoreUniverses(1024);
        plugged.push_back(std::make_shared<test::FakeDmxInterface>());
        plugged.push_back(std::make_shared<test::FakeDmxInterface>());
        plugged[1]->userArea = "0002";
        // The factory sees the devices through this list, so a test can plug one in later.
        struct LiveFactory final : ByteTransportFactory {
            // Held by reference: a copy would miss devices that a test adds or clears after
            // SetUp().
            std::vector<std::shared_ptr<test::FakeDmxInterface>>& list;
            explicit LiveFactory(std::vector<std::shared_ptr<test::FakeDmxInterface>>& l) : list(l) {}
            std::unique_ptr<ByteTransport> create() override { return std::make_unique<test::FakeDmxTransport>(list); }
        };
        devices = std::make_unique<DmxDevices>(std::make_unique<LiveFactory>(plugged), std::make_unique<NullSocket>(),
                                               show, ProgramVersion{}, dir / "zel.ini", &mainState);
        devices->setHost(&host);
    }
};

TEST_F(DevicesFixture, arrivalRescansThenRunsTheListenersThenTurnsTheTimerOn)
{
    devices->dmxDongleCollection.scanInterfaces();
    ASSERT_EQ(devices->usbInterfaceCount(), 2);
    plugged.push_back(std::make_shared<test::FakeDmxInterface>());
    const Subscription midi = devices->arrived.subscribe([&] { events.push_back("initMidi"); });
    const Subscription drive = devices->arrived.subscribe([&] { events.push_back("checkForDrive"); });
    // Drops the timer events of the first scan, leaving only what the arrival causes.
    events.clear();
    devices->onDeviceArrival();
    // The first off and on come from the rescan itself. The last "timer on" follows the listeners,
    // so output is running again even if one of them had switched it off.
    EXPECT_EQ(events, (std::vector<std::string>{"timer off", "timer on", "initMidi", "checkForDrive", "timer on"}));
    EXPECT_EQ(devices->usbInterfaceCount(), 3);
    EXPECT_TRUE(devices->usbOutputActive());
    // Indexes count from zero, so this is the second interface, whose stored "0002" reads as
    // universe 2.
    EXPECT_EQ(devices->usbInterface(1).universeNumber(), 2);
}

TEST_F(DevicesFixture, artNetIsOfferedOnlyWhileRunning)
{
    EXPECT_EQ(devices->artNetOutput(), nullptr);
    devices->artNet.startArtNet();
    EXPECT_EQ(devices->artNetOutput(), &devices->artNet);
    devices->artNet.stopArtnet();
    EXPECT_EQ(devices->artNetOutput(), nullptr);
    // Interfaces are plugged in, but no scan has run in this test, so USB output is still
    // inactive.
    EXPECT_FALSE(devices->usbOutputActive());
}

TEST_F(DevicesFixture, aScanWithoutInterfacesWhileArtNetSendsDoesNotSayNoOutput)
{
    // Keeps only the latest text, so each check sees the caption as it stands after the step
    // before it.
    struct StatusHost final : DmxScanHost {
        std::string text;
        void showScanStatus(const std::string& t) override { text = t; }
    } status;
    devices->setHost(&status);
    plugged.clear();
    devices->dmxDongleCollection.scanInterfaces();
    // The version is the default ProgramVersion, and no show file is set, so the name after the
    // colon is empty.
    EXPECT_EQ(status.text, "Brillor Stage Lighting Controller No DMX Output 0.0.0 || Show Name: ");
    devices->artNet.startArtNet(); // after the scan, as a show's start starts it
    // Starting Art-Net rewrites the caption by itself; no new scan is needed to remove the "No DMX
    // Output" words.
    EXPECT_EQ(status.text, "Brillor Stage Lighting Controller 0.0.0 || Show Name: ");
    devices->dmxDongleCollection.scanInterfaces();
    EXPECT_EQ(status.text, "Brillor Stage Lighting Controller 0.0.0 || Show Name: ");
    devices->artNet.stopArtnet();
    EXPECT_EQ(status.text, "Brillor Stage Lighting Controller No DMX Output 0.0.0 || Show Name: ");
    // The status host ends with this test body, before the fixture destroys the devices, so they
    // must not keep a pointer to it.
    devices->setHost(&host);
}

TEST_F(DevicesFixture, aScanForgetsInputModeAndStartsOutputAgain)
{
    devices->dmxDongleCollection.scanInterfaces();
    // Input mode is set on the collection's own interface, and usbInterface(0) shows the change
    // because both reach the same object.
    devices->dmxDongleCollection.at(0).switchToReadMode();
    EXPECT_FALSE(devices->usbInterface(0).isOutputMode());
    devices->dmxDongleCollection.scanInterfaces();
    EXPECT_TRUE(devices->usbInterface(0).isOutputMode());
}

TEST_F(DevicesFixture, theProgrammingWindowsFlagsFollowTheDevices)
{
    EXPECT_FALSE(mainState.DMXDongle);
    devices->dmxDongleCollection.scanInterfaces();
    EXPECT_TRUE(mainState.DMXDongle);
    EXPECT_EQ(mainState.copyLength, 2048);
    plugged.clear();
    // A scan that finds nothing must also clear the flag, not just leave the last result standing.
    devices->dmxDongleCollection.scanInterfaces();
    EXPECT_FALSE(mainState.DMXDongle);

    devices->artNet.startArtNet();
    EXPECT_TRUE(mainState.artNetEnabled);
    // Ends Art-Net through the base class, as a caller knowing only that interface would; both the
    // main state's flag and the running service must follow.
    ArtNetService& service = *devices;
    service.endArtNet();
    EXPECT_FALSE(mainState.artNetEnabled);
    EXPECT_FALSE(devices->artNet.artNetEnabled());
}

} // namespace
} // namespace brillor
