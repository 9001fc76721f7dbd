/*
 * Runs StartUp on a temporary program folder and checks the result code, the order of the desk
 * calls and the values left in the context. The input is zel.ini, written with setting() before
 * the run, together with any show files in Configurations. start() uses the present context and
 * desk, while restart() replaces both and keeps the folder and the prompter. Failures over
 * settings or the show are expected to move zel.ini aside under a new name, whereas a hardware
 * failure leaves it in place.
 */
#include "FakeDesk.h"

#include "engine/core/IniFile.h"
#include "engine/Context.h"
#include "engine/show/SequenceMoveJournal.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

const ProgramVersion kVersion{4, 6, 2};

struct StartUpTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    FakeDesk desk;
    // Held through a pointer so that a test can swap in a new context, either for a restart or to
    // attach a different prompter.
    std::unique_ptr<Context> ctx = std::make_unique<Context>(dir.path(), prompter);

    void SetUp() override { fs::create_directories(dir / "Configurations"); }
    // Writes directly to the file, so values stay there across restarts. A loop that calls this
    // builds on the settings of its earlier passes unless start-up has moved the file away.
    void setting(const char* section, const char* key, const char* value)
    {
        writeIniString(dir / "zel.ini", section, key, value);
    }
    StartUpResult start() { return StartUp(*ctx, desk.startUpServices(), kVersion); }
    // A fresh process on the same folder.
    StartUpResult restart()
    {
        ctx = std::make_unique<Context>(dir.path(), prompter);
        // A new desk has an empty call log, but it also loses scripted load answers, hooks and
        // hardware flags. Tests that need those must set them and call start() instead. The
        // prompter is not replaced, so its messages add up over restarts.
        desk = FakeDesk{};
        return start();
    }
};

