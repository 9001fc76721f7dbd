// The scheduler beside the operator, in the running program on the demo show with the
// output ticked by the test: a press recorded along a running timeline stands (its row is
// for the replay, which runs it at the time it was recorded), and the end of the
// scheduler's pause lets go only of the chases that still stand as it froze them.
#include "TestApp.h"

#include "app/ButtonPageWindows.h"
#include "app/SchedulerWiring.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "engine/triggers/ScheduleGridModel.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/programmer/Main.h"
#include "ui/triggers/Scheduler.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class SchedulerAndOperatorApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        app->scheduler().model().clock = [this] { return SchedulerClock{scheduleMs, 12 * 3600, 2}; };
        app->scheduler().view().clocks().tickByHand();
        driveOutputByHand();
        QCoreApplication::processEvents();
        now = app->context().outputLoop.lastTickMs();
        app->windows().open(toolwindows::kScheduler);
    }

    ButtonPageModel& model() { return app->buttonPages().model; }
    frmSequenceShortcuts& pageWindow() { return app->buttonPageWindows().window(); }
    SchedulerModel& scheduler() { return app->scheduler().model(); }
    Scheduler& window() { return app->scheduler().view().window(); }
    void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // A click on the button of that name on the page shown, in its upper part.
    void click(const std::string& name)
    {
        const int32_t index = model().getButtonIndex(name);
        ASSERT_GT(index, 0) << name;
        QTest::mouseClick(pageWindow().cell(index), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    }
    std::string tag(const std::string& name)
    {
        const int32_t index = model().getButtonIndex(name);
        return index > 0 ? model().button(index).tag : "(not on the page)";
    }
    // The playback that runs a sequence file of that name, 0 for none.
    int32_t running(const std::string& fileName)
    {
        const PlaybackRegistry& registry = app->context().playbackRegistry;
        for (int32_t position = 1; position <= registry.DocumentCount(); ++position)
            if (const std::string* file = registry.window(position).runningSequenceFile();
                file && fs::path(*file).filename() == fileName)
                return registry.window(position).myPlaybackNumber();
        return 0;
    }
    const WireFrame& tick()
    {
        app->context().outputLoop.tick(now += 50);
        return app->context().outputLoop.lastFrame();
    }
    std::vector<int32_t> channelsOf(int32_t playback)
    {
        const ShowState& show = app->context().show;
        std::vector<int32_t> channels;
        for (int32_t c = 1; c <= show.channelCount; ++c)
            if (show.channelOwner[static_cast<std::size_t>(c)] == playback)
                channels.push_back(c);
        return channels;
    }
    // The USB levels of the channels over the next output ticks, one list per tick.
    std::vector<std::vector<int32_t>> wireOver(const std::vector<int32_t>& channels, int ticks)
    {
        std::vector<std::vector<int32_t>> seen;
        for (int i = 0; i < ticks; ++i) {
            const WireFrame& frame = tick();
            std::vector<int32_t>& levels = seen.emplace_back();
            for (int32_t c : channels)
                levels.push_back(frame.usb.at(0).levels.at(static_cast<std::size_t>(c - 1)));
        }
        return seen;
    }
    static bool moves(const std::vector<std::vector<int32_t>>& seen)
    {
        for (const auto& levels : seen)
            if (levels != seen.front())
                return true;
        return false;
    }
    // The highest level of the channels on the wire now.
    int32_t highest(const std::vector<int32_t>& channels)
    {
        const std::vector<int32_t> levels = wireOver(channels, 1).front();
        return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    }
    // The schedule's clock, its trigger tick and the output, tick by tick, up to the time.
    void scheduleUpTo(int64_t until)
    {
        for (; scheduleMs <= until; scheduleMs += 33) {
            app->scheduler().view().clocks().triggerTick();
            tick();
        }
    }
    void startDemoTimeline()
    {
        model().pressPageButton("Page 2");
        click("Demo Timeline");
        ASSERT_TRUE(scheduler().scheduleRunning());
    }

    int64_t now = 0;
    int64_t scheduleMs = 0;
};

// The dimmers of the demo's Dimmer Fade.
const std::vector<int32_t> kDimmers = {1, 2, 3, 4};

// A press of the operator's along a running timeline, recorded or not, stands: the chase it
// starts runs and its channels rise on the wire. Recorded, the press became a row due at once
// that the next tick ran, pressing the button again, so the dimmers stayed dark.
TEST_F(SchedulerAndOperatorApp, APressRecordedAlongARunningTimelineStands)
{
    struct Case {
        const char* what;
        bool timeline;
        bool record;
        int32_t rowsAdded;
    };
    for (const Case& c : {Case{"recording along the timeline", true, true, 1},
                          Case{"the timeline running, record off", true, false, 0},
                          Case{"recording, no timeline running", false, true, 1}}) {
        SCOPED_TRACE(c.what);
        scheduleMs = 0;
        if (c.timeline) {
            startDemoTimeline();
            scheduleUpTo(100); // row 1: the colour chase
        }
        if (c.record) {
            press(window().recordButton());
            ASSERT_TRUE(scheduler().engine.myRecordMode);
        }
        const int32_t rows = scheduler().grid.rowCount();
        scheduleUpTo(2000);
        app->scheduler().view().clocks().displayTick();
        const std::string shown = scheduler().engine.relativeText;

        model().pressPageButton("Page 1");
        click("Dimmer Fade");
        scheduleUpTo(4000); // before the timeline's own press of Dimmer Fade at 5 s
        EXPECT_GT(running("Dimmer Fade.ASQ"), 0);
        EXPECT_GT(highest(kDimmers), 0) << "the dimmers stay dark after the press";
        EXPECT_EQ(tag("Dimmer Fade"), "on");
        EXPECT_NE(scheduler().engine.status, "Event " + std::to_string(rows + 1) + " Active");
        ASSERT_EQ(scheduler().grid.rowCount(), rows + c.rowsAdded);
        if (c.rowsAdded) {
            EXPECT_EQ(scheduler().grid.cell(rows + 1, kColStart), shown);
        }

        press(window().stopButton());
        ASSERT_FALSE(scheduler().engine.myRecordMode);
        scheduleUpTo(scheduleMs + 1000); // fades out end
        ASSERT_EQ(running("Dimmer Fade.ASQ"), 0);
    }
}

