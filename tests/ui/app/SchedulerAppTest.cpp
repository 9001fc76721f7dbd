// The scheduler in the running program on the demo show: the timeline button "Demo
// Timeline" on Page 2 loads and starts its schedule, whose rows press Page 1's buttons as
// relative time passes; the desk's stop button stops it; the window opens from the
// Advanced menu and the smoke names. Pressed again, the button stops its schedule,
// clears every playback and stays off.
#include "TestApp.h"

#include "app/ButtonPageWindows.h"
#include "app/SchedulerWiring.h"
#include "app/TopBarWiring.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/playback/SequenceFile.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/shell/ProgramWarning.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ShowManager.h"
#include "engine/triggers/ScheduleFile.h"
#include "ui/mainwindow/frmPlayBackManager.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/programmer/DeskController.h"
#include "engine/programmer/HotKeys.h"
#include "engine/programmer/ToolWindowMenu.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/core/WindowFactories.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/Main.h"
#include "ui/programmer/PrefrencesMenu.h"
#include "ui/triggers/Scheduler.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QTest>

#include <vector>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class SchedulerApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
        app->scheduler().model().clock = [this] { return SchedulerClock{ms, 12 * 3600, 2}; };
        // The test drives the ticks with its own clock.
        app->scheduler().view().clocks().tickByHand();
    }
    frmSequenceShortcuts& pageWindow() { return app->buttonPageWindows().window(); }
    // The first row's Start field, opened by a click on its cell.
    QLineEdit* openStartField()
    {
        app->windows().open("scheduler");
        QTableWidget* grid = app->scheduler().view().window().grid();
        if (grid->rowCount() < 1)
            return nullptr;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, kColStart)).center());
        return app->scheduler().view().window().timeField();
    }
    int32_t running(const std::string& name)
    {
        int32_t playback = 0;
        return app->context().playbackRegistry.returnIfFilenameIsRunning("Demo\\Page 1\\" + name + ".ASQ", playback)
                   ? playback
                   : 0;
    }
    void ticksUpTo(int64_t until)
    {
        for (; ms <= until; ms += 33)
            app->scheduler().view().clocks().triggerTick();
    }
    int64_t ms = 0;
};

