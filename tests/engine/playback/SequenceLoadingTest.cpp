// Loading a sequence file into a playback: what the playback holds afterwards, what it
// claims, and what a damaged or foreign file leaves alone.
#include "PlaybackTestSupport.h"

#include "engine/playback/PlaybackTransport.h"
#include "engine/playback/SequenceFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/playback/SequenceSaving.h"
#include "engine/playback/SequenceFileCache.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <cstring>
#include <functional>
#include <vector>

using namespace brillor;
using namespace brillor::test;

namespace {

class SequenceLoading : public PlaybackFixture {
protected:
    TempDir dir;

    // Two steps: channel 1 (dimmer) 100 then 200, channel 2 (pan) 30 then 0.
    SequenceData twoSteps(int universes = 1)
    {
        SequenceData d;
        d.resize(universes, 2);
        d.universes[0].level(1, 1) = 100;
        d.universes[0].level(2, 1) = 200;
        d.universes[0].level(1, 2) = 30;
        d.universes[0].mask[0] = d.universes[0].mask[1] = 255;
        for (int s = 0; s < 2; ++s) {
            SequenceStep& st = d.steps[static_cast<std::size_t>(s)];
            st.sceneName = "Look " + std::to_string(s + 1);
            st.stepFadeTime = 1.5f;
            st.fadeUpTime = 2.0f + static_cast<float>(s);
            st.fadeDownTime = 4.0f;
            st.delayUpTime = 0.5f;
            st.delayDownTime = 0.25f;
            st.followTime = 1.0f;
            st.nextScene = s == 1 ? 1 : 0;
            st.waitForGo = s == 1;
            st.command = s == 0 ? " 1,Other.ASQ,2,0" : "";
        }
        d.fadeFromCurrentScene = true;
        d.fadeFromCurrentFadeUpTime = 3.0f;
        d.fadeFromCurrentFadeDownTime = 1.5f;
        d.triggerModeText = "0";
        return d;
    }

    std::filesystem::path saved(const SequenceData& d, const std::string& name = "seq.ASQ")
    {
        const auto file = dir / name;
        EXPECT_EQ(SequenceFile::write(file, d), "");
        return file;
    }

    void patchAll()
    {
        patch(1, "dimmer");
        patch(2, "pan");
    }
};

TEST_F(SequenceLoading, FillsThePlaybackFromTheFile)
{
    patchAll();
    auto p = makePlayback(3);
    const auto file = saved(twoSteps());
    const SequenceLoadReport r = loadSeqenceIntoMemory(*p, file, 0);
    ASSERT_TRUE(r.loaded);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(p->theSequenceFilename, file.string());
    EXPECT_EQ(context.show.currentPlayback, 3);
    EXPECT_EQ(p->stepCount, 2);
    EXPECT_EQ(p->sequenceUniverseCount, 1);
    EXPECT_EQ(p->currentStep, 0);
    EXPECT_EQ(p->stepValue(1, 1), 100);
    EXPECT_EQ(p->stepValue(1, 2), 200);
    EXPECT_EQ(p->stepValue(2, 1), 30);
    EXPECT_EQ(p->stepValue(2, 2), 0);
    EXPECT_EQ(context.show.channelOwner[1], 3);
    EXPECT_EQ(context.show.channelOwner[2], 3);
    EXPECT_EQ(context.show.channelOwner[3], 0);
    EXPECT_TRUE(p->channelInSequence[1]);
    EXPECT_EQ(p->sceneNames[2], "Look 2" + std::string(44, ' '));
    EXPECT_FLOAT_EQ(p->stepFadeTime[1], 1.5f);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 3.0f);
    EXPECT_FLOAT_EQ(p->originalFadeUpTimes[2], 3.0f);
    EXPECT_FLOAT_EQ(p->fadeDownTimes[1], 4.0f);
    EXPECT_FLOAT_EQ(p->delayUpTimes[1], 0.5f);
    EXPECT_FLOAT_EQ(p->delayDownTimes[1], 0.25f);
    EXPECT_FLOAT_EQ(p->followTimes[1], 1.0f);
    EXPECT_EQ(p->nextScene[2], 1);
    EXPECT_TRUE(p->waitForGo[2]);
    EXPECT_EQ(p->stepCommands[1], "1,Other.ASQ,2,0");
    EXPECT_TRUE(p->fadeFromCurrentScene);
    EXPECT_FLOAT_EQ(p->fadeFromCurrentFadeUpTime, 3.0f);
    EXPECT_FLOAT_EQ(p->fadeFromCurrentFadeDownTime, 1.5f);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[0], 3.0f);
    EXPECT_FLOAT_EQ(p->fadeDownTimes[0], 1.5f);
    EXPECT_EQ(getTriggerType(*p), 3); // Play Trigger
    EXPECT_FALSE(p->autoGo);
    // Playback 3 is linked to the main desk: its step times are mirrored there.
    EXPECT_FLOAT_EQ(context.show.stepTables[3].stepFadeUpTimes[2], 3.0f);
    EXPECT_EQ(context.show.stepTables[3].stepNextScene[2], 1);
}