TEST_F(StartUpTest, EmptyProgramFolderAsksForAShowAndRunsOnDefaults)
{
    EXPECT_EQ(start(), StartUpResult::Running);

    EXPECT_TRUE(desk.called("loadWithDialog"));
    // Fixes the order of the opening steps: the operator picks a show first, and the window
    // caption and the splash texts come afterwards.
    EXPECT_LT(desk.indexOf("loadWithDialog"), desk.indexOf("caption " + kVersion.noOutputCaption()));
    EXPECT_LT(desk.indexOf("loadWithDialog"), desk.indexOf("splash  Initializing Values"))
        << "the show question comes before the splash";
    EXPECT_EQ(desk.count("loadWithDialog") + desk.count("load "), 1) << "nothing further to load";
    EXPECT_EQ(desk.outputInterval, 50);
    EXPECT_EQ(ctx->mainState.userMode, "Programmer/User");
    EXPECT_EQ(ctx->mainState.passWord, "lanterns");
    EXPECT_FALSE(ctx->mainState.oneConsole);
    // Eight playbacks are added even when zel.ini names none.
    EXPECT_EQ(desk.playbacksAdded, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(desk.saveMenuStates, std::vector<bool>{true});
    EXPECT_FALSE(desk.called("programmingButtonOff"));
    EXPECT_TRUE(desk.called("playbackMode"));
    EXPECT_TRUE(desk.called("openUsb 0"));
    EXPECT_TRUE(desk.called("simulationOn"));
    EXPECT_TRUE(desk.called("buttonTimer"));
    EXPECT_FALSE(desk.called("consoleStyle"));
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_EQ(desk.splashTexts,
              (std::vector<std::string>{" Initializing Values", "Starting Processes", "Loading Default Show File",
                                        "Loading DMX Presets", "Setting Up Fixture Positions"}));
    EXPECT_LT(desk.indexOf("closeSplash"), desk.indexOf("playbackMode"));

    // The tables and the desk values start-up sets.
    const ShowState& show = ctx->show;
    EXPECT_EQ(show.channelCount, 512);
    EXPECT_EQ(show.currentPlayback, 1);
    EXPECT_EQ(show.fixtureTypes.size(), 26u);
    // In a new ShowState the type slots are null until first use. Reading slot 25 here relies on
    // start-up having created it.
    EXPECT_FALSE(show.fixtureTypes[25]->taken);
    EXPECT_EQ(show.stepTables[1].stepFadeUpTimes.size(), 31u);
    // The first and last channels are checked because a loop that starts or stops one short would
    // miss exactly these.
    for (int c : {1, 512}) {
        EXPECT_EQ(show.channelFunction[c], "none");
        EXPECT_EQ(show.channelValueText[c], "0");
        EXPECT_EQ(show.channelSyncSource[c], 1);
        EXPECT_EQ(show.channelSceneInterval[c], 1);
        EXPECT_EQ(show.channelMasterLevel[c], 100);
    }
    EXPECT_EQ(ctx->desk.selectedFixtureEnd, 18);
    EXPECT_EQ(ctx->desk.dmxPilotMode, 3);
    EXPECT_EQ(ctx->desk.dmxRecordStopChannel, 512);
    EXPECT_EQ(ctx->desk.snapshotState, 1);
    EXPECT_EQ(ctx->mainState.currentfixture, 1);
    EXPECT_FALSE(ctx->desk.strobeUseMin);
    EXPECT_TRUE(ctx->desk.strobeHoldIntensity);
    EXPECT_FALSE(ctx->desk.strobeHoldRate);
    EXPECT_EQ(ctx->desk.fixtureWindowBackColor, 16777215);
    EXPECT_EQ(ctx->desk.shortcutButtonWidth, 1800);
    EXPECT_EQ(ctx->desk.shortcutButtonHeight, 465);
}

TEST_F(StartUpTest, FolderWithAShowLoadsItWithoutAsking)
{
    setting("StartupConfig", "File", "Club.ACF");
    writeFileBytes(dir / "Configurations" / "Club.ACF", "show");
    // Takes the place of reading the file: the fixtures appear while StartUp is inside its load
    // call, so the steps after it see them as loaded data. Fixture 1 has a pan limit of 0, which
    // counts as unset and becomes 255, while fixture 2 keeps its range of 20 to 100.
    desk.onLoad = [&](const fs::path&) {
        ctx->show.fixtureCount = 2;
        ctx->show.fixtures[1].areaPanHigh = 0;
        ctx->show.fixtures[2].areaPanHigh = 100;
        ctx->show.fixtures[2].areaPanLow = 20;
    };

    EXPECT_EQ(start(), StartUpResult::Running);
    EXPECT_FALSE(desk.called("loadWithDialog"));
    EXPECT_EQ(desk.count("load Club.ACF"), 1);
    EXPECT_EQ(ctx->show.currentConfiguration(), "Club");
    EXPECT_EQ(ctx->show.layoutFixtureCount, 2);
    EXPECT_EQ(ctx->show.fixtures[1].areaPanHigh, 255) << "an unset movement area becomes the full area";
    EXPECT_EQ(ctx->show.fixtures[1].areaTiltHigh, 255);
    EXPECT_EQ(ctx->show.fixtures[2].areaPanHigh, 100) << "a stored area stays";
    EXPECT_EQ(ctx->show.fixtures[2].areaPanLow, 20);
    EXPECT_LT(desk.indexOf("load Club.ACF"), desk.indexOf("simulationOff"));
    EXPECT_TRUE(desk.called("groupsMenu"));
    // Simulation is switched off once the show is loaded and on again later, so both calls appear
    // in the log and their order matters.
    EXPECT_LT(desk.indexOf("simulationOff"), desk.indexOf("simulationOn"));
    EXPECT_TRUE(prompter.messages().empty());
}

// A channel move of the patch cut short after its show was saved is finished before the show
// and its sequences are read; one that cannot be settled is told and the start goes on.
TEST_F(StartUpTest, AChannelMoveCutShortIsSettledBeforeTheShowLoads)
{
    setting("StartupConfig", "File", "Club.ACF");
    writeFileBytes(dir / "Configurations" / "Club.ACF", "show");
    const fs::path showFolder = dir / "Sequences" / "Club";
    const fs::path chase = showFolder / "Page 1" / "Chase.ASQ";
    fs::create_directories(chase.parent_path());
    writeFileBytes(chase, "old channels");
    // The staged copy lies beside the live file. Because the journal is marked as committed,
    // settling must put the new content in place of the old and remove both the staged copy and
    // the journal.
    writeFileBytes(stagedSequenceFile(chase), "new channels");
    SequenceMoveJournal journal;
    journal.committed = true;
    ASSERT_EQ(writeSequenceMoveJournal(showFolder, journal), "");
    std::string atLoad;
    // The file is read at the moment the show loads. Looking only after start() would not reveal
    // whether the move was settled before or after the load.
    desk.onLoad = [&](const fs::path&) { atLoad = readFileBytes(chase); };

    EXPECT_EQ(start(), StartUpResult::Running);
    EXPECT_EQ(atLoad, "new channels");
    EXPECT_FALSE(fs::exists(stagedSequenceFile(chase)));
    EXPECT_FALSE(fs::exists(SequenceMoveJournal::path(showFolder)));
    EXPECT_TRUE(prompter.messages().empty());

    // A journal that cannot be read does not stop the start: the result is still Running, with one
    // message for the operator. The first run showed none, so the count of 1 belongs to this
    // restart.
    writeFileBytes(SequenceMoveJournal::path(showFolder), "not a journal");
    EXPECT_EQ(restart(), StartUpResult::Running);
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_NE(prompter.messages()[0].find("could not be settled"), std::string::npos);
}

// Whether zel.ini was already moved when each message box came up.
struct CheckingPrompter : ScriptedPrompter {
    fs::path zelIni;
    std::vector<bool> zelIniPresent;
    MessageAnswer message(const std::string& text, MessageButtons buttons, MessageIcon icon,
                          const std::string& title) override
    {
        // The file is checked at the moment the box would appear, which gives one entry per
        // message. A check after start() could not tell whether the rename came before the text or
        // after it.
        zelIniPresent.push_back(fs::exists(zelIni));
        return ScriptedPrompter::message(text, buttons, icon, title);
    }
};

TEST_F(StartUpTest, DamagedSettingsAreRenamedBeforeTheMessageSaysSo)
{
    setting("StartupConfig", "File", "Club.ACF");
    writeFileBytes(dir / "Configurations" / "Club.ACF", "show");
    setting("Status", "currentMode", "User Only");
    setting("Strobe", "Use Min", "abc");
    // Taken before the run, so the renamed copy can be compared byte for byte with what the
    // operator had.
    const std::string before = readFileBytes(dir / "zel.ini");
    CheckingPrompter checking;
    checking.zelIni = dir / "zel.ini";
    // The context from the fixture is tied to the ordinary prompter, so a new one is needed for
    // messages to reach the checking one.
    ctx = std::make_unique<Context>(dir.path(), checking);

    EXPECT_EQ(start(), StartUpResult::SettingsFailed);
    ASSERT_EQ(checking.messages().size(), 1u);
    const std::string message = checking.messages()[0];
    EXPECT_NE(message.find("abc"), std::string::npos) << "the error's description comes first";
    // The message has two parts: a description containing the bad value, then a fixed text that
    // names the file the settings were moved to.
    EXPECT_TRUE(message.ends_with(settingsFailureMessage("zel.ini.bad"))) << message;
    EXPECT_EQ(checking.zelIniPresent, std::vector<bool>{false}) << "renamed before the message says so";
    EXPECT_FALSE(fs::exists(dir / "zel.ini"));
    EXPECT_EQ(readFileBytes(dir / "zel.ini.bad"), before) << "the operator's settings are kept aside";
    EXPECT_TRUE(desk.called("clearBackground"));
    // The strobe settings are read before the playbacks are added, so a failure there leaves this
    // list empty.
    EXPECT_TRUE(desk.playbacksAdded.empty()) << "the sequence ends at the failure";
    EXPECT_FALSE(desk.called("openUsb 0"));
    // The start-up show was named but never loaded: it is not the current show.
    EXPECT_FALSE(desk.called("load Club.ACF"));
    EXPECT_EQ(ctx->show.currentConfigurationFile, "");
    EXPECT_EQ(ctx->show.currentConfiguration(), "");
}

TEST_F(StartUpTest, EverySetAsideCopyKeepsItsOwnName)
{
    // The first copy gets the plain .bad name; later ones get .1 and .2 because the earlier names
    // are taken.
    const std::vector<std::string> expected = {"zel.ini.bad", "zel.ini.bad.1", "zel.ini.bad.2"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        writeFileBytes(dir / "zel.ini", "settings " + std::to_string(i));
        const SetAside moved = setAsideSettingsFile(*ctx);
        EXPECT_EQ(moved.to, dir / expected[i]);
        EXPECT_EQ(moved.error, "");
    }
    // Read back only after the three moves are done, so a later copy that replaced an earlier one
    // would be noticed.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(readFileBytes(dir / expected[i]), "settings " + std::to_string(i));
    // With no zel.ini present there is nothing to rename, and the returned path is empty.
    EXPECT_EQ(setAsideSettingsFile(*ctx).to, fs::path()) << "nothing left to move";
}

TEST_F(StartUpTest, DamagedShowIsReportedAndNothingIsLost)
{
    setting("StartupConfig", "File", "Broken.ACF");
    setting("Main", "DMX Refresh Rate", "25");
    writeFileBytes(dir / "Configurations" / "Broken.ACF", "not a show");
    // This name is already in use, so the settings must go to zel.ini.bad.1 and the message must
    // give that name. The older copy is compared at the end to show it was not overwritten.
    writeFileBytes(dir / "zel.ini.bad", "an older copy");
    const std::string settings = readFileBytes(dir / "zel.ini");
    desk.loadAnswers.push_back({StoreResult::Failed, "File too short"});

    EXPECT_EQ(start(), StartUpResult::ShowFailed);
    EXPECT_EQ(prompter.messages(),
              std::vector<std::string>{std::string("File too short") + showFailureMessage("zel.ini.bad.1")});
    EXPECT_EQ(readFileBytes(dir / "Configurations" / "Broken.ACF"), "not a show");
    EXPECT_EQ(readFileBytes(dir / "zel.ini.bad.1"), settings);
    EXPECT_EQ(readFileBytes(dir / "zel.ini.bad"), "an older copy");
    EXPECT_TRUE(desk.called("unloadForms"));
    EXPECT_TRUE(desk.playbacksAdded.empty());
    EXPECT_EQ(ctx->show.currentConfigurationFile, "") << "a show that did not load is not the current show";
}

// A stored start-up name that is not a plain show file name is never looked up: the
// operator is asked for a show instead, and the name never becomes the current show.
TEST_F(StartUpTest, HostileStartUpShowNamesAreRefusedAndAShowIsAskedFor)
{
    // These files exist so that several of the names below would find something if they were
    // looked up: from Configurations, ../x leads to this one. A refusal therefore comes from the
    // form of the name and not from a missing file.
    writeFileBytes(dir / "x", "outside Configurations");
    writeFileBytes(dir / "Configurations" / "...ACF", "show");
    writeFileBytes(dir / "Configurations" / "..ACF", "show");
    fs::create_directories(dir / "Configurations" / "sub");
    writeFileBytes(dir / "Configurations" / "sub" / "Club.ACF", "show");
    // The list covers absolute paths, parent folders, a subfolder, backslashes, a drive letter,
    // names with only dots or a blank before the extension, and a tab inside the name.
    const char* names[] = {"/etc/hostname", "../x", "../../x", "..", "...ACF", "..ACF", "sub/Club.ACF",
                           "..\\x", "C:\\Shows\\Club.ACF", " .ACF", "Club\tx.ACF"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        setting("StartupConfig", "File", name);
        desk.loadAnswers.clear();
        EXPECT_EQ(restart(), StartUpResult::Running);
        EXPECT_TRUE(desk.called("loadWithDialog"));
        // The trailing space in the prefix matters: loadWithDialog is expected in the log and must
        // not count as a direct load.
        for (const std::string& call : desk.calls)
            EXPECT_FALSE(call.starts_with("load ")) << "nothing outside Configurations is loaded: " << call;
        EXPECT_EQ(ctx->show.currentConfigurationFile, "");
        EXPECT_EQ(ctx->show.currentConfiguration(), "");
    }
    EXPECT_TRUE(prompter.messages().empty());
}

// Which failure handler guards a bad value depends on the step that reads it.
TEST_F(StartUpTest, BadValuesFailUnderTheHandlerOfTheirStep)
{
    struct Case {
        const char* section;
        const char* key;
        StartUpResult result;
        std::string message;
    };
    // The first four values are read while the settings are applied. The Visible flag of a
    // playback is read under the handler for the show, so the same kind of bad text gives
    // ShowFailed and the other message.
    const Case cases[] = {
        {"Main", "DMX Refresh Rate", StartUpResult::SettingsFailed, settingsFailureMessage("zel.ini.bad")},
        {"Buttons", "Heigth", StartUpResult::SettingsFailed, settingsFailureMessage("zel.ini.bad")},
        {"Fixture Window", "BackColor", StartUpResult::SettingsFailed, settingsFailureMessage("zel.ini.bad")},
        {"Strobe", "Chase Rate", StartUpResult::SettingsFailed, settingsFailureMessage("zel.ini.bad")},
        {"PlayBack 8", "Visible", StartUpResult::ShowFailed, showFailureMessage("zel.ini.bad")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Without this the next pass would find the name taken and move the file to zel.ini.bad.1,
        // and the expected message would no longer match.
        fs::remove(dir / "zel.ini.bad");
        // The priority marks the section as present; without it the scan would stop there and
        // never read the bad Visible value. It is written on each pass because the previous
        // failure moved the whole file away.
        setting("PlayBack 8", "PlayBack Priority", "5");
        setting(c.section, c.key, "abc");
        // The prompter outlives restart(), so old messages have to go before exactly one can be
        // expected.
        prompter.asked.clear();
        EXPECT_EQ(restart(), c.result);
        ASSERT_EQ(prompter.messages().size(), 1u);
        const std::string m = prompter.messages()[0];
        EXPECT_TRUE(m.ends_with(c.message)) << m;
        EXPECT_TRUE(fs::exists(dir / "zel.ini.bad"));
        EXPECT_FALSE(fs::exists(dir / "zel.ini"));
        EXPECT_FALSE(desk.called("buttonTimer"));
    }
}

TEST_F(StartUpTest, MissingStartUpShowAsksAndLoadsNothingWhenCancelled)
{
    setting("StartupConfig", "File", "Gone.ACF");
    // A cancelled dialog is not a failure: start-up carries on without a show and zel.ini keeps
    // its name, unlike the Failed answer in the damaged show test.
    desk.loadAnswers.push_back({StoreResult::Cancelled, {}});
    EXPECT_EQ(start(), StartUpResult::Running);
    EXPECT_TRUE(desk.called("loadWithDialog"));
    EXPECT_FALSE(desk.called("load Gone.ACF"));
    EXPECT_TRUE(fs::exists(dir / "zel.ini"));
}

TEST_F(StartUpTest, FurtherPlaybacksComeFromMarkedSections)
{
    setting("PlayBack 8", "PlayBack Priority", "5");
    setting("PlayBack 8", "Visible", "True");
    setting("PlayBack 9", "Visible", "True"); // no priority: the scan ends here
    setting("PlayBack 10", "PlayBack Priority", "5");
    setting("PlayBack 10", "Visible", "True");
    EXPECT_EQ(start(), StartUpResult::Running);
    // The fixed eight come first. The scan of marked sections then starts at 8, which adds 8 a
    // second time, and ends at 9 for want of a priority, so 10 is not reached although it is fully
    // marked.
    EXPECT_EQ(desk.playbacksAdded, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8}));
}

