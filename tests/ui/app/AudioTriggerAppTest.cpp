// The audio trigger in the running program on the demo show: End taps the tempo and starts
// the metronome, whose beats flash the button pages' "Tap Sync"; Tap Sync's "Trigger
// Settings" shows and hides "Audio Trigger"; CLEAR ALL and the sequence wizard stop the
// metronome; a sound effect asks for capture and, with no sound card, only logs it; the
// playbacks' tap tempo takes the detector's tempo when their trigger mode is saved.
#include "TestApp.h"

#include "engine/triggers/AudioTriggerModel.h"
#include "ui/triggers/AudioTriggerTimers.h"
#include "ui/triggers/AudioTriggerWindow.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "app/ButtonPageWindows.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/core/IniFile.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/HotKeys.h"
#include "engine/triggers/BeatDetector.h"
#include "ui/buttons/TapSyncPanel.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/programmer/Main.h"
#include "ui/triggers/BeatDetect.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace brillor::test {
namespace {

class AudioTriggerApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    }
    AudioTriggerWindow& audio() { return app->audioTrigger(); }
    AudioTriggerTimers& timers() { return app->audioTriggerTimers(); }
    AudioTriggerModel& detection() { return app->audioTriggerModel(); }
    TapSyncPanel& tapSync() { return *app->buttonPageWindows().window().tapSyncPanel(); }
    std::string appLog() const
    {
        std::ifstream in(home.path() / "app.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(AudioTriggerApp, EndOnceShowsBpmAndStartsTheMetronomeThatFlashesTapSync)
{
    EXPECT_FALSE(timers().metronomeTimer().isActive());
    app->hotKeys().Keyshortcuts(kKeyEnd, 0);
    EXPECT_EQ(detection().detector().bpmCaption, " BPM");
    EXPECT_EQ(detection().detector().getBpm(), 0.0f);
    EXPECT_TRUE(timers().metronomeTimer().isActive());
    EXPECT_EQ(timers().metronomeTimer().interval(), 60);

    // At 120 the metronome beats on its ninth tick and flashes "Tap Sync".
    detection().detector().hsldrTempo_Change(120);
    timers().metronomeTimer().stop();
    for (int i = 0; i < 8; ++i)
        timers().metronomeTick();
    EXPECT_NE(tapSync().cmdTap()->themeColour(), kBeatFlashColour);
    timers().metronomeTick();
    EXPECT_EQ(tapSync().cmdTap()->themeColour(), kBeatFlashColour);
    for (int i = 0; i < 3; ++i)
        timers().metronomeTick();
    EXPECT_EQ(tapSync().cmdTap()->themeColour(), kTapRestColour);
    EXPECT_EQ(tapSync().cmdTap()->text(), "120 BPM");
}

TEST_F(AudioTriggerApp, TapSyncTapsAndItsTriggerSettingsShowAndHideTheWindow)
{
    QTest::mouseClick(tapSync().cmdTap(), Qt::LeftButton);
    EXPECT_EQ(detection().detector().bpmCaption, " BPM");
    EXPECT_TRUE(timers().metronomeTimer().isActive());

    EXPECT_FALSE(audio().visible());
    QTest::mouseClick(tapSync().cmdSettings(), Qt::LeftButton);
    ASSERT_TRUE(audio().visible());
    EXPECT_EQ(audio().frame()->windowTitle(), "Audio Trigger");
    EXPECT_EQ(tapSync().cmdSettings()->text(), "Press to Hide");
    EXPECT_EQ(tapSync().cmdSettings()->themeColour(), 255);
    QTest::mouseClick(tapSync().cmdSettings(), Qt::LeftButton);
    EXPECT_FALSE(audio().visible());
    EXPECT_EQ(tapSync().cmdSettings()->text(), "Trigger Settings");
    EXPECT_EQ(tapSync().cmdSettings()->themeColour(), 16512);
}

// Without a sound input, "Trigger Settings" still shows the window, in the work area above
// the page, and says that only tapping works.
TEST_F(AudioTriggerApp, TriggerSettingsWithoutASoundInputShowsTheWindowAndSaysSo)
{
    QTest::mouseClick(tapSync().cmdSettings(), Qt::LeftButton);
    ASSERT_TRUE(audio().visible());
    QMdiSubWindow* frame = audio().frame();
    QMdiArea* area = app->window().mdiArea();
    EXPECT_TRUE(QRect(QPoint(), area->viewport()->size()).contains(frame->geometry()));
    // Nothing shown stands above it.
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = stack.indexOf(frame) + 1; i < stack.size(); ++i)
        EXPECT_FALSE(stack[i]->isVisible() && stack[i]->geometry().intersects(frame->geometry()))
            << stack[i]->objectName().toStdString() << " covers it";
    if (!detection().detector().devices.empty())
        GTEST_SKIP() << "this machine lists a sound input";
    ASSERT_FALSE(prompter.asked.empty());
    EXPECT_EQ(prompter.asked.back().text, AudioTriggerWindow::kNoSoundInput);

    // Closed and opened again, twice: it was said once, which holds for the whole run.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(tapSync().cmdSettings(), Qt::LeftButton);
        ASSERT_FALSE(audio().visible());
        QTest::mouseClick(tapSync().cmdSettings(), Qt::LeftButton);
        ASSERT_TRUE(audio().visible());
    }
    EXPECT_EQ(std::count_if(prompter.asked.begin(), prompter.asked.end(),
                            [](const auto& a) { return a.text == AudioTriggerWindow::kNoSoundInput; }),
              1);
}