TEST_F(SequenceLoading, StepFadeTimeZeroBecomesHalfASecond)
{
    patchAll();
    auto p = makePlayback(1);
    SequenceData d = twoSteps();
    d.steps[0].stepFadeTime = 0.0f;
    d.steps[0].fadeUpTime = 0.0f;
    d.steps[1].stepFadeTime = -2.0f;
    loadSeqenceIntoMemory(*p, saved(d), 0);
    EXPECT_FLOAT_EQ(p->stepFadeTime[1], 0.5f);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[1], 0.5f);
    EXPECT_FLOAT_EQ(p->stepFadeTime[2], 0.5f);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 3.0f);
}

TEST_F(SequenceLoading, TimingRecordsWithoutTheMarkerAreSkipped)
{
    patchAll();
    auto p = makePlayback(1);
    std::string bytes = SequenceFile::encode(twoSteps());
    for (int s = 0; s < 2; ++s)
        std::memcpy(&bytes[static_cast<std::size_t>(3 + s) * 608 + 36], "Old-sequence", 12);
    const auto file = dir / "old.ASQ";
    writeFileBytes(file, bytes);
    p->delayUpTimes[1] = 9.0f; // what the playback held stays
    loadSeqenceIntoMemory(*p, file, 0);
    EXPECT_EQ(p->stepCommands[1], "");
    EXPECT_FLOAT_EQ(p->fadeUpTimes[1], 1.5f); // the step fade time
    EXPECT_FLOAT_EQ(p->delayUpTimes[1], 9.0f);
    EXPECT_EQ(p->nextScene[2], 0);
}

TEST_F(SequenceLoading, DamagedFileChangesNothingAndClaimsNothing)
{
    patchAll();
    auto p = makePlayback(1);
    std::string bytes = SequenceFile::encode(twoSteps());
    const int16_t tooMany = 40;
    std::memcpy(&bytes[516], &tooMany, 2); // the header promises far more than the file holds
    const auto file = dir / "bad.ASQ";
    writeFileBytes(file, bytes);
    const int32_t stepsBefore = p->stepCount;
    const SequenceLoadReport r = loadSeqenceIntoMemory(*p, file, 0);
    EXPECT_FALSE(r.loaded);
    EXPECT_EQ(r.message.rfind("Sequence Not Recognized ", 0), 0u) << r.message;
    EXPECT_EQ(p->stepCount, stepsBefore);
    EXPECT_EQ(context.show.channelOwner[1], 0);
    EXPECT_EQ(context.show.channelOwner[2], 0);
}

