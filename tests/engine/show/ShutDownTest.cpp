/*
 * Runs closeProgram against scripted operator answers and checks which questions appear, in which
 * order, and whether the program quits or stays. The changed flags in ctx.show decide what is
 * asked, the prompter hands out the answers, and the fake desk logs the service calls that result.
 * Most tests use the fake desk for every service. The sequence save tests swap in the real
 * playback registry, so that dialogs and files on disk take part.
 */
#include "FakeDesk.h"

#include "engine/core/IniFile.h"
#include "engine/Context.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "support/FakePlaybackNeighbours.h"
#include "engine/mainwindow/RegistryStartUpService.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace brillor;
using namespace brillor::test;
namespace fs = std::filesystem;

namespace {

constexpr auto Yes = MessageAnswer::Yes;
constexpr auto No = MessageAnswer::No;
constexpr auto Cancel = MessageAnswer::Cancel;

struct ShutDownTest : ::testing::Test {
    TempDir dir;
    ScriptedPrompter prompter;
    Context ctx{dir.path(), prompter};
    FakeDesk desk;
    // Members are built in the order they are declared: the context needs the folder and the
    // prompter, and ShutDown needs the context and the desk. Moving this line above them would
    // hand it objects that do not exist yet.
    ShutDown shutDown{ctx, desk.shutDownServices()};

    void changed(bool show, bool sequence)
    {
        ctx.show.showChanged = show;
        ctx.show.sequenceChanged = sequence;
    }
    // Answers are used up in the order the questions appear. Assigning replaces leftovers from an
    // earlier pass, so a loop can call this again without shifting its script.
    void answers(std::initializer_list<MessageAnswer> a) { prompter.messageAnswers.assign(a); }
    std::vector<std::string> questions() const { return prompter.messages(); }
};

TEST_F(ShutDownTest, UnchangedShowAsksOnlyForConfirmation)
{
    answers({Yes});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Quit);
    EXPECT_EQ(questions(), std::vector<std::string>{kConfirmQuitQuestion});
    EXPECT_EQ(readIniString(ctx.zelIni(), "Interface", "On", ""), "0");
    EXPECT_TRUE(desk.called("stopFadeAndSavePosition"));
    EXPECT_FALSE(desk.called("powerOff")) << "powering off needs the operator's setting";
    EXPECT_TRUE(shutDown.quitting());
}

TEST_F(ShutDownTest, DeclinedConfirmationKeepsRunningButStateIsRecorded)
{
    ctx.mainState.DMXDongle = true;
    answers({No});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Stay);
    // The interface state is stored even though the operator then declines: "7" with the dongle
    // flag set, against "0" in the test above with no flag set. Stopping the fade likewise does
    // not depend on the confirmation.
    EXPECT_EQ(readIniString(ctx.zelIni(), "Interface", "On", ""), "7");
    EXPECT_TRUE(desk.called("stopFadeAndSavePosition"));
    EXPECT_FALSE(shutDown.quitting());
}

// Which questions each user mode asks when both the show and a sequence changed.
TEST_F(ShutDownTest, SaveQuestionsDependOnTheUserMode)
{
    struct Case {
        const char* mode;
        bool asks;
    };
    // Programmer/User and Operator ask about the show and then about quitting, two questions. User
    // Only and Playback Only go straight to the confirmation and drop both changes without asking.
    for (const Case c : {Case{"Programmer/User", true}, Case{"User Only", false}, Case{"Playback Only", false},
                         Case{"Operator", true}}) {
        SCOPED_TRACE(c.mode);
        prompter.asked.clear();
        ctx.mainState.userMode = c.mode;
        changed(true, true);
        // In the modes that do not ask about saving, the first No already answers the confirmation
        // and the second stays unused until the next pass replaces the list.
        answers({No, No}); // no to the show (clears both), then no to quitting
        EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Stay);
        const auto q = questions();
        EXPECT_EQ(q.size(), c.asks ? 2u : 1u);
        EXPECT_EQ(q.front(), c.asks ? kSaveShowQuestion : kConfirmQuitQuestion);
        EXPECT_EQ(q.back(), kConfirmQuitQuestion);
        EXPECT_FALSE(ctx.show.showChanged) << "discarded either by the answer or by the mode";
        EXPECT_FALSE(ctx.show.sequenceChanged);
        EXPECT_FALSE(desk.called("saveShow"));
    }
}

