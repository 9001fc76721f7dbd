// Saving a playback's sequence: which channels go into the file under each save mode, the
// questions asked, the atomic replace, and the in-place option rewrite.
#include "PlaybackTestSupport.h"

#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/playback/SequenceSaving.h"
#include "support/RecordingSaveCalls.h"
#include "support/TempDir.h"

using namespace brillor;
using namespace brillor::test;

namespace {

class SequenceSaving : public PlaybackFixture {
protected:
    TempDir dir;
    std::unique_ptr<Playback> p;

    // Channels 1 pan, 2 panfine, 3 tilt, 4 dimmer owned by playback 1; 5 dimmer owned by
    // playback 2; 6 free. Two steps with a value on every channel.
    void SetUp() override
    {
        PlaybackFixture::SetUp();
        context.programFolder = dir.path();
        context.show.currentConfigurationFile = "Club.ACF";
        const char* roles[] = {"pan", "panfine", "tilt", "dimmer", "dimmer", "red"};
        for (int c = 1; c <= 6; ++c)
            patch(c, roles[c - 1]);
        p = makePlayback(1);
        makePlayback(2);
        p->setMaxSequenceSteps(2);
        for (int c = 1; c <= 6; ++c)
            for (int s = 1; s <= 2; ++s)
                p->setStepValue(c, s, 10 * c + s);
        for (int c = 1; c <= 4; ++c)
            context.show.channelOwner[c] = 1;
        context.show.channelOwner[5] = 2;
        for (int c = 1; c <= 6; ++c)
            context.show.dmxLevels[c] = 99;
    }

    SaveSequenceRequest quiet(const std::string& name, int32_t mode = 0)
    {
        SaveSequenceRequest r;
        r.DoNotAskMe = true;
        r.fileNameOverride = name;
        r.saveMode = mode;
        r.autoPlay = "1";
        return r;
    }

