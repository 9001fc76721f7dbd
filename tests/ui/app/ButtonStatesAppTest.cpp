// The button states a press stores, in the running program on the demo show: the press returns
// before shortcutsStatus.ini is written, the syncing thread writes it (one write for a burst of
// presses), and whatever reads the file or the show's folder right after (a quit, opening the
// show again, Save Show As) finds every press in it. A write that fails is told.
#include "TestApp.h"

#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"
#include "engine/output/OutputLoop.h"
#include "engine/show/ShowManager.h"
#include "app/ButtonPageWindows.h"
#include "ui/buttons/frmSequenceShortcuts.h"

#include <QCoreApplication>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStatusName = "shortcutsStatus.ini";

// The system's save calls, noting each rename onto a state file with the thread it ran on.
// Off the main thread a rename can be held (as a busy disk holds it) or made to fail.
class StateFileDisk final : public SaveCalls {
public:
    struct Rename {
        std::thread::id thread;
        fs::path to;
    };

    int rename(const fs::path& from, const fs::path& to) override
    {
        if (to.filename() != kStatusName)
            return SaveCalls::rename(from, to);
        bool fail = false;
        {
            std::unique_lock lock(mutex_);
            renames_.push_back({std::this_thread::get_id(), to});
            if (std::this_thread::get_id() != mainThread_)
                released_.wait_for(lock, std::chrono::seconds(10), [this] { return !held_; });
            fail = failing_;
        }
        if (fail) {
            errno = EIO;
            return -1;
        }
        return SaveCalls::rename(from, to);
    }

    void hold()
    {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release()
    {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        released_.notify_all();
    }
    void fail(bool failing)
    {
        std::lock_guard lock(mutex_);
        failing_ = failing;
    }
    std::vector<Rename> renames() const
    {
        std::lock_guard lock(mutex_);
        return renames_;
    }

private:
    const std::thread::id mainThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool held_ = false;
    bool failing_ = false;
    std::vector<Rename> renames_;
};

class ButtonStatesAppTest : public DemoApp {
protected:
    void SetUp() override
    {
        DemoApp::SetUp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
        QCoreApplication::processEvents();
        // The restore's own writes have landed.
        app->showManager().finishPendingSave();
        from_ = disk.renames().size();
    }
    void TearDown() override
    {
        disk.release();
        app.reset();
    }

    ButtonPageModel& model() { return app->buttonPages().model; }
    fs::path statusFile(const std::string& show = "Demo") const
    {
        return home.path() / "Sequences" / show / kStatusName;
    }
    // "Dimmer Fade" pressed as the web remote and the keyboard press it.
    void press()
    {
        app->buttonPages().press.cmdSequence_MouseUp(model().getButtonIndex("Dimmer Fade"), 1, 0, 0, 0,
                                                     PressSource::Web);
    }
    std::string stored(const std::string& show = "Demo") const
    {
        return readIniString(statusFile(show), "Dimmer Fade", "Page 1", "");
    }
    // The renames onto a state file since the test began.
    std::vector<StateFileDisk::Rename> renames() const
    {
        const std::vector<StateFileDisk::Rename> all = disk.renames();
        return {all.begin() + static_cast<std::ptrdiff_t>(from_), all.end()};
    }
    bool renamedOnTheMainThread() const
    {
        for (const StateFileDisk::Rename& r : renames())
            if (r.thread == std::this_thread::get_id())
                return true;
        return false;
    }
    std::string appLog() const
    {
        std::ifstream in(home.path() / "app.log", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    StateFileDisk disk;

private:
    // In place before the program starts: its syncing thread takes the calls it starts with.
    UseSaveCalls use_{disk};
    std::size_t from_ = 0;
};

TEST_F(ButtonStatesAppTest, APressReturnsBeforeTheStatesAreWrittenAndTheSyncingThreadWritesThem)
{
    ASSERT_NE(stored(), "on");
    disk.hold();
    press();
    ASSERT_EQ(model().button(model().getButtonIndex("Dimmer Fade")).tag, "on");
    EXPECT_NE(stored(), "on") << "the press waited for the file";
    EXPECT_FALSE(renamedOnTheMainThread());

    disk.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == "on"; }, 10000));
    ASSERT_FALSE(renames().empty());
    EXPECT_FALSE(renamedOnTheMainThread());
}

