// "Audio Trigger" as a window over its models: the skip buttons, the settings menu, the
// sliders, the tempo button held and released, and a close during capture.
#include "ui/triggers/BeatDetect.h"

#include "engine/show/ZelIni.h"
#include "engine/triggers/AudioTriggerSettings.h"
#include "engine/triggers/BeatDetector.h"
#include "support/FakeBeatDetectorPort.h"
#include "support/TempDir.h"
#include "ui/core/SkinnedButton.h"

#include "../../engine/triggers/FakeAudioInput.h"

#include <QAction>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace brillor {
namespace {

// Runs the audio trigger window on a real detector and real settings, with only the port and audio
// input faked. Clicks, menu entries and sliders go in through the widgets, and the results are
// read back from the detector, the ini file and the widgets. Members are in dependency order: the
// detector needs the port and input, the settings need the detector and ini, and the window needs
// both. The subscription comes last, so it is released before the window and the counter its
// callback uses.
struct Panel {
    test::TempDir dir;
    ZelIni ini{dir / "zel.ini"};
    test::FakeAudioInput input;
    test::FakeBeatDetectorPort port;
    BeatDetector d{port, &input};
    AudioTriggerSettings s{d, ini};
    std::unique_ptr<BeatDetect> w;
    int commands = 0;
    Subscription commandHeard;

    Panel()
    {
        // The settings are loaded before the window is built on them; the ini lies in a fresh
        // directory, so no earlier choices leak in.
        EXPECT_TRUE(s.load().empty());
        w = std::make_unique<BeatDetect>(d, s);
        // A fixed clock keeps tap timing independent of how fast the test runs.
        w->nowMs = [] { return int64_t{50'000}; };
        commandHeard = w->commandDone.subscribe([this] { ++commands; });
        w->show();
    }
    // Looks an entry up by object name and gives null when there is none.
    QAction* entry(const char* stored) const { return w->clkMenu()->findChild<QAction*>(QString::fromLatin1(stored)); }
};

TEST(BeatDetectWindow, SkipButtonsWorkWhileCaptureRuns)
{
    Panel p;
    EXPECT_FALSE(p.w->cmdSkip(1)->isEnabled());
    // The same button starts and stops capture; while it runs the device box is locked and the
    // skip buttons open up.
    QTest::mouseClick(p.w->StartButton(), Qt::LeftButton);
    EXPECT_EQ(p.w->StartButton()->text(), "Stop Audio In");
    EXPECT_EQ(p.w->StartButton()->themeColour(), kStartRunningColour);
    EXPECT_FALSE(p.w->DevicesBox()->isEnabled());
    ASSERT_TRUE(p.w->cmdSkip(1)->isEnabled());
    QTest::mouseClick(p.w->cmdSkip(1), Qt::LeftButton);
    EXPECT_EQ(p.d.skipTarget(), 16);
    EXPECT_EQ(p.w->cmdSkip(1)->themeColour(), 255);
    EXPECT_EQ(p.w->cmdSkip(0)->themeColour(), 4210752);
}

TEST(BeatDetectWindow, MenuMarksFollowTheChoices)
{
    Panel p;
    ASSERT_NE(p.entry("highTimer"), nullptr);
    EXPECT_TRUE(p.entry("highTimer")->isChecked());
    EXPECT_FALSE(p.entry("stepTrigger")->isVisible());
    // Triggering an entry takes effect at once in three places: the menu mark, the detector's
    // control and the stored type.
    p.entry("bpmAdjust")->trigger();
    EXPECT_TRUE(p.entry("bpmAdjust")->isChecked());
    EXPECT_FALSE(p.entry("stepTrigger")->isChecked());
    EXPECT_TRUE(p.d.controls.bpmAdjust);
    EXPECT_EQ(p.ini.audioTriggerType(), "bpmAdjust");
    // One style choice sets several values: slider 2 goes to 4 and the skip target to 16, though
    // capture isn't running and the skip buttons were never clicked.
    p.entry("rStyle")->trigger(); // Rap
    EXPECT_EQ(p.w->Slider2()->value(), 4);
    EXPECT_EQ(p.d.skipTarget(), 16);
}

TEST(BeatDetectWindow, SlidersReachTheDetector)
{
    Panel p;
    p.w->Slider1()->setValue(7000);
    EXPECT_EQ(p.d.controls.threshold, 7000);
    p.w->Sensitivity()->setValue(450);
    EXPECT_EQ(p.d.controls.sensitivity, 450);
    // Moving the tempo slider to 90 sets the detector's tempo, relabels the button and leaves the
    // metronome running.
    p.w->hsldrTempo()->setValue(90);
    EXPECT_EQ(p.d.getBpm(), 90.0f);
    EXPECT_EQ(p.w->cmdBPM()->text(), "90 BPM");
    EXPECT_TRUE(p.d.metronomeOn);
}

TEST(BeatDetectWindow, TempoButtonHeldWaitsAndItsClickTaps)
{
    Panel p;
    // Press and release are sent apart so that the held state can be checked; the release then
    // completes the click, which counts as a tap.
    QTest::mousePress(p.w->cmdBPM(), Qt::LeftButton);
    EXPECT_EQ(p.w->cmdBPM()->themeColour(), kBpmHeldColour);
    EXPECT_FALSE(p.d.metronomeOn);
    QTest::mouseRelease(p.w->cmdBPM(), Qt::LeftButton);
    EXPECT_TRUE(p.d.metronomeOn);
    // A single tap has no earlier one to measure from, so the label carries no number.
    EXPECT_EQ(p.w->cmdBPM()->text(), " BPM"); // the first tap after the load
    EXPECT_GT(p.commands, 0);
}

TEST(BeatDetectWindow, CloseDuringCaptureOnlyStopsIt)
{
    Panel p;
    QTest::mouseClick(p.w->StartButton(), Qt::LeftButton);
    // Must hold before closing, as only an open capture makes the window refuse the first close.
    ASSERT_TRUE(p.d.captureOpen());
    EXPECT_FALSE(p.w->close());
    EXPECT_FALSE(p.d.captureOpen());
    EXPECT_EQ(p.w->StartButton()->text(), "Start Audio In");
    EXPECT_EQ(p.ini.audioThresholdNum(), 2500);
    // With capture stopped by the refused attempt, a second close goes through.
    EXPECT_TRUE(p.w->close());
}

} // namespace
} // namespace brillor
