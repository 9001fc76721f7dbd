// The preset events travel with the sequence: a save writes them beside the .ASQ within the
// saved sequence's steps, a load makes them the playback's list, and a damaged .UQF is
// reported without touching the lists.
#include "PlaybackTestSupport.h"

#include "engine/show/UqfFile.h"
#include "engine/playback/SequenceLoading.h"
#include "engine/playback/SequenceSaving.h"
#include "engine/show/clsPalettePreset.h"
#include "support/TempDir.h"

#include <limits>

using namespace brillor;
using namespace brillor::test;

namespace {

// No limit on what a read of preset events may take.
constexpr std::uintmax_t kAnySize = std::numeric_limits<std::uintmax_t>::max();

class SequencePresetEvents : public PlaybackFixture {
protected:
    TempDir dir;
    std::unique_ptr<Playback> saved, current;

    void SetUp() override
    {
        PlaybackFixture::SetUp();
        context.programFolder = dir.path();
        context.show.currentConfigurationFile = "Club.ACF";
        patch(1, "dimmer");
        patch(2, "dimmer");
        saved = makePlayback(2);
        current = makePlayback(1);
        loadSteps(*saved, {{{1, 10}}, {{1, 20}}, {{1, 30}}});
        loadSteps(*current, std::vector<std::map<int32_t, int32_t>>(8, {{2, 5}}));
        context.show.currentPlayback = 1;
    }

    clsEvent colourAt(int32_t step)
    {
        clsEvent e;
        e.eventType = "Color";
        e.eventName = "255";
        e.eventStepNumber = step;
        e.setEventFixtureNumbers("1,");
        return e;
    }

    SaveSequenceRequest quiet(const std::string& name)
    {
        SaveSequenceRequest r;
        r.DoNotAskMe = true;
        r.fileNameOverride = name;
        r.autoPlay = "1";
        return r;
    }
};

TEST_F(SequencePresetEvents, SaveWritesTheEventsWithinTheSavedSequencesSteps)
{
    context.presetEvents.eventCollection->push_back(colourAt(7));
    context.presetEvents.eventCollection->push_back(colourAt(2));
    const SaveSequenceResult res = saveSequence(*saved, quiet("Warm"));
    ASSERT_TRUE(res.saved) << res.message;
    EXPECT_EQ(res.message, "");
    const UqfFile::ReadResult read = UqfFile::read(res.presetEventsFile, kAnySize);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.events.size(), 2u);
    // Playback 2 has 3 steps; the current playback's 8 do not matter.
    EXPECT_EQ(read.events[0].eventStepNumber, 3);
    EXPECT_EQ(read.events[1].eventStepNumber, 2);
    EXPECT_TRUE(context.presetEvents.eventCollection->empty()) << "released after the write";

    // Loading makes them the playback's list and the desk's.
    auto other = makePlayback(3);
    const SequenceLoadReport load = loadSeqenceIntoMemory(*other, res.file, 0);
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.message, "");
    ASSERT_EQ(other->eventPresetCls().myEventCollection->size(), 2u);
    EXPECT_EQ(context.presetEvents.eventCollection, other->eventPresetCls().myEventCollection);
}

TEST_F(SequencePresetEvents, DamagedEventsFileIsReportedAndChangesNoList)
{
    const SaveSequenceResult res = saveSequence(*saved, quiet("Cool"));
    ASSERT_TRUE(res.saved);
    writeFileBytes(res.presetEventsFile, std::string(1000, ' '));
    context.presetEvents.eventCollection->push_back(colourAt(1));
    const SharedEventCollection desk = context.presetEvents.eventCollection;
    const SharedEventCollection own = current->eventPresetCls().myEventCollection;
    const SequenceLoadReport load = loadSeqenceIntoMemory(*current, res.file, 0);
    EXPECT_TRUE(load.loaded) << "the sequence itself is fine";
    EXPECT_EQ(load.message.rfind("Sequence Not Recognized ", 0), 0u) << load.message;
    EXPECT_EQ(context.presetEvents.eventCollection, desk);
    EXPECT_EQ(current->eventPresetCls().myEventCollection, own);
}

// The events are bounded like the sequence: a file whose events would take more than the
// sequence memory limit is refused from its size, and the playback keeps its own list.
TEST_F(SequencePresetEvents, EventsBeyondTheMemoryLimitAreRefused)
{
    const SaveSequenceResult res = saveSequence(*saved, quiet("Crowded"));
    ASSERT_TRUE(res.saved);
    // 500 events, 708 kB on disk: more than 1 MB once read and decoded.
    ASSERT_EQ(UqfFile::write(res.presetEventsFile, EventCollection(500, colourAt(1)), 3), "");
    ASSERT_GT(UqfFile::loadBytes(500), 1024u * 1024u);
    context.settings.setText(kSequenceMemoryLimitSection, kSequenceMemoryLimitKey, "1");
    const SharedEventCollection own = current->eventPresetCls().myEventCollection;
    const SequenceLoadReport load = loadSeqenceIntoMemory(*current, res.file, 0);
    EXPECT_TRUE(load.loaded) << "the sequence itself fits";
    EXPECT_EQ(load.message.rfind("Preset Events Not Loaded: the 500 preset events of Crowded.UQF", 0), 0u)
        << load.message;
    EXPECT_EQ(current->eventPresetCls().myEventCollection, own);

    // Under a limit it fits, the same file loads whole.
    context.settings.setText(kSequenceMemoryLimitSection, kSequenceMemoryLimitKey, "2");
    const SequenceLoadReport again = loadSeqenceIntoMemory(*current, res.file, 0);
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(current->eventPresetCls().myEventCollection->size(), 500u);
}

TEST_F(SequencePresetEvents, FileDialogRefusesPlacesOutsideSequences)
{
    SaveSequenceRequest r = quiet("");
    r.DoNotAskMe = false;
    prompter.fileAnswers.push_back((dir.path() / "Elsewhere").string());
    const SaveSequenceResult res = saveSequence(*saved, r);
    EXPECT_FALSE(res.saved);
    EXPECT_FALSE(res.message.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Elsewhere.ASQ"));
}

TEST_F(SequencePresetEvents, PageNameCannotLeaveTheSequencesFolder)
{
    SaveSequenceRequest r = quiet("Escape");
    r.currentPage = "../../..";
    const SaveSequenceResult res = saveSequence(*saved, r);
    EXPECT_FALSE(res.saved);
    EXPECT_FALSE(res.message.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Escape.ASQ"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Sequences" / "Escape.ASQ"));
}

} // namespace