TEST_F(AudioTriggerApp, SmokeNameShowsTheDemoDefaults)
{
    QWidget* frame = app->windows().open("audio-trigger");
    ASSERT_NE(frame, nullptr);
    BeatDetect& w = audio().window();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(w.cmdBPM()->text(), "120 BPM");
    EXPECT_EQ(w.StartButton()->text(), "Start Audio In");
    EXPECT_EQ(w.StartButton()->themeColour(), kStartStoppedColour);
    EXPECT_EQ(w.Slider1()->value(), 2500);
    EXPECT_EQ(w.Sensitivity()->value(), 200);
    EXPECT_EQ(w.hsldrTempo()->value(), 120);
    EXPECT_FALSE(w.cmdSkip(0)->isEnabled());
    EXPECT_EQ(timers().captureTimer().isActive(), false);
    // Its controls follow the window's size.
    const QRect before = w.cmdBPM()->geometry();
    audio().frame()->resize(audio().frame()->width() * 2, audio().frame()->height() * 2);
    QCoreApplication::processEvents();
    EXPECT_GT(w.cmdBPM()->width(), before.width() * 3 / 2);

    // Closed (no capture runs): its settings and its place are stored.
    w.Slider1()->setValue(3100);
    audio().frame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(audio().frame(), nullptr);
    EXPECT_EQ(app->context().settings.audioThresholdNum(), 3100);
    EXPECT_NE(readIniString(config.path() / "windows.ini", "Startup", "audioTriggerFrame", ""), "");
}

TEST_F(AudioTriggerApp, ClearAllAndTheSequenceWizardStopTheMetronome)
{
    app->hotKeys().Keyshortcuts(kKeyEnd, 0);
    ASSERT_TRUE(timers().metronomeTimer().isActive());
    app->desk().desk().cmdCreateNew_Click(2);
    EXPECT_FALSE(timers().metronomeTimer().isActive());

    app->hotKeys().Keyshortcuts(kKeyEnd, 0);
    ASSERT_TRUE(timers().metronomeTimer().isActive());
    ASSERT_NE(app->windows().open("sequence-wizard"), nullptr);
    EXPECT_FALSE(timers().metronomeTimer().isActive());
}

TEST_F(AudioTriggerApp, ASoundEffectAsksForCaptureWithoutABox)
{
    const size_t before = prompter.asked.size();
    app->context().playbackOperations.startAudioMatrix("Wall", 255, 0, 10, 1);
    if (detection().detector().devices.empty()) {
        // No sound card here: the failure goes to the log, never to a box.
        EXPECT_FALSE(detection().detector().captureOpen());
        EXPECT_NE(appLog().find("Wave input device didn't open."), std::string::npos);
    } else {
        EXPECT_TRUE(timers().captureTimer().isActive() || !detection().detector().captureOpen());
    }
    EXPECT_EQ(prompter.asked.size(), before);
    EXPECT_FALSE(timers().metronomeTimer().isActive());
}

TEST_F(AudioTriggerApp, TheStartButtonShowsAFailedOpen)
{
    BeatDetect& w = audio().window();
    if (!detection().detector().devices.empty())
        GTEST_SKIP() << "this machine lists a sound input";
    QTest::mouseClick(w.StartButton(), Qt::LeftButton);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.messages().front().rfind("Wave input device didn't open.", 0), 0u);
    EXPECT_EQ(w.StartButton()->text(), "Start Audio In");
    // The capture tick finds nothing open and stops itself.
    timers().captureTick();
    EXPECT_FALSE(timers().captureTimer().isActive());
}

} // namespace
} // namespace brillor::test
