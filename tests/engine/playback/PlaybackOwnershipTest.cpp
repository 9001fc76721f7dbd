// Ownership as the engine meets it: channels claimed by priority from sequences, and
// priority 10 taking whole fixtures; only what a playback owns reaches the live levels.
#include "PlaybackTestSupport.h"

#include "engine/playback/ChannelClaiming.h"
#include "engine/playback/SequenceData.h"
#include "engine/playback/SequenceLoading.h"

using namespace brillor;
using namespace brillor::test;

namespace {

class PlaybackOwnership : public PlaybackFixture {
protected:
    // A two-step sequence of one universe: levels[c] in step 1, levels[c] + 20 in step 2.
    static SequenceData sequence(const std::map<int32_t, int32_t>& levels)
    {
        SequenceData data;
        data.resize(1, 2);
        for (auto [c, v] : levels) {
            data.universes[0].level(1, c) = static_cast<uint8_t>(v);
            data.universes[0].level(2, c) = static_cast<uint8_t>(v + 20);
        }
        for (auto& step : data.steps)
            step.fadeUpTime = step.fadeDownTime = 1.0f;
        return data;
    }
    void claim(Playback& p, const SequenceData& data)
    {
        p.setMaxSequenceSteps(2);
        for (int s = 1; s <= 2; ++s) {
            p.fadeUpTimes[s] = data.steps[static_cast<std::size_t>(s - 1)].fadeUpTime;
            p.fadeDownTimes[s] = data.steps[static_cast<std::size_t>(s - 1)].fadeDownTime;
        }
        const Claimant who{static_cast<int16_t>(p.myPlaybackNumber), p.playbackPriority, host};
        claimSequenceChannels(data, context.show, who, p.channelInSequence,
                              [&p](int32_t s, int32_t first, const int32_t* values, const uint8_t* written, int32_t count) {
                                  p.storeStepValues(s, first, values, written, count);
                              });
    }
};

TEST_F(PlaybackOwnership, TheHigherPriorityKeepsSharedChannelsAndTheOtherFadesOnlyItsOwn)
{
    for (int c = 10; c <= 12; ++c)
        patch(c, "dimmer");
    auto high = makePlayback(1, 7);
    auto low = makePlayback(2, 5);
    claim(*high, sequence({{10, 100}, {11, 100}}));
    claim(*low, sequence({{11, 40}, {12, 40}}));
    EXPECT_EQ(context.show.channelOwner[11], 1);
    EXPECT_EQ(context.show.channelOwner[12], 2);
    EXPECT_EQ(low->stepValue(11, 1), 0); // refused: nothing stored
    start(*high);
    start(*low);
    for (int t = 0; t < 20; ++t) {
        high->tick(t + 1);
        low->tick(t + 1);
    }
    EXPECT_EQ(level(10), 120);
    EXPECT_EQ(level(11), 120);
    EXPECT_EQ(level(12), 60);

    // The lower playback at an equal priority claims later and wins the shared channel.
    low->playbackPriority = 7;
    host.priorities[2] = 7;
    claim(*low, sequence({{11, 40}, {12, 40}}));
    EXPECT_EQ(context.show.channelOwner[11], 2);
    start(*low);
    EXPECT_EQ(level(11), 40);
}

TEST_F(PlaybackOwnership, PriorityTenTakesTheWholeFixtureAndWritesIt)
{
    auto& s = context.show;
    ClsFixture& type = s.fixtureTypeSlot(1);
    type.ChannelsUsed = 20;
    for (int f = 1; f <= 2; ++f) {
        s.fixtures[f].fixtureType = 1;
        s.fixtures[f].fixtureStartChannel = static_cast<int16_t>(1 + (f - 1) * 20);
    }
    s.fixtureCount = 2;
    for (int c = 1; c <= 40; ++c) {
        patch(c, "dimmer");
        s.channelOwner[c] = 9; // another playback's
        s.dmxLevels[c] = 77;
    }
    host.priorities[9] = 5;
    auto p = makePlayback(1, 10);
    std::map<int32_t, int32_t> levels;
    for (int c = 1; c <= 8; ++c)
        levels[c] = 50; // 8 of fixture 1's 20 channels: 40 %
    for (int c = 21; c <= 27; ++c)
        levels[c] = 50; // 7 of fixture 2's 20 channels: 35 %
    claim(*p, sequence(levels));
    takeOverHighPriorityChannels(*p);
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(s.channelOwner[c], 1) << c;
    EXPECT_EQ(s.channelOwner[28], 9);

    start(*p);
    EXPECT_EQ(level(1), 50);
    EXPECT_EQ(level(9), 0);   // taken with the fixture: the sequence has 0 there
    EXPECT_EQ(level(21), 50);
    EXPECT_EQ(level(28), 77); // fixture 2 stays with its owner beyond what was claimed
}

} // namespace
