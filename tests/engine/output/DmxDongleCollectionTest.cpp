// The scan's rules that need no device: its guard, the output timer and the caption texts.
// Discovery itself runs against the emulated interfaces in the io tests.

#include "engine/output/DmxDongleCollection.h"

#include "engine/show/ShowState.h"
#include "support/FakeDmxInterface.h"
#include "support/MockByteTransport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brillor {
namespace {

// Logs timer switches, stops and captions in one list, so their order can be checked. With a
// collection set, it also tries to start a second scan from inside the first.
struct RecordingHost final : DmxScanHost {
    std::vector<std::string> events;
    DmxDongleCollection* collection = nullptr;
    void setOutputTimerEnabled(bool on) override
    {
        events.push_back(on ? "timer on" : "timer off");
        // The timer is turned off while the scan is already marked as running, so this call meets
        // the guard. Without the guard each nested scan would turn the timer off again and recurse
        // without end.
        if (!on && collection) // a scan started while one runs does nothing
            collection->scanInterfaces();
    }
    void stopDMXOutput() override { events.push_back("stop"); }
    void showScanStatus(const std::string& text) override { events.push_back(text); }
};

// Fails when the scan asks for a transport, which happens after the timer has been turned off.
struct ThrowingFactory final : ByteTransportFactory {
    std::unique_ptr<ByteTransport> create() override { throw std::runtime_error("no USB"); }
};

TEST(DmxDongleCollection, aScanWithNoDeviceReportsNoOutputAndTurnsTheTimerBackOn)
{
    auto script = std::make_shared<test::MockByteTransport::Script>();
    // Device 0 is reported as not found, which ends the search with no interface.
    script->open(0, ftDeviceNotFound);
    test::MockTransportFactory factory(script);
    ShowState show;
    show.redimForMoreUniverses(512);
    // Only "Club Night" reaches the caption: folder and extension are removed.
    show.currentConfigurationFile = "C:\\Shows\\Club Night.ACF";
    DmxDongleCollection c(factory, show, {2, 1, 5});
    RecordingHost host;
    host.collection = &c;
    c.setHost(&host);
    c.scanInterfaces();
    // The caption is shown twice, first without and then with the show name. The single "timer
    // off" proves that the nested scan did nothing.
    const std::vector<std::string> expected{
        "timer off", "stop",
        "Brillor Stage Lighting Controller No DMX Output 2.1.5",
        "Brillor Stage Lighting Controller No DMX Output 2.1.5 || Show Name: Club Night",
        "timer on"};
    EXPECT_EQ(host.events, expected);
    EXPECT_FALSE(c.DMXDongle());
    EXPECT_FALSE(c.scanInProgress());
}

TEST(DmxDongleCollection, aScanThatFailsPartWayRestoresTheGuardAndTheTimer)
{
    ThrowingFactory factory;
    ShowState show;
    DmxDongleCollection c(factory, show, {});
    RecordingHost host;
    c.setHost(&host);
    // The exception reaches the caller, yet the guard and the timer must be restored on the way
    // out.
    EXPECT_THROW(c.scanInterfaces(), std::runtime_error);
    EXPECT_FALSE(c.scanInProgress());
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.back(), "timer on");
    // and the next scan runs
    host.events.clear();
    // Had the guard stayed set, this call would return quietly instead of throwing.
    EXPECT_THROW(c.scanInterfaces(), std::runtime_error);
    EXPECT_EQ(host.events.front(), "timer off");
}

TEST(DmxDongleCollection, aDeviceThatNeverOpensIsPassedByAfterABoundedNumberOfTries)
{
    auto script = std::make_shared<test::MockByteTransport::Script>();
    // Scripts a failure for every allowed try on device 0; the next open expected is for device 1,
    // so giving up on one device does not end the scan.
    for (int i = 0; i < DmxDongleCollection::kOpenAttempts; ++i)
        script->open(0, ftDeviceNotOpened);
    script->open(1, ftDeviceNotFound);
    test::MockTransportFactory factory(script);
    ShowState show;
    DmxDongleCollection c(factory, show, {});
    c.scanInterfaces();
    EXPECT_EQ(c.count(), 0);
    // No scripted call is left over, so the scan used up its tries on device 0 and then went on to
    // device 1.
    EXPECT_TRUE(script->calls.empty());
}

TEST(DmxDongleCollection, eachInterfaceServesItsStoredUniverseLoweredToTheShowsLast)
{
    // One show size, the text stored in each interface, and the universe each must end up serving.
    struct Case {
        int32_t channels;
        std::vector<std::string> areas;
        std::vector<int32_t> universes;
    };
    // The last universe is channels / 512, so 1536 gives 3 and "99999999" is lowered to 3, while
    // "0002" in a 512-channel show becomes 1. Texts that give no usable number, such as "0000" and
    // "abc", become 1. The sixteen-digit text does not fit in 32 bits and must still end at 3.
    const Case cases[] = {
        {1024, {"0001", "0002"}, {1, 2}},
        {512, {"0001", "0002"}, {1, 1}},
        {1024, {"0000", "abc"}, {1, 1}},
        // A text far beyond any show is lowered too, however large it reads.
        {1536, {"99999999", "9999999999999999"}, {3, 3}},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<test::FakeDmxInterface>> devices;
        for (const std::string& area : c.areas) {
            devices.push_back(std::make_shared<test::FakeDmxInterface>());
            devices.back()->userArea = area;
        }
        test::FakeDmxTransportFactory factory(devices);
        ShowState show;
        show.redimForMoreUniverses(c.channels);
        DmxDongleCollection collection(factory, show, {});
        collection.scanInterfaces();
        ASSERT_EQ(collection.count(), static_cast<int32_t>(c.universes.size())) << c.channels;
        for (std::size_t k = 0; k < c.universes.size(); ++k)
            EXPECT_EQ(collection.at(static_cast<int32_t>(k)).myUniverseNumber, c.universes[k])
                << c.channels << " " << c.areas[k];
        EXPECT_TRUE(collection.DMXDongle());
        // The length is the same for each show size in the table, from 512 to 1536 channels.
        EXPECT_EQ(collection.copyLength(), 2048);
    }
}

} // namespace
} // namespace brillor
