// A button's light and its stored word follow its playback, whatever started or stopped it:
// in the running program on the demo show (web remote on, the output ticked by the test),
// after each way of starting or stopping a button's sequence the page draws what runs, the
// remote says so, shortcutsStatus.ini holds it, and a start on the program folder as a
// crash leaves it (copied while the program still runs, nothing stored at a quit) runs it
// again or not. An auto-pilot left at a later step comes back as a fresh press starts it.
#include "TestApp.h"
#include "../remote/LoopbackHttp.h"

#include "app/ButtonPageWindows.h"
#include "app/SchedulerWiring.h"
#include "app/WebRemoteLinks.h"
#include "engine/core/IniFile.h"
#include "engine/mainwindow/PlaybackRegistry.h"
#include "engine/mainwindow/PlaybackWindow.h"
#include "engine/remote/MidiDispatch.h"
#include "engine/remote/WebBridge.h"
#include "engine/shell/TopBar.h"
#include "engine/show/ShowManager.h"
#include "engine/show/ZelIni.h"
#include "ui/buttons/frmSequenceShortcuts.h"
#include "ui/programmer/Main.h"
#include "ui/core/SkinnedButton.h"
#include "ui/patch/StageViewWindow.h"

#include <QCoreApplication>

#include <functional>
#include <string>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class ButtonStateFollowsPlaybackApp;

// One way of starting or stopping the watched button's sequence, and whether it runs after.
struct PathStep {
    const char* what;
    std::function<void(ButtonStateFollowsPlaybackApp&)> act;
    bool on;
    // A start on the folder as a crash leaves it, after this step.
    bool crash = true;
};

// The watched button, the sequence file it runs, the word its run is stored under (its own
// "on", or the multi that runs it), and the steps.
struct PathRow {
    const char* name;
    const char* page;
    const char* button;
    const char* file;
    std::vector<PathStep> steps;
    const char* storedPage = nullptr;
    const char* storedButton = nullptr;
    const char* storedWord = "on";
};