TEST_F(SequenceLoading, MissingFileAndFolder)
{
    auto p = makePlayback(1);
    const SequenceLoadReport gone = loadSeqenceIntoMemory(*p, dir / "gone.ASQ", 0);
    EXPECT_FALSE(gone.loaded);
    EXPECT_EQ(gone.message, " The sequence button file named " + (dir / "gone.ASQ").string() +
                                " has been renamed, deleted, or moved. Please redo Multi Button to fix this issue.");
    const SequenceLoadReport noFolder = loadSeqenceIntoMemory(*p, dir / "nowhere" / "x.ASQ", 0);
    EXPECT_FALSE(noFolder.loaded);
    EXPECT_EQ(noFolder.message, "");
    writeFileBytes(dir / "empty.ASQ", "");
    const SequenceLoadReport empty = loadSeqenceIntoMemory(*p, dir / "empty.ASQ", 0);
    EXPECT_FALSE(empty.loaded);
    EXPECT_EQ(empty.message, "");
}

TEST_F(SequenceLoading, MoreUniversesThanTheShowLoadsWhatFits)
{
    patchAll();
    auto p = makePlayback(1);
    SequenceData d = twoSteps(3);
    d.universes[1].level(1, 5) = 99;
    const SequenceLoadReport r = loadSeqenceIntoMemory(*p, saved(d), 0);
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(r.message, "This Sequence cannot be played back. Please add 2 Universes");
    EXPECT_EQ(p->stepValue(1, 1), 100);
    EXPECT_EQ(p->stepCount, 2);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 3.0f); // the timing records were still found
    EXPECT_EQ(getTriggerType(*p), 3);
}

TEST_F(SequenceLoading, TriggerModeFromTheFile)
{
    patchAll();
    struct Case {
        const char* text;
        int32_t before; // trigger set before loading
        int32_t expect; // getTriggerType afterwards
    };
    const Case cases[] = {{"TrUe", 0, 1}, {"false", 1, 3}, {"2", 1, 2}, {"1", 0, 1}, {"abc", 1, 3}, {"7", 2, 2}};
    for (const Case& k : cases) {
        auto p = makePlayback(1);
        setTriggerType(*p, k.before);
        SequenceData d = twoSteps();
        d.triggerModeText = k.text;
        loadSeqenceIntoMemory(*p, saved(d), 0);
        EXPECT_EQ(getTriggerType(*p), k.expect) << k.text;
    }
}

TEST_F(SequenceLoading, CrossFadeArgument)
{
    patchAll();
    SequenceData d = twoSteps();
    d.fadeFromCurrentScene = false;
    const auto file = saved(d);
    auto fromFile = makePlayback(1);
    fromFile->fadeFromCurrentScene = true;
    loadSeqenceIntoMemory(*fromFile, file, 0);
    EXPECT_FALSE(fromFile->fadeFromCurrentScene);

    auto always = makePlayback(2);
    loadSeqenceIntoMemory(*always, file, 1);
    EXPECT_TRUE(always->fadeFromCurrentScene);

    auto leave = makePlayback(3);
    leave->fadeFromCurrentScene = true;
    leave->fadeFromCurrentFadeUpTime = 7.0f;
    loadSeqenceIntoMemory(*leave, saved(twoSteps(), "b.ASQ"), 2);
    EXPECT_TRUE(leave->fadeFromCurrentScene);
    EXPECT_FLOAT_EQ(leave->fadeFromCurrentFadeUpTime, 7.0f);
}

TEST_F(SequenceLoading, PriorityDecidesAgainstAnotherPlayback)
{
    patchAll();
    auto a = makePlayback(1, 7);
    context.show.channelOwner[1] = 1;
    a->setStepValue(1, 1, 42);
    auto b = makePlayback(2, 5);
    loadSeqenceIntoMemory(*b, saved(twoSteps()), 0);
    EXPECT_EQ(context.show.channelOwner[1], 1);
    EXPECT_EQ(b->stepValue(1, 1), 0); // nothing stored for the channel it could not take
    EXPECT_EQ(context.show.channelOwner[2], 2);

    auto c = makePlayback(3, 7);
    loadSeqenceIntoMemory(*c, saved(twoSteps(), "c.ASQ"), 0);
    EXPECT_EQ(context.show.channelOwner[1], 3); // equal priority: the later claimant
    EXPECT_EQ(c->stepValue(1, 1), 100);
}