TEST_F(ShutDownTest, YesSavesTheShowAndGoesOn)
{
    changed(true, true);
    answers({Yes, Yes});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Quit);
    EXPECT_EQ(desk.count("saveShow"), 1);
    EXPECT_EQ(questions(), (std::vector<std::string>{kSaveShowQuestion, kConfirmQuitQuestion}))
        << "the show save covers the sequence question";
}

TEST_F(ShutDownTest, ASaveWaitingForItsTurnIsDoneBeforeTheShowQuestion)
{
    changed(true, false);
    // The hook clears the flag in the middle of closeProgram, as a finished save would. The test
    // passes only if showChanged is read after finishPendingSave has run.
    desk.onFinishPendingSave = [this] { ctx.show.showChanged = false; };
    answers({Yes});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Quit);
    EXPECT_EQ(questions(), std::vector<std::string>{kConfirmQuitQuestion}) << "the patched show is saved: nothing to ask";
    EXPECT_EQ(desk.count("finishPendingSave"), 1);
    EXPECT_FALSE(desk.called("saveShow"));
}

TEST_F(ShutDownTest, FailedOrCancelledShowSaveStopsTheQuit)
{
    for (StoreResult r : {StoreResult::Failed, StoreResult::Cancelled}) {
        SCOPED_TRACE(static_cast<int>(r));
        prompter.asked.clear();
        changed(true, false);
        desk.saveAnswers.push_back({r, "disk full"});
        // One answer is enough, because a save that fails or is cancelled ends the quit before the
        // confirmation is reached.
        answers({Yes});
        EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Stay);
        EXPECT_TRUE(ctx.show.showChanged) << "the show is still unsaved";
        EXPECT_EQ(questions(), std::vector<std::string>{kSaveShowQuestion}) << "no confirmation follows";
        EXPECT_FALSE(shutDown.quitting());
    }
}

// The sequence question at quit through the real save: the registry, its playback window
// and the sequence writer, with the operator's answers scripted. A cancelled dialog or a
// No to replacing a file keeps the program running with the change still pending.
struct ShutDownSequenceSaveTest : ShutDownTest {
    FakePlaybackNeighbours playbackNeighbours;
    RegistryPlaybackHost host{ctx.playbackRegistry, playbackNeighbours.peers()};
    RegistryStartUpService playbacks{ctx.playbackRegistry, ctx.playbackOperations};
    // Only the playback service is real here; the other five places still go to the fake desk. The
    // inherited shutDown remains wired to the fake alone, so tests of this fixture must call
    // realShutDown.
    ShutDown realShutDown{ctx, {desk, playbacks, desk, desk, desk, desk}};

    void SetUp() override
    {
        ctx.show.redimForMoreUniverses(512);
        ctx.show.currentConfigurationFile = "Club.ACF";
        // Registered before the playbacks are added, so that the factory is in place when they
        // need their windows. The windows share one playback context and one host.
        ctx.playbackRegistry.setWindowFactory(
            [this] { return std::make_unique<PlaybackWindowAdapter>(ctx.playbackContext, host, ctx.playbackRegistry); });
        for (int n = 1; n <= 3; ++n)
            playbacks.addPlaybackControl(n);
        // The save at quit works on the current playback. Only the sequence is marked as changed,
        // which keeps the show question out of these tests.
        ctx.show.currentPlayback = 3;
        changed(false, true);
    }
    // The folder takes the show's name without its extension, so Club.ACF leads to
    // Sequences/Club/Page 1.
    fs::path pageFolder() const { return dir.path() / "Sequences" / "Club" / "Page 1"; }
};

TEST_F(ShutDownSequenceSaveTest, CancelledDialogStopsTheQuit)
{
    // No file answer is scripted, and the prompter treats that as a cancelled dialog.
    answers({Yes}); // save the sequence; the dialog is then cancelled
    EXPECT_EQ(realShutDown.closeProgram(true), QuitOutcome::Stay);
    EXPECT_TRUE(prompter.wasAsked("Save Sequence File"));
    EXPECT_TRUE(ctx.show.sequenceChanged) << "the sequence is still unsaved";
    EXPECT_EQ(questions(), std::vector<std::string>{kSaveSequenceQuestion}) << "no confirmation follows";
    EXPECT_FALSE(realShutDown.quitting());
}