TEST_F(ButtonStatesAppTest, PressesWhileAWriteIsHeldCostOneMoreWriteAndTheFileEndsWithTheLast)
{
    disk.hold();
    press();
    // The first write has begun and waits at the disk.
    ASSERT_TRUE(QTest::qWaitFor([&] { return renames().size() == 1; }, 10000));
    for (int i = 0; i < 5; ++i)
        press();
    const std::string last = model().stateStore.contents().text("Dimmer Fade", "Page 1", "");
    ASSERT_FALSE(last.empty());
    disk.release();
    app->showManager().finishPendingSave();
    EXPECT_EQ(stored(), last);
    EXPECT_EQ(renames().size(), 2u) << "the five presses behind the held write are written once";
}

TEST_F(ButtonStatesAppTest, QuittingRightAfterAPressKeepsItsState)
{
    disk.hold();
    press();
    disk.release();
    prompter.messageAnswers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Yes};
    ASSERT_TRUE(app->closeProgram()) << ::testing::PrintToString(prompter.messages());
    EXPECT_EQ(stored(), "on");
}

TEST_F(ButtonStatesAppTest, OpeningTheShowAgainRightAfterAPressKeepsItsStateAndStopsItsPlayback)
{
    disk.hold();
    press();
    disk.release();
    app->showManager().loadTheConfiguration(false, (home.path() / "Configurations" / "Demo.ACF").string());
    // Closing the show stopped what it ran and stored it off, after the held press's write:
    // nothing of it plays on after the open, nor at the next start.
    EXPECT_EQ(stored(), "off") << "the show's close was written after the press";
    int32_t pb = 0;
    EXPECT_FALSE(app->context().playbackRegistry.returnIfFilenameIsRunning("Demo\\Page 1\\Dimmer Fade.ASQ", pb));

    // What the operator then sees once the program has run on past the open (the button
    // timer, the output ticks and the page refreshes they bring): the button shows what plays.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    const OutputLoop& output = app->context().outputLoop;
    const uint64_t ticked = output.outputTicks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return output.outputTicks() >= ticked + 20; }, 10000));
    QCoreApplication::processEvents();
    const int32_t button = model().getButtonIndex("Dimmer Fade");
    ASSERT_GT(button, 0);
    const bool plays = app->context().playbackRegistry.returnIfFilenameIsRunning("Demo\\Page 1\\Dimmer Fade.ASQ", pb);
    EXPECT_EQ(model().button(button).isOn(), plays)
        << "the button shows \"" << model().button(button).tag << "\" while its sequence "
        << (plays ? "plays" : "does not play");
    EXPECT_FALSE(model().button(button).fadingOut) << "nothing of it is left fading out";
}

TEST_F(ButtonStatesAppTest, AShowOpenedAfterItsFolderWasReplacedOnTheDiskTakesTheStatesFromTheDisk)
{
    press();
    app->showManager().finishPendingSave();
    ASSERT_EQ(stored(), "on");
    // A restored backup puts the show's folder back as it was, with the button off.
    writeIniString(statusFile(), "Dimmer Fade", "Page 1", "off");
    writeIniString(statusFile(), "Restored", "Page 1", "kept");
    app->showManager().loadTheConfiguration(false, (home.path() / "Configurations" / "Demo.ACF").string());
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    EXPECT_EQ(model().stateStore.contents().text("Dimmer Fade", "Page 1", ""), "off");

    // The next press writes the states as the disk held them, with its own change.
    app->buttonPages().press.cmdSequence_MouseUp(model().getButtonIndex("Colour Chase"), 1, 0, 0, 700,
                                                 PressSource::Web);
    app->showManager().finishPendingSave();
    EXPECT_EQ(readIniString(statusFile(), "Colour Chase", "Page 1", ""), "on");
    EXPECT_EQ(readIniString(statusFile(), "Restored", "Page 1", ""), "kept");
    EXPECT_EQ(stored(), "off") << "the states from before the folder was replaced came back";
}

