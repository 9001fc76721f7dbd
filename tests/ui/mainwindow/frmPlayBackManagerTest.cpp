/*
 * Runs the main playback window against a real registry and output loop, with fake playback
 * windows that write their calls to a shared log. Time passes only while a test spins the Qt event
 * loop, so most checks wait until a tick counter reaches a number rather than for a fixed time. A
 * tick goes from the window's timer through the loop to the running playbacks, then to the views
 * and the after-tick port. Two short tests at the end cover the lock on a show folder and the
 * error log, without the window.
 */
#include "ui/output/AppLogTickErrors.h"
#include "ui/show/SingleInstanceLock.h"
#include "ui/mainwindow/frmPlayBackManager.h"

#include "support/FakePlaybackWindow.h"
#include "engine/output/OutputLoop.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"
#include "io/output/DmxFrameSender.h"
#include "support/ScriptedPrompter.h"
#include "engine/core/WindowPlacement.h"
#include "support/TempDir.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

namespace brillor::test {
namespace {

// Member order matters here: the registry is built on show and prompter, and the loop on show and
// registry, so they are declared in that order. The raw pointers in windows belong to the
// registry, which owns the fakes, and are good only while it still holds them.
class PlayBackManagerTest : public ::testing::Test {
protected:
    PlayBackManagerTest() : registry(show, "/tmp/brillor-none", prompter), loop(show, registry)
    {
        show.channelCount = 512;
        show.redimForMoreUniverses(512);
        // The factory has to be in place before the loop below adds playbacks, because each added
        // playback takes its window from it. The pointer is noted before ownership passes on, so
        // windows[n - 1] is playback n.
        registry.setWindowFactory([this] {
            auto w = std::make_unique<FakePlaybackWindow>(log);
            windows.push_back(w.get());
            return w;
        });
        for (int32_t n = 1; n <= 8; ++n)
            registry.clkAddPlaybackControl(n, false, false, false);
    }
    // Counts the log entries that start with "<number>:tick#". The colon belongs to the prefix, so
    // asking for 1 does not also count entries of playback 10 or 12.
    int64_t ticksOf(int32_t number) const
    {
        return std::count_if(log->begin(), log->end(), [&](const std::string& s) {
            return s.rfind(std::to_string(number) + ":tick#", 0) == 0;
        });
    }

    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    ShowState show;
    ScriptedPrompter prompter;
    PlaybackRegistry registry;
    OutputLoop loop;
    std::vector<FakePlaybackWindow*> windows;
    TempDir config;
    std::filesystem::path windowsIni = config / "windows.ini";
};

TEST_F(PlayBackManagerTest, StartsTicksShowsRunningPlaybackAndCloses)
{
    // Held by pointer so that the test can destroy the window before its end and still look at the
    // registry and the ini file afterwards.
    auto manager = std::make_unique<frmPlayBackManager>(registry, loop, windowsIni);
    int refreshed = 0;
    manager->setPlaybackViewFactory([](PlaybackWindow& w) {
        auto* label = new QLabel(QString::number(w.myPlaybackNumber()));
        label->setObjectName(QStringLiteral("view"));
        return label;
    });
    manager->setPlaybackViewRefresher([&](QWidget& content) {
        EXPECT_EQ(static_cast<QLabel&>(content).text(), "3"); // only the shown playback's view
        ++refreshed;
    });
    EXPECT_EQ(manager->windowTitle(), "DMX Lighting Software");
    EXPECT_FALSE(manager->isVisible()); // hidden until a child window is shown
    EXPECT_TRUE(manager->outputTimerEnabled());
    EXPECT_EQ(manager->outputInterval(), 33);

    windows[2]->running = true; // playback 3 runs while its window is hidden
    show.dmxLevels[1] = 42;
    manager->setOutputInterval(5);
    // qWaitFor runs the event loop while it waits, which is what lets the output timer fire; a
    // plain sleep would give no ticks. The 3000 ms is only an upper limit for slow machines.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->tickCount() >= 5; }, 3000));

    EXPECT_GE(ticksOf(3), 5);
    // Playback 4 was never set running, so it gets no tick although its window is in the registry
    // like the others.
    EXPECT_EQ(ticksOf(4), 0);
    EXPECT_EQ(show.lastSentLevels[1], 42);
    ASSERT_EQ(manager->mdiArea()->subWindowList().size(), 8);
    EXPECT_FALSE(manager->playbackView(3)->isHidden());
    EXPECT_TRUE(manager->playbackView(4)->isHidden());
    EXPECT_TRUE(manager->isVisible());
    // The count depends on how busy the machine is, so only its lower bound can be checked.
    EXPECT_GE(manager->lateTicks(), 0);
    // One refresh fewer than the five ticks waited for is accepted.
    EXPECT_GE(refreshed, 4);
    manager->resetBackColor();
    EXPECT_EQ(manager->playbackView(5)->widget()->palette().color(QPalette::Window), QColor(64, 64, 64));

    // Closing the view releases the playback: hidden, kept in the registry.
    windows[2]->running = false;
    // Moved to a known place first, so that the stored position can be checked: 30 pixels at 15
    // twips each are 450 twips.
    manager->playbackView(3)->move(30, 20);
    manager->playbackView(3)->close();
    EXPECT_FALSE(windows[2]->visible);
    EXPECT_EQ(registry.DocumentCount(), 8);
    // ... and stores where the view and the main window stood.
    TwipsRect stored{-1, -1, -1, -1};
    // The rectangle starts at -1 on all sides, so a read that finds nothing and leaves it alone
    // fails the checks below.
    saveRestoreFormPosition(windowsIni, "PlaybackView", "GET", "Playback 3", stored);
    EXPECT_EQ(stored.left, 30.0f * 15);
    EXPECT_EQ(stored.width, static_cast<float>(manager->playbackView(3)->width() * 15));

    // Closing the main window hands over to the quit sequence and stays open; once the
    // program is ending, it closes.
    struct Quit : QuitPort {
        int requests = 0;
        bool ending = false;
        bool quitFromWindowClose() override
        {
            // The return value decides the close: true means the quit sequence has taken over and
            // the window stays, false lets the window close.
            if (ending)
                return false;
            ++requests;
            return true;
        }
    } quit;
    manager->setQuitPort(quit);
    EXPECT_FALSE(manager->close());
    EXPECT_EQ(quit.requests, 1);
    EXPECT_TRUE(manager->isVisible());

    quit.ending = true;
    EXPECT_TRUE(manager->close());
    // Destroys the window while quit is still in scope, so the port outlives its user. The
    // pointers in windows must not be used after this, since the registry has let go of the fakes.
    manager.reset();
    EXPECT_EQ(registry.DocumentCount(), 0); // unloading releases every playback window
    EXPECT_NE(readFileBytes(windowsIni).find("frmPlayBackManager="), std::string::npos);
}

// Each view's frame carries its playback's caption, or "Playback <number>" while it has
// none, and follows every change of either at the next sync.
TEST_F(PlayBackManagerTest, EachViewCarriesItsPlaybacksCaptionAndFollowsItsChanges)
{
    frmPlayBackManager manager(registry, loop, windowsIni);
    // With the timer off, no tick can sync the views in between, so a title changes only through
    // the explicit calls below.
    manager.setOutputTimerEnabled(false);
    const auto title = [&](int32_t position) { return manager.playbackView(position)->windowTitle(); };
    manager.syncPlaybackViews();
    ASSERT_EQ(windows.size(), 8u);
    EXPECT_EQ(title(2), "Playback 2");

    struct Step {
        const char* what;
        std::string caption;
        int32_t number;
        const char* shown;
    };
    // The steps build on each other: all act on the same fake, and each starts from the caption
    // and number the one before left. The last two show the same text from different sources,
    // first a real caption and then the fallback.
    const Step steps[] = {
        {"a caption given", "Colour Chase", 2, "Colour Chase"},
        {"another caption", "Colour Chase 2", 2, "Colour Chase 2"},
        {"renumbered with a caption", "Colour Chase 2", 5, "Colour Chase 2"},
        {"the caption cleared", "", 5, "Playback 5"},
        {"renumbered without a caption", "", 7, "Playback 7"},
        {"a caption spelling out the number shown", "Playback 7", 7, "Playback 7"},
        {"and cleared again", "", 7, "Playback 7"},
    };
    // The view is looked up by position, not by playback number, so title(2) still finds it after
    // the fake has been renumbered to 5 or 7.
    for (const Step& step : steps) {
        windows[1]->caption = step.caption;
        windows[1]->number = step.number;
        manager.syncPlaybackViews();
        EXPECT_EQ(title(2), step.shown) << step.what;
        EXPECT_EQ(title(1), "Playback 1") << "the others keep theirs: " << step.what;
    }
}

TEST_F(PlayBackManagerTest, SwitchedOffTimerDoesNotTick)
{
    frmPlayBackManager manager(registry, loop, windowsIni);
    manager.setOutputTimerEnabled(false);
    manager.setOutputInterval(2);
    // At 2 ms, 40 ms would leave room for about 20 ticks, so a count of zero also shows that
    // setting the interval does not switch the timer back on.
    QTest::qWait(40);
    EXPECT_EQ(manager.tickCount(), 0);
    manager.setOutputTimerEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return manager.tickCount() >= 2; }, 3000));
}

