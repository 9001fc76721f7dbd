// What runs when the show changes its name or closes, in the running program on the demo
// show with the web remote on and the output ticked by the test: after Save Show As the
// running chase goes on as the new show's, and the page, the remote and the wire agree on
// it; Load Show and New Show stop a running timeline with the show it belongs to, so none of
// its later rows plays on, and its button shows off on the page and on the remote.
#include "TestApp.h"
#include "../remote/LoopbackHttp.h"

#include "app/ButtonPageWindows.h"
#include "app/SchedulerWiring.h"
#include "app/WebRemoteLinks.h"
#include "engine/Context.h"
#include "engine/buttons/ButtonPages.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/remote/WebBridge.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ZelIni.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/core/SkinnedButton.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>

#include <algorithm>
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
        driveOutputByHand();
        QCoreApplication::processEvents();
        Context& ctx = app->context();
        port = freeLowPort();
        ASSERT_GT(port, 0);
        ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
        ctx.settings.setText("Webserver", "Port", std::to_string(port));
        ctx.settings.setText("Webserver", "Enabled", "True");
        app->buttonPages().updateWebInterface();
        ASSERT_EQ(app->webRemote().bridge().getPort(), port) << readFileBytes(ctx.appLog());
        // The scheduler's relative time is the test's.
        app->scheduler().model().clock = [this] { return SchedulerClock{scheduleMs, 12 * 3600, 2}; };
        app->scheduler().view().clocks().tickByHand();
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
         [&] {
             choose("clearall");
             QPushButton* ok = nullptr;
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (w->objectName() == QLatin1String("DialogConfirm") && w->isVisible())
                     ok = w->findChild<QPushButton*>(QStringLiteral("OKButton"));
             ASSERT_NE(ok, nullptr);
             prompter.fileAnswers = {config("Fresh.ACF").string()};
             QTest::mouseClick(ok, Qt::LeftButton);
         },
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

} // namespace
} // namespace brillor::test