class ButtonStateFollowsPlaybackApp : public DemoApp {
public:
    static const std::vector<PathRow>& pathRows();

protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        folder = home.path();
        prepare();
    }

    // The output ticked by the test, the web remote on, the scheduler on the test's clock.
    void prepare()
    {
        app->scheduler().model().clock = [this] { return SchedulerClock{scheduleMs, 12 * 3600, 2}; };
        app->scheduler().view().clocks().tickByHand();
        driveOutputByHand();
        QCoreApplication::processEvents();
        Context& ctx = app->context();
        if (port == 0)
            port = freeLowPort();
        ASSERT_GT(port, 0);
        ctx.settings.setText("Webserver", "Bind", "127.0.0.1");
        ctx.settings.setText("Webserver", "Port", std::to_string(port));
        ctx.settings.setText("Webserver", "Enabled", "True");
        app->buttonPages().updateWebInterface();
        ASSERT_EQ(app->webRemote().bridge().getPort(), port);
        now = ctx.outputLoop.lastTickMs();
    }

    // The program dies where it stands: its folder, with whatever the syncing thread has
    // written, is what the next start finds; nothing is stored at a quit.
    void crashAndStart()
    {
        app->showManager().finishPendingSave();
        copies.push_back(std::make_unique<TempDir>());
        const fs::path copy = copies.back()->path();
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "brillor.lock")
                fs::copy(entry.path(), copy / entry.path().filename(), fs::copy_options::recursive);
        app.reset();
        folder = copy;
        app = std::make_unique<BrillorApp>(testAppOptions(
            folder, config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); }));
        ASSERT_EQ(app->start(), StartUpResult::Running);
        scheduleMs = 0;
        prepare();
    }

    // A quit as the operator quits, then a start on the same folder.
    void quitAndStart()
    {
        app->context().show.showChanged = false;
        app->context().show.sequenceChanged = false;
        prompter.messageAnswers = {MessageAnswer::Yes};
        ASSERT_TRUE(app->closeProgram()) << ::testing::PrintToString(prompter.messages());
        app.reset();
        app = std::make_unique<BrillorApp>(testAppOptions(
            folder, config.path(), prompter, computer,
            [this] { return std::make_unique<FakeDmxTransportFactory>(interfaces); },
            [] { return std::make_unique<QuietSocket>(); }));
        ASSERT_EQ(app->start(), StartUpResult::Running);
        prompter.messageAnswers.clear();
        scheduleMs = 0;
        prepare();
    }

    ButtonPageModel& model() { return app->buttonPages().model; }
    void showPage(const std::string& page)
    {
        model().pressPageButton(page);
        ASSERT_EQ(model().currentPage, page);
    }
    // A click on the button of that name on the page shown, in its upper part.
    void click(const std::string& name)
    {
        const int32_t index = model().getButtonIndex(name);
        ASSERT_GT(index, 0) << name;
        QTest::mouseClick(app->buttonPageWindows().window().cell(index), Qt::LeftButton, Qt::NoModifier,
                          QPoint(30, 10));
    }
    void clickOn(const std::string& page, const std::string& name)
    {
        showPage(page);
        click(name);
    }
    std::string tag(const std::string& name)
    {
        const int32_t index = model().getButtonIndex(name);
        return index > 0 ? model().button(index).tag : "(not on the page)";
    }
    // "true" or "false" as the remote's data says of a button by its caption, "" when absent.
    std::string remoteSays(const std::string& caption, const std::string& target = "/CGI/GETDATA.ASP")
    {
        const std::string data = bodyOf(httpGet(port, target));
        const std::string key = "sCaption: \"" + caption + "\", bIsOn: ";
        const std::size_t at = data.find(key);
        if (at == std::string::npos)
            return {};
        return data.compare(at + key.size(), 4, "true") == 0 ? "true" : "false";
    }
    void pressFromRemote(const std::string& page, const std::string& caption)
    {
        showPage(page);
        const int32_t pageId = model().currentPageIndex;
        remoteSays(caption, "/CGI/BUTTONCLICK.ASP?PageID=" + std::to_string(pageId) +
                                "&ButtonID=" + std::to_string(model().getButtonIndex(caption)) + "&ButtonAction=click");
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
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            app->context().outputLoop.tick(now += 50);
    }
    // The schedule's clock and the output, tick by tick, up to the time.
    void scheduleUpTo(int64_t until)
    {
        for (; scheduleMs <= until; scheduleMs += 33) {
            app->scheduler().view().clocks().triggerTick();
            ticks(1);
        }
    }
    void stepAutoPilot() { app->buttonPages().autoPilot.runAutoPilotStep(0, app->buttonPages().presses.nowMs()); }
    std::string stored(const std::string& page, const std::string& button)
    {
        app->showManager().finishPendingSave();
        return readIniString(folder / "Sequences" / "Demo" / "shortcutsStatus.ini", button, page, "");
    }
    void clearAll()
    {
        app->topBar().programmingMode();
        QCoreApplication::processEvents();
        QTest::mouseClick(app->desk().button(DeskButton::cmdCreateNew2), Qt::LeftButton);
        app->topBar().playbackMode();
        QCoreApplication::processEvents();
    }

    fs::path folder;
    std::vector<std::unique_ptr<TempDir>> copies;
    int32_t port = 0;
    int64_t now = 0;
    int64_t scheduleMs = 0;
};