TEST_F(PlayBackManagerTest, StatusAndDisconnectCaptionFollowConsoleMode)
{
    frmPlayBackManager manager(registry, loop, windowsIni);
    MainState mainState;
    manager.setMainState(&mainState);
    manager.showStatusText("Loading show");
    EXPECT_EQ(manager.windowTitle(), "Loading show");
    manager.stopDMXOutput();
    EXPECT_EQ(manager.windowTitle(), "Dmx to USB Interface Disconected, Please Check USB Cable");

    mainState.oneConsole = true; // console mode: the caption stays
    // Puts a known caption back, because the disconnect message from above is still showing. Both
    // calls that changed it before must now leave it alone.
    manager.setWindowTitle("DMX Lighting Software");
    manager.stopDMXOutput();
    manager.showStatusText("Searching");
    EXPECT_EQ(manager.windowTitle(), "DMX Lighting Software");
}

TEST_F(PlayBackManagerTest, AfterTickRunsOnEveryTick)
{
    frmPlayBackManager manager(registry, loop, windowsIni);
    struct Follower final : AfterTickPort {
        int after = 0;
        void afterTick() override { ++after; }
    } follower;
    // The optional lets the test give up the seat early. Being declared after the follower, it
    // would also be released before the follower is destroyed.
    std::optional<Subscription> seat(manager.afterTick.take(follower));
    manager.setOutputInterval(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.tickCount() >= 3; }, 3000));
    // Exact equality works because ticks run on this thread's event loop, so none can fall between
    // reading the two counters.
    EXPECT_EQ(follower.after, manager.tickCount());
    // Once its seat is free, the ticks go on without it.
    seat.reset();
    const int heard = follower.after;
    const int64_t ticks = manager.tickCount();
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.tickCount() >= ticks + 2; }, 3000));
    EXPECT_EQ(follower.after, heard);
}