TEST_F(StartUpTest, HiddenMarkedPlaybacksAreSkippedButTheScanGoesOn)
{
    for (const char* n : {"8", "9", "10"}) {
        const std::string section = std::string("PlayBack ") + n;
        setting(section.c_str(), "PlayBack Priority", "5");
        // Comparing with a std::string compares the characters; two plain C strings would be
        // compared by address. Section 9 is hidden but has a priority, so it is passed over and
        // the scan still reaches 10.
        setting(section.c_str(), "Visible", n == std::string("9") ? "False" : "True");
    }
    EXPECT_EQ(start(), StartUpResult::Running);
    EXPECT_EQ(desk.playbacksAdded, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 8, 10}));
}

TEST_F(StartUpTest, RefreshRateAppliesOnlyBetweenOneAndNinetyNine)
{
    // Rates from 1 to 99 reach the desk unchanged. For 0, 100 and 150 the interval is not set at
    // all, so the expected 0 is the untouched value of a new desk, not the 50 used when the key is
    // missing.
    const std::pair<const char*, int> cases[] = {{"25", 25}, {"1", 1}, {"99", 99}, {"0", 0}, {"100", 0}, {"150", 0}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        setting("Main", "DMX Refresh Rate", text);
        EXPECT_EQ(restart(), StartUpResult::Running);
        EXPECT_EQ(desk.outputInterval, expected);
        EXPECT_EQ(desk.called("interval"), expected != 0);
    }
}

