// Live mode and the LIVE! tab over fake playback windows: the switch alone when nothing is
// live, a button per visible live or altered playback, going back per button or for all.
#include "engine/palettes/LiveMode.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "support/RegistryFixture.h"

#include <algorithm>

namespace brillor::test {
namespace {

class LiveModeTest : public RegistryFixture, public LiveTabPort {
protected:
    LiveModeTest() { startUp(); }
    // LiveTabPort: the tab read again counts a rebuild.
    bool tabOpen() const override { return tabShown; }
    void rebuildTab() override
    {
        ++rebuilds;
        live.readInLivePlaybacks(9000);
    }
    void tell(const std::string&) override {}
    // Playback n live (a preset's own playback) or altered (its sequence changed live).
    void makeLive(int32_t n, const std::string& name)
    {
        at(n).live = true;
        at(n).visible = true;
        at(n).liveName = name;
    }
    void makeAltered(int32_t n, const std::string& sequence)
    {
        at(n).altered = true;
        at(n).visible = true;
        at(n).liveName = sequence;
        at(n).sequenceFile = "Demo\\Page 1\\" + sequence + ".ASQ";
    }
    bool logged(const std::string& call) const { return std::find(log->begin(), log->end(), call) != log->end(); }

    PlaybackOperations ops{registry};
    LiveMode live{show, ops, *this};
    bool tabShown = true;
    int32_t rebuilds = 0;
};

TEST_F(LiveModeTest, NothingLiveShowsOnlyTheSwitchInItsMode)
{
    auto buttons = live.readInLivePlaybacks(9000);
    ASSERT_EQ(buttons.size(), 1U);
    EXPECT_EQ(buttons.at(0).caption, "LIVE OFF");
    EXPECT_EQ(buttons.at(0).presetName, LiveMode::kSwitchTip);
    live.setLiveMode(true);
    EXPECT_EQ(live.readInLivePlaybacks(9000).at(0).caption, "LIVE ON");
}

TEST_F(LiveModeTest, VisibleLiveAndAlteredPlaybacksGetButtonsHiddenOnesDoNot)
{
    makeLive(3, "Red");
    makeAltered(2, "Colour Chase");
    makeLive(5, "Blue");
    at(5).visible = false;
    const auto buttons = live.readInLivePlaybacks(9000);
    ASSERT_EQ(buttons.size(), 3U);
    // In the order of the playback windows.
    EXPECT_EQ(buttons.at(1).caption, "Colour Chase");
    EXPECT_EQ(buttons.at(2).caption, "Red");
    EXPECT_EQ(live.shown().at(1).myPlaybackNumber, 3);
}

TEST_F(LiveModeTest, SwitchingWithTheTabClosedSetsTheFlagOnly)
{
    tabShown = false;
    live.setLiveMode(true);
    EXPECT_TRUE(live.liveMode());
    EXPECT_EQ(rebuilds, 0);
    tabShown = true;
    live.setLiveMode(false);
    EXPECT_FALSE(live.liveMode());
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(LiveModeTest, APressTreatsOnlyItsPlaybackAndPlaybackOneBecomesCurrent)
{
    makeAltered(2, "Colour Chase");
    makeLive(3, "Red");
    makeLive(4, "Blue");
    live.readInLivePlaybacks(9000);
    show.currentPlayback = 4;
    log->clear();
    live.clearLivePreset(2, false); // "Red"
    EXPECT_TRUE(logged("3:clearsequence"));
    EXPECT_TRUE(logged("3:hide"));
    EXPECT_FALSE(at(3).visible);
    EXPECT_TRUE(at(4).visible);
    EXPECT_TRUE(at(2).altered);
    EXPECT_FALSE(logged("4:clearsequence"));
    EXPECT_EQ(show.currentPlayback, 1);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(live.shown().size(), 2U);
}

TEST_F(LiveModeTest, SwitchingOffTreatsEveryButtonThenReadsTheTabAgain)
{
    makeAltered(2, "Colour Chase");
    makeLive(3, "Red");
    live.pressSwitch();
    EXPECT_TRUE(live.liveMode());
    live.readInLivePlaybacks(9000);
    show.currentPlayback = 3;
    log->clear();
    live.pressSwitch();
    EXPECT_FALSE(live.liveMode());
    // The altered playback retakes its sequence and is no longer altered; the live one goes.
    EXPECT_TRUE(logged("2:refreshFromFile"));
    EXPECT_FALSE(at(2).altered);
    EXPECT_FALSE(logged("2:clearsequence"));
    EXPECT_TRUE(logged("3:clearsequence"));
    EXPECT_FALSE(at(3).visible);
    EXPECT_EQ(show.currentPlayback, 1);
    EXPECT_TRUE(live.shown().empty());
}

} // namespace
} // namespace brillor::test