    std::filesystem::path pageFolder() const { return dir.path() / "Sequences" / "Club" / "Page 1"; }
};

TEST_F(SequenceSaving, WhichChannelsAreStoredBySaveMode)
{
    struct Case {
        const char* what;
        int32_t mode;
        std::vector<std::string> roles;
        std::vector<int> stored;   // channels whose values and mask are in the file
        std::vector<int> released; // channels the save gave back (owner 0)
        std::vector<int> zeroed;   // released channels whose live level became 0
    };
    const Case cases[] = {
        {"default", 0, {}, {1, 2, 3, 4}, {}, {}},
        {"pan/tilt only", 1, {}, {1, 2, 3}, {4}, {}},
        {"colour/gobo only", 2, {}, {4}, {1, 2, 3}, {}},
        {"role list", 0, {"Dimmer"}, {4}, {1, 2, 3}, {1, 2, 3}},
        {"role list beats the mode", 1, {"tilt"}, {3}, {1, 2, 4}, {1, 2, 4}},
    };
    int n = 0;
    for (const Case& k : cases) {
        SetUp();
        SaveSequenceRequest r = quiet("mode" + std::to_string(n++), k.mode);
        r.theCollection = k.roles;
        const SaveSequenceResult res = saveSequence(*p, r);
        ASSERT_TRUE(res.saved) << k.what << ": " << res.message;
        const SequenceData d = SequenceFile::read(res.file);
        for (int c = 1; c <= 6; ++c) {
            const bool stored = std::find(k.stored.begin(), k.stored.end(), c) != k.stored.end();
            const bool released = std::find(k.released.begin(), k.released.end(), c) != k.released.end();
            const bool zeroed = std::find(k.zeroed.begin(), k.zeroed.end(), c) != k.zeroed.end();
            EXPECT_EQ(d.universes[0].level(1, c), stored ? 10 * c + 1 : 0) << k.what << " channel " << c;
            EXPECT_EQ(d.universes[0].level(2, c), stored ? 10 * c + 2 : 0) << k.what << " channel " << c;
            EXPECT_EQ(d.universes[0].mask[static_cast<std::size_t>(c - 1)], stored ? 255 : 0) << k.what << " channel " << c;
            if (c <= 4) {
                EXPECT_EQ(context.show.channelOwner[c], released ? 0 : 1) << k.what << " channel " << c;
            }
            EXPECT_EQ(context.show.dmxLevels[c], zeroed ? 0 : 99) << k.what << " channel " << c;
        }
        EXPECT_EQ(context.show.channelOwner[5], 2) << k.what; // another playback's stays its own
    }
}

TEST_F(SequenceSaving, OutOfRangeValueSavedAsZeroAndCorrectedInMemory)
{
    p->setStepValue(4, 2, 300);
    p->setStepValue(1, 1, -5);
    const SaveSequenceResult res = saveSequence(*p, quiet("range"));
    ASSERT_TRUE(res.saved);
    const SequenceData d = SequenceFile::read(res.file);
    EXPECT_EQ(d.universes[0].level(2, 4), 0);
    EXPECT_EQ(d.universes[0].level(1, 1), 0);
    EXPECT_EQ(p->stepValue(4, 2), 0);
    EXPECT_EQ(p->stepValue(1, 1), 0);
}

TEST_F(SequenceSaving, NewFileGoesToThePageFolderAndPlacesAButton)
{
    p->sceneNames[1] = "Intro";
    p->fadeUpTimes[2] = 2.5f;
    p->stepCommands[1] = " 3,Other,2,0";
    context.show.sequenceChanged = true;
    SaveSequenceRequest r = quiet("Opener");
    r.playBackToSaveTo = 4;
    r.autoPlay = "0";
    const SaveSequenceResult res = saveSequence(*p, r);
    ASSERT_TRUE(res.saved);
    EXPECT_EQ(res.file, pageFolder() / "Opener.ASQ");
    EXPECT_EQ(res.presetEventsFile, pageFolder() / "Opener.UQF");
    EXPECT_TRUE(res.placeNewButton);
    EXPECT_EQ(p->theSequenceFilename, res.file.string());
    EXPECT_FALSE(context.show.sequenceChanged);
    EXPECT_EQ(getTriggerType(*p), 3); // the saved trigger is applied to the playback
    EXPECT_EQ(SequenceFile::checkPlaybackNumber(res.file), 4);
    const SequenceData d = SequenceFile::read(res.file);
    EXPECT_EQ(d.triggerModeText, "0");
    EXPECT_EQ(d.steps[0].sceneName.substr(0, 5), "Intro");
    EXPECT_FLOAT_EQ(d.steps[1].fadeUpTime, 2.5f);
    EXPECT_EQ(d.steps[0].command, "3,Other,2,0");
}

TEST_F(SequenceSaving, EmptyTriggerTextKeepsThePresentMode)
{
    setTriggerType(*p, 0);
    SaveSequenceRequest r = quiet("keep");
    r.autoPlay.clear();
    const SaveSequenceResult res = saveSequence(*p, r);
    ASSERT_TRUE(res.saved);
    EXPECT_EQ(SequenceFile::read(res.file).triggerModeText, "0");
    EXPECT_EQ(getTriggerType(*p), 3);
    r.autoPlay = "x";
    r.fileNameOverride = "audio";
    saveSequence(*p, r);
    EXPECT_EQ(getTriggerType(*p), 2);
}

TEST_F(SequenceSaving, CopyLandsInTheShowFolderAndKeepsTheFileName)
{
    p->theSequenceFilename = (pageFolder() / "Main.ASQ").string();
    const SaveSequenceResult res = saveSequence(*p, quiet("1 Main", -1));
    ASSERT_TRUE(res.saved);
    EXPECT_EQ(res.file, dir.path() / "Sequences" / "Club" / "1 Main.ASQ");
    EXPECT_EQ(p->theSequenceFilename, (pageFolder() / "Main.ASQ").string());
}

TEST_F(SequenceSaving, DialogAndReplaceQuestion)
{
    // Cancelled dialog: nothing written.
    SaveSequenceRequest r = quiet("asked");
    r.DoNotAskMe = false;
    context.show.sequenceChanged = true;
    const SaveSequenceResult cancelled = saveSequence(*p, r);
    EXPECT_FALSE(cancelled.saved);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(context.show.sequenceChanged) << "the change is still unsaved";
    EXPECT_FALSE(std::filesystem::exists(pageFolder() / "asked.ASQ"));
    EXPECT_TRUE(prompter.wasAsked("Save Sequence File"));

    // The dialog's name, with the extension added.
    prompter.fileAnswers.push_back((pageFolder() / "Chosen").string());
    const SaveSequenceResult chosen = saveSequence(*p, r);
    ASSERT_TRUE(chosen.saved);
    EXPECT_EQ(chosen.file, pageFolder() / "Chosen.ASQ");

    // An existing file: No writes nothing; Yes replaces without a new button.
    const std::string before = readFileBytes(chosen.file);
    p->setStepValue(4, 1, 1);
    prompter.messageAnswers.push_back(MessageAnswer::No);
    const SaveSequenceResult refused = saveSequence(*p, quiet("Chosen"));
    EXPECT_FALSE(refused.saved);
    EXPECT_TRUE(refused.cancelled);
    EXPECT_TRUE(prompter.wasAsked("Button Name Already Exists, would you like to replace the current Sequence Button"));
    EXPECT_EQ(readFileBytes(chosen.file), before);
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    const SaveSequenceResult replaced = saveSequence(*p, quiet("Chosen"));
    ASSERT_TRUE(replaced.saved);
    EXPECT_FALSE(replaced.cancelled);
    EXPECT_FALSE(replaced.placeNewButton);
    EXPECT_EQ(SequenceFile::read(chosen.file).universes[0].level(1, 4), 1);

    // An update overwrites without asking.
    const std::size_t asked = prompter.asked.size();
    SaveSequenceRequest update = quiet("Chosen");
    update.updateOnly = true;
    const SaveSequenceResult updated = saveSequence(*p, update);
    EXPECT_TRUE(updated.saved);
    EXPECT_EQ(prompter.asked.size(), asked);
    EXPECT_TRUE(updated.placeNewButton); // only a confirmed replace counts as replacing
}

// A name typed in the dialog that the program keeps for its own temporary files (which the
// next start removes or moves) is refused with why, and nothing is written.
TEST_F(SequenceSaving, DialogRefusesTheNamesOfTheProgramsOwnFiles)
{
    SaveSequenceRequest r = quiet("asked");
    r.DoNotAskMe = false;
    for (const char* name : {".Intro.a1b2c3.tmp", "Intro.new~", "Intro.OLD~"}) {
        prompter.fileAnswers.push_back((pageFolder() / name).string());
        const SaveSequenceResult result = saveSequence(*p, r);
        EXPECT_FALSE(result.saved) << name;
        EXPECT_NE(result.message.find(std::string("\"") + name + "\" cannot name a sequence file"), std::string::npos)
            << result.message;
        EXPECT_FALSE(std::filesystem::exists(pageFolder() / name)) << name;
    }
}

TEST_F(SequenceSaving, FailedWriteKeepsTheOldFile)
{
    const SaveSequenceResult first = saveSequence(*p, quiet("Kept"));
    ASSERT_TRUE(first.saved);
    const std::string before = readFileBytes(first.file);
    p->theSequenceFilename = "other";
    const test::FailingSaves failing;
    p->setStepValue(4, 1, 7);
    SaveSequenceRequest r = quiet("Kept");
    r.updateOnly = true;
    const SaveSequenceResult failed = saveSequence(*p, r);
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(failed.message.rfind("Error Saving Sequence: ", 0), 0u) << failed.message;
    EXPECT_EQ(readFileBytes(first.file), before);
    EXPECT_EQ(p->theSequenceFilename, "other");
}

TEST_F(SequenceSaving, OptionRewriteKeepsChannelsAnotherPlaybackTookSince)
{
    const SaveSequenceResult res = saveSequence(*p, quiet("Opts"));
    ASSERT_TRUE(res.saved);
    // Since the save, playback 2 took channel 4; the file must still hold this sequence's values.
    context.show.channelOwner[4] = 2;
    p->fadeFromCurrentScene = true;
    p->fadeFromCurrentFadeUpTime = 2.0f;
    p->useMotionfade = false;
    setTriggerType(*p, 0);
    EXPECT_EQ(saveUseSequenceFadetime(*p), "");
    const SequenceData d = SequenceFile::read(res.file);
    EXPECT_EQ(d.universes[0].level(1, 4), 41);
    EXPECT_EQ(d.universes[0].mask[3], 255);
    EXPECT_TRUE(d.fadeFromCurrentScene);
    EXPECT_FLOAT_EQ(d.fadeFromCurrentFadeUpTime, 2.0f);
    EXPECT_FALSE(d.useMotionfade);
    EXPECT_EQ(d.triggerModeText, "0");
    EXPECT_EQ(d.playbackNumberText, " 1");

    // A step added since: the rewrite is refused and the file stays as it was.
    const std::string before = readFileBytes(res.file);
    p->setMaxSequenceSteps(3);
    EXPECT_NE(saveUseSequenceFadetime(*p), "");
    EXPECT_EQ(readFileBytes(res.file), before);
}

TEST_F(SequenceSaving, TriggerRewriteAndFadeStatus)
{
    SaveSequenceRequest r = quiet("Trig");
    const SaveSequenceResult res = saveSequence(*p, r);
    ASSERT_TRUE(res.saved);
    EXPECT_EQ(setAutoTrigger(*p, 0, true), "");
    EXPECT_EQ(SequenceFile::read(res.file).triggerModeText, "0");
    EXPECT_FALSE(getFadeStatus(*p, true));
    p->fadeFromCurrentScene = true;
    EXPECT_EQ(saveUseSequenceFadetime(*p), "");
    p->fadeFromCurrentScene = false;
    EXPECT_TRUE(getFadeStatus(*p, true));
    EXPECT_TRUE(p->fadeFromCurrentScene);

    // A file that cannot be read answers false without touching the playback's setting.
    const std::string path = p->theSequenceFilename;
    std::filesystem::resize_file(path, 100);
    EXPECT_FALSE(getFadeStatus(*p, true));
    EXPECT_TRUE(p->fadeFromCurrentScene);
    std::filesystem::remove(path);
    EXPECT_FALSE(getFadeStatus(*p, true));
    EXPECT_TRUE(p->fadeFromCurrentScene);
}

TEST_F(SequenceSaving, TriggerRewriteReseedsTheTapTempoWithTheBeatDetectorsTempo)
{
    host.beatDetectorBpm = 92.6f;
    // No file yet: nothing is rewritten and the tap tempo keeps its value.
    p->controls.tapTempo().resetBPM(140.0f);
    EXPECT_EQ(setAutoTrigger(*p, 0, true), "");
    EXPECT_EQ(p->controls.tapTempo().myBpm(), 140);

    ASSERT_TRUE(saveSequence(*p, quiet("Beat")).saved);
    EXPECT_EQ(setAutoTrigger(*p, 1, true), "");
    EXPECT_EQ(p->controls.tapTempo().myBpm(), 93);
}

TEST_F(SequenceSaving, SavedSequenceLoadsBackIntoAnotherPlayback)
{
    p->waitForGo[2] = 1;
    p->nextScene[2] = 1;
    const SaveSequenceResult res = saveSequence(*p, quiet("Back"));
    ASSERT_TRUE(res.saved);
    for (int c = 1; c <= 6; ++c)
        context.show.channelOwner[c] = 0;
    auto q = makePlayback(3);
    ASSERT_TRUE(loadSeqenceIntoMemory(*q, res.file, 0).loaded);
    EXPECT_EQ(q->stepCount, 2);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(q->stepValue(c, 2), 10 * c + 2) << c;
    EXPECT_EQ(q->stepValue(5, 2), 0);
    EXPECT_TRUE(q->waitForGo[2]);
    EXPECT_EQ(q->nextScene[2], 1);
    EXPECT_EQ(context.show.channelOwner[4], 3);
    EXPECT_EQ(context.show.channelOwner[5], 0);
}

// A button name is a file in its page folder (a copy: the show's folder) and nowhere else,
// whatever exists where the name would lead as a path.
TEST_F(SequenceSaving, ButtonNameCannotLeaveItsFolder)
{
    namespace fs = std::filesystem;
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(outside);
    writeFileBytes(outside / "victim.ASQ", "keep");
    fs::create_directories(pageFolder());
    fs::create_directory_symlink(outside, pageFolder() / "linked");
    fs::create_symlink(outside / "victim.ASQ", pageFolder() / "Trap.ASQ");
    // A file of that name in the working folder is not the button's file.
    const fs::path work = fs::current_path();
    fs::current_path(outside);

    const std::string absolute = (outside / "victim.ASQ").string();
    for (const int32_t mode : {0, -1}) {
        for (const std::string& name : {absolute, (outside / "victim").string(), std::string("../../outside/victim"),
                                       std::string("../Page 2/x"), std::string(".."), std::string("."),
                                       std::string("a/b"), std::string("a\\b"), std::string("victim.ASQ"),
                                       std::string("linked/x"), std::string("Trap"), std::string("tab\tname"),
                                       std::string("/etc/hostname")}) {
            SCOPED_TRACE(name + " mode " + std::to_string(mode));
            prompter.messageAnswers.push_back(MessageAnswer::Yes); // would replace, if it were asked
            const SaveSequenceResult res = saveSequence(*p, quiet(name, mode));
            if (name == "victim.ASQ") { // a plain name: lands in the folder, not the working folder
                EXPECT_TRUE(res.saved);
                EXPECT_EQ(res.file.parent_path(), mode == 0 ? pageFolder() : dir.path() / "Sequences" / "Club");
                continue;
            }
            if (name == "Trap" && mode == -1) { // no link of that name in the show folder
                EXPECT_TRUE(res.saved);
                continue;
            }
            EXPECT_FALSE(res.saved);
            EXPECT_EQ(res.message.rfind("Error Saving Sequence: Bad file name", 0), 0u) << res.message;
        }
    }
    fs::current_path(work);
    EXPECT_EQ(readFileBytes(outside / "victim.ASQ"), "keep");
    EXPECT_FALSE(fs::exists(outside / "victim.ASQ.ASQ"));
    EXPECT_FALSE(fs::exists(outside / "x.ASQ"));
    EXPECT_FALSE(fs::exists(dir.path() / "Sequences" / "Club" / "Page 2"));
}

} // namespace