TEST_F(SequenceLoading, PriorityTenTakesTheWholeFixtureAtLoad)
{
    patchAll();
    context.show.fixtureTypeSlot(1).ChannelsUsed = 4;
    context.show.fixtureCount = 1;
    context.show.fixtures[1].fixtureType = 1;
    context.show.fixtures[1].fixtureStartChannel = 1;
    context.show.channelOwner[3] = context.show.channelOwner[4] = 5;
    auto p = makePlayback(1, 10);
    loadSeqenceIntoMemory(*p, saved(twoSteps()), 0);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(context.show.channelOwner[c], 1) << c;
}

TEST_F(SequenceLoading, RefreshFromTheFileTakesChangesOnDisk)
{
    patchAll();
    auto p = makePlayback(1);
    SequenceData d = twoSteps();
    const auto file = saved(d);
    loadSeqenceIntoMemory(*p, file, 0);
    cmdGo_Click(*p);
    p->tick(); // now on step 1
    ASSERT_EQ(p->currentStep, 1);
    d.universes[0].level(1, 1) = 180;
    saved(d);
    const SequenceLoadReport r = refreshPlaybackChannels(*p);
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(p->stepValue(1, 1), 180);
    EXPECT_EQ(level(1), 180); // the current step's level is written at once
}

// A refresh takes what was read of a file while the file stays as it is on disk: it does
// not read it again, yet still puts back what the playback lost of it (a value changed in
// memory, a channel another playback held at the load), and an edit of the file, even one
// that keeps its size and modification time, comes in.
TEST_F(SequenceLoading, RefreshReadsTheFileOnlyWhenItChangedOnDisk)
{
    patchAll();
    int reads = 0;
    context.playbackContext.sequenceFiles.setReader([&reads](const std::filesystem::path& f) {
        ++reads;
        return SequenceFileCache::readFile(f);
    });
    auto other = makePlayback(1, 7);
    context.show.channelOwner[1] = 1;
    auto p = makePlayback(2, 5);
    SequenceData d = twoSteps();
    const auto file = saved(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(250)); // past the file clock's grain
    ASSERT_TRUE(loadSeqenceIntoMemory(*p, file, 0).loaded);
    ASSERT_EQ(reads, 1);
    ASSERT_EQ(p->stepValue(1, 1), 0) << "channel 1 is the other playback's";

    p->setStepValue(2, 1, 5);
    ASSERT_TRUE(refreshPlaybackChannels(*p).loaded);
    EXPECT_EQ(p->stepValue(2, 1), 30) << "the file's value is put back";
    EXPECT_EQ(p->stepValue(1, 1), 0);

    context.show.channelOwner[1] = 0;
    ASSERT_TRUE(refreshPlaybackChannels(*p).loaded);
    EXPECT_EQ(p->stepValue(1, 1), 100) << "the freed channel is taken";
    EXPECT_EQ(p->stepValue(1, 2), 200);
    EXPECT_EQ(reads, 1);

    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    d.universes[0].level(2, 1) = 180;
    writeFileBytes(file, SequenceFile::encode(d));
    const std::array<struct timespec, 2> times{before.st_mtim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times.data(), 0), 0);
    ASSERT_TRUE(refreshPlaybackChannels(*p).loaded);
    EXPECT_EQ(p->stepValue(1, 2), 180);
    EXPECT_EQ(reads, 2);
}

