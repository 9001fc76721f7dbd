/*
 * Exercises registry calls that pick their windows by state, sequence name or channel owner, or
 * that go to all of them: making a live playback under a palette's name, refreshing altered
 * playbacks, crossfading by sequence and passing on beats and sizes. The registry asks for live
 * mode through a port that the fixture fills itself. Windows are prepared by position after
 * startUp(), and the shared call log shows which were reached and in what order.
 */
#include "support/RegistryFixture.h"

#include "engine/mainwindow/CurrentPlaybackCaption.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Acts as the live mode port, so a test switches the mode by setting liveMode.
class PlaybackRegistryLiveTest : public RegistryFixture, private PaletteLiveModePort {
protected:
    PlaybackRegistryLiveTest() : liveSeat(registry.paletteLive.take(*this)) {}
    bool paletteLiveMode() const override { return liveMode; }
    bool liveMode = true;
    // Declared last so that it is destroyed first, while liveMode and the base's registry still
    // exist.
    Subscription liveSeat;
};

TEST_F(PlaybackRegistryLiveTest, LiveAliasNeedsLiveModeAndSomeRecordedStep)
{
    startUp();
    // The value -1 shows whether the call wrote a playback number.
    int32_t playback = -1;
    liveMode = false;
    at(1).steps = 3;
    registry.setPlaybackAlias("Red", playback, "color");
    EXPECT_EQ(playback, -1);

    // In live mode with every playback empty, no live playback is made.
    liveMode = true;
    at(1).steps = 0;
    registry.setPlaybackAlias("Red", playback, "color");
    EXPECT_EQ(playback, -1);
    EXPECT_THAT(*log, IsEmpty());
}

TEST_F(PlaybackRegistryLiveTest, LiveAliasReusesHiddenWindowAndRecordsFirstStep)
{
    startUp();
    at(1).visible = true;
    // Gives the registry the one recorded step it needs before it makes a live playback.
    at(1).steps = 2;
    int32_t playback = 0;
    registry.setPlaybackAlias("Red", playback, "color");
    EXPECT_EQ(playback, 2); // the first hidden window, now live and current
    EXPECT_EQ(show.currentPlayback, 2);
    EXPECT_TRUE(at(2).live);
    EXPECT_EQ(at(2).liveName, "Red");
    EXPECT_EQ(at(2).caption, "Live:Red");
    EXPECT_THAT(*log, ElementsAre("2:show", "2:clearLoadedSequence", "2:record add", "2:plusLast off"));

    // A generated shape records nothing.
    log->clear();
    registry.setPlaybackAlias("Circle", playback, "shape");
    EXPECT_EQ(playback, 3);
    EXPECT_THAT(*log, ElementsAre("3:show", "3:clearLoadedSequence"));
    EXPECT_EQ(at(3).caption, "Live:Circle");

    // Live list: visible windows that are live or altered.
    at(5).visible = true;
    at(5).altered = true;
    at(5).liveName = "Edited";
    const auto live = registry.returnLivePlaybacks();
    // Playbacks 2, 3 and 5; playback 1 is visible too, but neither live nor altered.
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[0].myPlaybackNumber, 2);
    EXPECT_EQ(live[0].myPlaybackName, "Red");
    EXPECT_EQ(live[2].myPlaybackName, "Edited");

    log->clear();
    registry.pressRecordInLiveMode(2);
    registry.pressRecordInLiveMode(5); // altered, not live
    EXPECT_THAT(*log, ElementsAre("2:record"));
}

TEST_F(PlaybackRegistryLiveTest, AlteredPlaybackRefreshesFirstAlteredWithTheName)
{
    startUp();
    // Playback 2 has the name but is not altered, so the search must pass over it to reach 4.
    at(2).sequenceFile = at(4).sequenceFile = at(6).sequenceFile = "/s/Page 1/Intro.asq";
    at(4).altered = at(6).altered = true;
    EXPECT_TRUE(registry.refreshAlteredPlayback("Intro"));
    EXPECT_THAT(*log, ElementsAre("4:refreshFromFile"));
    EXPECT_FALSE(at(4).altered);
    EXPECT_TRUE(at(6).altered);
    EXPECT_FALSE(registry.refreshAlteredPlayback("Outro"));
}

TEST_F(PlaybackRegistryLiveTest, SequenceNameSelections)
{
    startUp();
    at(3).sequenceFile = "/s/Page 1/Intro.asq";
    at(5).sequenceFile = "/s/Page 2/Intro.asq";
    at(5).fadeOutClears = true; // still selected: the name is taken with override
    // A file that really is named "I", so the empty log further down is due to the name's length
    // and not to a missing match.
    at(7).sequenceFile = "/s/Page 1/I.asq";

    registry.setCrossFade(0.5f, "Intro");
    EXPECT_THAT(*log, ElementsAre("3:crossfade 50", "3:manual on", "5:crossfade 50", "5:manual on"));
    log->clear();
    registry.setCrossFade(0.5f, "I"); // one character: nothing
    EXPECT_THAT(*log, IsEmpty());
    registry.setLiveCrossFadeFlag(false, "Intro", 2.0f);
    EXPECT_THAT(*log, ElementsAre("3:manual off", "3:times 2/2", "5:manual off", "5:times 2/2"));
    log->clear();
    // A time of 0 leaves the stored times alone, whereas 2.0 above was written for both up and
    // down.
    registry.setLiveCrossFadeFlag(true, "Intro", 0.0f);
    EXPECT_THAT(*log, ElementsAre("3:manual on", "5:manual on"));

    log->clear();
    registry.refreshPlaybackUsingSequence("Intro"); // the first one only
    EXPECT_THAT(*log, ElementsAre("3:refresh"));
}

TEST_F(PlaybackRegistryLiveTest, BroadcastsAndChannelMoves)
{
    startUp();
    struct Desk : CurrentPlaybackCaption {
        std::shared_ptr<CallLog> log;
        void refreshCurrentPlaybackCaption() override { log->push_back("desk"); }
    } desk;
    desk.log = log;
    const Subscription deskSeat = registry.deskCaption.take(desk);
    registry.UpdateMainDisplay();
    // Eight windows and then the desk.
    EXPECT_EQ(log->size(), 9u);
    EXPECT_EQ(log->back(), "desk");

    log->clear();
    registry.theBeat(true);
    registry.setFadeTime(120);
    registry.resizeMyArrays();
    EXPECT_EQ(std::count(log->begin(), log->end(), "1:beat main"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "8:bpm 120"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "5:reDim 20"), 1);
    // Three broadcasts to eight windows each.
    EXPECT_EQ(log->size(), 24u);

    log->clear();
    at(4).steps = 12;
    registry.reDimAllPlaybackControls();
    EXPECT_EQ(log->size(), 8u);
    // The log counts from 0, so entry 3 is playback 4. It is sized by its own 12 steps, not by the
    // 20 of resizeMyArrays().
    EXPECT_EQ(log->at(3), "4:reDim 12");

    log->clear();
    // The owner stored for a channel is a playback number, and it alone decides which window
    // moves.
    show.channelOwner[40] = 6;
    registry.movePanAndTilt(-3, 40);
    registry.movePanAndTilt(5, 41);    // owner 0: no window
    registry.movePanAndTilt(5, 9999);  // no such channel
    EXPECT_THAT(*log, ElementsAre("6:move 40 by -3"));
}

} // namespace
} // namespace brillor::test