// A sequence that uses the first universes of a large show is saved with those universes
// only; the file loads back and takes its option rewrites like a full-width one.
class SequenceSavingWideShow : public PlaybackFixture {
protected:
    SequenceSavingWideShow() : PlaybackFixture(8) {}
    TempDir dir;

    void SetUp() override
    {
        PlaybackFixture::SetUp();
        context.programFolder = dir.path();
        context.show.currentConfigurationFile = "Arena.ACF";
    }
};

TEST_F(SequenceSavingWideShow, FileHoldsTheUniversesUpToTheHighestSavedChannel)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, std::string>> owned; // channel, role
        int32_t mode;
        int32_t universes;
    };
    const Case cases[] = {
        {"universes 1 and 3", {{5, "dimmer"}, {2 * 512 + 6, "dimmer"}}, 0, 3},
        {"last address of universe 2", {{2 * 512, "dimmer"}}, 0, 2},
        {"nothing owned", {}, 0, 1},
        {"the high channel left out by the mode", {{5, "pan"}, {6 * 512 + 1, "dimmer"}}, 1, 1},
        {"the whole show", {{8 * 512, "red"}}, 0, 8},
    };
    int n = 0;
    for (const Case& k : cases) {
        for (int32_t c = 1; c <= context.show.channelCount; ++c)
            context.show.channelOwner[static_cast<std::size_t>(c)] = 0;
        auto p = makePlayback(1);
        p->setMaxSequenceSteps(2);
        for (const auto& [c, role] : k.owned) {
            patch(c, role);
            context.show.channelOwner[static_cast<std::size_t>(c)] = 1;
            p->setStepValue(c, 1, 100);
            p->setStepValue(c, 2, 200);
        }
        // Another playback's channel high up does not widen this one's file.
        patch(7 * 512 + 3, "dimmer");
        context.show.channelOwner[7 * 512 + 3] = 2;

        SaveSequenceRequest r;
        r.DoNotAskMe = true;
        r.fileNameOverride = "Wide" + std::to_string(n++);
        r.saveMode = k.mode;
        r.autoPlay = "1";
        const SaveSequenceResult res = saveSequence(*p, r);
        ASSERT_TRUE(res.saved) << k.what << ": " << res.message;
        EXPECT_EQ(std::filesystem::file_size(res.file), 608u * static_cast<uint64_t>(k.universes + 1) * 3u) << k.what;
        const SequenceData d = SequenceFile::read(res.file);
        ASSERT_EQ(d.universeCount(), k.universes) << k.what;

        // The options are rewritten in place in the narrower file.
        p->fadeFromCurrentScene = true;
        EXPECT_EQ(saveUseSequenceFadetime(*p), "") << k.what;
        EXPECT_TRUE(SequenceFile::read(res.file).fadeFromCurrentScene) << k.what;

        // Loaded into another playback, the saved channels come back with their values.
        for (int32_t c = 1; c <= context.show.channelCount; ++c)
            context.show.channelOwner[static_cast<std::size_t>(c)] = 0;
        auto q = makePlayback(3);
        ASSERT_TRUE(loadSeqenceIntoMemory(*q, res.file, 0).loaded) << k.what;
        for (const auto& [c, role] : k.owned) {
            const bool saved = k.mode == 0 || role == "pan";
            EXPECT_EQ(q->stepValue(c, 2), saved ? 200 : 0) << k.what << " channel " << c;
            EXPECT_EQ(context.show.channelOwner[static_cast<std::size_t>(c)], saved ? 3 : 0) << k.what << " channel " << c;
        }
    }
}