const std::vector<PathRow>& ButtonStateFollowsPlaybackApp::pathRows()
{
    using A = ButtonStateFollowsPlaybackApp;
    static const std::vector<PathRow> rows = {
        {"Page", "Page 2", "Wash Chase", "Wash Chase.ASQ",
         {{"click", [](A& t) { t.clickOn("Page 2", "Wash Chase"); }, true},
          {"click again", [](A& t) { t.clickOn("Page 2", "Wash Chase"); }, false}}},
        // The demo's key J latches Pan Tilt Sweep, its MIDI note 60 Dimmer Fade.
        {"Key", "Page 1", "Pan Tilt Sweep", "Pan Tilt Sweep.ASQ",
         {{"J", [](A& t) { QTest::keyClick(t.app->stageWindow(), Qt::Key_J); }, true},
          {"J again", [](A& t) { QTest::keyClick(t.app->stageWindow(), Qt::Key_J); }, false}}},
        {"Midi", "Page 1", "Dimmer Fade", "Dimmer Fade.ASQ",
         {{"note 60",
           [](A& t) {
               const uint8_t note[] = {0x90, 60, 100};
               t.app->midiDispatch().receive(note);
               ASSERT_TRUE(QTest::qWaitFor([&] { return t.running("Dimmer Fade.ASQ") > 0; }, 5000));
           },
           true},
          {"note 60 again",
           [](A& t) {
               const uint8_t note[] = {0x90, 60, 100};
               t.app->midiDispatch().receive(note);
               ASSERT_TRUE(QTest::qWaitFor([&] { return t.running("Dimmer Fade.ASQ") == 0; }, 5000));
           },
           false}}},
        {"Remote", "Page 2", "Wash Chase", "Wash Chase.ASQ",
         {{"press", [](A& t) { t.pressFromRemote("Page 2", "Wash Chase"); }, true},
          {"press again", [](A& t) { t.pressFromRemote("Page 2", "Wash Chase"); }, false}}},
        // The desk's STOP stops the current playback, the one the press ran it on; its PLAY
        // runs the file the playback still holds again.
        {"DeskStopAndPlay", "Page 2", "Wash Chase", "Wash Chase.ASQ",
         {{"click", [](A& t) { t.clickOn("Page 2", "Wash Chase"); }, true, false},
          {"desk STOP", [](A& t) { QTest::mouseClick(t.app->desk().button(DeskButton::BT_OFf), Qt::LeftButton); },
           false, false},
          {"desk PLAY", [](A& t) { QTest::mouseClick(t.app->desk().button(DeskButton::BTON), Qt::LeftButton); },
           true, false},
          {"desk STOP again",
           [](A& t) { QTest::mouseClick(t.app->desk().button(DeskButton::BT_OFf), Qt::LeftButton); }, false}}},
        {"ClearAll", "Page 2", "Wash Chase", "Wash Chase.ASQ",
         {{"click", [](A& t) { t.clickOn("Page 2", "Wash Chase"); }, true},
          {"CLEAR ALL", [](A& t) { t.clearAll(); }, false}}},
        // The demo timeline's rows start Page 1's chases and stop every playback at 20 s.
        {"SchedulerRow", "Page 2", "Wash Chase", "Wash Chase.ASQ",
         {{"click", [](A& t) { t.clickOn("Page 2", "Wash Chase"); }, true},
          {"Demo Timeline to its Stop All Playbacks row",
           [](A& t) {
               t.showPage("Page 2");
               t.scheduleMs = 0;
               t.click("Demo Timeline");
               ASSERT_TRUE(t.app->scheduler().model().scheduleRunning());
               t.scheduleUpTo(19000);
               ASSERT_GT(t.running("Wash Chase.ASQ"), 0) << "the timeline stopped it before its row";
               t.scheduleUpTo(21000);
           },
           false}}},
        // Slow Fade shares Wash Chase's group: its press releases Wash Chase.
        {"AnotherButtonsRelease", "Page 2", "Wash Chase", "Wash Chase.ASQ",
         {{"click", [](A& t) { t.clickOn("Page 2", "Wash Chase"); }, true},
          {"Slow Fade clicked", [](A& t) { t.clickOn("Page 2", "Slow Fade"); }, false}}},
        // Tour's first step runs Wash Chase; its second releases it for Slow Fade (a start
        // then runs Tour from its first step again: the auto-pilot's own test).
        {"AutoPilotStep", "Page 2", "Wash Chase", "Wash Chase.ASQ",
         {{"Tour clicked", [](A& t) { t.clickOn("Page 2", "Tour"); }, true},
          {"Tour's next step", [](A& t) { t.stepAutoPilot(); }, false, false}}},
        // All Looks runs Page 1's chases; its own word brings them back.
        {"Multi", "Page 1", "Colour Chase", "Colour Chase.ASQ",
         {{"All Looks clicked", [](A& t) { t.clickOn("Page 2", "All Looks"); }, true},
          {"All Looks clicked again", [](A& t) { t.clickOn("Page 2", "All Looks"); }, false}},
         "Page 2", "All Looks", "multi on"},
        {"Timer", "Page 2", "Wash Chase", "Wash Chase.ASQ",
         {{"timer on", [](A& t) { t.app->buttonPages().timers.fireButtonTimer("Page 2", "Wash Chase", true); }, true},
          {"timer off", [](A& t) { t.app->buttonPages().timers.fireButtonTimer("Page 2", "Wash Chase", false); },
           false}}},
    };
    return rows;
}

