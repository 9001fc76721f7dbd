// The Preferences Hardware page over the whole USB-to-DMX driver, against two emulated
// interfaces on pseudo-terminal pairs: a universe applied to the second one lands in its
// user area as four digits and the page shows that interface again after the rescan.

#include "DmxInterfaceEmulator.h"

#include "engine/output/DmxDevices.h"
#include "engine/output/HardwarePageModel.h"
#include "engine/show/PreferencesServices.h"
#include "engine/show/ShowState.h"
#include "engine/show/ZelIni.h"
#include "io/output/TtyTransport.h"
#include "io/output/UdpDatagramSocket.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

struct NoMidi final : MidiInputService {
    std::vector<std::string> getMidiInDevices() override { return {}; }
    void closeMIDI() override {}
    void initMidi() override {}
};

TEST(HardwarePageEmulator, applyingAUniverseWritesItAndKeepsTheSameInterface)
{
    test::TempDir dir;
    ShowState show;
    show.redimForMoreUniverses(4096);
    test::DmxInterfaceEmulator first(dir.path(), {1, 1}, "0001");
    test::DmxInterfaceEmulator second(dir.path(), {2, 2}, "0002");
    DmxDevices devices(std::make_unique<TtyTransportFactory>(std::vector<TtyDevice>{first.device(), second.device()}),
                       std::make_unique<UdpDatagramSocket>(), show, ProgramVersion{1, 2, 3}, dir / "zel.ini");
    devices.dmxDongleCollection.scanInterfaces();
    ASSERT_EQ(devices.dmxDongleCollection.count(), 2);

    ZelIni settings(dir / "zel.ini");
    NoMidi midi;
    HardwarePageModel page(devices, settings, midi);
    page.showPage();
    ASSERT_TRUE(page.chooseInterface(2));
    const std::string serial = page.serialNumberText();
    EXPECT_EQ(page.universeText(), "2");

    const auto start = page.beginApplyUniverse("7");
    ASSERT_FALSE(start.message) << *start.message;
    EXPECT_TRUE(start.waitFirst);
    EXPECT_EQ(second.userAreaText().substr(0, 4), "0007");
    EXPECT_EQ(first.userAreaText().substr(0, 4), "0001");
    EXPECT_FALSE(page.finishApplyUniverse());
    EXPECT_EQ(page.selectedInterfacePosition(), 2);
    EXPECT_EQ(page.serialNumberText(), serial);
    EXPECT_EQ(page.universeText(), "7");
}

} // namespace
} // namespace brillor
