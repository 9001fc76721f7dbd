// The DMX timing window's rules against emulated interfaces.

#include "DmxInterfaceEmulator.h"

#include "engine/output/DmxDongleCollection.h"
#include "engine/output/DmxTimingModel.h"
#include "engine/show/ShowState.h"
#include "io/output/TtyTransport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace brillor {
namespace {

using test::DmxInterfaceEmulator;
using Values = DmxTimingModel::Values;

// Members are built in this order and depend on it: the emulators keep their EEPROM images in dir,
// and factory takes the device paths of both emulators. Teardown runs backwards, so collection
// goes before the emulated devices it talks to.
struct TimingWindow : ::testing::Test {
    test::TempDir dir;
    ShowState show;
    DmxInterfaceEmulator first{dir.path(), {1}, "0001"};
    DmxInterfaceEmulator second{dir.path(), {2}, "0001"};
    TtyTransportFactory factory{{first.device(), second.device()}};
    DmxDongleCollection collection{factory, show, {}};

    void SetUp() override
    {
        show.redimForMoreUniverses(512);
        // Byte 0 is the defaults flag, byte 1 the start code, byte 3 the break-to-break time, byte
        // 4 the break and byte 7 the inter-byte delay. The two states differ so that a test can
        // tell which interface was read.
        first.setTimingState({0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11});
        second.setTimingState({0x00, 0x07, 0x00, 0x64, 0x0C, 0x02, 0x00, 0x22});
        collection.scanInterfaces();
        ASSERT_EQ(collection.count(), 2);
    }
};

TEST_F(TimingWindow, showsTheSelectedInterface)
{
    DmxTimingModel model(&collection.at(1), &factory); // position 2 in the list
    model.load();
    // From second's state: 0x07 gives 7, 0x64 gives 1404, 0x0C gives 200, 0x02 gives 24, and 0x22
    // appears unchanged.
    EXPECT_EQ(model.shown(), (Values{7, 1404, 200, 24, 0x22}));
    EXPECT_FALSE(model.useDefaults());
    EXPECT_TRUE(first.timingWrites().empty());
}

TEST_F(TimingWindow, aClosedInterfaceIsReopenedOnItsOwnDevice)
{
    collection.at(1).classTerminate();
    DmxTimingModel model(&collection.at(1), &factory);
    model.load();
    // Start code 7 is set on second alone; reopening the first device would show 0.
    EXPECT_EQ(model.shown()[DmxTimingModel::startCode], 7);
}

TEST_F(TimingWindow, tickingStandardDefaultsWritesTheFlagAndKeepsTheBoxTicked)
{
    DmxTimingModel model(&collection.at(0), &factory);
    model.load();
    model.useDefaultsReleased(true);
    EXPECT_EQ(model.shown(), DmxTimingModel::kStandardDefaults);
    EXPECT_TRUE(model.useDefaults());
    ASSERT_GE(first.waitForTimingWrites(2), 2u);
    for (const auto& record : first.timingWrites())
        EXPECT_EQ(record[1], 0xFF);
}

TEST_F(TimingWindow, steppingAValueWhileDefaultsAreTickedClearsThem)
{
    DmxTimingModel model(&collection.at(0), &factory);
    model.load();
    model.useDefaultsReleased(true);
    // The wait returns the count that arrived, even after a timeout, so the records that follow
    // are indexed from before rather than from a fixed number.
    const std::size_t before = first.waitForTimingWrites(3);
    model.stepChanged(DmxTimingModel::breakTime, 200);
    EXPECT_FALSE(model.useDefaults());
    ASSERT_EQ(first.waitForTimingWrites(before + 2), before + 2); // the new value, then the flag cleared
    const auto writes = first.timingWrites();
    EXPECT_EQ(writes[before][5], 12);    // the new break, 200 µs
    EXPECT_EQ(writes[before][1], 0xFF);  // written before the box is cleared
    EXPECT_EQ(writes.back()[1], 0x00);
    EXPECT_EQ(model.shown()[DmxTimingModel::breakTime], 200);
}

TEST_F(TimingWindow, factorySettingsWriteInterByteDelayTwenty)
{
    DmxTimingModel model(&collection.at(0), &factory);
    model.load();
    model.useDefaultsReleased(true);
    const std::size_t before = first.waitForTimingWrites(3);
    model.setNewDefaultsClicked(true);
    EXPECT_FALSE(model.useDefaults());
    EXPECT_EQ(model.shown(), DmxTimingModel::kFactorySettings);
    // One record carries both the factory values and the cleared flag, unlike a step, which takes
    // two.
    ASSERT_EQ(first.waitForTimingWrites(before + 1), before + 1);
    EXPECT_EQ(first.timingWrites().back(),
              (std::vector<uint8_t>{0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x00, 0x20}));
}

} // namespace
} // namespace brillor
