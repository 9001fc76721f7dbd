// The Preferences Hardware page over in-memory USB-to-DMX interfaces and a recording socket.

#include "engine/output/HardwarePageModel.h"

#include "engine/core/IniFile.h"
#include "engine/output/DmxDevices.h"
#include "engine/show/MainState.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"
#include "support/FakeDmxInterface.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

// Opens and closes go into one list, so a test can check their order. The list belongs to the
// fixture because the socket itself is handed over to DmxDevices.
struct RecordingSocket final : DatagramSocket {
    std::vector<std::string>* opened;
    explicit RecordingSocket(std::vector<std::string>* o) : opened(o) {}
    std::string open(const std::string& address, uint16_t) override
    {
        opened->push_back(address);
        return {};
    }
    bool send(std::span<const uint8_t>) override { return true; }
    void close() override { opened->push_back("close"); }
};

// Counts the times MIDI is opened again, which the detect test expects to happen once.
struct CountingMidi final : MidiInputService {
    int inits = 0;
    std::vector<std::string> getMidiInDevices() override { return {}; }
    void closeMIDI() override {}
    void initMidi() override { ++inits; }
};

// Two plugged interfaces, the devices that scan them and the page under test. Members are
// destroyed in reverse order, so the page goes before the devices, settings and midi it was built
// on, and the devices go before the socket list they write to.
struct HardwareFixture : ::testing::Test {
    test::TempDir dir;
    ShowState show;
    MainState mainState;
    std::vector<std::shared_ptr<test::FakeDmxInterface>> plugged;
    std::vector<std::string> sockets;
    std::unique_ptr<DmxDevices> devices;
    ZelIni settings{dir / "zel.ini"};
    CountingMidi midi;
    std::unique_ptr<HardwarePageModel> page;

    void SetUp() override
    {
        show.redimForMoreUniverses(1024);
        // The serial bytes {1, 2} are listed as "12", and the stored universe "0001" is shown as
        // "1".
        for (const auto& [serial, universe] :
             std::vector<std::pair<std::vector<uint8_t>, std::string>>{{{1, 2}, "0001"}, {{3, 4}, "0002"}}) {
            plugged.push_back(std::make_shared<test::FakeDmxInterface>());
            plugged.back()->serial = serial;
            plugged.back()->userArea = universe;
        }
        // Holds a reference to the plugged list, not a copy, so interfaces that a test swaps,
        // removes or adds are met by the next scan.
        struct LiveFactory final : ByteTransportFactory {
            std::vector<std::shared_ptr<test::FakeDmxInterface>>& list;
            explicit LiveFactory(std::vector<std::shared_ptr<test::FakeDmxInterface>>& l) : list(l) {}
            std::unique_ptr<ByteTransport> create() override { return std::make_unique<test::FakeDmxTransport>(list); }
        };
        devices = std::make_unique<DmxDevices>(std::make_unique<LiveFactory>(plugged),
                                               std::make_unique<RecordingSocket>(&sockets), show, ProgramVersion{},
                                               dir / "zel.ini", &mainState);
        // The page lists what the collection holds, so the first scan has to come before any test
        // looks at it.
        devices->dmxDongleCollection.scanInterfaces();
        page = std::make_unique<HardwarePageModel>(*devices, settings, midi);
    }
};

TEST_F(HardwareFixture, thePageListsSerialsAndShowsTheFirstInterface)
{
    EXPECT_EQ(page->interfaceList(), (std::vector<std::string>{"12", "34"}));
    // Positions count from 1, and 0 means that no interface is chosen yet; showing the page
    // chooses the first.
    EXPECT_EQ(page->selectedInterfacePosition(), 0);
    page->showPage();
    EXPECT_EQ(page->selectedInterfacePosition(), 1);
    EXPECT_EQ(page->serialNumberText(), "12");
    EXPECT_EQ(page->universeText(), "1");
    ASSERT_TRUE(page->chooseInterface(2));
    EXPECT_EQ(page->universeText(), "2");
    EXPECT_FALSE(page->chooseInterface(3));
}

// Spaces around the number are accepted, but a fraction is refused, not rounded.
TEST(HardwareUniverse, onlyWholeNumbersFromOneToNinetyNine)
{
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {"7", 7}, {"99", 99}, {" 12 ", 12}, {"1", 1}, {"0", std::nullopt}, {"100", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"7.5", std::nullopt}, {"-3", std::nullopt},
    };
    for (const auto& [text, universe] : cases)
        EXPECT_EQ(HardwarePageModel::universeFromText(text), universe) << '"' << text << '"';
}

