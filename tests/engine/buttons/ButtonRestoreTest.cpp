// Around the presses: the fade-done refresh and its 0.8 s put-off, the hold that enters
// move mode, the start-up restore and the button timers.
#include "PressFixture.h"
#include "support/FakePressPort.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/core/IniFile.h"

#include <locale>

namespace brillor::test {
namespace {

// Both buttons are started before each case, a on playback 1 and b on playback 2, so there is
// something to refresh.
class FadeRefreshTest : public PressFixture {
protected:
    void SetUp() override
    {
        addFiles("Page 1", {"a.ASQ", "b.ASQ"});
        showPage();
        click("a", 0, 700);
        click("b", 0, 700);
    }
};

TEST_F(FadeRefreshTest, TwoFadeOutsInOneTickGiveOneRefreshNowAndOneOnTheNextTick)
{
    // A request only sets a mark; the refresh itself is done by checkDoneWithFadeDelay at the end
    // of the tick. The clock stands still here, so the second request falls within 0.8 s of the
    // first and is put off by one more call.
    release.doneWithFade(false);
    release.doneWithFade(false);
    EXPECT_EQ(release.refreshes(), 0) << "nothing runs inside the playbacks' tick";
    release.checkDoneWithFadeDelay();
    EXPECT_EQ(release.refreshes(), 1);
    release.checkDoneWithFadeDelay();
    EXPECT_EQ(release.refreshes(), 2) << "the put-off one at the next tail";
    release.checkDoneWithFadeDelay();
    EXPECT_EQ(release.refreshes(), 2);
}

TEST_F(FadeRefreshTest, ARequestWithinPointEightSecondsIsPutOffAndMovesTheWindowOn)
{
    release.doneWithFade(false);
    release.checkDoneWithFadeDelay();
    ASSERT_EQ(release.refreshes(), 1);
    nowMs += 800; // exactly 0.8 s: put off
    release.doneWithFade(false);
    EXPECT_TRUE(release.buttonRefreshPending());
    release.checkDoneWithFadeDelay();
    EXPECT_EQ(release.refreshes(), 1);
    release.checkDoneWithFadeDelay();
    EXPECT_EQ(release.refreshes(), 2);
    // The window is measured from the put-off request too: 801 ms after that one is just beyond
    // the limit, so this request is served at the next tail.
    nowMs += 801;
    release.doneWithFade(false);
    EXPECT_FALSE(release.buttonRefreshPending());
    release.checkDoneWithFadeDelay();
    EXPECT_EQ(release.refreshes(), 3);
}

TEST_F(FadeRefreshTest, TheRefreshShowsAFadedButtonOffAndRetakesTheRunningOnesChannels)
{
    // This second click leaves the tag on: the button goes off when the refresh finds that its
    // playback holds no file any more.
    click("a", 0, 100, PressSource::Mouse);
    ASSERT_EQ(model.button(indexOf("a")).tag, "on");
    // The playback's fade-out ended: its file is gone.
    window(1).sequenceFile.clear();
    window(1).running = false;
    log->clear();
    release.doneWithFade(false);
    release.checkDoneWithFadeDelay();
    EXPECT_EQ(model.button(indexOf("a")).tag, "off");
    EXPECT_EQ(model.button(indexOf("b")).tag, "on");
    EXPECT_TRUE(called("2:refresh")) << "b's playback re-takes its channels";
    EXPECT_EQ(stored("a", "Page 1"), "off");
}

// Uses its own ButtonPages, whose model is separate from the fixture's, so these cases must go
// through pages.model and pages.press. The tabs have to be loaded before the first tick.
class HoldTest : public PressFixture {
protected:
    HoldTest() : pages(zel, nullptr, dir.path(), show, registry, prompter, port) {}
    void SetUp() override
    {
        show.setCurrentConfiguration("Demo");
        addFiles("Page 1", {"a.ASQ", "b.ASQ"});
        pages.model.loadPageButtons();
        pages.onButtonTimer(); // the first tick: restore and page 1
    }
    ButtonPages pages;
};

TEST_F(HoldTest, AHeldButtonMovesOnTheFourthTickAndCellZeroNever)
{
    // Ticks are counted from the press: three leave the button where it is, the fourth starts the
    // move, after which the timer is no longer wanted.
    pages.press.cmdSequence_MouseDown(2, 1, 0, 100, 100);
    for (int tick = 1; tick <= 3; ++tick) {
        pages.onButtonTimer();
        EXPECT_EQ(pages.press.movingButtonIndex, 0) << "tick " << tick;
        EXPECT_TRUE(pages.timerWanted());
    }
    pages.onButtonTimer();
    EXPECT_EQ(pages.press.movingButtonIndex, 2);
    EXPECT_TRUE(pages.moveStarted());
    EXPECT_FALSE(pages.timerWanted());
    pages.placement.cancelMove();

    pages.press.cmdSequence_MouseDown(0, 1, 0, 100, 100);
    for (int tick = 1; tick <= 6; ++tick)
        pages.onButtonTimer();
    EXPECT_EQ(pages.press.movingButtonIndex, 0);

    // A release before the fourth tick: no move.
    pages.press.cmdSequence_MouseDown(1, 1, 0, 100, 100);
    pages.onButtonTimer();
    pages.press.cmdSequence_MouseUp(1, 1, 0, 100, 700);
    // One tick before the release and four after it make five, so a count that went on past the
    // release would start a move.
    for (int tick = 1; tick <= 4; ++tick)
        pages.onButtonTimer();
    EXPECT_EQ(pages.press.movingButtonIndex, 0);
}

// States are written as a former run would have left them, with the button as section and the page
// as key, and the restore then has to press the buttons. Act and Act,1 share a beginning because a
// page name may hold the comma that also parts page from button.
class RestoreTest : public PressFixture {
protected:
    void SetUp() override
    {
        addFiles("Page 1", {"a.ASQ", "b.ASQ"});
        addFiles("Page 2", {"a.ASQ", "c.ASQ"});
        addFiles("Act,1", {"x.ASQ"});
        addFiles("Act", {"x.ASQ"});
        model.loadPageButtons();
    }
    void state(const std::string& button, const std::string& pageName, const std::string& value)
    {
        writeIniString(model.statusFile(), button, pageName, value);
    }
    // Lists page/file in playback order, so it shows which files were loaded and also which
    // playback got each.
    std::vector<std::string> loaded() const
    {
        std::vector<std::string> files;
        for (auto* w : windows)
            if (!w->sequenceFile.empty())
                files.push_back(std::filesystem::path(w->sequenceFile).parent_path().filename().string() + "/" +
                                std::filesystem::path(w->sequenceFile).filename().string());
        return files;
    }
};

TEST_F(RestoreTest, StoredButtonsComeBackPageByPageWithTheirLocks)
{
    state("b", "Page 1", "on");
    state("c", "Page 2", "on");
    state("c", "Locked", "True");
    state("a", "Page 1", "off");
    const std::string notice = restore.startUpSequencesFromIniFile();
    EXPECT_TRUE(notice.empty());
    EXPECT_EQ(loaded(), (std::vector<std::string>{"Page 1/b.ASQ", "Page 2/c.ASQ"}));
    EXPECT_EQ(window(2).priority, 10) << "the second press in the lock corner";
    EXPECT_EQ(window(1).priority, 5);
    EXPECT_FALSE(model.startupRestoreRunning);
    EXPECT_EQ(model.shortcutCollection.size(), 2u);

    // Again (the web server switched on): what runs is not pressed again.
    log->clear();
    restore.startUpSequencesFromIniFile();
    EXPECT_EQ(loaded(), (std::vector<std::string>{"Page 1/b.ASQ", "Page 2/c.ASQ"}));
    EXPECT_FALSE(called("1:fadeOut real"));
    EXPECT_FALSE(called("2:fadeOut real"));
}

TEST_F(RestoreTest, ADamagedLockedValueReadsAsUnlockedAndTheRestoreGoesOn)
{
    state("a", "Page 1", "on");
    state("a", "Locked", "maybe");
    state("c", "Page 2", "on");
    restore.startUpSequencesFromIniFile();
    EXPECT_EQ(loaded(), (std::vector<std::string>{"Page 1/a.ASQ", "Page 2/c.ASQ"}));
    EXPECT_EQ(window(1).priority, 5);
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(RestoreTest, TheAutoStartButtonAloneIsPressedUnderTheLongestPageName)
{
    state("b", "Page 1", "on");
    // With this setting b's stored on is ignored. The text could be read as page Act, button 1,x,
    // or as page Act,1, button x; the longest page name that exists wins.
    zel.setText("AutoStart", "Button", "Act,1,x");
    restore.startUpSequencesFromIniFile();
    EXPECT_EQ(loaded(), std::vector<std::string>{"Act,1/x.ASQ"});

    std::string page, button;
    EXPECT_TRUE(StartupRestore::splitAutoStart("Act,1,x", {"Act", "Act,1"}, page, button));
    EXPECT_EQ(page, "Act,1");
    EXPECT_EQ(button, "x");
    EXPECT_TRUE(StartupRestore::splitAutoStart("Act,1,x", {"Act"}, page, button));
    EXPECT_EQ(button, "1,x");
    EXPECT_FALSE(StartupRestore::splitAutoStart("Nowhere,x", {"Act"}, page, button));
}

TEST_F(RestoreTest, AMissingAutoStartButtonRestoresTheStoredStatesInstead)
{
    state("b", "Page 1", "on");
    // The page exists but holds no such button, so the auto-start gives way to the stored states.
    zel.setText("AutoStart", "Button", "Page 2,gone");
    restore.startUpSequencesFromIniFile();
    EXPECT_EQ(loaded(), std::vector<std::string>{"Page 1/b.ASQ"});
}

TEST_F(RestoreTest, CellsAlreadyOnAreSkippedWhateverTheirKind)
{
    addFiles("Page 1", {"m.MUL", "t.ASC"});
    model.loadPageButtons();
    state("m", "Page 1", "multi on");
    state("t", "Page 1", "timeline on");
    std::vector<int32_t> multiPresses;
    peers.multiPress_ = [&](int32_t index, bool, PressSource) { multiPresses.push_back(index); };
    // A press would switch a running multi off, so it must be left out; once the list is cleared
    // below, the same stored state gives one press.
    model.run.runningMultiNames = {"m"};
    restore.startUpSequencesFromIniFile();
    EXPECT_TRUE(multiPresses.empty()) << "a multi that is on is not pressed off";
    EXPECT_EQ(scheduler.starts, 1) << "the timeline is not running: it is started";

    model.run.runningMultiNames.clear();
    restore.startUpSequencesFromIniFile();
    EXPECT_EQ(multiPresses.size(), 1u);
}

class TimerTest : public PressFixture {
protected:
    void SetUp() override
    {
        addFiles("Page 1", {"a.ASQ", "m.MUL"});
        addFiles("Page 2", {"b.ASQ"});
        showPage();
    }
    // The section name is time and day, as in 09:05 PM,Daily, and has to match the text that the
    // timers build from the clock.
    void entry(const std::string& section, const std::string& pageName, const std::string& button,
               const std::string& status)
    {
        const auto file = dir / "Sequences" / "Demo" / "buttonTimers.ini";
        writeIniString(file, section, "PageName", pageName);
        writeIniString(file, section, "Button", button);
        writeIniString(file, section, "Status", status);
    }
};

TEST_F(TimerTest, TimeTextsAreTwelveHourEnglishWhateverTheLocale)
{
    std::locale before;
    try {
        // std::locale throws runtime_error for a name the system lacks. The global locale is
        // process-wide, so it is put back at the end for the other tests.
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        // No German locale here: the texts are checked in the C locale only.
    }
    // Hour 21 is 21 - 12 = 9 PM, while 0 and 12 both print as 12, with AM and PM.
    EXPECT_EQ(ButtonTimers::timeText(21, 5), "09:05 PM");
    EXPECT_EQ(ButtonTimers::timeText(0, 0), "12:00 AM");
    EXPECT_EQ(ButtonTimers::timeText(12, 30), "12:30 PM");
    EXPECT_EQ(ButtonTimers::weekdayName(1), "Monday");
    EXPECT_EQ(ButtonTimers::weekdayName(6), "Saturday");
    std::locale::global(before);
}

TEST_F(TimerTest, ADailyEntryFiresOnceAndHidesTheWeekdayEntry)
{
    // Hour, minute and weekday, 1 being Monday, so both entries match; Daily is taken and the
    // weekday one is passed over, even at the second check of the minute.
    clockNow = {21, 5, 1};
    entry("09:05 PM,Daily", "Page 1", "a", "ON");
    entry("09:05 PM,Monday", "Page 2", "b", "ON");
    timers.checkTimers();
    EXPECT_EQ(model.button(indexOf("a")).tag, "on");
    EXPECT_EQ(model.currentPage, "Page 1");
    timers.checkTimers(); // the same minute again
    EXPECT_EQ(window(2).sequenceFile, "") << "carried out once";
    EXPECT_EQ(model.button(indexOf("a")).tag, "on");
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(TimerTest, AWeekdayEntrySwitchesToItsPage)
{
    // Page 1 is shown and b stands on Page 2, so the page has to be switched before b's cell can
    // be pressed.
    clockNow = {9, 0, 2};
    entry("09:00 AM,Tuesday", "Page 2", "b", "ON");
    timers.checkTimers();
    EXPECT_EQ(model.currentPage, "Page 2");
    EXPECT_EQ(model.button(indexOf("b")).tag, "on");
}

TEST_F(TimerTest, AnOffEntryPressesAButtonWhoseWordDoesNotEndInOff)
{
    std::vector<int32_t> multiPresses;
    peers.multiPress_ = [&](int32_t index, bool, PressSource) { multiPresses.push_back(index); };
    model.run.runningMultiNames = {"m"};
    model.refreshPageOnly();
    ASSERT_EQ(model.button(indexOf("m")).tag, "multi on");
    // false asks for off, carried out as a press only while the tag does not end in off: multi on
    // gets one, a's off gets none. An unknown button is passed over even when on is asked.
    timers.fireButtonTimer("Page 1", "m", false);
    EXPECT_EQ(multiPresses, std::vector<int32_t>{indexOf("m")});
    timers.fireButtonTimer("Page 1", "a", false);
    EXPECT_EQ(model.button(indexOf("a")).tag, "off") << "off already: nothing";
    timers.fireButtonTimer("Page 1", "gone", true);
    EXPECT_EQ(model.button(indexOf("a")).tag, "off");
}

} // namespace
} // namespace brillor::test
