// The playback window's file commands and the step commands on the demo show in a
// temporary program folder: load with its questions, save in place, shortcut starts,
// delete to the trash, and a step command that loads a sequence while the tick runs.
#include "support/DemoShow.h"
#include "support/OutputFakes.h"

#include "engine/Context.h"
#include "engine/core/Trash.h"
#include "engine/mainwindow/PlaybackWindowAdapter.h"
#include "engine/mainwindow/RegistryPlaybackHost.h"
#include "engine/mainwindow/RegistryStepCommandHost.h"
#include "support/FakeStepCommandNeighbours.h"
#include "engine/mainwindow/ShortcutSequenceCommands.h"
#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceFileCommands.h"
#include "engine/show/ManagedShowStore.h"
#include "engine/show/ProgramFolder.h"
#include "engine/show/RecordingShowHooks.h"
#include "engine/show/ShowManager.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>

namespace brillor::test {
namespace {

using ::testing::IsEmpty;

// Deletes the file for real and keeps its path, so a test can check both the disk and what was
// handed over. The empty text it returns goes with a delete that succeeded: deleteShortcutFile
// answers true on it.
struct RecordingTrash : Trash {
    std::vector<std::filesystem::path> removed;
    std::string deleteToRecycleBin(const std::filesystem::path& path) override
    {
        removed.push_back(path);
        std::filesystem::remove(path);
        return {};
    }
};

// Runs on the opened demo show from DemoShow, whose folder and context already exist when `steps`
// is built from them. `stepNeighbours` has to stay declared before `steps`, because members are
// built in order of declaration and `steps` takes its peers.
class SequenceFileCommandsTest : public ::testing::Test, protected DemoShow {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs on a half-opened show.
        ASSERT_EQ(open(), "");
        stepNeighbours.logged = [this](const std::string& text) { logged.push_back(text); };
        host.setStepCommandHost(&steps);
        ctx.outputLoop.setOutputs(&outputs);
        // Drops whatever was asked while the show opened, so a test sees just its own questions.
        prompter.asked.clear();
    }
    Playback& playback(int32_t n)
    {
        // Dereferences the first window without a check, so playback n must already have one.
        // Where that is in question, the test asserts first(n) beforehand.
        return static_cast<PlaybackWindowAdapter&>(*ctx.playbackRegistry.first(n)).playback();
    }
    std::filesystem::path page() const { return SequenceFile::pageFolder(dir.path(), "Demo", "Page 1"); }
    // A copy of a demo sequence saved for playback text `number`.
    std::filesystem::path copySavedFor(const std::string& name, const std::string& number)
    {
        // The copy overwrites, so a loop can reuse one name with another playback number.
        const auto to = page() / (name + ".ASQ");
        std::filesystem::copy_file(page() / "Dimmer Fade.ASQ", to, std::filesystem::copy_options::overwrite_existing);
        const SequenceData data = SequenceFile::read(to);
        SequenceFile::Options o;
        o.playbackNumberText = number;
        EXPECT_EQ(SequenceFile::rewriteOptions(to, o, data.stepCount(), data.universeCount()), "");
        return to;
    }
    void runUntil(int64_t ms)
    {
        // Ticks every 50 ms up to and including `ms`. From 0 to 20000 that makes 401 ticks. `now_`
        // lives on between calls, so a second call goes on from there and time never runs back.
        for (; now_ <= ms; now_ += 50)
            ctx.outputLoop.tick(now_);
    }

