// The playback window's controls and the Command Builder, driven offscreen through their
// widgets.
#include "ui/playback/frmCommandViewer.h"
#include "ui/playback/frmPlayBackControl.h"

#include "engine/Context.h"
#include "engine/playback/Playback.h"
#include "engine/playback/StepValues.h"
#include "support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace brillor;

namespace {

// Answers the playback's questions with constants, so the fade arithmetic is repeatable: at 50 ms
// per output, a 2 second fade takes 40 counts.
class Host : public PlaybackHost {
public:
    int16_t grandMaster() const override { return 100; }
    int32_t outputIntervalMs() const override { return 50; }
    int32_t priorityOfPlayback(int32_t) const override { return 5; }
};

// Runs a real Playback of two steps behind its window, with a fixed host. The tests act on widgets
// and then read the playback and the DMX levels. The members are declared in the order they need
// each other: context takes the prompter, playback takes the context and host, and window takes
// the playback.
class PlaybackControlsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context.show.redimForMoreUniverses(512);
        for (int c : {1, 2}) {
            context.show.channelFunction[c] = "dimmer";
            context.show.fadeChannel[c] = 1;
            // The owner is playback 1, the number given to the playback below.
            context.show.channelOwner[c] = 1;
        }
        context.show.fixtureTypeSlot(1).ChannelsUsed = 2;
        context.show.fixtureCount = 1;
        context.show.fixtures[1].fixtureType = 1;
        context.show.fixtures[1].fixtureStartChannel = 1;
        // Channel 2 is the fixture's shutter, which is why the blackout test watches that level.
        context.show.fixtures[1].fixtureShutterChannel = 2;
        playback.setMyPlayBackNumber(1);
        playback.setMaxSequenceSteps(2);
        // The arguments are channel, step and value: channel 1 rises from 0 to 200, while channel
        // 2 holds 255 in both steps.
        playback.setStepValue(1, 1, 0);
        playback.setStepValue(1, 2, 200);
        playback.setStepValue(2, 1, 255);
        playback.setStepValue(2, 2, 255);
        playback.fadeUpTimes[1] = playback.originalFadeUpTimes[1] = 2.0f;
        playback.fadeDownTimes[1] = playback.originalFadeDownTimes[1] = 2.0f;
        context.show.currentPlayback = 1;
        playback.advanceStep(false);
        // Set after the step is taken and before the refresh, so each test starts with a running
        // playback and a window that has been filled from it.
        playback.isRunning = true;
        window.show();
        window.refresh();
    }

    test::ScriptedPrompter prompter;
    Context context{"/nonexistent-brillor-test", prompter};
    Host host;
    Playback playback{context.playbackContext, host};
    frmPlayBackControl window{playback};
};

TEST_F(PlaybackControlsWindowTest, DraggingTheFadeSliderScrubsTheFade)
{
    QSlider* fade = window.pbFadeIn();
    // 2.0 seconds divided by the host's 50 ms gives 40 positions on the slider.
    ASSERT_EQ(fade->maximum(), 40);
    fade->setSliderDown(true); // the press pauses
    EXPECT_FALSE(playback.isRunning);
    // Qt reports a new position as a user's move only while the slider is held down, so this has
    // to stand between the press and the release.
    fade->setSliderPosition(20); // half way: 0 -> 100 of 200
    fade->setSliderDown(false);
    EXPECT_EQ(context.show.dmxLevels[1], 100);
    EXPECT_EQ(playback.fadeUpCount, 20);
    EXPECT_EQ(context.mainState.deskStrip.pBarValue[0], 20); // mirrored on the desk
}

TEST_F(PlaybackControlsWindowTest, TapsSetTheMasterFadeTime)
{
    int64_t now = 1000;
    // A clock under the test's control puts the taps at 1000, 1500 and 2000, exactly 500 ms apart,
    // however slowly the test runs.
    window.clockMs = [&now] { return now; };
    for (int i = 0; i < 3; ++i, now += 500)
        QTest::mouseClick(window.cmbBeatSync(), Qt::LeftButton);
    // 500 ms gives 60000 / 500 = 120 beats a minute. The slider counts five units for three
    // milliseconds: 500 * 5 / 3 is 833 once the fraction is dropped.
    EXPECT_EQ(window.vsliderFadeTime()->value(), 833);
    EXPECT_EQ(window.lblBPM()->text(), "120");
    EXPECT_FLOAT_EQ(playback.fadeUpTimes[2], 0.5f);
    EXPECT_FALSE(window.ckForceFadeTime()->isChecked());

    QTest::mouseClick(window.cmbBeatSync(), Qt::RightButton); // one step by hand
    EXPECT_EQ(playback.currentStep, 2);
}

TEST_F(PlaybackControlsWindowTest, MovingTheMasterSliderAppliesItsFadeTime)
{
    playback.isRunning = false;
    // 3333 units are 2 seconds, which is 30 beats a minute; the label pads that to three
    // characters.
    window.vsliderFadeTime()->setValue(3333);
    EXPECT_FLOAT_EQ(playback.fadeUpTimes[1], 2.0f);
    EXPECT_EQ(window.lblBPM()->text(), " 30");
}

TEST_F(PlaybackControlsWindowTest, BlackOutTogglesTheShutters)
{
    playback.tick();
    QTest::mouseClick(window.cmdBlackOut(), Qt::LeftButton);
    EXPECT_FALSE(playback.shuttersOpen);
    EXPECT_EQ(context.show.dmxLevels[2], 0);
    EXPECT_TRUE(window.cmdBlackOut()->styleSheet().contains("rgb(255,255,255)"));
    QTest::mouseClick(window.cmdBlackOut(), Qt::LeftButton);
    EXPECT_TRUE(playback.shuttersOpen);
    EXPECT_EQ(context.show.dmxLevels[2], 255);
}

TEST_F(PlaybackControlsWindowTest, CommandBuilderSavesIntoTheCurrentStep)
{
    auto* builder = new frmCommandViewer(
        getSceneStringLong(playback, 0),
        [this](const std::string& text) { setSceneStringLong(playback, text, 0); }, "/tmp");
    // With delete-on-close set, Qt could destroy the builder once Save closes it, and the checks
    // and the delete below would use a dead object.
    builder->setAttribute(Qt::WA_DeleteOnClose, false);
    builder->show();
    EXPECT_EQ(builder->cmboCommandType()->currentIndex(), 4); // "No Command" on an empty step
    builder->cmboCommandType()->setCurrentIndex(1);
    // A combo box emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand.
    emit builder->cmboCommandType()->activated(1);
    EXPECT_EQ(builder->lblParam2()->text(), "Playback Number To Start");
    QTest::keyClicks(builder->txtParam2(), "5");
    QTest::keyClicks(builder->txtNotes(), "go");
    QTest::mouseClick(builder->cmdSave(), Qt::LeftButton);
    // The fields are joined by commas: the command type padded to two characters, an empty field,
    // the 5 from txtParam2 and the notes. Step 1 receives them because it is the current step.
    EXPECT_EQ(playback.stepCommands[1], " 1,,5,go");
    EXPECT_FALSE(builder->isVisible());
    delete builder;
}

} // namespace
