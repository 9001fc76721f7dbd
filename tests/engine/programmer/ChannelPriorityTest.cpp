// The channel priority check: the answer from the two priorities, and the switch of the
// desk's current playback to the channel's owner, which happens whatever the answer.
#include "engine/playback/ChannelPriority.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

// Answers the priority check's two questions from plain containers, so a table row can describe
// the playbacks without any windows.
struct Playbacks : PlaybackPriorityQuery {
    std::map<int32_t, int32_t> priority; // a number without a window is not in the map
    std::set<int32_t> holding;
    int32_t reportPlayBackPriority(int32_t n) const override
    {
        const auto it = priority.find(n);
        // A missing number counts as priority 0, so it loses to an owner with priority 5 but ties
        // with another missing one.
        return it == priority.end() ? 0 : it->second;
    }
    bool holdsSequence(int32_t n) const override { return holding.count(n) != 0; }
};

struct Case {
    std::string name;
    int16_t owner;          // channel owner
    int16_t current;        // the desk's current playback
    std::map<int32_t, int32_t> priority;
    bool currentHolds;      // the current playback holds a sequence
    bool dontSwitch;
    bool granted;
    int16_t currentAfter;
};

// The answer and the switch are separate results. The channel is granted when it is free, when the
// current playback owns it, or when the current priority is at least the owner's. The desk moves
// to a different owner even on a grant, but only if the current playback holds a sequence and
// switching is not suppressed.
TEST(ChannelPriority, AnswerAndSwitchByTable)
{
    const std::vector<Case> cases = {
        {"free channel", 0, 1, {{1, 5}}, true, false, true, 1},
        {"own channel", 1, 1, {{1, 5}}, true, false, true, 1},
        {"equal priorities go to the current playback", 2, 1, {{1, 5}, {2, 5}}, true, false, true, 2},
        {"8 over 5 refuses and switches", 2, 1, {{1, 5}, {2, 8}}, true, false, false, 2},
        {"8 over 5 without switching", 2, 1, {{1, 5}, {2, 8}}, true, true, false, 1},
        {"current holds nothing (or fades out to be cleared)", 2, 1, {{1, 5}, {2, 8}}, false, false, false, 1},
        {"3 under 7 grants and still switches", 2, 1, {{1, 7}, {2, 3}}, true, false, true, 2},
        {"current playback without a window", 2, 9, {{2, 5}}, true, false, false, 2},
        {"both without a window", 3, 9, {}, false, false, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowState show;
        // Channel 600 is used below, so 512 channels would not be enough.
        show.redimForMoreUniverses(1024);
        show.channelOwner[600] = c.owner;
        show.currentPlayback = c.current;
        Playbacks playbacks;
        playbacks.priority = c.priority;
        // Only the current playback is ever entered here, so the rows that switch show that the
        // owner's own sequence is not required.
        if (c.currentHolds)
            playbacks.holding.insert(c.current);
        EXPECT_EQ(checkPriorities(show, playbacks, 600, c.dontSwitch), c.granted);
        EXPECT_EQ(show.currentPlayback, c.currentAfter);
    }
}

// The refusal itself moves the desk to playback 2, so repeating the same call finds the channel
// owned by the current playback and grants it, although no priority changed.
TEST(ChannelPriority, RefusedThenGrantedOnceTheOwnerIsCurrent)
{
    ShowState show;
    show.redimForMoreUniverses(512);
    show.channelOwner[10] = 2;
    show.currentPlayback = 1;
    Playbacks playbacks;
    playbacks.priority = {{1, 5}, {2, 8}};
    playbacks.holding = {1, 2};
    EXPECT_FALSE(checkPriorities(show, playbacks, 10, false));
    EXPECT_EQ(show.currentPlayback, 2);
    EXPECT_TRUE(checkPriorities(show, playbacks, 10, false));
}

// The current playback has priority 10 and a sequence, so only the channel number can cause the
// refusal. Channels count from 1, which makes 0 and 513 the first numbers outside a show of 512.
TEST(ChannelPriority, ChannelOutsideTheShowIsRefusedWithoutSwitch)
{
    ShowState show;
    show.redimForMoreUniverses(512);
    show.currentPlayback = 1;
    Playbacks playbacks;
    playbacks.priority = {{1, 10}};
    playbacks.holding = {1};
    for (int32_t channel : {0, -1, 513, 100000}) {
        EXPECT_FALSE(checkPriorities(show, playbacks, channel, false)) << channel;
        EXPECT_EQ(show.currentPlayback, 1);
    }
}

TEST(ChannelPriority, PanTiltWheelsFollowTheWingFadeTimeMode)
{
    MainState main;
    EXPECT_FALSE(mainHasPanTiltWheels(main));
    main.wingFadeTimeAdjust = true;
    EXPECT_TRUE(mainHasPanTiltWheels(main));
}

} // namespace
} // namespace brillor::test