TEST_F(StartUpTest, StoredUserModeIsApplied)
{
    struct Case {
        const char* stored;
        const char* applied;
        bool saveMenu;
        bool buttonOff;
    };
    // Only Programmer/User enables the save menu, and only Playback Only turns the programming
    // button off. A stored mode that is not recognised falls back to Programmer/User together with
    // its menu state.
    const Case cases[] = {
        {"Programmer/User", "Programmer/User", true, false},
        {"User Only", "User Only", false, false},
        {"Playback Only", "Playback Only", false, true},
        {"Operator", "Programmer/User", true, false}, // unknown: the default mode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        setting("Status", "currentMode", c.stored);
        // The password is stored under this key, in the same section as the mode.
        setting("Status", "theThing", "Secret");
        EXPECT_EQ(restart(), StartUpResult::Running);
        EXPECT_EQ(ctx->mainState.userMode, c.applied);
        EXPECT_EQ(ctx->mainState.passWord, "Secret");
        EXPECT_EQ(desk.saveMenuStates, std::vector<bool>{c.saveMenu});
        EXPECT_EQ(desk.called("programmingButtonOff"), c.buttonOff);
    }
}

TEST_F(StartUpTest, AnotherInstanceEndsAtOnce)
{
    desk.lockFree = false;
    EXPECT_EQ(start(), StartUpResult::AnotherInstance);
    EXPECT_EQ(prompter.messages(), std::vector<std::string>{kAnotherInstanceMessage});
    // The lock is tried before anything else; when it is taken, no show is loaded, no splash
    // appears and no device is opened.
    EXPECT_EQ(desk.calls, std::vector<std::string>{"acquire"});
    EXPECT_TRUE(desk.splashTexts.empty());
}

