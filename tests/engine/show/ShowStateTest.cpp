/*
 * Checks how ShowState resizes its channel arrays, step tables and fixture type slots. The tests
 * store a marker value, resize, then read it back, which shows what survives and what returns to
 * defaults. Numbering starts at 1, so a count of 512 gives arrays of 513 entries.
 */
#include "engine/show/ShowState.h"

#include <gtest/gtest.h>

using namespace brillor;

namespace {
// Callers loop over hundreds of channels, so each check prints the channel number when it fails.
void expectFreeChannel(const ShowState& s, int c)
{
    EXPECT_EQ(s.channelFunction[c], "none") << c;
    EXPECT_EQ(s.channelMasterLevel[c], 100) << c;
    EXPECT_EQ(s.channelSubmasterLevel[c], 100) << c;
    EXPECT_EQ(s.dmxLevels[c], 0) << c;
    EXPECT_EQ(s.channelOwner[c], 0) << c;
    EXPECT_FALSE(s.invertChannel[c]) << c;
    EXPECT_EQ(s.channelFixtureName[c], "") << c;
}
} // namespace

TEST(UniverseSizing, FirstSizing)
{
    ShowState s;
    s.redimForMoreUniverses(512);
    EXPECT_EQ(s.channelCount, 512);
    EXPECT_EQ(s.dmxLevels.size(), 513u);
    EXPECT_EQ(s.spotlightChannel.size(), 513u);
    EXPECT_EQ(s.fixtures.size(), 513u);
    for (int c = 1; c <= 512; ++c)
        expectFreeChannel(s, c);
}

TEST(UniverseSizing, AddUniverseKeepsTheFirst)
{
    ShowState s;
    s.redimForMoreUniverses(512);
    s.dmxLevels[10] = 200;
    s.channelFunction[10] = "pan";
    s.channelMasterLevel[10] = 40;
    s.fixtures[1].fixtureNames = "Spot 1";
    s.redimForMoreUniverses(1024);
    EXPECT_EQ(s.dmxLevels[10], 200);
    EXPECT_EQ(s.channelFunction[10], "pan");
    EXPECT_EQ(s.channelMasterLevel[10], 40);
    EXPECT_EQ(s.fixtures[1].fixtureNames, "Spot 1");
    for (int c = 513; c <= 1024; ++c)
        expectFreeChannel(s, c);
}

TEST(UniverseSizing, EveryAddedChannelGetsItsDefaultsWhenSeveralUniversesAreAdded)
{
    ShowState s;
    s.redimForMoreUniverses(512);
    // Two universes are added in one step, so 513 to 1024 must get defaults as well as the last
    // block, 1025 to 1536.
    s.redimForMoreUniverses(1536);
    for (int c = 513; c <= 1536; ++c)
        expectFreeChannel(s, c);
}

TEST(UniverseSizing, ShrinkAndUnchangedCountResetTheLastUniverse)
{
    ShowState s;
    s.redimForMoreUniverses(1024);
    s.channelFunction[5] = "dimmer";
    s.channelMasterLevel[5] = 0;
    s.channelFunction[600] = "pan";
    // After shrinking, channels 1 to 512 are the last universe, so channel 5 is reset although its
    // universe was kept.
    s.redimForMoreUniverses(512);
    EXPECT_EQ(s.dmxLevels.size(), 513u);
    expectFreeChannel(s, 5);

    s.channelFunction[7] = "tilt";
    s.channelSubmasterLevel[7] = 3;
    s.dmxLevels[7] = 9;
    // An unchanged count still resets the function and the master levels of the last universe, but
    // the DMX level of 9 stays.
    s.redimForMoreUniverses(512);
    EXPECT_EQ(s.channelFunction[7], "none");
    EXPECT_EQ(s.channelSubmasterLevel[7], 100);
    EXPECT_EQ(s.dmxLevels[7], 9);
}

TEST(UniverseSizing, CountBelowOneUniverseBecomesOne)
{
    ShowState s;
    s.redimForMoreUniverses(0);
    EXPECT_EQ(s.channelCount, 512);
}

TEST(StepTables, ReDimKeepsEntries)
{
    ShowState s;
    s.reDimMyVariables(30);
    s.stepTables[3].stepFadeUpTimes[30] = 2.5f;
    s.reDimMyVariables(40);
    EXPECT_EQ(s.stepTables[3].stepFadeUpTimes.size(), 41u);
    EXPECT_FLOAT_EQ(s.stepTables[3].stepFadeUpTimes[30], 2.5f);
    s.reDimMyVariables(10);
    EXPECT_EQ(s.stepTables[8].stepNextScene.size(), 11u);
}

TEST(StepTables, LargestChaser)
{
    const int counts[] = {0, 0, 12, 5};
    // The largest count, 12, gives 13. A single playback with no steps gives 1, and no playbacks
    // at all give 0.
    EXPECT_EQ(checkForLargestChaser(3, [&](int32_t p) { return counts[p]; }), 13);
    EXPECT_EQ(checkForLargestChaser(0, [](int32_t) { return 0; }), 0);
    EXPECT_EQ(checkForLargestChaser(1, [](int32_t) { return 0; }), 1);
}

TEST(FixtureTypes, SlotsAreCreatedOnFirstUse)
{
    ShowState s;
    EXPECT_EQ(s.fixtureTypes.size(), 26u);
    EXPECT_EQ(s.fixtureTypes[3], nullptr);
    s.fixtureTypeSlot(3).Name = "Par";
    EXPECT_EQ(s.fixtureTypes[3]->Name, "Par");
    // Slot 30 lies past the end, so the table grows to 31 entries before the slot is filled.
    s.fixtureTypeSlot(30).Name = "Bar";
    EXPECT_EQ(s.fixtureTypes.size(), 31u);
    s.resizeFixtureTypes(25);
    EXPECT_EQ(s.fixtureTypes.size(), 26u);
    EXPECT_EQ(s.fixtureTypes[3]->Name, "Par");
}
