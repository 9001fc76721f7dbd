// The interface driver's bytes, through a transport that checks every call.

#include "engine/output/ClsMarlokDongle.h"

#include "support/MockByteTransport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace brillor {
namespace {

using test::MockByteTransport;
using Script = MockByteTransport::Script;

// The test and the transport share one script: the dongle owns the transport, while the test goes
// on adding the calls it expects. Each call has to be scripted before the dongle makes it.
struct DongleFixture : ::testing::Test {
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::unique_ptr<ClsMarlokDongle> dongle = std::make_unique<ClsMarlokDongle>(std::make_unique<MockByteTransport>(script));

    void openDongle(int32_t index = 0)
    {
        script->openPortSequence(index);
        ASSERT_EQ(dongle->openPort(index), ftOk);
    }
    void TearDown() override
    {
        // A dongle that is still open closes its port when destroyed, so that close has to be
        // scripted first. Port number 0 means that it is not open and no close is due.
        if (dongle && dongle->myPortNumber != 0)
            script->close();
        dongle.reset();
    }
};

// Builds the expected frame of 515 bytes: the lead byte 0x02, the length 512 low byte first, then
// the levels.
std::vector<uint8_t> frameBytes(const std::array<uint8_t, 512>& levels)
{
    std::vector<uint8_t> f{0x02, 0x00, 0x02};
    f.insert(f.end(), levels.begin(), levels.end());
    return f;
}

TEST_F(DongleFixture, openPortSetsUpAndDrainsTheDevice)
{
    script->open(2).setTimeouts(100);
    for (int i = 0; i < 10; ++i)
        script->write({0x00});
    // The status fields are bytes received, bytes still waiting to go out and pending events.
    // Three received bytes are read away, and the next status shows nothing left, which ends the
    // drain.
    script->purge(3).status({3, 0, 0}).read(3, {7, 8, 9}).status({});
    EXPECT_EQ(dongle->openPort(2), ftOk);
    EXPECT_TRUE(dongle->dongleEnabled);
    EXPECT_EQ(dongle->myDeviceIndex, 2);
    EXPECT_FALSE(dongle->openFailed());
}

TEST_F(DongleFixture, openPortOnAMissingDeviceMakesNoFurtherCalls)
{
    // Nothing else is scripted, so any further call on the device would fail the test.
    script->open(0, ftDeviceNotFound);
    EXPECT_EQ(dongle->openPort(0), ftDeviceNotFound);
    EXPECT_FALSE(dongle->dongleEnabled);
    EXPECT_EQ(dongle->myPortNumber, 0);
}

TEST_F(DongleFixture, openPortReportsADeviceThatWillNotFallSilent)
{
    script->open(0).setTimeouts(100);
    for (int i = 0; i < 10; ++i)
        script->write({0x00});
    // The count is still 6000 at the second look, so the driver drops the queue and reports the
    // failure instead of reading on.
    script->purge(3).status({6000, 0, 0}).status({6000, 0, 0}).purge(1);
    dongle->openPort(0);
    EXPECT_TRUE(dongle->openFailed());
}

TEST_F(DongleFixture, frameCarriesEachLevelAsOneByteClampedToTheByteRange)
{
    openDongle();
    std::array<int32_t, 512> levels{};
    // Covers both ends of the byte range: 256 and 100000 become 255, and -5 becomes 0.
    levels[0] = 0;
    levels[1] = 1;
    levels[2] = 255;
    levels[3] = 256;
    levels[4] = -5;
    levels[5] = 100000;
    levels[511] = 77;
    std::array<uint8_t, 512> expected{};
    expected[1] = 0x01;
    expected[2] = 0xFF;
    expected[3] = 0xFF;
    expected[4] = 0x00;
    expected[5] = 0xFF;
    expected[511] = 77;
    script->status({0, 0, 0}).write(frameBytes(expected));
    EXPECT_EQ(dongle->writeDmxFrame(levels), ftOk);
    EXPECT_EQ(std::vector<uint8_t>(dongle->lastFrame().begin(), dongle->lastFrame().end()), frameBytes(expected));
}

TEST_F(DongleFixture, aBusyInterfaceLosesTheFrame)
{
    openDongle();
    std::array<int32_t, 512> levels{};
    // Levels 0 to 511, so everything from slot 255 on is expected as 255.
    std::iota(levels.begin(), levels.end(), 0);
    script->status({0, 512, 0});  // a full frame still waits
    // A return of 0 means that the frame was dropped. It is not kept for later: no write is
    // scripted for it.
    EXPECT_EQ(dongle->writeDmxFrame(levels), 0);
    script->status({0, 0, 1});    // an event pending
    EXPECT_EQ(dongle->writeDmxFrame(levels), 0);
    std::array<uint8_t, 512> expected{};
    for (std::size_t i = 0; i < 512; ++i)
        expected[i] = static_cast<uint8_t>(std::min<std::size_t>(i, 255));
    // 511 waiting bytes are one fewer than a full frame's levels and no longer count as busy.
    script->status({0, 511, 0}).write(frameBytes(expected));
    EXPECT_EQ(dongle->writeDmxFrame(levels), ftOk);
}

TEST_F(DongleFixture, aClosedInterfaceIsNotTouched)
{
    // The port was never opened and the script is empty, so even a status query would fail the
    // test.
    std::array<int32_t, 512> levels{};
    EXPECT_EQ(dongle->writeDmxFrame(levels), 0);
}

TEST_F(DongleFixture, theTwentySixthIoErrorAsksForARescan)
{
    openDongle();
    std::array<int32_t, 512> levels{};
    // 25 errors are still tolerated, and the next one tips the count over.
    for (int i = 1; i <= 25; ++i) {
        script->status({}, ftIoError);
        EXPECT_EQ(dongle->writeDmxFrame(levels), 0);
    }
    EXPECT_EQ(dongle->ioErrorCount(), 25);
    EXPECT_FALSE(dongle->rescanWanted());
    script->status({}, ftIoError);
    dongle->writeDmxFrame(levels);
    EXPECT_TRUE(dongle->rescanWanted());
}

TEST_F(DongleFixture, serialNumberIsTheDecimalTextOfEachByteCutToTen)
{
    struct Case {
        std::vector<uint8_t> reply;
        std::string serial;
    };
    // The bytes are written in decimal and joined: 1, 23, 4 gives "1234". Four times 255 would
    // give twelve digits, so the last two are cut.
    for (const Case& c : {Case{{1, 23, 4}, "1234"}, Case{{}, ""}, Case{{255, 255, 255, 255}, "2552552552"}}) {
        script->write(std::vector<uint8_t>(256, 0x00)).purge(3).write({0x04}).read(32, c.reply);
        EXPECT_EQ(dongle->dmxReadSerialNumber(), c.serial);
        EXPECT_EQ(dongle->mySerialNumber, c.serial);
    }
    // A reply longer than one read goes on until the interface falls silent.
    std::vector<uint8_t> first(32, 9);
    // A full read of 32 bytes may have more behind it, so a second read follows. The shorter
    // replies above end after one.
    script->write(std::vector<uint8_t>(256, 0x00)).purge(3).write({0x04}).read(32, first).read(32, {1});
    EXPECT_EQ(dongle->dmxReadSerialNumber(), "9999999999");
}

TEST_F(DongleFixture, universeTextInTheUserArea)
{
    struct Case {
        std::string area;
        int32_t status;
        std::string result;
        int32_t universe;
    };
    const Case cases[] = {
        {"0002", ftOk, "2", 2},
        {"0017            ", ftOk, "17", 17},
        {"", ftOk, "1", 1},
        {"0000", ftOk, "1", 1},
        {"abc", ftOk, "1", 1},
        {std::string("\xFF\xFF\xFF", 3), ftOk, "1", 1},
        {"0005", ftEepromReadFailed, "-1", 9},
        // Numbers no universe can be: capped (the scan lowers them), or no number at all.
        {"9999999999999999", ftOk, "2147483647", 2147483647},
        {"1E999", ftOk, "1", 1},
        {"&HFFFFFFFFFFFF", ftOk, "1", 1},
    };
    for (const Case& c : cases) {
        // No readable case yields 9, so a 9 left afterwards shows that a failed read does not
        // touch the universe number.
        dongle->myUniverseNumber = 9;
        script->userAreaRead(std::vector<uint8_t>(c.area.begin(), c.area.end()), c.status);
        EXPECT_EQ(dongle->readUserMemory(), c.result) << c.area;
        EXPECT_EQ(dongle->myUniverseNumber, c.universe) << c.area;
    }
}

TEST_F(DongleFixture, writingTheUniverseTextChecksTheUserAreaSize)
{
    // An area of 2 bytes cannot hold four characters, so nothing is written and the result is 0.
    script->userAreaSize(2);
    EXPECT_EQ(dongle->writeToUserMemory("0003"), 0);
    script->userAreaSize(0, ftEepromReadFailed);
    EXPECT_EQ(dongle->writeToUserMemory("0003"), 0);
    // A write that succeeds returns the number of characters, one that fails returns -1.
    script->userAreaSize(40).userAreaWrite({'0', '0', '0', '3'});
    EXPECT_EQ(dongle->writeToUserMemory("0003"), 4);
    script->userAreaSize(40).userAreaWrite({'0', '0', '0', '4'}, ftEepromWriteFailed);
    EXPECT_EQ(dongle->writeToUserMemory("0004"), -1);
    // 17 characters are refused before the size is even asked for, as no call is scripted.
    EXPECT_EQ(dongle->writeToUserMemory("12345678901234567"), 0);
}

TEST_F(DongleFixture, timingRecordIsReadAndWrittenWithItsCommands)
{
    openDongle();
    // The record starts with the flag byte: 0x00 means that its timing is used, 0xFF that it is
    // not. The last two bytes, 0x14 each, are the 20 of the repeat time and the inter-byte delay.
    script->status({}).write({0x08}).read(8, {0x00, 0x00, 0x00, 0x00, 0xFC, 0x02, 0x14, 0x14});
    dongle->getMyConfigurationSettings();
    EXPECT_FALSE(dongle->doNotUseConfigData);
    EXPECT_EQ(dongle->myBreakToBreakTime, 1204);
    EXPECT_EQ(dongle->myBreakTime, 170);
    EXPECT_EQ(dongle->myMarkAfterBreak, 24);
    EXPECT_EQ(dongle->myRepeatDataTime, 20);
    EXPECT_EQ(dongle->myInterByteDelay, 20);

    dongle->doNotUseConfigData = true;
    dongle->myStartCode = 0;
    // Timing bytes that were read go back unchanged, and the flag set above turns the record's
    // first byte into 0xFF.
    script->write({0x09, 0xFF, 0x00, 0x00, 0x00, 0xFC, 0x02, 0x14, 0x14, 0x00, 0x20});
    dongle->setMyConfigurationData();
}

TEST_F(DongleFixture, aFloodWaitingBeforeTheTimingReadIsDroppedNotTakenForTheRecord)
{
    openDongle();
    // The purge has to come before the command goes out, or the 4000 old bytes would be read as
    // the reply.
    script->status({4000, 0, 0}).purge(1).write({0x08}).read(8, {0xFF, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00});
    dongle->getMyConfigurationSettings();
    EXPECT_TRUE(dongle->doNotUseConfigData);
    EXPECT_EQ(dongle->myBreakToBreakTime, 1208);
}

TEST_F(DongleFixture, readingTheTimingRecordOpensDeviceZeroWhenClosed)
{
    // No openDongle() here: the read has to open device 0 itself, with the full opening sequence.
    // The reply is empty, and the break time is then 176.
    script->openPortSequence(0).status({}).write({0x08}).read(8, {});
    dongle->getMyConfigurationSettings();
    EXPECT_EQ(dongle->myBreakTime, 176);
}

TEST_F(DongleFixture, inputPacketFillsSlotsFromOne)
{
    openDongle();
    // Slot 0 is unused, so 512 slots need 513 entries. The -1 marks what was not written.
    std::vector<int32_t> levels(513, -1);
    // The header gives the packet length low byte first, here 3: the start code and two levels.
    // The start code is not stored.
    script->read(2, {0x03, 0x00}).read(3, {0x00, 0x10, 0x20});
    dongle->readBuffer(levels);
    EXPECT_EQ(levels[0], -1);
    EXPECT_EQ(levels[1], 0x10);
    EXPECT_EQ(levels[2], 0x20);
    EXPECT_EQ(levels[3], -1);
}

TEST_F(DongleFixture, inputPacketLongerThanTheSlotsIsReadAndTheRestDropped)
{
    openDongle();
    std::vector<int32_t> levels(513, -1);
    // The longest packet a two-byte length can announce. All of it has to be read, or the rest
    // would be taken for the next header.
    std::vector<uint8_t> packet(65535, 0x33);
    packet[0] = 0;      // start code
    packet[512] = 0x44; // slot 512, the last that fits
    script->read(2, {0xFF, 0xFF}).read(65535, packet);
    dongle->readBuffer(levels);
    EXPECT_EQ(levels[1], 0x33);
    EXPECT_EQ(levels[512], 0x44);
    EXPECT_EQ(levels.size(), 513u);
}

TEST_F(DongleFixture, aShortInputPacketKeepsTheSlotsItDoesNotReach)
{
    openDongle();
    std::vector<int32_t> levels(513, 7);
    // The header announces 0x0201 = 513 bytes but only two come, the start code and slot 1.
    script->read(2, {0x01, 0x02}).read(513, {0x00, 0x99});  // the interface fell silent
    dongle->readBuffer(levels);
    EXPECT_EQ(levels[1], 0x99);
    EXPECT_EQ(levels[2], 7);
    // With one header byte there is no length, so no packet read follows.
    script->read(2, {0x05});  // half a header
    dongle->readBuffer(levels);
    EXPECT_EQ(levels[1], 0x99);
}

TEST_F(DongleFixture, aFailedInputReadPurgesTheReceiveQueue)
{
    openDongle();
    std::vector<int32_t> levels(513, 7);
    // After a failed read the waiting bytes are counted: 600 here and 516 below are purged, while
    // 515 is not.
    script->read(2, {}, ftIoError).status({600, 0, 0}).purge(1);
    dongle->readBuffer(levels);
    // Cut off inside the packet: what came is kept, the rest of the queue is dropped.
    script->read(2, {0x03, 0x00}).read(3, {0x00, 0x11}, ftIoError).status({516, 0, 0}).purge(1);
    dongle->readBuffer(levels);
    EXPECT_EQ(levels[1], 0x11);
    EXPECT_EQ(levels[2], 7);
    // A small queue is left alone, as purgeData always does.
    script->read(2, {}, ftIoError).status({515, 0, 0});
    dongle->readBuffer(levels);
}

TEST_F(DongleFixture, switchToReadModeSendsTheInputCommand)
{
    openDongle();
    // The input command goes first, then the 600 waiting bytes are purged so they are not read as
    // input.
    script->write({0x03}).status({600, 0, 0}).purge(1);
    dongle->switchToReadMode();
    EXPECT_TRUE(dongle->myReadMode);
    EXPECT_FALSE(dongle->isOutputMode());
}

} // namespace
} // namespace brillor