// A refresh keeps the held list without listing it again from every row: what it changed
// is in the list it leaves, as in a listing made afresh. Each change alone, one refresh
// after the other: a channel the mask hands over with nothing in any step, then a value in
// a channel no step held.
TEST_F(SequenceLoading, RefreshLeavesTheHeldListAsAListingAfreshWouldHoldIt)
{
    patchAll();
    patch(3, "gobo");
    patch(4, "dimmer");
    auto p = makePlayback(1);
    SequenceData d = twoSteps();
    const auto file = saved(d);
    loadSeqenceIntoMemory(*p, file, 0);
    cmdGo_Click(*p);
    p->tick();
    ASSERT_EQ(context.show.channelOwner[3], 0);
    const std::function<void()> changes[] = {[&] { d.universes[0].mask[2] = 255; },
                                             [&] { d.universes[0].level(2, 4) = 77; }};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "mask" : "value");
        const int32_t stampBefore = p->loadStamp;
        changes[k]();
        saved(d);
        ASSERT_TRUE(refreshPlaybackChannels(*p).loaded);
        EXPECT_NE(p->loadStamp, stampBefore) << "the blind values' stamp is new";
        const std::vector<int32_t> kept = p->heldChannels();
        p->walkEveryChannel(false); // lists again from every row
        const std::vector<int32_t>& fresh = p->heldChannels();
        for (const int32_t c : fresh)
            EXPECT_TRUE(std::binary_search(kept.begin(), kept.end(), c)) << "channel " << c << " left the list";
        EXPECT_TRUE(std::binary_search(fresh.begin(), fresh.end(), k == 0 ? 3 : 4));
    }
    EXPECT_EQ(context.show.channelOwner[3], 1);
}

TEST_F(SequenceLoading, RefreshFromTheFileLeavesAChannelWithoutAFunction)
{
    patchAll();
    auto p = makePlayback(1);
    SequenceData d = twoSteps();
    const auto file = saved(d);
    loadSeqenceIntoMemory(*p, file, 0);
    ASSERT_EQ(p->stepValue(2, 1), 30);
    // Channel 2 loses its function; the file then changes it and channel 1.
    context.show.channelFunction[2] = "none";
    d.universes[0].level(1, 2) = 90;
    d.universes[0].level(2, 1) = 210;
    saved(d);
    EXPECT_TRUE(refreshPlaybackChannels(*p).loaded);
    EXPECT_EQ(p->stepValue(2, 1), 30);
    EXPECT_EQ(p->stepValue(1, 2), 210);
}

TEST_F(SequenceLoading, RefreshFromMemoryForALivePlayback)
{
    patchAll();
    auto p = makePlayback(1);
    auto other = makePlayback(2, 9);
    p->setMaxSequenceSteps(2);
    p->setStepValue(1, 2, 50);
    p->setStepValue(2, 1, 60);
    context.show.channelOwner[2] = 2;
    p->iAmLivePlayback = true;
    refreshPlaybackChannels(*p);
    EXPECT_EQ(context.show.channelOwner[1], 1);
    EXPECT_EQ(context.show.channelOwner[2], 1); // a live playback takes it without a priority test
    p->iAmLivePlayback = false;
    context.show.channelOwner[2] = 2;
    p->theSequenceFilename.clear();
    refreshPlaybackChannels(*p); // no file: from memory, free channels only
    EXPECT_EQ(context.show.channelOwner[2], 2);
}

TEST_F(SequenceLoading, SequenceWithoutStepsClaimsItsMask)
{
    patchAll();
    auto p = makePlayback(1);
    SequenceData d;
    d.resize(1, 0);
    d.universes[0].mask[1] = 255;
    d.triggerModeText = "0";
    const SequenceLoadReport r = loadSeqenceIntoMemory(*p, saved(d), 0);
    EXPECT_TRUE(r.loaded);
    EXPECT_EQ(p->stepCount, 0);
    EXPECT_EQ(p->currentStep, 0);
    EXPECT_EQ(context.show.channelOwner[2], 1);
    EXPECT_EQ(context.show.channelOwner[1], 0);
    EXPECT_EQ(getTriggerType(*p), 3);
}