TEST_F(SchedulerApp, TheDemoTimelineButtonRunsItsScheduleUntilTheDeskStopsIt)
{
    QTest::mouseClick(pageWindow().pageTabs()[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    ButtonCell* timeline = nullptr;
    for (int32_t i = 1; i <= frmSequenceShortcuts::kCells; ++i)
        if (pageWindow().cell(i)->isVisibleTo(&pageWindow()) && pageWindow().cell(i)->toolTip() == "Demo Timeline")
            timeline = pageWindow().cell(i);
    ASSERT_NE(timeline, nullptr);
    QTest::mouseClick(timeline, Qt::LeftButton);

    SchedulerModel& scheduler = app->scheduler().model();
    EXPECT_TRUE(scheduler.scheduleRunning());
    EXPECT_EQ(scheduler.currentScheduleFile().filename(), "Demo Timeline.ASC");
    EXPECT_EQ(scheduler.grid.rowCount(), 4);
    ASSERT_NE(app->scheduler().view().frame(), nullptr);
    EXPECT_TRUE(app->scheduler().view().frame()->isVisible());

    ticksUpTo(100);
    EXPECT_GT(running("Colour Chase"), 0);
    EXPECT_EQ(running("Dimmer Fade"), 0);
    EXPECT_EQ(scheduler.engine.status, "Event 1 Active");
    ticksUpTo(5100);
    EXPECT_GT(running("Dimmer Fade"), 0);
    EXPECT_EQ(scheduler.engine.status, "Event 2 Active");

    QTest::mouseClick(app->desk().button(DeskButton::BT_OFf), Qt::LeftButton);
    EXPECT_FALSE(scheduler.scheduleRunning());
    EXPECT_EQ(scheduler.engine.status, "All Events Stopped");
    app->scheduler().view().clocks().displayTick();
    EXPECT_EQ(app->scheduler().view().window().statusLabel()->text(), "All Events Stopped");
}

TEST_F(SchedulerApp, StoppingTheDemoTimelineButtonClearsEveryPlaybackOnceAndLeavesItOff)
{
    QTest::mouseClick(pageWindow().pageTabs()[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    ButtonPageModel& model = app->buttonPages().model;
    const int32_t index = model.getButtonIndex("Demo Timeline");
    ASSERT_GT(index, 0);
    ButtonCell* cell = pageWindow().cell(index);
    QTest::mouseClick(cell, Qt::LeftButton);
    SchedulerModel& scheduler = app->scheduler().model();
    ASSERT_TRUE(scheduler.scheduleRunning());
    ticksUpTo(5100);
    ASSERT_GT(running("Colour Chase"), 0);
    ASSERT_GT(running("Dimmer Fade"), 0);
    // The schedule's presses showed Page 1: the operator goes back to the button.
    QTest::mouseClick(pageWindow().pageTabs()[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(model.getButtonIndex("Demo Timeline"), index);
    ASSERT_EQ(model.button(index).tag, "timeline on");

    // The stop must come back at all: a child process takes the press first, so that a
    // press that never returns fails this test alone.
    const auto savedStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTest::mouseClick(cell, Qt::LeftButton);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, savedStyle);
    if (HasFailure())
        return;

    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_FALSE(scheduler.scheduleRunning());
    EXPECT_EQ(model.button(index).tag, "timeline off");
    EXPECT_EQ(running("Colour Chase"), 0);
    EXPECT_EQ(running("Dimmer Fade"), 0);
    for (int32_t position = 1; position <= app->context().playbackRegistry.DocumentCount(); ++position)
        EXPECT_EQ(app->context().playbackRegistry.window(position).runningSequenceFile(), nullptr)
            << "playback at " << position << " still runs";
    EXPECT_EQ(model.shortcutCollection.size(), 0u);
    // Pressed again later, it starts its schedule afresh.
    QTest::mouseClick(cell, Qt::LeftButton);
    EXPECT_TRUE(scheduler.scheduleRunning());
    EXPECT_EQ(model.button(index).tag, "timeline on");
}

// The timeline's "Stop All Playbacks" row stops what its rows started: every button of a
// stopped playback shows off on the page shown, as the playbacks (and the remote) say.
TEST_F(SchedulerApp, TheDemoTimelinesStopAllLeavesEveryButtonItStartedOff)
{
    QTest::mouseClick(pageWindow().pageTabs()[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    ButtonPageModel& model = app->buttonPages().model;
    const int32_t timeline = model.getButtonIndex("Demo Timeline");
    ASSERT_GT(timeline, 0);
    QTest::mouseClick(pageWindow().cell(timeline), Qt::LeftButton);
    SchedulerModel& scheduler = app->scheduler().model();
    ASSERT_TRUE(scheduler.scheduleRunning());
    const char* const started[] = {"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"};
    ticksUpTo(10100);
    ASSERT_EQ(model.currentPage, "Page 1") << "the schedule's presses show their page";
    for (const char* name : started) {
        ASSERT_GT(running(name), 0) << name;
        ASSERT_EQ(model.button(model.getButtonIndex(name)).tag, "on") << name;
    }

    ticksUpTo(20100);
    ASSERT_EQ(model.currentPage, "Page 1");
    for (const char* name : started) {
        EXPECT_EQ(running(name), 0) << name;
        EXPECT_EQ(model.button(model.getButtonIndex(name)).tag, "off") << name;
    }
}

// The demo timeline's "Stop All Playbacks" row leaves the empty playback 8 current while a
// stopped playback keeps its sequence file: a fixture then selected on the stage raises no
// warning bar, which would name no sequence. Once the current playback holds one, the bar
// shows and names it.
TEST_F(SchedulerApp, AfterTheTimelinesStopAllTheWarningBarShowsOnlyWithASequenceToName)
{
    QTest::mouseClick(pageWindow().pageTabs()[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    ButtonPageModel& model = app->buttonPages().model;
    QTest::mouseClick(pageWindow().cell(model.getButtonIndex("Demo Timeline")), Qt::LeftButton);
    ASSERT_TRUE(app->scheduler().model().scheduleRunning());
    ticksUpTo(20100);
    Context& ctx = app->context();
    ASSERT_EQ(ctx.show.currentPlayback, 8);
    ASSERT_TRUE(ctx.playbackRegistry.playBackRunning()) << "a stopped playback keeps its file";

    app->topBar().programmingMode();
    StageView& stage = app->stage();
    const auto selectFixture = [&] {
        clickEmptyStage(stage);
        stage.selectIcon(1, true);
        stage.Form_MouseUp(1, 0, 0, 0);
    };
    selectFixture();
    ProgramWarning& warning = app->topBarWiring().programWarning();
    EXPECT_FALSE(warning.shown()) << warning.message();

    int32_t doc = 8;
    const auto file = SequenceFile::pageFolder(home.path(), "Demo", "Page 1") / "Dimmer Fade.ASQ";
    ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), false, kCrossFadeFromFile, 100);
    ASSERT_EQ(ctx.show.currentPlayback, 8);
    selectFixture();
    ASSERT_TRUE(warning.shown());
    EXPECT_EQ(warning.message().rfind("Playback(s) is currently running : Dimmer Fade : ", 0), 0u)
        << warning.message();
}

TEST_F(SchedulerApp, TheAdvancedMenuAndTheSmokeNamesOpenTheWindow)
{
    QAction* item = app->advancedMenu().item("schedulerclick");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    QMdiSubWindow* frame = app->scheduler().view().frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(app->scheduler().view().window().grid()->horizontalHeaderItem(1)->text(), "Event To Execute ");

    app->windows().open("scheduler");
    EXPECT_EQ(app->scheduler().view().window().grid()->rowCount(), 4);
    EXPECT_EQ(app->scheduler().view().window().grid()->item(1, 1)->text(), "Demo\\Page 1\\Dimmer Fade.ASQ");
    EXPECT_FALSE(app->scheduler().model().scheduleRunning());
}

// From the Advanced menu the scheduler opens whole in the work area and under the button
// pages, so the page's buttons stay free to click; "Exit" offers the File menu, whose
// "Exit Scheduler" closes the window.
TEST_F(SchedulerApp, TheSchedulerOpensUnderThePagesAndExitSchedulerClosesIt)
{
    app->advancedMenu().item("schedulerclick")->trigger();
    QMdiSubWindow* frame = app->scheduler().view().frame();
    ASSERT_NE(frame, nullptr);
    QWidget* area = app->window().mdiArea()->viewport();
    EXPECT_TRUE(QRect(QPoint(), area->size()).contains(frame->geometry()))
        << frame->geometry().y() << "+" << frame->height() << " in " << area->height();
    int32_t buttons = 0;
    for (int32_t i = 1; i <= frmSequenceShortcuts::kCells; ++i) {
        ButtonCell* cell = pageWindow().cell(i);
        if (!cell->isVisibleTo(&pageWindow()))
            continue;
        ++buttons;
        const QPoint centre = cell->mapTo(area, cell->rect().center());
        EXPECT_FALSE(frame->geometry().contains(centre)) << "button " << i << " is under the scheduler";
    }
    EXPECT_GT(buttons, 0);

    Scheduler& window = app->scheduler().view().window();
    auto* file = window.findChild<QMenu*>(QStringLiteral("FileClick"));
    ASSERT_NE(file, nullptr);
    QTest::mouseClick(window.exitButton(), Qt::LeftButton);
    EXPECT_TRUE(file->isVisible());
    QAction* exit = nullptr;
    for (QAction* a : file->actions())
        if (a->text() == "Exit Scheduler")
            exit = a;
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    file->close();
    QTest::qWait(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->scheduler().view().frame(), nullptr);
}

TEST_F(SchedulerApp, StrobeAllIsRecordedWhileRecordModeIsOn)
{
    SchedulerModel& scheduler = app->scheduler().model();
    app->windows().open(toolwindows::kScheduler);
    QTest::mouseClick(app->scheduler().view().window().recordButton(), Qt::LeftButton);
    ASSERT_TRUE(scheduler.engine.myRecordMode);
    ms = 1500;
    app->scheduler().view().clocks().triggerTick();
    const int32_t rows = scheduler.grid.rowCount();
    app->hotKeys().Keyshortcuts(kKeySpace, 0);
    app->hotKeys().keyshortcutsup(kKeySpace, 0);
    ASSERT_EQ(scheduler.grid.rowCount(), rows + 2);
    EXPECT_EQ(scheduler.grid.cell(rows + 1, kColEventType), "Strobe All");
    EXPECT_EQ(scheduler.grid.cell(rows + 1, kColStart), "00:00:01.50");
    EXPECT_EQ(scheduler.grid.cell(rows + 2, kColEventType), "Strobe All Off");
}

// Record switched on while a timeline runs records none of the schedule's own rows: its
// presses of the pages' buttons (the demo's timeline) and its strobe rows are the
// schedule's, not the operator's. Recorded, a press became a row due at once, which the
// schedule ran and the recorder appended again, two rows a tick.
TEST_F(SchedulerApp, RecordingWhileATimelineRunsAddsNoRowOfTheSchedulesOwn)
{
    const fs::path page2 = SequenceFile::pageFolder(home.path(), "Demo", "Page 2");
    ASSERT_EQ(saveSchedule(page2 / "Strobes.ASC", {{"Strobe All", "", "Relative Time", "00:00:00.00", "", "", ""},
                                                   {"Strobe All Off", "", "Relative Time", "00:00:02.00", "", "", ""}}),
              "");
    struct Case {
        const char* timeline;
        int64_t until; // past its later rows
    };
    for (const Case& c : {Case{"Demo Timeline", 12000}, Case{"Strobes", 4000}}) {
        SCOPED_TRACE(c.timeline);
        ButtonPageModel& model = app->buttonPages().model;
        model.pressPageButton("Page 2");
        ASSERT_EQ(model.currentPage, "Page 2");
        const int32_t index = model.getButtonIndex(c.timeline);
        ASSERT_GT(index, 0);
        ms = 0;
        QTest::mouseClick(pageWindow().cell(index), Qt::LeftButton);
        SchedulerModel& scheduler = app->scheduler().model();
        ASSERT_TRUE(scheduler.scheduleRunning());
        const int32_t rows = scheduler.grid.rowCount();
        ticksUpTo(100);

        app->windows().open(toolwindows::kScheduler);
        QTest::mouseClick(app->scheduler().view().window().recordButton(), Qt::LeftButton);
        ASSERT_TRUE(scheduler.engine.myRecordMode);
        ticksUpTo(c.until);
        EXPECT_TRUE(scheduler.scheduleRunning());
        EXPECT_EQ(scheduler.grid.rowCount(), rows);
        for (int32_t r = rows + 1; r <= std::min(scheduler.grid.rowCount(), rows + 3); ++r)
            ADD_FAILURE() << "recorded: " << scheduler.grid.cell(r, kColEventType) << ", "
                          << scheduler.grid.cell(r, kColEventToExecute) << ", " << scheduler.grid.cell(r, kColStart);
        QTest::mouseClick(app->scheduler().view().window().stopButton(), Qt::LeftButton);
        ASSERT_FALSE(scheduler.engine.myRecordMode);
    }
}

// What the operator does while the timeline runs and records is recorded, each once, with
// the time the schedule's clock shows: a press on the page, the button's key, strobe all.
TEST_F(SchedulerApp, RecordingWhileATimelineRunsKeepsEachOfTheOperatorsPresses)
{
    using Row = std::pair<std::string, std::string>; // event type, event to execute
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<Row> recorded;
    };
    const std::vector<Case> cases = {
        {"a click on the page",
         [&] {
             ButtonPageModel& model = app->buttonPages().model;
             model.pressPageButton("Page 1");
             QTest::mouseClick(pageWindow().cell(model.getButtonIndex("Pan Tilt Sweep")), Qt::LeftButton,
                               Qt::NoModifier, QPoint(30, 10));
         },
         {{"Sequence Button", "Demo\\Page 1\\Pan Tilt Sweep.ASQ"}}},
        {"the button's key",
         [&] { QTest::keyClick(app->stageWindow(), Qt::Key_J); }, // the demo's key for Pan Tilt Sweep
         {{"Sequence Button", "Demo\\Page 1\\Pan Tilt Sweep.ASQ"}}},
        {"strobe all",
         [&] {
             app->hotKeys().Keyshortcuts(kKeySpace, 0);
             app->hotKeys().keyshortcutsup(kKeySpace, 0);
         },
         {{"Strobe All", ""}, {"Strobe All Off", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ButtonPageModel& model = app->buttonPages().model;
        model.pressPageButton("Page 2");
        ms = 0;
        QTest::mouseClick(pageWindow().cell(model.getButtonIndex("Demo Timeline")), Qt::LeftButton);
        SchedulerModel& scheduler = app->scheduler().model();
        ASSERT_TRUE(scheduler.scheduleRunning());
        const int32_t rows = scheduler.grid.rowCount();
        ticksUpTo(100);
        app->windows().open(toolwindows::kScheduler);
        QTest::mouseClick(app->scheduler().view().window().recordButton(), Qt::LeftButton);
        ASSERT_TRUE(scheduler.engine.myRecordMode);
        ticksUpTo(2000);
        app->scheduler().view().clocks().displayTick();
        const std::string shown = scheduler.engine.relativeText;

        c.act();
        ticksUpTo(6000); // the timeline's row at 5 s runs, unrecorded
        std::vector<Row> recorded;
        for (int32_t r = rows + 1; r <= scheduler.grid.rowCount(); ++r) {
            recorded.emplace_back(scheduler.grid.cell(r, kColEventType), scheduler.grid.cell(r, kColEventToExecute));
            EXPECT_EQ(scheduler.grid.cell(r, kColStart), shown) << r;
        }
        EXPECT_EQ(recorded, c.recorded);
        QTest::mouseClick(app->scheduler().view().window().stopButton(), Qt::LeftButton);
    }
}

// A time of day typed into a row's Start field while the window's clocks run: the display
// timer redraws the window between the keys, and every digit lands where the cursor is.
TEST_F(SchedulerApp, ATimeTypedIntoTheStartFieldSurvivesTheClockRedraws)
{
    QLineEdit* start = openStartField();
    ASSERT_TRUE(start && start->isVisible());
    start->setCursorPosition(0);
    for (const QChar digit : QStringLiteral("21304512")) {
        QTest::keyClick(start, digit.toLatin1());
        app->scheduler().view().clocks().displayTick();
    }
    EXPECT_EQ(start->text(), "21:30:45.12");
    EXPECT_EQ(app->scheduler().model().grid.cell(1, kColStart), "21:30:45.12");

    // Delete puts the model's own time in, over what was typed.
    QTest::keyClick(start, Qt::Key_Delete);
    app->scheduler().view().clocks().displayTick();
    EXPECT_EQ(start->text(), "00:00:00.00");
}

// Keys typed into a field are the field's: Space does not strobe, Delete does not black out
// and a letter does not press the page's shortcut (the demo's J is "Pan Tilt Sweep").
TEST_F(SchedulerApp, KeysTypedIntoTheStartFieldDoNotReachTheHotKeys)
{
    QLineEdit* start = openStartField();
    ASSERT_TRUE(start && start->isVisible());
    auto running = [this] {
        std::vector<int32_t> on;
        for (int32_t n = 1; n <= 8; ++n)
            if (app->context().playbackOperations.getChaserFlag(n))
                on.push_back(n);
        return on;
    };
    const std::vector<int32_t> runningBefore = running();
    const bool blackBefore = app->desk().desk().returnGrandBlackoutState();
    QTest::keyPress(start, Qt::Key_Space);
    EXPECT_FALSE(app->hotKeys().strobeKeyHeld());
    QTest::keyRelease(start, Qt::Key_Space);
    QTest::keyClick(start, Qt::Key_Delete);
    EXPECT_EQ(app->desk().desk().returnGrandBlackoutState(), blackBefore);
    QTest::keyClick(start, Qt::Key_J);
    EXPECT_EQ(running(), runningBefore);
}

// A timeline whose "Load Schedule" row hands the run over to another schedule, over a quit and
// a start: the Opening button of Page 2 (writeHandOverTimeline) hands over to the demo's
// timeline at 1 s.
class HandOverApp : public SchedulerApp {
protected:
    void SetUp() override
    {
        SchedulerApp::SetUp();
        ASSERT_EQ(writeHandOverTimeline(home.path()), "");
    }
    ButtonPageModel& model() { return app->buttonPages().model; }
    SchedulerModel& scheduler() { return app->scheduler().model(); }
    std::string tag(const std::string& name)
    {
        const int32_t index = model().getButtonIndex(name);
        return index > 0 ? model().button(index).tag : "(not on the page)";
    }
    // Opening pressed on Page 2, and the clock past its hand-over and the first row of the
    // demo's timeline.
    void startOpeningAndHandOver()
    {
        model().pressPageButton("Page 2");
        const int32_t index = model().getButtonIndex("Opening");
        ASSERT_GT(index, 0);
        ms = 0;
        QTest::mouseClick(pageWindow().cell(index), Qt::LeftButton);
        ASSERT_TRUE(scheduler().scheduleRunning());
        ASSERT_EQ(scheduler().currentScheduleFile().filename(), "Opening.ASC");
        ticksUpTo(1200);
        ASSERT_TRUE(scheduler().scheduleRunning());
        ASSERT_EQ(scheduler().currentScheduleFile().filename(), "Demo Timeline.ASC");
        ASSERT_GT(running("Colour Chase"), 0);
    }
    std::vector<std::string> storedOn()
    {
        app->showManager().finishPendingSave();
        return storedRunningStates(home.path(), "Demo");
    }
    // A confirmed quit and a start on the same folder, the scheduler on the test's clock from
    // before the start's restore of the pages.
    void quitAndStart()
    {
        app->context().show.showChanged = false;
        app->context().show.sequenceChanged = false;
        prompter.messageAnswers = {MessageAnswer::Yes}; // "Are you sure you want to quit"
        ASSERT_TRUE(app->closeProgram()) << ::testing::PrintToString(prompter.messages());
        app.reset();
        prompter.messageAnswers.clear();
        startApp();
        ms = 0;
        app->scheduler().model().clock = [this] { return SchedulerClock{ms, 12 * 3600, 2}; };
        app->scheduler().view().clocks().tickByHand();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 5000));
    }
};

// The pages show the running schedule's button on, and Opening off; Opening's stored word
// stays on, so the start runs the chain again from it: Opening, then the demo's timeline.
TEST_F(HandOverApp, ATimelineHandedOverRunsAfterAQuitAndAStartThroughTheButtonThatStartedIt)
{
    startOpeningAndHandOver();
    model().pressPageButton("Page 2");
    EXPECT_EQ(tag("Opening"), "timeline off");
    EXPECT_EQ(tag("Demo Timeline"), "timeline on");
    EXPECT_THAT(storedOn(), ::testing::Contains("[Opening] Page 2=timeline on"));

    quitAndStart();
    EXPECT_TRUE(scheduler().scheduleRunning()) << "no timeline runs after the start";
    EXPECT_EQ(scheduler().currentScheduleFile().filename(), "Opening.ASC");
    ticksUpTo(1200);
    EXPECT_TRUE(scheduler().scheduleRunning());
    EXPECT_EQ(scheduler().currentScheduleFile().filename(), "Demo Timeline.ASC");
    EXPECT_GT(running("Colour Chase"), 0);
}

// A handed-over run that was stopped before the quit, however it was stopped, is stored off
// and does not come back at the start.
TEST_F(HandOverApp, AHandedOverTimelineStoppedBeforeTheQuitStaysOffAfterTheStart)
{
    struct Case {
        const char* how;
        std::function<void()> stop;
    };
    const std::vector<Case> cases = {
        {"the scheduler window's Stop",
         [&] {
             app->windows().open(toolwindows::kScheduler);
             QTest::mouseClick(app->scheduler().view().window().stopButton(), Qt::LeftButton);
         }},
        {"the desk's stop button", [&] { QTest::mouseClick(app->desk().button(DeskButton::BT_OFf), Qt::LeftButton); }},
        {"the running schedule's own button",
         [&] {
             model().pressPageButton("Page 2");
             QTest::mouseClick(pageWindow().cell(model().getButtonIndex("Demo Timeline")), Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        startOpeningAndHandOver();
        c.stop();
        ASSERT_FALSE(scheduler().scheduleRunning());
        EXPECT_THAT(storedOn(), ::testing::Not(::testing::Contains(::testing::HasSubstr("timeline on"))));

        quitAndStart();
        EXPECT_FALSE(scheduler().scheduleRunning());
        ticksUpTo(1200);
        EXPECT_FALSE(scheduler().scheduleRunning());
        EXPECT_EQ(running("Colour Chase"), 0);
    }
}

// An idle program is not woken for the scheduler: its timers sleep until a schedule runs
// or its window shows the clocks, and fall asleep again once a stop leaves nothing to do.
class SchedulerTimersApp : public DemoApp {};

TEST_F(SchedulerTimersApp, TheTimersRunOnlyWhileTheScheduleOrTheWindowNeedsThem)
{
    SchedulerWiring& scheduler = app->scheduler();
    EXPECT_FALSE(scheduler.view().clocks().triggerTicking());
    EXPECT_FALSE(scheduler.view().clocks().displayTicking());

    scheduler.model().start();
    EXPECT_TRUE(scheduler.view().clocks().triggerTicking());
    EXPECT_TRUE(scheduler.view().clocks().displayTicking());

    scheduler.model().engine.pauseSchedule();
    scheduler.view().clocks().triggerTick();
    EXPECT_FALSE(scheduler.view().clocks().triggerTicking()) << "a paused schedule has no trigger work";
    scheduler.view().clocks().displayTick();
    EXPECT_TRUE(scheduler.view().clocks().displayTicking()) << "the relative clock runs on while paused";
    scheduler.model().engine.pauseSchedule();
    EXPECT_TRUE(scheduler.view().clocks().triggerTicking()) << "a resume wakes the trigger";

    scheduler.model().stop();
    scheduler.view().clocks().triggerTick();
    scheduler.view().clocks().displayTick();
    EXPECT_FALSE(scheduler.view().clocks().triggerTicking());
    EXPECT_FALSE(scheduler.view().clocks().displayTicking());

    app->windows().open("scheduler");
    EXPECT_FALSE(scheduler.view().clocks().triggerTicking());
    EXPECT_TRUE(scheduler.view().clocks().displayTicking()) << "the window shows the time of day";
    scheduler.view().clocks().displayTick();
    EXPECT_TRUE(scheduler.view().clocks().displayTicking());
    scheduler.view().frame()->hide();
    scheduler.view().clocks().displayTick();
    EXPECT_FALSE(scheduler.view().clocks().displayTicking());
}

} // namespace
} // namespace brillor::test