TEST_F(StartUpTest, HardwareFailureIsReportedAndClosesTheWindows)
{
    desk.usbError = "Device not responding";
    EXPECT_EQ(start(), StartUpResult::HardwareFailed);
    // The device's own error text comes first, followed by the fixed explanation.
    EXPECT_EQ(prompter.messages(),
              std::vector<std::string>{std::string("Device not responding") + kHardwareFailureMessage});
    EXPECT_TRUE(desk.called("unloadForms"));
    EXPECT_FALSE(desk.called("buttonTimer"));
    EXPECT_FALSE(fs::exists(dir / "zel.ini.bad")) << "a hardware failure keeps the settings";
}

TEST_F(StartUpTest, ControlWingGetsAMomentAndConsoleModeIsApplied)
{
    // With these three set, the USB device is opened with 1000 where the plain start passes 0,
    // programmingMode is called in place of playbackMode, and consoleStyle, absent from a plain
    // start, runs after the button timer.
    setting("InterfaceType", "oneConsole", "True");
    desk.wing = true;
    desk.dual = true;
    EXPECT_EQ(start(), StartUpResult::Running);
    EXPECT_TRUE(ctx->mainState.oneConsole);
    EXPECT_TRUE(desk.called("openUsb 1000"));
    EXPECT_TRUE(desk.called("programmingMode"));
    EXPECT_FALSE(desk.called("playbackMode"));
    EXPECT_GT(desk.indexOf("consoleStyle"), desk.indexOf("buttonTimer"));
}