// Without its own fade times a sequence runs with the waits, jumps and times the playback
// held and no commands; the file's timing stays with the playback, a save writes it back,
// and switching the own times on brings it in.
TEST_F(SequenceLoading, OwnFadeTimesOffRunsWithoutTheFilesWaitsJumpsAndCommands)
{
    patchAll();
    auto p = makePlayback(1);
    SequenceData d = twoSteps();
    d.useSequenceFadeTime = false;
    const auto file = saved(d);
    p->delayUpTimes[1] = 7.0f; // what the playback held
    ASSERT_TRUE(loadSeqenceIntoMemory(*p, file, 0).loaded);
    EXPECT_FALSE(p->useSequenceFadeTime);
    EXPECT_EQ(p->stepCommands[1], "");
    EXPECT_EQ(p->nextScene[2], 0);
    EXPECT_FALSE(p->waitForGo[2]);
    EXPECT_FLOAT_EQ(p->delayUpTimes[1], 7.0f);
    EXPECT_FLOAT_EQ(p->followTimes[1], 0.0f);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 1.5f); // the times in force: the step fade time
    EXPECT_FLOAT_EQ(p->originalFadeUpTimes[2], 3.0f);

    // It runs past step 2, which the file holds for GO, and obeys no jump: 1, 2, 1, 2 as
    // Auto Trigger runs any sequence, never waiting.
    setTriggerType(*p, 1);
    cmdGo_Click(*p);
    std::vector<int32_t> visited;
    for (int t = 0; t < 400 && visited.size() < 4; ++t) {
        p->tick();
        if (visited.empty() || visited.back() != p->currentStep)
            visited.push_back(p->currentStep);
    }
    EXPECT_TRUE(p->isRunning) << "the file's wait for GO is not obeyed";
    EXPECT_GE(visited.size(), 4u);
    EXPECT_TRUE(host.commands.empty()) << "the file's step command is not run";

    // Saving again keeps the file's waits, jumps, commands and times.
    p->stepCount = 2;
    SaveSequenceRequest again;
    again.DoNotAskMe = true;
    again.autoPlay = "0";
    prompter.messageAnswers.push_back(MessageAnswer::Yes); // replace the file
    const SaveSequenceResult res = saveSequence(*p, again);
    ASSERT_TRUE(res.saved) << res.message;
    const SequenceData back = SequenceFile::read(file);
    for (std::size_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s + 1);
        EXPECT_EQ(back.steps[s].command, s == 0 ? "1,Other.ASQ,2,0" : "");
        EXPECT_EQ(back.steps[s].nextScene, d.steps[s].nextScene);
        EXPECT_EQ(back.steps[s].waitForGo, d.steps[s].waitForGo);
        EXPECT_FLOAT_EQ(back.steps[s].fadeUpTime, d.steps[s].fadeUpTime);
        EXPECT_FLOAT_EQ(back.steps[s].delayUpTime, d.steps[s].delayUpTime);
        EXPECT_FLOAT_EQ(back.steps[s].followTime, d.steps[s].followTime);
    }

    // Switching the own times on puts the file's timing in force.
    setUseSequenceFadetime(*p, true);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 3.0f);
    EXPECT_EQ(p->stepCommands[1], "1,Other.ASQ,2,0");
    EXPECT_EQ(p->nextScene[2], 1);
    EXPECT_TRUE(p->waitForGo[2]);
    EXPECT_FLOAT_EQ(p->delayUpTimes[1], 0.5f);
    EXPECT_TRUE(p->keptFileTimings.empty());
}

TEST_F(SequenceLoading, KeptTimingsDoNotOutliveTheirSequence)
{
    patchAll();
    auto p = makePlayback(1);
    SequenceData off = twoSteps();
    off.useSequenceFadeTime = false;
    loadSeqenceIntoMemory(*p, saved(off, "off.ASQ"), 0);
    ASSERT_EQ(p->keptFileTimings.size(), 2u);
    SequenceData on = twoSteps();
    on.steps[0].command = "";
    loadSeqenceIntoMemory(*p, saved(on, "on.ASQ"), 0);
    EXPECT_TRUE(p->keptFileTimings.empty());
    EXPECT_EQ(p->stepCommands[1], "");
    loadSeqenceIntoMemory(*p, dir / "off.ASQ", 0);
    p->clearsequence();
    EXPECT_TRUE(p->keptFileTimings.empty());
}