TEST_F(ButtonStatesAppTest, SavingTheShowAsANewNameRightAfterAPressTakesItsStateToTheNewNameOnly)
{
    disk.hold();
    press();
    disk.release();
    prompter.fileAnswers = {(home.path() / "Configurations" / "Club.ACF").string()};
    app->showManager().saveShowAs();
    ASSERT_EQ(app->context().show.currentConfiguration(), "Club");
    app->showManager().finishPendingSave();
    EXPECT_EQ(stored("Club"), "on");
    EXPECT_EQ(stored(), "off") << "the held press's write landed after the old name was stored off";
}

// Saved under a new name, what runs runs as the new name's: the old name keeps nothing of it
// stored running, so neither opening the old name nor a start after a crash (no quit to store
// what runs) starts it there; a start right after the save runs it on under the new name.
TEST_F(ButtonStatesAppTest, AShowSavedUnderANewNameLeavesNothingRunningUnderTheOldName)
{
    const auto runs = [&](const std::string& show) {
        int32_t pb = 0;
        return app->context().playbackRegistry.returnIfFilenameIsRunning(show + "\\Page 1\\Dimmer Fade.ASQ", pb);
    };
    const auto crashAndStart = [&] {
        app->showManager().finishPendingSave();
        app.reset();
        startApp();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    };
    ASSERT_EQ(model().currentPage, "Page 1");
    QTest::mouseClick(app->buttonPageWindows().window().cell(model().getButtonIndex("Dimmer Fade")), Qt::LeftButton,
                      Qt::NoModifier, QPoint(30, 10));
    ASSERT_TRUE(runs("Demo"));
    prompter.fileAnswers = {(home.path() / "Configurations" / "RelStale.ACF").string()};
    app->showManager().saveShowAs();
    ASSERT_EQ(app->context().show.currentConfiguration(), "RelStale") << ::testing::PrintToString(prompter.messages());
    app->showManager().finishPendingSave();
    EXPECT_TRUE(runs("RelStale"));
    EXPECT_EQ(stored("RelStale"), "on");
    EXPECT_EQ(stored(), "off");

    crashAndStart();
    ASSERT_EQ(app->context().show.currentConfiguration(), "RelStale");
    EXPECT_TRUE(runs("RelStale")) << "what ran at the crash does not run on under the new name";

    app->showManager().loadTheConfiguration(false, (home.path() / "Configurations" / "Demo.ACF").string());
    ASSERT_EQ(app->context().show.currentConfiguration(), "Demo");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->buttonPages().firstLoad(); }, 10000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(runs("Demo"));
    EXPECT_FALSE(model().button(model().getButtonIndex("Dimmer Fade")).isOn());
    EXPECT_EQ(stored(), "off");

    crashAndStart();
    ASSERT_EQ(app->context().show.currentConfiguration(), "Demo");
    QCoreApplication::processEvents();
    EXPECT_FALSE(runs("Demo")) << "the start ran what ran before the rename";
    EXPECT_FALSE(model().button(model().getButtonIndex("Dimmer Fade")).isOn());
}

TEST_F(ButtonStatesAppTest, AWriteThatFailsAfterThePressIsToldAndTheNextPressWritesEverything)
{
    disk.fail(true);
    press();
    const std::string told = "The button states could not be stored in " + statusFile().string();
    ASSERT_TRUE(QTest::qWaitFor([&] { return appLog().find(told) != std::string::npos; }, 10000));
    EXPECT_NE(stored(), "on");

    disk.fail(false);
    // The next write is the whole file: the state the failed write held comes with it.
    // In the lower half: a stack press, which leaves "Dimmer Fade" running.
    app->buttonPages().press.cmdSequence_MouseUp(model().getButtonIndex("Colour Chase"), 1, 0, 0, 700,
                                                 PressSource::Web);
    app->showManager().finishPendingSave();
    EXPECT_EQ(stored(), "on");
    EXPECT_EQ(readIniString(statusFile(), "Colour Chase", "Page 1", ""), "on");
}

} // namespace
} // namespace brillor::test