TEST_F(PlayBackManagerTest, ALateTimerMakesUpTheMissedTicksAndALongStallIsLogged)
{
    frmPlayBackManager manager(registry, loop, windowsIni);
    AppLogTickErrors errors(config / "app.log");
    manager.setTickLog(&errors);
    DmxFrameSender sender(33);
    manager.setFrameSender(&sender);
    manager.setOutputInterval(10);
    EXPECT_EQ(sender.interval(), 10); // the wire follows the interval
    // Two ticks first, so that the schedule is running before the thread is held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.tickCount() >= 2; }, 3000));

    // The main thread is held for 20 intervals: the ticks are made up when it returns.
    const uint64_t before = loop.outputTicks();
    const int64_t caughtUp = manager.caughtUpTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // 200 ms at 10 ms are 20 missed intervals; 15 made-up ticks and 19 in all leave room for
    // timing jitter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.caughtUpTicks() >= caughtUp + 15; }, 3000));
    EXPECT_GE(loop.outputTicks(), before + 19);
    // A stall that could be made up neither restarts the schedule nor writes to the log.
    EXPECT_EQ(manager.reanchors(), 0);
    EXPECT_FALSE(std::filesystem::exists(config / "app.log"));

    // Held beyond the catch-up limit: one tick, the schedule starts again, noted in app.log.
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager.reanchors() == 1; }, 3000));
    EXPECT_NE(readFileBytes(config / "app.log").find(" Output timer stalled for "), std::string::npos);
    // The sender is declared after the window and so destroyed before it; taking the pointer back
    // keeps the window from holding a dead sender.
    manager.setFrameSender(nullptr);
}

TEST(SingleInstanceLockTest, SecondProgramOnTheSameFolderIsRefused)
{
    TempDir dir;
    auto first = std::make_unique<SingleInstanceLock>(dir.path());
    ASSERT_TRUE(first->acquire());
    SingleInstanceLock second(dir.path());
    EXPECT_FALSE(second.acquire());
    // Destroying the holder frees the folder, and the same object that was refused can then
    // acquire it.
    first.reset();
    EXPECT_TRUE(second.acquire());
}

TEST(AppLogTickErrorsTest, WritesTheErrorToTheLog)
{
    TempDir dir;
    AppLogTickErrors errors(dir / "app.log");
    errors.logError(" Error Updating Matrix:Overflow");
    const std::string text = readFileBytes(dir / "app.log");
    // An entry opens with "#Time:" at the very start of the file, and the message is closed by
    // another "#".
    EXPECT_EQ(text.rfind("#Time:", 0), 0u);
    EXPECT_NE(text.find(" Error Updating Matrix:Overflow#"), std::string::npos);
}

} // namespace
} // namespace brillor::test
