// The Playback Sub-Master Panel over a registry of fake playbacks: where columns go, what
// their labels read, and how a fader starts and stops its playback.
#include "engine/buttons/PlaybackSubmasterPanel.h"

#include "engine/mainwindow/PlaybackOperations.h"
#include "support/RegistryFixture.h"

#include <algorithm>

namespace brillor::test {
namespace {

class SubmasterPanelFixture : public RegistryFixture {
protected:
    SubmasterPanelFixture()
    {
        registry.submasters = &panel;
        startUp();
    }
    bool logged(const std::string& call) const { return std::find(log->begin(), log->end(), call) != log->end(); }

    PlaybackOperations ops{registry};
    PlaybackSubmasterPanel panel{registry, ops};
};

TEST_F(SubmasterPanelFixture, ColumnsStandInBuildOrderAndKeepTheirPlace)
{
    ASSERT_EQ(panel.columns().size(), 8u);
    for (int32_t n = 1; n <= 8; ++n)
        EXPECT_EQ(panel.column(n)->offsetTwips, (n - 1) * kSubmasterColumnPitch) << n;
    panel.loadAnotherFader(12, "Twelve", "12");
    EXPECT_EQ(panel.column(12)->offsetTwips, 8 * kSubmasterColumnPitch);
    EXPECT_EQ(panel.submasterCount(), 13);
    // Built again under a new alias: same place and fader, the new name.
    panel.VSlider1_Change(3, 40);
    panel.loadAnotherFader(3, "Wash", "3");
    EXPECT_EQ(panel.column(3)->offsetTwips, 2 * kSubmasterColumnPitch);
    EXPECT_EQ(panel.column(3)->fader, 40);
    EXPECT_EQ(panel.column(3)->name, "Wash");
    panel.loadAnotherFader(13, "", "13");
    EXPECT_EQ(panel.column(13)->offsetTwips, 9 * kSubmasterColumnPitch);
}

TEST_F(SubmasterPanelFixture, TheLabelGainsItsBlankAtTheFirstMoveAndEveryMoveSetsTheDimmer)
{
    EXPECT_EQ(panel.column(2)->percentText, "100%");
    for (const int v : {75, 0, 100}) {
        panel.VSlider1_Change(2, v);
        EXPECT_EQ(panel.column(2)->percentText, std::to_string(v) + " %");
        EXPECT_EQ(at(2).dimmer, v);
    }
}

TEST_F(SubmasterPanelFixture, TheFirstRaiseStartsAndZeroStopsAPlaybackStartedElsewhere)
{
    panel.VSlider1_Scroll(1, 60);
    EXPECT_TRUE(at(1).running);
    EXPECT_TRUE(logged("1:fadeFromCurrent 0 real 0"));
    EXPECT_TRUE(panel.column(1)->started);
    // Already running: only the dimmer moves.
    log->clear();
    panel.VSlider1_Scroll(1, 80);
    EXPECT_FALSE(logged("1:go"));
    EXPECT_EQ(at(1).dimmer, 80);

    // Playback 2 was started elsewhere: 0 stops it.
    at(2).running = true;
    panel.VSlider1_Scroll(2, 0);
    EXPECT_FALSE(at(2).running);
    EXPECT_EQ(at(2).dimmer, 0);
    panel.VSlider1_Scroll(2, 30);
    EXPECT_TRUE(at(2).running);

    // A stopped playback at 0: only its dimmer, its start state kept.
    panel.VSlider1_Scroll(1, 0);
    ASSERT_FALSE(at(1).running);
    panel.VSlider1_Scroll(1, 0);
    EXPECT_FALSE(panel.column(1)->started);
}

TEST_F(SubmasterPanelFixture, GoSetsModeZeroAndMissingColumnsAreNoOps)
{
    panel.VSlider1_Change(4, 0);
    panel.cmdGo_Click(4);
    EXPECT_TRUE(at(4).running);
    EXPECT_TRUE(logged("4:trigger 0"));

    log->clear();
    for (const int32_t n : {0, 9, 99}) {
        panel.VSlider1_Scroll(n, 50);
        panel.cmdGo_Click(n);
        panel.setSubmaster(n, 50.0);
        panel.showActivePlayback(n);
    }
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(panel.activePlayback(), 0);
    panel.showActivePlayback(5);
    EXPECT_EQ(panel.activePlayback(), 5);
}

TEST_F(SubmasterPanelFixture, ADmxSubmasterLevelMovesItsColumn)
{
    panel.setSubmaster(2, 127 / 2.55);
    EXPECT_EQ(panel.column(2)->fader, 50);
    EXPECT_EQ(at(2).dimmer, 50);
    EXPECT_TRUE(at(2).running);
}

} // namespace
} // namespace brillor::test