TEST_F(StartUpTest, UnreadableConsoleFlagIsOffAndNoFailure)
{
    // This flag tolerates text that is neither true nor false and reads it as off. The strobe flag
    // in the damaged settings test is stricter and ends the start.
    setting("InterfaceType", "oneConsole", "maybe");
    EXPECT_EQ(start(), StartUpResult::Running);
    EXPECT_FALSE(ctx->mainState.oneConsole);
    EXPECT_TRUE(prompter.messages().empty());
}

TEST_F(StartUpTest, StageBackgroundIsFoundWhateverTheCaseAndMayBeMissing)
{
    fs::create_directories(dir / "images");
    writeFileBytes(dir / "images" / "Stage.PNG", "png");
    // The stored name differs from the file on disk only in case. The desk receives the spelling
    // found on disk, Stage.PNG.
    setting("Fixture Window", "Filename", "stage.png");
    EXPECT_EQ(start(), StartUpResult::Running);
    EXPECT_TRUE(desk.called("background Stage.PNG"));

    setting("Fixture Window", "Filename", "gone.jpg");
    EXPECT_EQ(restart(), StartUpResult::Running) << "a missing picture keeps the settings";
    EXPECT_FALSE(desk.called("background gone.jpg"));

    // Seen from the images folder this path leads to the settings file, which does exist, so the
    // background stays unset because of the name and not because nothing was found.
    setting("Fixture Window", "Filename", "../zel.ini");
    EXPECT_EQ(restart(), StartUpResult::Running);
    EXPECT_FALSE(desk.called("background zel.ini")) << "a stored name never leaves the Images folder";
}

} // namespace
