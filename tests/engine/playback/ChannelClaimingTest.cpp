/*
 * Checks how loading a sequence, and a takeover at priority ten, hand show channels to a claiming
 * playback. Most tests build a fresh Fixture, set owners, roles and holds in its show, fill a
 * SequenceData and pass both to claimSequenceChannels along with the claimant, the in-sequence
 * flags and a row store. The store writes into rows preset to a marker, so a stored zero can be
 * told from no store. The Fixture also answers the priority queries, so claimant() has to set the
 * claimant's priority before the claim runs.
 */
#include "engine/playback/ChannelClaiming.h"

#include <gtest/gtest.h>

#include <map>

using namespace brillor;

namespace {

constexpr int16_t kA = 1;       // playback A, priority 7
constexpr int16_t kB = 2;       // the claimant
constexpr int16_t kGhost = 9;   // an owner number no window carries
constexpr int32_t kUntouched = -7;

struct ClaimCase {
    const char* what;
    int16_t owner;          // present owner
    int32_t claimantPriority;
    const char* role;
    Flag spotlight, blackedOut, recordMark;
    uint8_t step1, step2, mask;
    int16_t expectOwner;
    int32_t expect1, expect2; // stored step values (kUntouched: nothing stored)
    Flag expectRecordMark;
};

// Compare the two rows where the higher owner stays: levels of 100 are refused and leave -7, while
// levels of 0 are stored as 0 although the owner does not change. Where the mask takes a spotlight
// hold, the owner becomes 2 and the refused levels still stay unstored.
const ClaimCase kCases[] = {
    {"higher owner keeps it", kA, 5, "dimmer", 0, 0, 0, 100, 100, 255, kA, kUntouched, kUntouched, 0},
    {"equal priority: later claimant wins", kA, 7, "dimmer", 0, 0, 0, 100, 90, 255, kB, 100, 90, 0},
    {"higher claimant wins", kA, 8, "dimmer", 0, 0, 0, 100, 90, 0, kB, 100, 90, 0},
    {"free channel at priority 1", 0, 1, "dimmer", 0, 0, 0, 30, 0, 255, kB, 30, 0, 0},
    {"owner without a window counts 0", kGhost, 1, "red", 0, 0, 0, 30, 40, 255, kB, 30, 40, 0},
    {"role none never claimed", 0, 10, "none", 0, 0, 0, 100, 100, 255, 0, kUntouched, kUntouched, 0},
    {"spotlight hold not taken from steps", 0, 5, "dimmer", 1, 0, 0, 100, 100, 0, 0, kUntouched, kUntouched, 0},
    {"blackout hold is taken", 0, 5, "shutter", 1, 1, 0, 100, 100, 0, kB, 100, 100, 0},
    {"spotlight hold taken by the mask", 0, 5, "dimmer", 1, 0, 0, 100, 100, 255, kB, kUntouched, kUntouched, 0},
    {"mask alone claims, steps stay 0", 0, 5, "pan", 0, 0, 0, 0, 0, 255, kB, 0, 0, 0},
    {"zero first, value later", 0, 5, "tilt", 0, 0, 0, 0, 50, 0, kB, 0, 50, 0},
    {"value first, zero later is stored", 0, 5, "tilt", 0, 0, 0, 50, 0, 0, kB, 50, 0, 0},
    {"higher owner keeps it against the mask", kA, 5, "dimmer", 0, 0, 0, 0, 0, 255, kA, 0, 0, 0},
    {"claiming a value clears the live-edit mark", 0, 5, "dimmer", 0, 0, 1, 80, 0, 255, kB, 80, 0, 0},
    {"a mask claim keeps the live-edit mark", 0, 5, "dimmer", 0, 0, 1, 0, 0, 255, kB, 0, 0, 1},
    {"unused free channel stays free", 0, 5, "dimmer", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

struct Fixture : PlaybackPriorityPort {
    ShowState show;
    std::vector<Flag> inSequence;
    // Step -> row by channel; a row nothing was stored in reads as untouched.
    struct Rows {
        // A reference, so a row is sized by channelCount as it stands at first access, after the
        // constructor has set it. A copied Fixture would still size its rows by the first one's
        // show.
        const ShowState& show;
        std::map<int32_t, std::vector<int32_t>> byStep;
        std::vector<int32_t>& operator[](int32_t step)
        {
            auto& row = byStep[step];
            // An empty row means the step is asked for the first time. An expectation may be the
            // first to ask; it then reads -7.
            if (row.empty())
                row.assign(static_cast<std::size_t>(show.channelCount) + 1, kUntouched);
            return row;
        }
    } rows{show, {}};
    std::map<int32_t, int32_t> priorities{{kA, 7}, {kB, 5}};

    explicit Fixture(int32_t universes)
    {
        show.channelCount = universes * 512;
        show.redimForMoreUniverses(show.channelCount);
        // Channels count from 1, so one universe needs 513 entries.
        inSequence.assign(static_cast<std::size_t>(show.channelCount) + 1, 0);
    }
    Claimant claimant(int32_t priority)
    {
        // The priority goes into the table too, so a lookup of playback 2 agrees with the Claimant
        // handed out.
        priorities[kB] = priority;
        return Claimant{kB, priority, *this};
    }
    int32_t priorityOfPlayback(int32_t p) const override
    {
        auto it = priorities.find(p);
        // A number without an entry counts as 0, which is how kGhost loses to a claimant of
        // priority 1.
        return it == priorities.end() ? 0 : it->second;
    }
    StepValueStore rowAccess()
    {
        // Values arrive as a run starting at channel first. Cells not flagged as written are
        // skipped and keep their marker. The lambda holds this, so it must not outlive the
        // Fixture.
        return [this](int32_t step, int32_t first, const int32_t* values, const uint8_t* written, int32_t count) {
            for (int32_t i = 0; i < count; ++i)
                if (written[i])
                    rows[step][static_cast<std::size_t>(first + i)] = values[i];
        };
    }
};

} // namespace

TEST(ChannelClaiming, PriorityAndHoldRules)
{
    // The claimant's priority comes first, the owner's second; a tie goes to the claimant.
    EXPECT_TRUE(priorityAllows(7, 5));
    EXPECT_TRUE(priorityAllows(5, 5));
    EXPECT_FALSE(priorityAllows(5, 7));
    // Spotlight flag first, blackout flag second: a spotlight hold blocks the claim unless the
    // blackout flag is set as well.
    EXPECT_TRUE(holdAllows(0, 0));
    EXPECT_FALSE(holdAllows(1, 0));
    EXPECT_TRUE(holdAllows(1, 1));
}

// Every case on a fresh show: one channel, one two-step sequence, one claimant.
TEST(ChannelClaiming, LoadClaimsByTable)
{
    for (const ClaimCase& k : kCases) {
        Fixture f(1);
        const int c = 10;
        f.show.channelOwner[c] = k.owner;
        f.show.channelFunction[c] = k.role;
        f.show.spotlightChannel[c] = k.spotlight;
        f.show.blackedOutChannel[c] = k.blackedOut;
        f.show.chaserRecordMarks[c] = k.recordMark;
        SequenceData d;
        d.resize(1, 2);
        d.universes[0].level(1, c) = k.step1;
        d.universes[0].level(2, c) = k.step2;
        // Levels are addressed by channel from 1, the mask from 0: channel 10 is mask[9].
        d.universes[0].mask[c - 1] = k.mask;

        const ClaimOutcome out = claimSequenceChannels(d, f.show, f.claimant(k.claimantPriority), f.inSequence, f.rowAccess());
        EXPECT_EQ(out.missingUniverses, 0);
        EXPECT_EQ(f.show.channelOwner[c], k.expectOwner) << k.what;
        // The flag follows the final owner, whether a level or the mask made the claim.
        EXPECT_EQ(f.inSequence[c], k.expectOwner == kB ? 1 : 0) << k.what;
        EXPECT_EQ(f.rows[1][c], k.expect1) << k.what;
        EXPECT_EQ(f.rows[2][c], k.expect2) << k.what;
        EXPECT_EQ(f.show.chaserRecordMarks[c], k.expectRecordMark) << k.what;
    }
}

TEST(ChannelClaiming, ExtraUniversesInTheFileAreIgnored)
{
    Fixture f(1);
    f.show.channelFunction[5] = "dimmer";
    SequenceData d;
    d.resize(3, 1);
    d.universes[0].level(1, 5) = 200;
    d.universes[1].level(1, 5) = 100;
    d.universes[2].mask.fill(255);
    const ClaimOutcome out = claimSequenceChannels(d, f.show, f.claimant(5), f.inSequence, f.rowAccess());
    EXPECT_EQ(out.missingUniverses, 2);
    EXPECT_EQ(f.show.channelOwner[5], kB);
    EXPECT_EQ(f.rows[1][5], 200);
    EXPECT_EQ(f.rows[1].size(), 513u); // nothing was stored past the show's channels
}

TEST(ChannelClaiming, SecondUniverseLandsOnItsChannels)
{
    Fixture f(2);
    f.show.channelFunction[512 + 3] = "dimmer";
    SequenceData d;
    d.resize(2, 1);
    // Universe index 1, channel 3 lands on show channel 512 + 3 = 515.
    d.universes[1].level(1, 3) = 77;
    claimSequenceChannels(d, f.show, f.claimant(5), f.inSequence, f.rowAccess());
    EXPECT_EQ(f.show.channelOwner[515], kB);
    EXPECT_EQ(f.rows[1][515], 77);
    EXPECT_EQ(f.show.channelOwner[3], 0);
}

TEST(ChannelClaiming, MaskRecordMissingClaimsNothingByMask)
{
    Fixture f(1);
    f.show.channelFunction[4] = "dimmer";
    SequenceData d;
    d.resize(1, 1);
    d.universes[0].mask[3] = 255;
    // The 255 would claim channel 4 if it were read, as in the table's mask-only row; the flag
    // overrides the bytes.
    d.universes[0].hasMask = false;
    claimSequenceChannels(d, f.show, f.claimant(5), f.inSequence, f.rowAccess());
    EXPECT_EQ(f.show.channelOwner[4], 0);
}

TEST(ChannelClaiming, PriorityTenTakesWholeFixtures)
{
    struct Case {
        int owned;
        int32_t priority;
        bool takesAll;
    };
    // On this fixture of 20 channels, eight owned channels are enough and seven are not. Priority
    // 9 also beats playback A's 7, so that row shows that outranking the owner is not sufficient.
    const Case cases[] = {{8, 10, true}, {7, 10, false}, {8, 9, false}, {20, 10, true}, {0, 10, false}};
    for (const Case& k : cases) {
        Fixture f(1);
        f.show.fixtureTypeSlot(1).ChannelsUsed = 20;
        f.show.fixtureCount = 1;
        f.show.fixtures[1].fixtureType = 1;
        f.show.fixtures[1].fixtureStartChannel = 101;
        for (int c = 101; c <= 120; ++c)
            f.show.channelOwner[c] = kA;
        for (int c = 101; c < 101 + k.owned; ++c)
            f.show.channelOwner[c] = kB;
        // Playback A has only priority 7 here too, so nothing but the fixture's end at channel 120
        // protects this channel.
        f.show.channelOwner[121] = kA; // beyond the fixture
        takeOverHighPriorityChannels(f.show, f.claimant(k.priority));
        for (int c = 101; c <= 120; ++c)
            EXPECT_EQ(f.show.channelOwner[c], (k.takesAll || c < 101 + k.owned) ? kB : kA)
                << k.owned << " owned, channel " << c;
        EXPECT_EQ(f.show.channelOwner[121], kA);
    }
}