class EveryPath : public ButtonStateFollowsPlaybackApp, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EveryPath, ThePageTheRemoteAndTheStoredWordFollowTheRunAndACrashStartRunsIt)
{
    const PathRow& row = pathRows().at(GetParam());
    const std::string storedPage = row.storedPage ? row.storedPage : row.page;
    const std::string storedButton = row.storedButton ? row.storedButton : row.button;
    for (const PathStep& step : row.steps) {
        SCOPED_TRACE(step.what);
        step.act(*this);
        if (HasFatalFailure())
            return;
        ticks(200); // fades end
        ASSERT_EQ(running(row.file) > 0, step.on) << "the step itself did not do what it says";
        // Drawn on the page shown, before anything shows it again.
        if (model().currentPage == row.page) {
            EXPECT_EQ(tag(row.button), step.on ? "on" : "off") << "drawn on the page shown";
        }
        showPage(row.page);
        EXPECT_EQ(tag(row.button), step.on ? "on" : "off");
        EXPECT_EQ(remoteSays(row.button), step.on ? "true" : "false");
        EXPECT_EQ(stored(storedPage, storedButton) == row.storedWord, step.on)
            << "[" << storedButton << "] " << storedPage << "=" << stored(storedPage, storedButton);
        if (!step.crash)
            continue;

        crashAndStart();
        if (HasFatalFailure())
            return;
        ticks(40);
        EXPECT_EQ(running(row.file) > 0, step.on) << "after a start on the folder as the crash left it";
        showPage(row.page);
        EXPECT_EQ(tag(row.button), step.on ? "on" : "off") << "after the start";
        EXPECT_EQ(remoteSays(row.button), step.on ? "true" : "false") << "after the start";
    }
}

INSTANTIATE_TEST_SUITE_P(StartsAndStops, EveryPath, ::testing::Range<std::size_t>(0, ButtonStateFollowsPlaybackApp::pathRows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(ButtonStateFollowsPlaybackApp::pathRows().at(info.param).name);
                         });

// Tour (Wash Chase, Slow Fade, Sweep; each step releases the others of its group) left at
// its second step comes back from its first step as a fresh press starts it, with Wash
// Chase alone, and its next step runs Slow Fade alone; after a quit and after a crash.
TEST_F(ButtonStateFollowsPlaybackApp, AnAutoPilotLeftAtItsSecondStepComesBackAsAFreshPressStartsIt)
{
    const std::vector<const char*> chases = {"Wash Chase", "Slow Fade", "Sweep"};
    // What the next step leaves running, its chase alone.
    const auto alone = [&](const char* chase) {
        ticks(200); // the released chase fades out
        for (const char* c : chases)
            EXPECT_EQ(running(std::string(c) + ".ASQ") > 0, std::string(c) == chase)
                << c << (std::string(c) == chase ? " does not run" : " runs beside " + std::string(chase));
        showPage("Page 2");
        for (const char* c : chases)
            EXPECT_EQ(tag(c), std::string(c) == chase ? "on" : "off") << c;
    };
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "crash" : "quit");
        clickOn("Page 2", "Tour");
        alone("Wash Chase");
        stepAutoPilot();
        alone("Slow Fade");

        if (crash)
            crashAndStart();
        else
            quitAndStart();
        ASSERT_FALSE(HasFatalFailure());
        showPage("Page 2");
        EXPECT_EQ(tag("Tour"), "auto on");
        alone("Wash Chase");
        EXPECT_NE(stored("Page 2", "Slow Fade"), "on") << "stored running while it does not run";
        stepAutoPilot();
        alone("Slow Fade");

        clickOn("Page 2", "Tour"); // the auto-pilot stops; its step's chase runs on
        clickOn("Page 2", "Slow Fade");
        ticks(200);
    }
}

} // namespace
} // namespace brillor::test
