// What runs when the show changes its name or closes, in the running program on the demo
// show with the web remote on and the output ticked by the test: after Save Show As the
// running chase goes on as the new show's, and the page, the remote and the wire agree on
// it; Load Show and New Show stop a running timeline with the show it belongs to, so none of
// its later rows plays on, and its button shows off on the page and on the remote.
#include "TestApp.h"
#include "../remote/LoopbackHttp.h"

#include "app/ButtonPageWindows.h"
#include "app/EffectsTools.h"
#include "app/MasterShortcutsWiring.h"
#include "app/PatchDialogs.h"
#include "app/SchedulerWiring.h"
#include "app/WebRemoteLinks.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/patch/StageView.h"
#include "engine/remote/WebBridge.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ZelIni.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"
#include "ui/patch/StageViewWindow.h"
#include "ui/programmer/Main.h"
#include "ui/triggers/Scheduler.h"
#include "engine/programmer/DeskController.h"
#include "engine/remote/MasterShortcutsModel.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>

#include <algorithm>
#include <set>
#include <tuple>
#include <functional>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class RunningShowApp : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        prepare();
    }
    // The output ticked by the test, the web remote on, the scheduler on the test's clock.
    void prepare()
    {
        // The scheduler's relative time is the test's, from before the start's restore: a
        // timeline the restore starts counts its rows on it.
        app->scheduler().model().clock = [this] { return SchedulerClock{scheduleMs, 12 * 3600, 2}; };
        app->scheduler().view().clocks().tickByHand();
        driveOutputByHand();
        QCoreApplication::processEvents();
        Context& ctx = app->context();
        if (port == 0) // a start after a quit serves on the port the settings keep
            port = freeLowPort();
        ASSERT_GT(port, 0);
        ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
        ctx.settings.setText("Webserver", "Port", std::to_string(port));
        ctx.settings.setText("Webserver", "Enabled", "True");
        app->buttonPages().updateWebInterface();
        ASSERT_EQ(app->webRemote().bridge().getPort(), port) << readFileBytes(ctx.appLog());
        now = ctx.outputLoop.lastTickMs();
    }

    ButtonPageModel& model() { return app->buttonPages().model; }
    frmSequenceShortcuts& pageWindow() { return app->buttonPageWindows().window(); }
    fs::path config(const std::string& name) const { return home.path() / "Configurations" / name; }
    void choose(const char* name)
    {
        QAction* action = app->window().findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    // New Show from the File menu, agreed to in "Are You Sure?" and named in the save dialog.
    void newShow(const std::string& name)
    {
        choose("clearall");
        QPushButton* ok = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("DialogConfirm") && w->isVisible())
                ok = w->findChild<QPushButton*>(QStringLiteral("OKButton"));
        ASSERT_NE(ok, nullptr);
        prompter.fileAnswers = {config(name + ".ACF").string()};
        QTest::mouseClick(ok, Qt::LeftButton);
    }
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
    // What the remote's data says of a button by its caption: "true", "false", or "" when
    // it does not list it.
    std::string remoteSays(const std::string& caption, const std::string& target = "/CGI/GETDATA.ASP")
    {
        const std::string data = bodyOf(httpGet(port, target));
        const std::string key = "sCaption: \"" + caption + "\", bIsOn: ";
        const std::size_t at = data.find(key);
        if (at == std::string::npos)
            return {};
        return data.compare(at + key.size(), 4, "true") == 0 ? "true" : "false";
    }
    // The playback that runs a sequence file of that name (any show's), 0 for none.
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
    static int32_t usbLevel(const WireFrame& frame, int32_t channel)
    {
        return frame.usb.at(0).levels.at(static_cast<std::size_t>(channel - 1));
    }
    // The channels the playback holds now.
    std::vector<int32_t> channelsOf(int32_t playback)
    {
        const ShowState& show = app->context().show;
        std::vector<int32_t> channels;
        for (int32_t c = 1; c <= show.channelCount; ++c)
            if (show.channelOwner[static_cast<std::size_t>(c)] == playback)
                channels.push_back(c);
        return channels;
    }
    // The USB levels of the channels over the next ticks, one list per tick.
    std::vector<std::vector<int32_t>> wireOver(const std::vector<int32_t>& channels, int ticks)
    {
        std::vector<std::vector<int32_t>> seen;
        for (int i = 0; i < ticks; ++i) {
            const WireFrame& frame = tick();
            std::vector<int32_t>& levels = seen.emplace_back();
            for (int32_t c : channels)
                levels.push_back(usbLevel(frame, c));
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
    // The schedule's clock and the output, tick by tick, up to the time.
    void scheduleUpTo(int64_t until)
    {
        for (; scheduleMs <= until; scheduleMs += 33) {
            app->scheduler().view().clocks().triggerTick();
            tick();
        }
    }

    int32_t port = 0;
    int64_t now = 0;
    int64_t scheduleMs = 0;
};

// Save Show As changes the name only: the chase started on the page runs on, now as the
// new show's sequence; the page shows it on, the remote says so, and a press from the remote
// stops it on the wire and shows it off on both.
TEST_F(RunningShowApp, SaveShowAsKeepsTheRunningChaseOnThePageTheRemoteAndTheWire)
{
    ASSERT_EQ(model().currentPage, "Page 1");
    const auto before = tick().usb.at(0).levels;
    click("Colour Chase");
    const int32_t chase = running("Colour Chase.ASQ");
    ASSERT_GT(chase, 0);
    wireOver({}, 20);
    const std::vector<int32_t> channels = channelsOf(chase);
    ASSERT_FALSE(channels.empty());
    ASSERT_TRUE(moves(wireOver(channels, 80))) << "the chase runs on the wire";
    ASSERT_EQ(remoteSays("Colour Chase"), "true");

    prompter.fileAnswers = {config("Club.ACF").string()};
    choose("saveShowAs");
    ASSERT_EQ(app->context().show.currentConfiguration(), "Club") << ::testing::PrintToString(prompter.messages());

    // The chase runs on the same playback, from the new show's copy of its file.
    EXPECT_EQ(running("Colour Chase.ASQ"), chase);
    int32_t playback = 0;
    EXPECT_TRUE(app->context().playbackRegistry.returnIfFilenameIsRunning("Club\\Page 1\\Colour Chase.ASQ", playback));
    EXPECT_EQ(playback, chase);
    EXPECT_TRUE(moves(wireOver(channels, 80))) << "the chase still runs on the wire";
    EXPECT_EQ(model().currentPage, "Page 1");
    EXPECT_EQ(tag("Colour Chase"), "on");
    EXPECT_EQ(remoteSays("Colour Chase"), "true");
    // The MASTER shortcut to the chase names the new show's copy, and still finds it running.
    const std::vector<std::string>& masters = app->context().show.masterShortcutFiles;
    EXPECT_NE(std::find(masters.begin(), masters.end(), "Club\\Page 1\\Colour Chase.ASQ"), masters.end());
    EXPECT_EQ(std::find(masters.begin(), masters.end(), "Demo\\Page 1\\Colour Chase.ASQ"), masters.end());

    // The remote's press stops it: off on the page and the remote, and the wire goes back
    // to what it carried before the chase.
    const int32_t index = model().getButtonIndex("Colour Chase");
    EXPECT_EQ(remoteSays("Colour Chase",
                         "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=" + std::to_string(index) + "&ButtonAction=click"),
              "false");
    wireOver({}, 200); // any fade out ends
    EXPECT_EQ(running("Colour Chase.ASQ"), 0);
    EXPECT_EQ(tag("Colour Chase"), "off");
    EXPECT_EQ(remoteSays("Colour Chase"), "false");
    EXPECT_FALSE(moves(wireOver(channels, 20))) << "the chase has stopped on the wire";
    const WireFrame& stopped = tick();
    for (int32_t c : channels)
        EXPECT_EQ(usbLevel(stopped, c), before.at(static_cast<std::size_t>(c - 1))) << "channel " << c;
}

// Load Show and New Show close the show whose timeline runs: the timeline stops with it,
// none of its later rows (the sweep at 10 s, the stop at 20 s) plays afterwards, nothing of
// it moves on the wire, and the timeline's button shows off on the page and the remote.
TEST_F(RunningShowApp, ClosingTheShowStopsItsRunningTimeline)
{
    struct Case {
        const char* how;
        std::function<void()> close;
        const char* show; // the show loaded after
    };
    const std::vector<Case> cases = {
        {"Load Show",
         [&] {
             prompter.fileAnswers = {config("Demo.ACF").string()};
             choose("LOADCONFIG");
         },
         "Demo"},
        {"New Show",
         [&] { newShow("Fresh"); },
         "Fresh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (app->context().show.currentConfiguration() != "Demo") {
            app->showManager().loadTheConfiguration(false, config("Demo.ACF").string());
            app->window().setOutputTimerEnabled(false);
        }
        model().pressPageButton("Page 2");
        ASSERT_EQ(model().currentPage, "Page 2");
        scheduleMs = 0;
        click("Demo Timeline");
        SchedulerModel& scheduler = app->scheduler().model();
        ASSERT_TRUE(scheduler.scheduleRunning());
        scheduleUpTo(100);
        ASSERT_GT(running("Colour Chase.ASQ"), 0);
        scheduleUpTo(5100);
        ASSERT_GT(running("Dimmer Fade.ASQ"), 0);
        ASSERT_EQ(running("Pan Tilt Sweep.ASQ"), 0);
        ASSERT_EQ(remoteSays("Demo Timeline"), "true");

        prompter.messageAnswers.clear();
        c.close();
        ASSERT_EQ(app->context().show.currentConfiguration(), c.show)
            << ::testing::PrintToString(prompter.messages());
        app->window().setOutputTimerEnabled(false);
        EXPECT_FALSE(scheduler.scheduleRunning());

        // Past the sweep's row and the stop's: nothing of the timeline plays or moves.
        wireOver({}, 20);
        const WireFrame& settled = tick();
        const std::vector<uint8_t> art = settled.artNetLevels;
        const auto usb = settled.usb.at(0).levels;
        scheduleUpTo(25000);
        EXPECT_FALSE(scheduler.scheduleRunning());
        for (const char* file : {"Colour Chase.ASQ", "Dimmer Fade.ASQ", "Pan Tilt Sweep.ASQ"})
            EXPECT_EQ(running(file), 0) << file;
        const WireFrame& later = tick();
        EXPECT_EQ(later.usb.at(0).levels, usb);
        EXPECT_EQ(later.artNetLevels, art);

        // The timeline's button, where the show has one, is off on the page and the remote;
        // the remote shows nothing on.
        model().pressPageButton("Page 2");
        if (model().currentPage == "Page 2") {
            EXPECT_EQ(tag("Demo Timeline"), "timeline off");
            EXPECT_EQ(remoteSays("Demo Timeline"), "false");
        }
        EXPECT_EQ(bodyOf(httpGet(port, "/CGI/GETDATA.ASP")).find("bIsOn: true"), std::string::npos);
    }
}

// Saved under a new name twice in a row while the demo's timeline runs: the timeline plays
// on, its later rows start the new show's sequences, and the page, the remote and the wire
// agree on what runs after each save and each row.
TEST_F(RunningShowApp, ATimelineRunsOnThroughTwoSavesUnderNewNames)
{
    model().pressPageButton("Page 2");
    ASSERT_EQ(model().currentPage, "Page 2");
    click("Demo Timeline");
    SchedulerModel& scheduler = app->scheduler().model();
    ASSERT_TRUE(scheduler.scheduleRunning());
    scheduleUpTo(100);
    ASSERT_GT(running("Colour Chase.ASQ"), 0);

    const auto agree = [&](const char* show, const char* file, const char* caption, bool on) {
        SCOPED_TRACE(std::string(show) + " " + caption);
        int32_t pb = 0;
        const bool runs = app->context().playbackRegistry.returnIfFilenameIsRunning(
            std::string(show) + "\\Page 1\\" + file, pb);
        EXPECT_EQ(runs, on);
        EXPECT_EQ(running(file) > 0, on) << "a copy of another show runs it";
        model().pressPageButton("Page 1");
        EXPECT_EQ(tag(caption), on ? "on" : "off");
        EXPECT_EQ(remoteSays(caption), on ? "true" : "false");
        if (on) {
            const std::vector<int32_t> channels = channelsOf(pb);
            EXPECT_FALSE(channels.empty());
        }
    };

    prompter.fileAnswers = {config("Club.ACF").string()};
    choose("saveShowAs");
    ASSERT_EQ(app->context().show.currentConfiguration(), "Club") << ::testing::PrintToString(prompter.messages());
    EXPECT_TRUE(scheduler.scheduleRunning());
    agree("Club", "Colour Chase.ASQ", "Colour Chase", true);
    scheduleUpTo(5100);
    agree("Club", "Dimmer Fade.ASQ", "Dimmer Fade", true);

    prompter.fileAnswers = {config("Late.ACF").string()};
    choose("saveShowAs");
    ASSERT_EQ(app->context().show.currentConfiguration(), "Late") << ::testing::PrintToString(prompter.messages());
    EXPECT_TRUE(scheduler.scheduleRunning());
    agree("Late", "Dimmer Fade.ASQ", "Dimmer Fade", true);
    scheduleUpTo(10100);
    agree("Late", "Pan Tilt Sweep.ASQ", "Pan Tilt Sweep", true);
    model().pressPageButton("Page 2");
    EXPECT_EQ(tag("Demo Timeline"), "timeline on");
    EXPECT_EQ(remoteSays("Demo Timeline"), "true");

    // Its stop row stops what it started; the remote's data names nothing on.
    scheduleUpTo(25000);
    wireOver({}, 200);
    for (const char* file : {"Colour Chase.ASQ", "Dimmer Fade.ASQ", "Pan Tilt Sweep.ASQ"})
        EXPECT_EQ(running(file), 0) << file;
    model().pressPageButton("Page 1");
    for (const char* caption : {"Colour Chase", "Dimmer Fade", "Pan Tilt Sweep"}) {
        EXPECT_EQ(tag(caption), "off") << caption;
        EXPECT_EQ(remoteSays(caption), "false") << caption;
    }
}


// A hold the desk takes on the show's channels, in turn solo of RGB Par 1 (fixture 5,
// channels 11..13) from its popup or strobe all held on the Space bar, over the head's level
// typed on the command line. The close ends it with the show, as its own release would:
// after Load Show and New Show no channel is held or marked beyond what the same change
// leaves without the hold, the Space bar's later release gives back nothing of the closed
// show, and the levels are those the change leaves without the hold; after Load Show the
// par's popup shows no solo, its tile no mark, and the next show's Colour Chase runs it.
enum class DeskHold { Solo, StrobeAll };
enum class Close { LoadShow, NewShow };

class DeskHoldApp : public RunningShowApp {
protected:
    static constexpr int32_t kPar = 5;
    static constexpr int32_t kHead = 9;
    ShowState& show() { return app->context().show; }
    // A right press on the fixture's tile: its popup, where "SOLO/Spotlight Mode" is picked
    // when asked; whether the item showed ticked.
    bool soloItem(int32_t fixture, bool pick)
    {
        StageView& stage = app->stage();
        const double x = stage.icon(fixture).Left + 30;
        const double y = stage.icon(fixture).Top + 30;
        bool ticked = false, shown = false;
        app->patchDialogs().popupChoice = [&](QMenu& menu) {
            QAction* solo = menu.findChild<QAction*>(QStringLiteral("spotlightModeClick"));
            ASSERT_NE(solo, nullptr);
            shown = true;
            ticked = solo->isChecked();
            if (pick)
                solo->trigger();
        };
        stage.Form_MouseDown(2, 0, x, y);
        stage.Form_MouseUp(2, 0, x, y);
        app->patchDialogs().popupChoice = nullptr;
        EXPECT_TRUE(shown) << "no popup on fixture " << fixture;
        return ticked;
    }
    void space(bool down)
    {
        QKeyEvent key(down ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(&app->window(), &key);
    }
    // "9 @ 6" on the stage's command line: the head at 6 %.
    void typeHeadLevel()
    {
        QLineEdit* line = app->stageWindow()->commandLine();
        ASSERT_NE(line, nullptr);
        line->clear();
        QTest::keyClicks(line, QStringLiteral("%1 @ 6").arg(kHead));
        QTest::keyClick(line, Qt::Key_Return);
    }
    void takeHold(DeskHold hold)
    {
        if (hold == DeskHold::Solo) {
            EXPECT_FALSE(soloItem(kPar, true));
            for (int32_t c = 11; c <= 13; ++c)
                ASSERT_NE(show().spotlightChannel[static_cast<std::size_t>(c)], 0) << "channel " << c;
        } else {
            space(true);
            ASSERT_TRUE(app->effects().strobe().strobeAllOn());
        }
    }
    void close(Close how)
    {
        prompter.messageAnswers.clear();
        if (how == Close::LoadShow) {
            prompter.fileAnswers = {config("Demo.ACF").string()};
            choose("LOADCONFIG");
            ASSERT_EQ(show().currentConfiguration(), "Demo");
        } else {
            newShow("Fresh");
            ASSERT_EQ(show().currentConfiguration(), "Fresh");
        }
        app->window().setOutputTimerEnabled(false);
    }
    // The channels held against the playbacks or marked as set by hand.
    std::vector<int32_t> heldOrMarked()
    {
        std::vector<int32_t> channels;
        for (int32_t c = 1; c <= show().channelCount; ++c)
            if (show().spotlightChannel[static_cast<std::size_t>(c)] || show().chaserRecordMarks[static_cast<std::size_t>(c)])
                channels.push_back(c);
        return channels;
    }
    struct After {
        std::vector<int32_t> held;
        std::vector<int32_t> levels;
        std::vector<uint8_t> artNet;
    };
    After settle()
    {
        wireOver({}, 40);
        const WireFrame& frame = tick();
        const std::vector<int32_t> levels(show().dmxLevels.begin(), show().dmxLevels.end());
        return {heldOrMarked(), levels, frame.artNetLevels};
    }
};

class DeskHoldEndsWithTheShow : public DeskHoldApp,
                                public ::testing::WithParamInterface<std::tuple<DeskHold, Close>> {};

TEST_P(DeskHoldEndsWithTheShow, TheNextShowsChannelsAreItsOwn)
{
    const auto [hold, how] = GetParam();
    // The same close without the hold first: what the next show starts with.
    typeHeadLevel();
    close(how);
    const After without = settle();
    if (how == Close::NewShow) {
        app->showManager().loadTheConfiguration(false, config("Demo.ACF").string());
        app->window().setOutputTimerEnabled(false);
        ASSERT_EQ(show().currentConfiguration(), "Demo");
    }
    wireOver({}, 40);

    typeHeadLevel();
    takeHold(hold);
    wireOver({}, 20);
    close(how);
    EXPECT_FALSE(app->effects().strobe().strobeAllOn());
    if (hold == DeskHold::StrobeAll)
        space(false); // the key let go over the next show
    const After with = settle();
    EXPECT_EQ(with.held, without.held) << "held or marked after the close";
    std::vector<std::string> left;
    for (std::size_t c = 1; c < std::min(with.levels.size(), without.levels.size()); ++c)
        if (with.levels[c] != without.levels[c])
            left.push_back(std::to_string(c) + ": " + std::to_string(with.levels[c]) + " for " +
                           std::to_string(without.levels[c]));
    EXPECT_THAT(left, ::testing::IsEmpty()) << "the closed show's hold left levels behind";
    EXPECT_EQ(with.levels.size(), without.levels.size());
    EXPECT_TRUE(with.artNet == without.artNet) << "Art-Net differs";
    if (how != Close::LoadShow)
        return;

    // The par is the next show's: no solo on its popup or tile, and its chase runs it as it
    // runs the par beside it.
    EXPECT_FALSE(soloItem(kPar, false)) << "SOLO ticked on the next show's par";
    EXPECT_FALSE(app->stage().icon(kPar).soloMode());
    click("Colour Chase");
    ASSERT_GT(running("Colour Chase.ASQ"), 0);
    const auto seen = wireOver({11, 14}, 120);
    std::set<int32_t> parFive, parSix;
    for (const auto& levels : seen) {
        parFive.insert(levels[0]);
        parSix.insert(levels[1]);
    }
    EXPECT_GT(parSix.size(), 1u) << "the chase does not move par 6";
    EXPECT_GT(parFive.size(), 1u) << "the chase does not move par 5";
    EXPECT_EQ(*parFive.rbegin(), *parSix.rbegin()) << "par 5's red does not reach the chase's full level";
}

INSTANTIATE_TEST_SUITE_P(SoloAndStrobe, DeskHoldEndsWithTheShow,
                         ::testing::Combine(::testing::Values(DeskHold::Solo, DeskHold::StrobeAll),
                                            ::testing::Values(Close::LoadShow, Close::NewShow)),
                         [](const ::testing::TestParamInfo<std::tuple<DeskHold, Close>>& info) {
                             return std::string(std::get<0>(info.param) == DeskHold::Solo ? "Solo" : "StrobeAll") +
                                    (std::get<1>(info.param) == Close::LoadShow ? "_LoadShow" : "_NewShow");
                         });

// Save Show As closes nothing: the solo and the strobe stand through it, the chase leaves the
// soloed par alone, and each hold's own release lets go of its channels as before.
TEST_F(DeskHoldApp, SaveShowAsKeepsTheDesksHolds)
{
    typeHeadLevel();
    wireOver({}, 20);
    const After before = settle();
    takeHold(DeskHold::Solo);
    takeHold(DeskHold::StrobeAll);
    const int32_t strobed = show().dmxLevels[37];
    prompter.fileAnswers = {config("Club.ACF").string()};
    choose("saveShowAs");
    ASSERT_EQ(show().currentConfiguration(), "Club") << ::testing::PrintToString(prompter.messages());
    app->window().setOutputTimerEnabled(false);

    EXPECT_TRUE(app->effects().strobe().strobeAllOn());
    EXPECT_EQ(show().dmxLevels[37], strobed);
    EXPECT_TRUE(soloItem(kPar, false)) << "SOLO unticked after Save Show As";
    for (int32_t c = 11; c <= 13; ++c)
        EXPECT_NE(show().spotlightChannel[static_cast<std::size_t>(c)], 0) << "channel " << c;
    click("Colour Chase");
    ASSERT_GT(running("Colour Chase.ASQ"), 0);
    EXPECT_FALSE(moves(wireOver({11, 12, 13}, 120))) << "the chase moves the soloed par";

    space(false);
    EXPECT_FALSE(app->effects().strobe().strobeAllOn());
    EXPECT_EQ(show().dmxLevels[37], before.levels[37]) << "the release gives back the typed level";
    EXPECT_TRUE(soloItem(kPar, true));
    EXPECT_FALSE(soloItem(kPar, false)) << "the solo's own release";
    for (int32_t c = 11; c <= 13; ++c)
        EXPECT_EQ(show().spotlightChannel[static_cast<std::size_t>(c)], 0) << "channel " << c;
}


// Every holder of a show's state, put in its "on" state in turn, and every change that ends
// the show or its name: Load Show, New Show, Save Show As followed by the desk's CLEAR ALL,
// and a quit followed by a start on the same folder, with the holder left on or ended first.
// After a close, nothing of the show runs on the wire, lights a button on a page or on the
// remote, stays "on" in the stored states or holds the scheduler. After a start, what ran at
// the quit runs again, on the wire and lit on its page and the remote, and nothing else does.
enum class Change { LoadShow, NewShow, SaveAsThenClearAll, QuitThenStart, EndedThenQuitThenStart };

class ShowLifeApp;

// One holder of a show's running state: how the operator puts it on and how the operator ends
// it, the button it lights while it runs (page, caption and the tag it shows) and a sequence
// it runs. A holder with no page is one a start does not bring back. A holder is one row of
// holders().
struct ShowHolder {
    const char* name;
    std::function<void(ShowLifeApp&)> putOn;
    std::function<void(ShowLifeApp&)> end;
    const char* page = nullptr;
    const char* button = nullptr;
    const char* tag = nullptr;
    const char* file = nullptr;
    // The button whose running state is stored, where it is not the one lit: a timeline
    // handed over by a row is stored under the button that started its chain.
    const char* storedAs = nullptr;
};

class ShowLifeApp : public RunningShowApp,
                    public ::testing::WithParamInterface<std::tuple<std::size_t, Change>> {
public:
    static const std::vector<ShowHolder>& holders();

protected:
    SchedulerModel& scheduler() { return app->scheduler().model(); }
    Scheduler& schedulerView() { return app->scheduler().view().window(); }
    // The rows of the scheduler's grid that hold anything (a cleared grid keeps one blank row).
    int32_t scheduleRows()
    {
        const ScheduleGridModel& grid = scheduler().grid;
        int32_t rows = 0;
        for (int32_t r = 1; r <= grid.rowCount(); ++r)
            for (const std::string& cell : grid.rowCells(r))
                if (!cell.empty()) {
                    ++rows;
                    break;
                }
        return rows;
    }
    void showPage(const char* page)
    {
        model().pressPageButton(page);
        ASSERT_EQ(model().currentPage, page);
    }
    void startTimeline()
    {
        showPage("Page 2");
        scheduleMs = 0;
        click("Demo Timeline");
        ASSERT_TRUE(scheduler().scheduleRunning());
        scheduleUpTo(5100);
        ASSERT_GT(running("Dimmer Fade.ASQ"), 0);
    }
    void pressFromRemote(const std::string& caption)
    {
        remoteSays(caption, "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=" + std::to_string(model().getButtonIndex(caption)) +
                                "&ButtonAction=click");
    }

    void change(Change how)
    {
        prompter.messageAnswers.clear();
        switch (how) {
        case Change::LoadShow:
            prompter.fileAnswers = {config("Demo.ACF").string()};
            choose("LOADCONFIG");
            ASSERT_EQ(app->context().show.currentConfiguration(), "Demo");
            break;
        case Change::NewShow:
            newShow("Fresh");
            ASSERT_EQ(app->context().show.currentConfiguration(), "Fresh");
            break;
        case Change::SaveAsThenClearAll:
            prompter.fileAnswers = {config("Club.ACF").string()};
            choose("saveShowAs");
            ASSERT_EQ(app->context().show.currentConfiguration(), "Club");
            // CLEAR ALL releases the timeline buttons of the page shown: the timeline's.
            if (scheduler().scheduleRunning())
                showPage("Page 2");
            app->topBar().programmingMode();
            QCoreApplication::processEvents();
            QTest::mouseClick(app->desk().button(DeskButton::cmdCreateNew2), Qt::LeftButton); // CLEAR ALL
            app->topBar().playbackMode();
            QCoreApplication::processEvents();
            break;
        case Change::QuitThenStart:
        case Change::EndedThenQuitThenStart:
            app->context().show.showChanged = false;
            app->context().show.sequenceChanged = false;
            prompter.messageAnswers = {MessageAnswer::Yes}; // "Are you sure you want to quit"
            ASSERT_TRUE(app->closeProgram()) << ::testing::PrintToString(prompter.messages());
            app.reset();
            startApp();
            prepare();
            break;
        }
        app->window().setOutputTimerEnabled(false);
        prompter.messageAnswers.clear();
    }

    // What runs: the sequence files played, and whether a schedule runs.
    struct Running {
        std::set<std::string> files;
        bool schedule = false;
    };
    Running whatRuns()
    {
        Running now;
        const PlaybackRegistry& registry = app->context().playbackRegistry;
        for (int32_t position = 1; position <= registry.DocumentCount(); ++position)
            if (const std::string* file = registry.window(position).runningSequenceFile())
                now.files.insert(fs::path(*file).filename().string());
        now.schedule = scheduler().scheduleRunning();
        return now;
    }
    std::vector<std::string> storedOn(const std::string& show)
    {
        app->showManager().finishPendingSave();
        return storedRunningStates(home.path(), show);
    }
    // The holder's button lit on its page and on the remote, as it was when put on.
    void expectLit(const ShowHolder& holder, const char* when)
    {
        SCOPED_TRACE(when);
        showPage(holder.page);
        EXPECT_EQ(tag(holder.button), holder.tag);
        EXPECT_EQ(remoteSays(holder.button), "true");
    }
    // Every sequence that runs holds channels and carries them on the wire: a level up or a
    // change over the next seconds.
    void expectOnTheWire()
    {
        const PlaybackRegistry& registry = app->context().playbackRegistry;
        for (int32_t position = 1; position <= registry.DocumentCount(); ++position) {
            const std::string* file = registry.window(position).runningSequenceFile();
            if (!file)
                continue;
            const std::vector<int32_t> channels = channelsOf(registry.window(position).myPlaybackNumber());
            EXPECT_FALSE(channels.empty()) << *file << " holds no channel";
            const auto seen = wireOver(channels, 80);
            bool up = false;
            for (const auto& levels : seen)
                up = up || std::any_of(levels.begin(), levels.end(), [](int32_t l) { return l > 0; });
            EXPECT_TRUE(up || moves(seen)) << *file << " runs but nothing of it is on the wire";
        }
    }

    // Nothing of the show runs: not on the wire, the pages, the remote, the stored states or
    // the scheduler.
    void expectNothingRuns(const std::string& closedShow)
    {
        wireOver({}, 200); // fades out end
        const Running now = whatRuns();
        EXPECT_TRUE(now.files.empty()) << "still running: " << ::testing::PrintToString(now.files);
        EXPECT_FALSE(now.schedule);
        EXPECT_FALSE(scheduler().engine.paused());
        const WireFrame& first = tick();
        const auto usb = first.usb.at(0).levels;
        const auto art = first.artNetLevels;
        wireOver({}, 40);
        EXPECT_EQ(tick().usb.at(0).levels, usb) << "the wire moves";
        EXPECT_EQ(tick().artNetLevels, art) << "Art-Net moves";
        const std::string current = app->context().show.currentConfiguration();
        for (const std::string& show : {closedShow, current})
            EXPECT_THAT(storedOn(show), ::testing::IsEmpty()) << "stored on in " << show;
        std::vector<std::string> pages;
        for (const PageTab& t : model().tabs())
            pages.push_back(t.name);
        for (const std::string& page : pages) {
            model().pressPageButton(page);
            for (int32_t i = 1; i <= model().currentPageButtonCount(); ++i)
                EXPECT_FALSE(model().button(i).isOn()) << page << ": " << model().button(i).name;
            EXPECT_EQ(bodyOf(httpGet(port, "/CGI/GETDATA.ASP")).find("bIsOn: true"), std::string::npos) << page;
        }
    }
};

const std::vector<ShowHolder>& ShowLifeApp::holders()
{
    using A = ShowLifeApp;
    static const std::vector<ShowHolder> rows = {
        {"ChaseFromPage", [](A& t) { t.click("Colour Chase"); }, [](A& t) { t.click("Colour Chase"); }, "Page 1",
         "Colour Chase", "on", "Colour Chase.ASQ"},
        {"ChaseFromRemote", [](A& t) { t.pressFromRemote("Dimmer Fade"); },
         [](A& t) { t.pressFromRemote("Dimmer Fade"); }, "Page 1", "Dimmer Fade", "on", "Dimmer Fade.ASQ"},
        // The demo's key J latches Pan Tilt Sweep.
        {"ChaseFromKey", [](A& t) { QTest::keyClick(t.app->stageWindow(), Qt::Key_J); },
         [](A& t) { QTest::keyClick(t.app->stageWindow(), Qt::Key_J); }, "Page 1", "Pan Tilt Sweep", "on", "Pan Tilt Sweep.ASQ"},
        {"MultiButton",
         [](A& t) {
             t.showPage("Page 2");
             t.click("All Looks");
         },
         [](A& t) {
             t.showPage("Page 2");
             t.click("All Looks");
         },
         "Page 2", "All Looks", "multi on", "Colour Chase.ASQ"},
        // The auto-pilot's first step runs Wash Chase; its stop leaves the step's chase running.
        {"AutoPilot",
         [](A& t) {
             t.showPage("Page 2");
             t.click("Tour");
         },
         [](A& t) {
             t.showPage("Page 2");
             t.click("Tour");
             t.click("Wash Chase");
         },
         "Page 2", "Tour", "auto on", "Wash Chase.ASQ"},
        // Left at its second step (Slow Fade alone), the auto-pilot comes back from its first.
        {"AutoPilotAtItsSecondStep",
         [](A& t) {
             t.showPage("Page 2");
             t.click("Tour");
             t.app->buttonPages().autoPilot.runAutoPilotStep(0, t.app->buttonPages().presses.nowMs());
             t.wireOver({}, 200);
             ASSERT_EQ(t.whatRuns().files, std::set<std::string>{"Slow Fade.ASQ"});
         },
         [](A& t) {
             t.showPage("Page 2");
             t.click("Tour");
             t.click("Slow Fade");
         },
         "Page 2", "Tour", "auto on", "Wash Chase.ASQ"},
        {"TimelineRunning", [](A& t) { t.startTimeline(); },
         [](A& t) {
             t.showPage("Page 2");
             t.click("Demo Timeline");
         },
         "Page 2", "Demo Timeline", "timeline on", "Colour Chase.ASQ"},
        // Opening's row at 1 s loads the demo's timeline: the page lights the timeline running,
        // while the chain is stored under Opening, which the start presses again.
        {"TimelineHandedOver",
         [](A& t) {
             ASSERT_EQ(writeHandOverTimeline(t.home.path()), "");
             t.showPage("Page 2");
             t.scheduleMs = 0;
             t.click("Opening");
             t.scheduleUpTo(1200);
             ASSERT_EQ(t.scheduler().currentScheduleFile().filename(), "Demo Timeline.ASC");
             ASSERT_GT(t.running("Colour Chase.ASQ"), 0);
         },
         [](A& t) {
             t.showPage("Page 2");
             t.click("Demo Timeline");
         },
         "Page 2", "Demo Timeline", "timeline on", "Colour Chase.ASQ", "Opening"},
        // Paused at the quit, the timeline comes back running from its start.
        {"TimelinePaused",
         [](A& t) {
             t.startTimeline();
             QTest::mouseClick(t.schedulerView().pauseButton(), Qt::LeftButton);
             ASSERT_TRUE(t.scheduler().engine.paused());
         },
         [](A& t) { QTest::mouseClick(t.schedulerView().stopButton(), Qt::LeftButton); }, "Page 2", "Demo Timeline",
         "timeline on", "Colour Chase.ASQ"},
        {"TimelineRecording",
         [](A& t) {
             t.app->scheduler().view().show();
             QTest::mouseClick(t.schedulerView().recordButton(), Qt::LeftButton);
             ASSERT_TRUE(t.scheduler().engine.myRecordMode);
             t.click("Colour Chase");
             ASSERT_GT(t.scheduleRows(), 0) << "the press is recorded";
         },
         [](A& t) {
             QTest::mouseClick(t.schedulerView().recordButton(), Qt::LeftButton);
             t.click("Colour Chase");
         },
         "Page 1", "Colour Chase", "on", "Colour Chase.ASQ"},
        // Stopped in the scheduler window: off already, nothing to light.
        {"TimelineStoppedInWindow",
         [](A& t) {
             t.startTimeline();
             QTest::mouseClick(t.schedulerView().stopButton(), Qt::LeftButton);
             ASSERT_FALSE(t.scheduler().scheduleRunning());
             t.showPage("Page 2");
             EXPECT_EQ(t.tag("Demo Timeline"), "timeline off") << "the button shows what the scheduler does";
             EXPECT_EQ(t.remoteSays("Demo Timeline"), "false");
         },
         [](A&) {}},
        // Started on Page 1, which is then left for Page 2; the remote's press ends it.
        {"StoredOnPageNotShown",
         [](A& t) {
             ASSERT_EQ(t.model().getButtonIndex("Dimmer Fade"), 2);
             t.click("Dimmer Fade");
             t.showPage("Page 2");
         },
         [](A& t) { t.remoteSays("Dimmer Fade", "/CGI/BUTTONCLICK.ASP?PageID=1&ButtonID=2&ButtonAction=click"); },
         "Page 1", "Dimmer Fade", "on", "Dimmer Fade.ASQ"},
        // The demo's MASTER shortcut 2 loads its sequence on the playback the file names: no
        // page button runs it, nothing stores it, and a start does not bring it back. Its
        // playback's stop ends it.
        {"MasterShortcut", [](A& t) { t.app->masterShortcuts().model().press(2); },
         [](A& t) {
             for (const std::string& file : t.whatRuns().files)
                 t.app->context().playbackOperations.stopLoadedSequence(t.running(file));
         }},
    };
    return rows;
}

TEST_P(ShowLifeApp, NothingOfTheShowOutlivesItsChange)
{
    const auto [row, how] = GetParam();
    const ShowHolder& holder = holders().at(row);
    holder.putOn(*this);
    wireOver({}, 40);
    if (holder.page)
        expectLit(holder, "put on");
    if (how == Change::EndedThenQuitThenStart) {
        holder.end(*this);
        wireOver({}, 200); // fades out end
        ASSERT_TRUE(whatRuns().files.empty()) << "the end leaves running: " << ::testing::PrintToString(whatRuns().files);
    }
    const Running atQuit = whatRuns();
    const std::vector<std::string> storedAtQuit = storedOn("Demo");
    const bool recording = scheduler().engine.myRecordMode;

    change(how);

    if (how == Change::EndedThenQuitThenStart || (how == Change::QuitThenStart && !holder.page)) {
        // What did not run at the quit does not run after the start.
        expectNothingRuns("Demo");
        EXPECT_FALSE(scheduler().engine.myRecordMode);
        return;
    }
    if (how == Change::QuitThenStart) {
        // The start runs again what ran at the quit, lit where it was and stored on, and
        // only that; a timeline runs from its start, its first row on the wire.
        wireOver({}, 40);
        if (atQuit.schedule)
            scheduleUpTo(scheduleMs + 1500); // past a hand-over's row at 1 s
        const Running after = whatRuns();
        EXPECT_EQ(after.schedule, atQuit.schedule) << "the timeline ran at the quit";
        EXPECT_GT(running(holder.file), 0) << holder.file << " ran at the quit; running now "
                                           << ::testing::PrintToString(after.files);
        for (const std::string& file : after.files)
            EXPECT_TRUE(atQuit.files.contains(file) || file == holder.file) << file << " did not run at the quit";
        expectOnTheWire();
        expectLit(holder, "after the start");
        EXPECT_THAT(storedOn("Demo"),
                    ::testing::Contains(std::string("[") + (holder.storedAs ? holder.storedAs : holder.button) + "] " +
                                        holder.page + "=" + holder.tag))
            << "stored at the quit: " << ::testing::PrintToString(storedAtQuit);
        EXPECT_FALSE(scheduler().engine.myRecordMode);
        return;
    }

    // Saved under a new name, the show is not closed: its recorder goes on; CLEAR ALL
    // stops everything else. The name it left stores nothing running, as a closed show.
    const bool renamed = how == Change::SaveAsThenClearAll;
    expectNothingRuns("Demo");
    if (renamed) {
        EXPECT_EQ(scheduler().engine.myRecordMode, recording);
        return;
    }
    // The closed show's timeline is neither recorded into, nor shown, nor kept.
    EXPECT_FALSE(scheduler().engine.myRecordMode);
    EXPECT_EQ(scheduleRows(), 0);
    EXPECT_TRUE(scheduler().engine.currentScheduleFile.empty());
    const QMdiSubWindow* frame = app->scheduler().view().frame();
    EXPECT_TRUE(frame == nullptr || !frame->isVisible()) << "the closed show's scheduler window stands";
    if (how != Change::LoadShow)
        return; // the new show has no buttons to press

    showPage("Page 1");
    click("Pan Tilt Sweep");
    EXPECT_EQ(scheduleRows(), 0) << "a press of the next show is recorded into the closed timeline";
    // The next show's own timeline starts at its press (a word left from the closed show
    // would take it for running and stop everything instead) and runs its rows.
    showPage("Page 2");
    scheduleMs = 0;
    click("Demo Timeline");
    EXPECT_TRUE(scheduler().scheduleRunning());
    EXPECT_EQ(tag("Demo Timeline"), "timeline on");
    scheduleUpTo(5100);
    EXPECT_GT(running("Dimmer Fade.ASQ"), 0) << "the timeline's row at 5 s started nothing";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<std::size_t, Change>>& info)
{
    static const char* const changes[] = {"LoadShow", "NewShow", "SaveAsThenClearAll", "QuitThenStart",
                                          "EndedThenQuitThenStart"};
    return std::string(ShowLifeApp::holders().at(std::get<0>(info.param)).name) + "_" +
           changes[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryHolderAndChange, ShowLifeApp,
                         ::testing::Combine(::testing::Range<std::size_t>(0, ShowLifeApp::holders().size()),
                                            ::testing::Values(Change::LoadShow, Change::NewShow,
                                                              Change::SaveAsThenClearAll, Change::QuitThenStart,
                                                              Change::EndedThenQuitThenStart)),
                         caseName);

// A stop ends a pause: the scheduler window's Stop while paused leaves nothing paused, so the
// next Pause press pauses what runs then, not the playbacks paused before.
TEST_F(RunningShowApp, TheSchedulerWindowsStopEndsAPause)
{
    SchedulerModel& scheduler = app->scheduler().model();
    Scheduler& view = app->scheduler().view().window();
    model().pressPageButton("Page 2");
    scheduleMs = 0;
    click("Demo Timeline");
    scheduleUpTo(5100);
    const int32_t dimmers = running("Dimmer Fade.ASQ");
    ASSERT_GT(dimmers, 0);
    QTest::mouseClick(view.pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(scheduler.engine.paused());
    QTest::mouseClick(view.stopButton(), Qt::LeftButton);
    EXPECT_FALSE(scheduler.engine.paused());
    model().pressPageButton("Page 2");
    EXPECT_EQ(tag("Demo Timeline"), "timeline off");

    // A chase started after the stop runs on through a Pause press of the timeline's.
    model().pressPageButton("Page 1");
    click("Pan Tilt Sweep");
    wireOver({}, 20);
    const int32_t sweep = running("Pan Tilt Sweep.ASQ");
    ASSERT_GT(sweep, 0);
    const std::vector<int32_t> channels = channelsOf(sweep);
    QTest::mouseClick(view.startButton(), Qt::LeftButton);
    QTest::mouseClick(view.pauseButton(), Qt::LeftButton);
    QTest::mouseClick(view.pauseButton(), Qt::LeftButton); // resumed: only what the pause paused
    EXPECT_TRUE(moves(wireOver(channels, 80))) << "the sweep stands still after the pause and resume";
}

// The scheduler window's Start while paused ends the pause by letting go of what it froze:
// the chase runs on the wire again, its button shows on, and the next Pause reaches it.
TEST_F(RunningShowApp, TheSchedulerWindowsStartWhilePausedLetsGoOfWhatThePauseFroze)
{
    SchedulerModel& scheduler = app->scheduler().model();
    Scheduler& view = app->scheduler().view().window();
    model().pressPageButton("Page 2");
    scheduleMs = 0;
    click("Demo Timeline");
    scheduleUpTo(100);
    const int32_t chase = running("Colour Chase.ASQ");
    ASSERT_GT(chase, 0);
    wireOver({}, 20);
    const std::vector<int32_t> channels = channelsOf(chase);
    ASSERT_TRUE(moves(wireOver(channels, 80)));
    QTest::mouseClick(view.pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(scheduler.engine.paused());
    ASSERT_FALSE(moves(wireOver(channels, 80))) << "the pause freezes the chase";

    QTest::mouseClick(view.startButton(), Qt::LeftButton);
    EXPECT_FALSE(scheduler.engine.paused());
    EXPECT_TRUE(moves(wireOver(channels, 80))) << "the chase stays frozen after the Start";
    EXPECT_EQ(running("Colour Chase.ASQ"), chase);
    ASSERT_EQ(model().currentPage, "Page 1") << "the timeline's press shows the chase's page";
    EXPECT_EQ(tag("Colour Chase"), "on");
    EXPECT_EQ(remoteSays("Colour Chase"), "true");

    QTest::mouseClick(view.pauseButton(), Qt::LeftButton);
    EXPECT_FALSE(moves(wireOver(channels, 80))) << "the next Pause does not reach the chase";
    QTest::mouseClick(view.pauseButton(), Qt::LeftButton);
    EXPECT_TRUE(moves(wireOver(channels, 80))) << "the resume leaves the chase paused";
}

// Ending a pause lets go only of what the pause froze: a chase started during the pause runs
// on through the Start, and a Stop during a pause ends every chase it froze, none left to
// run on the wire.
TEST_F(RunningShowApp, EndingAPauseLetsGoOnlyOfWhatItFroze)
{
    SchedulerModel& scheduler = app->scheduler().model();
    Scheduler& view = app->scheduler().view().window();
    model().pressPageButton("Page 2");
    scheduleMs = 0;
    click("Demo Timeline");
    scheduleUpTo(100);
    ASSERT_GT(running("Colour Chase.ASQ"), 0);
    QTest::mouseClick(view.pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(scheduler.engine.paused());

    model().pressPageButton("Page 1");
    click("Pan Tilt Sweep");
    wireOver({}, 20);
    const int32_t sweep = running("Pan Tilt Sweep.ASQ");
    ASSERT_GT(sweep, 0);
    const std::vector<int32_t> channels = channelsOf(sweep);
    ASSERT_TRUE(moves(wireOver(channels, 80)));
    QTest::mouseClick(view.startButton(), Qt::LeftButton);
    EXPECT_TRUE(moves(wireOver(channels, 80))) << "the Start paused the sweep it did not freeze";
    EXPECT_EQ(tag("Pan Tilt Sweep"), "on");

    QTest::mouseClick(view.pauseButton(), Qt::LeftButton);
    ASSERT_TRUE(scheduler.engine.paused());
    QTest::mouseClick(view.stopButton(), Qt::LeftButton);
    EXPECT_FALSE(scheduler.engine.paused());
    wireOver({}, 200); // fades out end
    for (const char* file : {"Colour Chase.ASQ", "Pan Tilt Sweep.ASQ"})
        EXPECT_EQ(running(file), 0) << file;
    const WireFrame& stopped = tick();
    const auto usb = stopped.usb.at(0).levels;
    const auto art = stopped.artNetLevels;
    wireOver({}, 40);
    EXPECT_EQ(tick().usb.at(0).levels, usb) << "the wire moves after the Stop";
    EXPECT_EQ(tick().artNetLevels, art) << "Art-Net moves after the Stop";
}

} // namespace
} // namespace brillor::test
