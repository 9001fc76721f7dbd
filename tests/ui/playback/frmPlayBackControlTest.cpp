// The playback window shows its playback's number, step and transition progress.
#include "ui/playback/frmPlayBackControl.h"

#include "engine/Context.h"
#include "engine/playback/Playback.h"
#include "support/ScriptedPrompter.h"

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <gtest/gtest.h>

using namespace brillor;

namespace {

class Host : public PlaybackHost {
public:
    int16_t grandMaster() const override { return 100; }
    int32_t outputIntervalMs() const override { return 50; }
    int32_t priorityOfPlayback(int32_t) const override { return 5; }
};

TEST(frmPlayBackControl, ShowsNumberStepAndProgress)
{
    test::ScriptedPrompter prompter;
    Context context("/nonexistent-brillor-test", prompter);
    context.show.redimForMoreUniverses(512);
    context.show.channelFunction[1] = "dimmer";
    context.show.fadeChannel[1] = 1;
    Host host;
    Playback playback(context.playbackContext, host);
    playback.setMyPlayBackNumber(4);
    playback.setMaxSequenceSteps(3);
    playback.setStepValue(1, 2, 255);
    context.show.channelOwner[1] = 4;
    playback.fadeUpTimes[1] = 2.0f;

    frmPlayBackControl window(playback);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Playback : 4");
    EXPECT_EQ(window.lblStepNumber()->text(), "0");

    playback.advanceStep(false); // step 1 of 3, fading to 2 over 40 ticks
    playback.isRunning = true;
    for (int t = 0; t < 10; ++t)
        playback.tick();
    window.refresh();
    EXPECT_EQ(window.lblStepNumber()->text(), "1:3");
    EXPECT_EQ(window.pbFadeIn()->maximum(), 40);
    EXPECT_EQ(window.pbFadeIn()->value(), 10);
    EXPECT_EQ(window.pbFadeOut()->maximum(), 20);
    EXPECT_EQ(window.pbFadeOut()->value(), 10);
    EXPECT_EQ(window.pbDelayIn()->value(), 0);

    playback.PlaybackAlias = "Front wash";
    window.refresh();
    EXPECT_EQ(window.windowTitle(), "Front wash");
}

} // namespace