TEST_F(ShutDownSequenceSaveTest, NoToReplacingStopsTheQuit)
{
    fs::create_directories(pageFolder());
    const fs::path existing = pageFolder() / "Taken.ASQ";
    writeFileBytes(existing, "the operator's other sequence");
    prompter.fileAnswers.push_back(existing.string());
    // The second answer goes to the question about the existing file, not to the quit
    // confirmation. Comparing the bytes afterwards shows that the file was left alone.
    answers({Yes, No}); // save the sequence; do not replace the file
    EXPECT_EQ(realShutDown.closeProgram(true), QuitOutcome::Stay);
    EXPECT_TRUE(prompter.wasAsked("Button Name Already Exists"));
    EXPECT_EQ(readFileBytes(existing), "the operator's other sequence");
    EXPECT_TRUE(ctx.show.sequenceChanged);
    EXPECT_FALSE(realShutDown.quitting());
}

TEST_F(ShutDownSequenceSaveTest, SavedSequenceLetsTheQuitGoOn)
{
    // The name is given without an extension, and the save adds .ASQ.
    prompter.fileAnswers.push_back((pageFolder() / "Kept").string());
    answers({Yes, Yes}); // save the sequence; quit
    EXPECT_EQ(realShutDown.closeProgram(true), QuitOutcome::Quit);
    EXPECT_TRUE(fs::exists(pageFolder() / "Kept.ASQ"));
    EXPECT_FALSE(ctx.show.sequenceChanged);
    EXPECT_EQ(questions(), (std::vector<std::string>{kSaveSequenceQuestion, kConfirmQuitQuestion}));
}

TEST_F(ShutDownTest, CancelOnTheShowStillAsksForTheSequence)
{
    changed(true, true);
    ctx.show.currentPlayback = 2;
    // With both flags set, Cancel on the show only moves on to the sequence question. The first
    // Yes then saves the sequence of playback 2 and the second confirms the quit. Cancel ends the
    // quit at once when the show alone has changed, as CancelKeepsTheProgramRunning checks.
    answers({Cancel, Yes, Yes});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Quit);
    EXPECT_EQ(questions(),
              (std::vector<std::string>{kSaveShowQuestion, kSaveSequenceQuestion, kConfirmQuitQuestion}));
    EXPECT_TRUE(desk.called("saveSequence 2"));
    EXPECT_FALSE(desk.called("saveShow"));
}

// The operator tells the questions apart by their titles and buttons.
TEST(ShutDownQuestions, TitlesAndButtons)
{
    struct Recording : ScriptedPrompter {
        std::vector<std::pair<std::string, MessageButtons>> shown;
        MessageAnswer message(const std::string& text, MessageButtons buttons, MessageIcon icon,
                              const std::string& title) override
        {
            // Notes the title and buttons, then passes the call on, so the base class still
            // supplies the scripted answer and keeps the text.
            shown.emplace_back(title, buttons);
            return ScriptedPrompter::message(text, buttons, icon, title);
        }
    };
    TempDir dir;
    Recording prompter;
    Context ctx{dir.path(), prompter};
    FakeDesk desk;
    ShutDown shutDown{ctx, desk.shutDownServices()};
    ctx.show.showChanged = true;
    ctx.show.sequenceChanged = true;
    // Cancel, Yes, No is the script that walks through all three questions in a single run; the
    // last No makes the outcome Stay.
    prompter.messageAnswers = {Cancel, Yes, No};
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Stay);
    EXPECT_EQ(prompter.messages(),
              (std::vector<std::string>{kSaveShowQuestion, kSaveSequenceQuestion, kConfirmQuitQuestion}));
    using B = MessageButtons;
    const std::vector<std::pair<std::string, MessageButtons>> expected = {
        {"Save Show/Configuration File?", B::YesNoCancel}, {"Save File?", B::YesNoCancel}, {"", B::YesNo}};
    EXPECT_EQ(prompter.shown, expected);
}