// Each kind of refusal leaves the playback as it was, and the next save without a dialog
// writes the sequence the playback held to its own file, not over the refused one.
TEST_F(SequenceLoading, RefusedFileChangesNothing)
{
    patchAll();
    context.settings = ZelIni(dir / "zel.ini");
    const auto good = saved(twoSteps(), "good.ASQ");
    std::string damagedHeader = SequenceFile::encode(twoSteps());
    const int16_t tooMany = 40;
    std::memcpy(&damagedHeader[516], &tooMany, 2);
    std::string overflow = SequenceFile::encode(twoSteps());
    std::memcpy(&overflow[2 * 608 + 518], "1E999", 5); // the mask's fade-down text
    SequenceData big;
    big.resize(1, 600);

    struct Case {
        const char* what;
        std::string bytes; // empty with make false: no file at all
        bool make = true;
        const char* limitMB = "";
        const char* messageStart;
    };
    const Case cases[] = {
        {"missing file", "", false, "", " The sequence button file named "},
        {"empty file", "", true, "", ""},
        {"damaged header", damagedHeader, true, "", "Sequence Not Recognized the file is shorter"},
        {"number overflow", overflow, true, "", "Sequence Not Recognized the fade-down time"},
        {"over the memory limit", SequenceFile::encode(big), true, "1", "Sequence Not Loaded: its 600 steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = makePlayback(2);
        ASSERT_TRUE(loadSeqenceIntoMemory(*p, good, 0).loaded);
        p->iAmLivePlayback = true;
        p->alteredPlayback = true;
        p->livePlaybackName = "Front wash";
        p->stopAndClearAfterFadeOut = true;
        p->transport.reversed = true;
        p->setStepValue(1, 1, 77); // a change in memory the next save is to write
        context.show.currentPlayback = 6;
        const int32_t capacity = p->stepCapacity();
        const std::size_t tableBytes = p->stepRows().bytes();
        context.settings.setText(kSequenceMemoryLimitSection, kSequenceMemoryLimitKey, c.limitMB);

        const auto refused = dir / "refused.ASQ";
        std::filesystem::remove(refused);
        if (c.make)
            writeFileBytes(refused, c.bytes);
        const SequenceLoadReport r = loadSeqenceIntoMemory(*p, refused, 0);
        EXPECT_FALSE(r.loaded);
        EXPECT_EQ(r.message.rfind(c.messageStart, 0), 0u) << r.message;
        EXPECT_EQ(p->theSequenceFilename, good.string());
        EXPECT_TRUE(p->iAmLivePlayback);
        EXPECT_TRUE(p->alteredPlayback);
        EXPECT_EQ(p->livePlaybackName, "Front wash");
        EXPECT_TRUE(p->stopAndClearAfterFadeOut);
        EXPECT_TRUE(p->transport.reversed);
        EXPECT_EQ(context.show.currentPlayback, 6);
        EXPECT_EQ(p->stepCount, 2);
        EXPECT_EQ(p->stepCapacity(), capacity) << "nothing was sized for the refused file";
        EXPECT_EQ(p->stepRows().bytes(), tableBytes);

        SaveSequenceRequest save;
        save.DoNotAskMe = true;
        save.autoPlay = "0";
        prompter.messageAnswers.push_back(MessageAnswer::Yes); // replace the file
        const SaveSequenceResult res = saveSequence(*p, save);
        ASSERT_TRUE(res.saved) << res.message;
        EXPECT_EQ(SequenceFile::read(good).universes[0].level(1, 1), 77);
        if (c.make)
            EXPECT_EQ(readFileBytes(refused), c.bytes) << "the refused file is left as it was";
        else
            EXPECT_FALSE(std::filesystem::exists(refused));
        saved(twoSteps(), "good.ASQ");
        context.show.channelOwner.assign(context.show.channelOwner.size(), 0);
    }
}

TEST_F(SequenceLoading, MemoryLimitSetting)
{
    context.settings = ZelIni(dir / "zel.ini");
    constexpr std::uintmax_t mb = 1024 * 1024;
    EXPECT_EQ(sequenceMemoryLimitBytes(context.settings), 1024 * mb);
    for (const auto& [text, limit] : {std::pair{"256", 256 * mb}, std::pair{" 2048 ", 2048 * mb},
                                      std::pair{"lots", 1024 * mb}, std::pair{"0", 1024 * mb}, std::pair{"-5", 1024 * mb}}) {
        context.settings.setText(kSequenceMemoryLimitSection, kSequenceMemoryLimitKey, text);
        EXPECT_EQ(sequenceMemoryLimitBytes(context.settings), limit) << text;
    }
    // The largest sequence a file can hold, in a 64-universe show, is far over the default;
    // a sequence of 20 steps in one universe is far under it.
    const SequenceFile::Shape largest{kMaxSequenceSteps, 64, 608ull * 65 * 32768};
    EXPECT_GT(sequenceLoadBytes(largest, 64 * 512, 10, true), 1024 * mb);
    const SequenceFile::Shape small{20, 1, 608ull * 2 * 21};
    EXPECT_LT(sequenceLoadBytes(small, 64 * 512, 10, true), 16 * mb);
}

TEST_F(SequenceLoading, SequenceUnderTheLimitLoads)
{
    patchAll();
    context.settings = ZelIni(dir / "zel.ini");
    context.settings.setText(kSequenceMemoryLimitSection, kSequenceMemoryLimitKey, "64");
    SequenceData big;
    big.resize(1, 300);
    auto p = makePlayback(2);
    const SequenceLoadReport r = loadSeqenceIntoMemory(*p, saved(big, "big.ASQ"), 0);
    EXPECT_TRUE(r.loaded) << r.message;
    EXPECT_EQ(p->stepCount, 300);
}

// A file replaced on disk under a running playback and then refreshed: a damaged number
// refuses the file, and the playback runs on with the steps it had.
TEST_F(SequenceLoading, RefreshOfADamagedReplacementIsRefusedAndPlayOn)
{
    patchAll();
    auto p = makePlayback(1);
    SequenceData d = twoSteps();
    d.triggerModeText = "1";
    for (SequenceStep& st : d.steps) {
        st.stepFadeTime = st.fadeUpTime = st.fadeDownTime = 0.1f;
        st.delayUpTime = st.delayDownTime = 0.0f;
        st.followTime = 0.1f;
        st.waitForGo = false;
        st.nextScene = 0;
        st.command.clear();
    }
    const auto file = saved(d);
    ASSERT_TRUE(loadSeqenceIntoMemory(*p, file, 0).loaded);
    cmdGo_Click(*p);
    p->tick();
    ASSERT_TRUE(p->isRunning);

    for (const char* bad : {"1E999", "NaN", "1E"}) {
        SCOPED_TRACE(bad);
        std::string bytes = SequenceFile::encode(d);
        std::string field(bad);
        field.resize(50, ' ');
        std::memcpy(&bytes[2 * 608 + 518], field.data(), 50);
        writeFileBytes(file, bytes);
        SequenceLoadReport r;
        EXPECT_NO_THROW(r = refreshPlaybackChannels(*p));
        EXPECT_FALSE(r.loaded);
        EXPECT_EQ(r.message.rfind("Sequence Not Recognized ", 0), 0u) << r.message;
        EXPECT_EQ(p->stepValue(1, 2), 200);
        EXPECT_TRUE(p->isRunning);
    }
    std::vector<int32_t> visited{p->currentStep};
    for (int t = 0; t < 60; ++t) {
        p->tick();
        if (visited.back() != p->currentStep)
            visited.push_back(p->currentStep);
    }
    EXPECT_TRUE(p->isRunning);
    EXPECT_GE(visited.size(), 3u) << "the playback goes on stepping";

    // A replacement too large for the memory limit is refused before anything is sized.
    context.settings = ZelIni(dir / "zel.ini");
    context.settings.setText(kSequenceMemoryLimitSection, kSequenceMemoryLimitKey, "1");
    SequenceData big;
    big.resize(4, 300);
    saved(big);
    const int32_t capacity = p->stepCapacity();
    const SequenceLoadReport r = refreshPlaybackChannels(*p);
    EXPECT_EQ(r.message.rfind("Sequence Not Loaded: its 300 steps", 0), 0u) << r.message;
    EXPECT_EQ(p->stepCount, 2);
    EXPECT_EQ(p->stepCapacity(), capacity);
    EXPECT_TRUE(p->isRunning);
}

} // namespace