// The recorded row is for the replay: the next Start runs it at the time it was recorded,
// and the press it replays starts the chase; a Start while the recording run still runs is
// a replay too.
TEST_F(SchedulerAndOperatorApp, TheReplayRunsARowRecordedAlongTheTimelineAtItsTime)
{
    struct Case {
        const char* what;
        std::function<void()> replay;
    };
    const std::vector<Case> cases = {
        {"Stop, then Start", [&] { press(window().stopButton()); press(window().startButton()); }},
        {"Start while it runs", [&] { press(window().startButton()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scheduleMs = 0;
        startDemoTimeline();
        scheduleUpTo(100);
        press(window().recordButton());
        const int32_t rows = scheduler().grid.rowCount();
        scheduleUpTo(1500);
        app->scheduler().view().clocks().displayTick();
        model().pressPageButton("Page 1");
        click("Dimmer Fade");
        ASSERT_EQ(scheduler().grid.rowCount(), rows + 1);
        const std::string recordedAt = scheduler().grid.cell(rows + 1, kColStart);
        ASSERT_EQ(recordedAt.substr(0, 8), "00:00:01");
        scheduleUpTo(3000);
        ASSERT_GT(running("Dimmer Fade.ASQ"), 0);
        app->scheduler().view().clocks().displayTick();
        click("Dimmer Fade"); // the operator lets it go again (recorded too)
        press(window().recordButton());
        ASSERT_FALSE(scheduler().engine.myRecordMode);
        scheduleUpTo(4000);
        ASSERT_EQ(running("Dimmer Fade.ASQ"), 0);

        const int64_t replayFrom = scheduleMs;
        c.replay();
        ASSERT_TRUE(scheduler().scheduleRunning());
        scheduleUpTo(replayFrom + 1000);
        EXPECT_EQ(running("Dimmer Fade.ASQ"), 0) << "the replay ran the row before its time";
        scheduleUpTo(replayFrom + 1900);
        EXPECT_GT(running("Dimmer Fade.ASQ"), 0) << "the replay did not run the recorded row";
        EXPECT_EQ(scheduler().engine.status, "Event " + std::to_string(rows + 1) + " Active");
        EXPECT_EQ(scheduler().grid.cell(rows + 1, kColStart), recordedAt);

        press(window().stopButton());
        scheduleUpTo(scheduleMs + 1000);
    }
}

// The end of the scheduler's pause (its Start, another timeline button, the Pause button's
// resume) lets go of a chase the pause froze; one the desk's PAUSE resumed meanwhile runs
// on through it, not frozen by a second toggle.
TEST_F(SchedulerAndOperatorApp, EndingThePauseLeavesAChaseTheOperatorResumedRunning)
{
    struct End {
        const char* what;
        std::function<void()> end;
    };
    const std::vector<End> ends = {
        {"the scheduler's Start", [&] { press(window().startButton()); }},
        {"another timeline button", [&] { startDemoTimeline(); }},
        {"the Pause button's resume", [&] { press(window().pauseButton()); }},
    };
    for (const End& e : ends)
        for (const bool resumedMeanwhile : {true, false}) {
            SCOPED_TRACE(std::string(e.what) + (resumedMeanwhile ? ", resumed meanwhile" : ", untouched"));
            scheduleMs = 0;
            model().pressPageButton("Page 1");
            click("Pan Tilt Sweep");
            wireOver({}, 20);
            const int32_t sweep = running("Pan Tilt Sweep.ASQ");
            ASSERT_GT(sweep, 0);
            const std::vector<int32_t> channels = channelsOf(sweep);
            ASSERT_TRUE(moves(wireOver(channels, 80)));

            press(window().pauseButton());
            ASSERT_TRUE(scheduler().engine.paused());
            ASSERT_FALSE(moves(wireOver(channels, 80))) << "the pause freezes the sweep";
            if (resumedMeanwhile) {
                app->context().show.currentPlayback = static_cast<int16_t>(sweep);
                press(app->desk().button(DeskButton::cmdPause));
                ASSERT_TRUE(moves(wireOver(channels, 80))) << "the desk's PAUSE resumes the sweep";
            }

            e.end();
            EXPECT_FALSE(scheduler().engine.paused());
            EXPECT_TRUE(moves(wireOver(channels, 80))) << "the sweep stands frozen";
            EXPECT_EQ(running("Pan Tilt Sweep.ASQ"), sweep);
            model().pressPageButton("Page 1");
            EXPECT_EQ(tag("Pan Tilt Sweep"), "on");

            press(window().stopButton());
            wireOver({}, 200); // fades out end
            ASSERT_EQ(running("Pan Tilt Sweep.ASQ"), 0);
        }
}

} // namespace
} // namespace brillor::test