TEST_F(ShutDownTest, CancelKeepsTheProgramRunning)
{
    changed(true, false);
    answers({Cancel});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Stay);
    EXPECT_TRUE(ctx.show.showChanged);
    EXPECT_EQ(questions(), std::vector<std::string>{kSaveShowQuestion});
}

TEST_F(ShutDownTest, NoToTheSequenceAloneClearsBoth)
{
    changed(false, true);
    // With the show unchanged, No discards the sequence change and the quit carries on to its
    // confirmation, which takes the Yes.
    answers({No, Yes});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Quit);
    EXPECT_FALSE(ctx.show.sequenceChanged);
}

TEST_F(ShutDownTest, NoToTheSequenceWithTheShowStillChangedKeepsRunning)
{
    changed(true, true);
    // Cancel leaves the show unsaved, so the No that follows may not throw the changes away. The
    // program stays open with both flags set and no confirmation is asked.
    answers({Cancel, No});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Stay);
    EXPECT_TRUE(ctx.show.showChanged);
    EXPECT_TRUE(ctx.show.sequenceChanged);
}

TEST_F(ShutDownTest, PowerOffOnlyWhenTheSettingAllowsIt)
{
    ctx.settings.setPowerOffOnQuit(true);
    answers({Yes});
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Quit);
    EXPECT_TRUE(desk.called("powerOff"));

    writeIniString(ctx.zelIni(), "Shutdown", "Power Off Computer", "perhaps");
    // The first object has already quit and would answer further calls without doing the work
    // again, so the second half needs a new one.
    ShutDown second(ctx, desk.shutDownServices());
    // The first quit logged powerOff; without clearing the log the check below would find that old
    // entry.
    desk.calls.clear();
    answers({Yes});
    EXPECT_EQ(second.closeProgram(true), QuitOutcome::Quit);
    EXPECT_FALSE(desk.called("powerOff"));
}

TEST_F(ShutDownTest, UpdateHandOffNeverRunsTheDownloadedFile)
{
    const fs::path installer = dir / "brillor-update.run";
    writeFileBytes(installer, "#!/bin/sh\ntouch ran\n");
    ctx.settings.setPowerOffOnQuit(true);
    // No answer is scripted because the hand-off only informs the operator. The outcome is
    // QuitForUpdate, and the computer stays on although the power-off setting is enabled.
    EXPECT_EQ(shutDown.closeProgram(true, installer), QuitOutcome::QuitForUpdate);
    ASSERT_EQ(questions().size(), 1u) << "no confirmation is asked";
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this text.
    EXPECT_EQ(questions()[0].rfind(kUpdateQuitMessage, 0), 0u);
    EXPECT_NE(questions()[0].find(installer.string()), std::string::npos) << "the operator learns where it is";
    EXPECT_FALSE(desk.called("powerOff"));
    EXPECT_FALSE(fs::exists(dir / "ran"));
}

TEST_F(ShutDownTest, UpdateHandOffWaitsForUnsavedWork)
{
    changed(true, false);
    answers({Cancel});
    // Passing an installer does not skip the save questions: Cancel keeps the program running just
    // as in a normal quit.
    EXPECT_EQ(shutDown.closeProgram(true, dir / "update.run"), QuitOutcome::Stay);
}

TEST_F(ShutDownTest, NestedCallDuringTheQuitAsksNothing)
{
    answers({Yes});
    ASSERT_EQ(shutDown.closeProgram(true), QuitOutcome::Quit);
    prompter.asked.clear();
    // Both flags are set again to show that a call made after the decision to quit ignores them
    // and simply repeats the outcome.
    changed(true, true);
    EXPECT_EQ(shutDown.closeProgram(true), QuitOutcome::Quit);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(ShutDownTest, UnloadingEndsArtNetOnlyWhenStarted)
{
    // The web server is stopped in either case, while Art-Net depends on the flag at the time of
    // the call. The desk keeps one log for both calls, so the negative check has to come first.
    shutDown.programmingWindowUnloading();
    EXPECT_FALSE(desk.called("endArtNet"));
    EXPECT_TRUE(desk.called("stopWebServer"));
    ctx.mainState.artNetEnabled = true;
    shutDown.programmingWindowUnloading();
    EXPECT_TRUE(desk.called("endArtNet"));
}

} // namespace