    FakeStepCommandNeighbours stepNeighbours;
    RegistryStepCommandHost steps{ctx.playbackRegistry, ctx.playbackOperations, dir.path(), stepNeighbours.peers()};
    std::vector<std::string> logged;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    FakeOutputs outputs;
    int64_t now_ = 0;
};

TEST_F(SequenceFileCommandsTest, LoadAsksForAutoTriggerAndFadesIn)
{
    // Both answers go to the same playback, one after the other, so the second load has to turn
    // autoGo from false to true rather than find it set.
    for (const bool yes : {false, true}) {
        Playback& p = playback(2);
        // Both answers are queued before the load, which takes the file first and the auto trigger
        // question after it.
        prompter.fileAnswers.push_back((page() / "Colour Chase.ASQ").string());
        prompter.messageAnswers.push_back(yes ? MessageAnswer::Yes : MessageAnswer::No);
        const LoadSequenceOutcome out = loadSequence(p);
        EXPECT_TRUE(out.loaded);
        EXPECT_EQ(out.caption, "Colour Chase");
        EXPECT_EQ(p.autoGo, yes);
        EXPECT_EQ(getTriggerType(p), yes ? 1 : 3);
        EXPECT_TRUE(p.fadeFromCurrentActive) << yes;
        EXPECT_EQ(ctx.show.lastDialogPath, (page() / "Colour Chase.ASQ").string());
        EXPECT_TRUE(prompter.wasAsked("Auto Trigger activated?"));
    }
}

TEST_F(SequenceFileCommandsTest, CancelChangesNothing)
{
    Playback& p = playback(2);
    // Remembered rather than assumed, so the test holds whatever autoGo starts as.
    const bool autoGo = p.autoGo;
    EXPECT_FALSE(loadSequence(p).loaded); // the file dialog answers nothing
    EXPECT_EQ(p.theSequenceFilename, "");
    EXPECT_EQ(p.autoGo, autoGo);
    EXPECT_FALSE(p.fadeFromCurrentActive);
    // The trigger question belongs to a chosen file, so a cancelled dialog must end the load
    // before it.
    EXPECT_FALSE(prompter.wasAsked("Auto Trigger"));
}

TEST_F(SequenceFileCommandsTest, UpdateSaveStoresTheTriggerText)
{
    const auto file = copySavedFor("Mine", "0");
    int32_t doc = 3;
    ctx.playbackRegistry.loadSequenceInDoc(doc, file.string(), true, 0, 100);
    Playback& p = playback(3);
    struct Case {
        int32_t trigger;
        const char* text;
    };
    // Each trigger differs from the one before, so a save that left the file alone would still
    // show the previous digit and fail.
    for (const Case& c : {Case{0, "0"}, Case{2, "2"}, Case{1, "1"}}) {
        setTriggerType(p, c.trigger);
        EXPECT_EQ(updateSave(p), "");
        // Read as binary, because text mode may translate line ends and shift the offset used
        // below.
        const std::string bytes = [&] {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        }();
        // The trigger text sits in the last mask record's mode field.
        const SequenceData data = SequenceFile::read(file);
        // The step records come first, so this record starts after stepCount whole records: with 5
        // steps, at 5 * kSequenceRecordSize.
        const std::size_t lastMask = kSequenceRecordSize * static_cast<std::size_t>(data.stepCount());
        EXPECT_EQ(bytes.substr(lastMask + asq::kModeText, 1), c.text) << c.trigger;
    }
    EXPECT_THAT(prompter.messages(), IsEmpty());

    std::filesystem::remove(file); // a deleted file: nothing is written
    // The empty result means that a missing file is not reported as an error, and the check after
    // it that the save does not create the file again.
    EXPECT_EQ(updateSave(p), "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SequenceFileCommandsTest, ShortcutStartsOnThePlaybackTheFileWasSavedFor)
{
    struct Case {
        const char* number;
        int32_t target;
    };
    // " 4" and " 12" name their playback despite the leading blank. "0" and "35000" name none that
    // can be used and fall back to playback 1.
    for (const Case& c : {Case{" 4", 4}, Case{"0", 1}, Case{"35000", 1}, Case{" 12", 12}}) {
        copySavedFor("Target", c.number);
        // Set to 2, which is no case's target, so the fallback to 1 cannot be mistaken for staying
        // on the current playback.
        ctx.show.currentPlayback = 2;
        EXPECT_EQ(loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations, dir.path(),
                                       "Demo\\Page 1\\Target.ASQ"),
                  c.target)
            << c.number;
        EXPECT_EQ(ctx.show.currentPlayback, c.target) << c.number; // the desk drives it
        // Has to pass before playback() below, which dereferences the same window.
        ASSERT_NE(ctx.playbackRegistry.first(c.target), nullptr);
        EXPECT_THAT(playback(c.target).theSequenceFilename, ::testing::HasSubstr("Target.ASQ"));
        EXPECT_TRUE(playback(c.target).isRunning);
    }
    // An empty name, a bare pattern, a file that is gone and a path that climbs out of the folder
    // all give 0, which stands for no playback started.
    for (const char* nothing : {"", "*.ASQ", "Demo\\Page 1\\Gone.ASQ", "..\\..\\x.ASQ"})
        EXPECT_EQ(loadShortcutSequence(ctx.playbackRegistry, ctx.playbackOperations, dir.path(), nothing), 0);
}

TEST_F(SequenceFileCommandsTest, DeleteMovesOnlyTheSequenceToTheTrash)
{
    const auto file = copySavedFor("Doomed", "0");
    // The two companion files are created so that their survival can be checked after the delete.
    std::ofstream(SequenceFile::previewFile(file)) << "bmp";
    std::ofstream(SequenceFile::presetEventsFile(file)) << "uqf";
    RecordingTrash trash;
    // Cancel comes first, while the file is still there, and the same file is then deleted with
    // Ok.
    prompter.messageAnswers.push_back(MessageAnswer::Cancel);
    EXPECT_FALSE(deleteShortcutFile(prompter, trash, dir.path(), "Demo\\Page 1\\Doomed.ASQ"));
    EXPECT_TRUE(std::filesystem::exists(file));

    prompter.messageAnswers.push_back(MessageAnswer::Ok);
    EXPECT_TRUE(deleteShortcutFile(prompter, trash, dir.path(), "Demo\\Page 1\\Doomed.ASQ"));
    // Exactly one path proves two things: the cancelled attempt never reached the trash, and the
    // companions were not sent along.
    EXPECT_EQ(trash.removed, std::vector<std::filesystem::path>{file});
    EXPECT_TRUE(std::filesystem::exists(SequenceFile::previewFile(file)));
    EXPECT_TRUE(std::filesystem::exists(SequenceFile::presetEventsFile(file)));
    EXPECT_EQ(renameOfferText("Show1\\Page 1\\Chase.ASQ"), "Show1\\Page 1\\Chase");
}

TEST_F(SequenceFileCommandsTest, StepCommandLoadsASequenceOntoPlaybackFourDuringTicks)
{
    // Playback 1 runs a sequence whose second step loads Colour Chase onto playback 4.
    int32_t doc = 1;
    ctx.playbackRegistry.loadSequenceInDoc(doc, (page() / "Dimmer Fade.ASQ").string(), false, 0, 100);
    Playback& p = playback(1);
    // Steps count from 1, so entry 2 below is only a real step if the sequence has at least two.
    ASSERT_GE(p.stepCount, 2);
    // The fields are parted by commas: the command 3, the file to load and the target playback 4.
    p.stepCommands[2] = " 3," + (page() / "Colour Chase.ASQ").string() + ",4,";
    prompter.asked.clear();
    // Twenty seconds of show time, which has to be enough for playback 1 to reach its second step
    // and run the command.
    runUntil(20000);
    EXPECT_THAT(playback(4).theSequenceFilename, ::testing::HasSubstr("Colour Chase.ASQ"));
    EXPECT_TRUE(playback(4).isRunning);
    EXPECT_THAT(prompter.asked, IsEmpty()); // nothing opened a box inside the tick
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(SequenceFileCommandsTest, LoadReappliesTheGrandBlackout)
{
    // Set before the load and with no blackout call for playback 5, so the closed shutters below
    // can come only from the load itself.
    ctx.mainState.grandBlackout = true;
    int32_t doc = 5;
    ctx.playbackRegistry.loadSequenceInDoc(doc, (page() / "Dimmer Fade.ASQ").string(), true, 0, 100);
    EXPECT_FALSE(playback(5).shuttersOpen);
    EXPECT_FALSE(ctx.playbackOperations.reportBlackoutStatus(5));

    // Lifts the blackout for playback 5 alone, while the test leaves the grandBlackout flag as it
    // was.
    ctx.playbackOperations.blackOutPlaybacks(5, false);
    EXPECT_TRUE(playback(5).shuttersOpen);
}

} // namespace
} // namespace brillor::test