// Applying takes two calls: the first writes the universe and asks the caller to wait, the second
// scans again and restores the selection.
TEST_F(HardwareFixture, applyWritesFourDigitsAndFindsTheSameInterfaceAfterTheScan)
{
    ASSERT_TRUE(page->chooseInterface(2));
    const auto start = page->beginApplyUniverse("7");
    EXPECT_FALSE(start.message);
    EXPECT_TRUE(start.proceed);
    EXPECT_TRUE(start.waitFirst);
    EXPECT_EQ(plugged[1]->userArea, "0007");
    EXPECT_EQ(plugged[0]->userArea, "0001");

    // The scan meets the interfaces in the other order this time.
    std::swap(plugged[0], plugged[1]);
    // Serial "34" now comes first, so the selection moves from position 2 to 1: it follows the
    // serial number, not the old position.
    EXPECT_FALSE(page->finishApplyUniverse());
    EXPECT_EQ(page->selectedInterfacePosition(), 1);
    EXPECT_EQ(page->serialNumberText(), "34");
    EXPECT_EQ(page->universeText(), "7");
}

TEST_F(HardwareFixture, anInterfaceGoneAfterTheScanFallsBackToItsPosition)
{
    ASSERT_TRUE(page->chooseInterface(2));
    ASSERT_TRUE(page->beginApplyUniverse("5").proceed);
    // The chosen serial "34" is gone and a different interface takes the second place, so only the
    // position is left to go by.
    plugged.erase(plugged.begin() + 1);
    plugged.push_back(std::make_shared<test::FakeDmxInterface>());
    plugged.back()->serial = {9};
    EXPECT_FALSE(page->finishApplyUniverse());
    EXPECT_EQ(page->selectedInterfacePosition(), 2);
    EXPECT_EQ(page->serialNumberText(), "9");
}

TEST_F(HardwareFixture, aBadUniverseIsRefusedWithoutWriting)
{
    // With the first interface chosen, a write would land in plugged[0], which is why its user
    // area is checked at the end.
    page->showPage();
    for (const char* text : {"abc", "0", "100", ""}) {
        const auto start = page->beginApplyUniverse(text);
        EXPECT_TRUE(start.message) << text;
        EXPECT_FALSE(start.proceed) << text;
    }
    EXPECT_EQ(plugged[0]->userArea, "0001");
}

TEST_F(HardwareFixture, dmxTimeNeedsAChosenInterface)
{
    // The page has not been shown, so nothing is chosen and a message comes back instead of a
    // target.
    auto target = page->dmxTimeTarget();
    ASSERT_TRUE(target.message);
    // A match at index 0 means the message starts with the prefix; text may follow it.
    EXPECT_EQ(target.message->rfind(HardwarePageModel::kNoHardwarePrefix, 0), 0u);
    page->chooseInterface(2);
    target = page->dmxTimeTarget();
    EXPECT_FALSE(target.message);
    EXPECT_EQ(target.position, 2);
    // Position 2 is index 1 in the collection, and the target must be that very object, not a
    // copy.
    EXPECT_EQ(target.interface, &devices->dmxDongleCollection.at(1));
}

TEST_F(HardwareFixture, detectClosesScansAndReopensMidi)
{
    page->showPage();
    EXPECT_FALSE(page->beginDetect());
    // Plugged in between the two calls, so the third entry can only come from the scan in
    // finishDetect.
    plugged.push_back(std::make_shared<test::FakeDmxInterface>());
    EXPECT_FALSE(page->finishDetect());
    EXPECT_EQ(page->interfaceList().size(), 3u);
    EXPECT_EQ(midi.inits, 1);
    EXPECT_EQ(page->selectedInterfacePosition(), 0) << "chosen again when the list is next shown";
}

TEST_F(HardwareFixture, artNetFollowsTheBoxAndANewDestinationRestartsIt)
{
    EXPECT_FALSE(page->artNetSetting());
    EXPECT_EQ(page->setArtNetEnabled(true), ArtNetSender::kEnabledText);
    EXPECT_EQ(readIniString(dir / "zel.ini", "ArtNet", "Enabled", ""), "True");
    EXPECT_TRUE(devices->artNet.artNetEnabled());
    // Comparing the whole list also shows that switching on opens the socket once, with no close
    // before it.
    EXPECT_EQ(sockets, std::vector<std::string>{"255.255.255.255"});

    // A result that tests true means the address was refused: 300 does not fit in one part of an
    // IPv4 address, and the old destination stays.
    EXPECT_TRUE(page->setArtNetDestination("10.0.0.300"));
    EXPECT_TRUE(page->setArtNetDestination("abc"));
    EXPECT_EQ(page->artNetDestination(), "255.255.255.255");
    EXPECT_FALSE(page->setArtNetDestination("127.0.0.1"));
    EXPECT_EQ(devices->artNet.destination(), "127.0.0.1");
    // Only the last entry is compared, because restarting may record a close first.
    EXPECT_EQ(sockets.back(), "127.0.0.1");

    page->setArtNetEnabled(false);
    EXPECT_FALSE(devices->artNet.artNetEnabled());
    EXPECT_EQ(readIniString(dir / "zel.ini", "ArtNet", "Enabled", ""), "False");
    // While off, a new destination is only stored.
    sockets.clear();
    EXPECT_FALSE(page->setArtNetDestination("127.0.0.2"));
    EXPECT_TRUE(sockets.empty());
}

} // namespace
} // namespace brillor
