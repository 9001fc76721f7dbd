#include "support/RegistryFixture.h"

#include "support/OutputFakes.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using PlaybackRegistryTest = RegistryFixture;

TEST_F(PlaybackRegistryTest, StartUpNumbersPositionsAndAddsFaderStrips)
{
    startUp();
    ASSERT_EQ(registry.DocumentCount(), 8);
    EXPECT_THAT(numbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    EXPECT_EQ(at(3).heading, "  Playback #: 3");
    EXPECT_FALSE(at(3).visible);
    EXPECT_EQ(at(3).numberSetCount, 1);
    EXPECT_EQ(submasters.strips.back(), "8||8");
    // After start-up with every window hidden the first playback is 1.
    EXPECT_EQ(registry.returnFirstPlayback(), 1);
    EXPECT_EQ(registry.returnNumberOfPlaybacksActive(), 0);
}

// A message goes to the operator, or to the log of the quiet scope made last; its end gives
// the messages back to the scope around it.
TEST_F(PlaybackRegistryTest, QuietScopesKeepMessagesFromTheOperatorAndNest)
{
    RecordingErrorLog outer, inner;
    {
        PlaybackRegistry::QuietMessages quietOuter(registry, outer);
        registry.tell("a");
        {
            PlaybackRegistry::QuietMessages quietInner(registry, inner);
            registry.tell("b");
        }
        registry.tell("c");
    }
    registry.tell("d");
    EXPECT_THAT(outer.lines, ElementsAre("a", "c"));
    EXPECT_THAT(inner.lines, ElementsAre("b"));
    EXPECT_THAT(prompter.messages(), ElementsAre("d"));
}

TEST_F(PlaybackRegistryTest, RequestedNumberLandsAtNextPositionAndLookupsStillFindIt)
{
    startUp();
    registry.clkAddPlaybackControl(12, false, false, false);
    // Every window is hidden, so a free request creates nothing...
    registry.clkAddPlaybackControl(0, false, false, false);
    EXPECT_EQ(registry.DocumentCount(), 9);
    // ...until none is hidden: then the new window takes the next position as its number.
    for (auto* w : windows)
        w->visible = true;
    registry.clkAddPlaybackControl(0, false, false, false);
    EXPECT_THAT(numbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 12, 10));
    EXPECT_EQ(registry.first(12), &at(9));
    EXPECT_EQ(registry.first(10), &at(10));
    EXPECT_EQ(registry.first(9), nullptr);
}

TEST_F(PlaybackRegistryTest, DuplicateNumbersFirstEveryAndLast)
{
    startUp();
    registry.clkAddPlaybackControl(12, false, false, false); // position 9
    for (auto* w : windows)
        w->visible = true;
    registry.clkAddPlaybackControl(0, false, true, false);  // position 10, number 10
    registry.clkAddPlaybackControl(0, false, true, false);  // 11
    registry.clkAddPlaybackControl(0, false, true, false);  // position 12, number 12 again
    ASSERT_THAT(numbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 12, 10, 11, 12));

    EXPECT_EQ(registry.first(12), &at(9));
    EXPECT_EQ(registry.last(12), &at(12));
    EXPECT_THAT(registry.every(12), ElementsAre(&at(9), &at(12)));
    EXPECT_EQ(registry.first(3), registry.last(3));
    EXPECT_EQ(registry.last(99), nullptr);
    EXPECT_THAT(registry.every(99), IsEmpty());

    // A request for the number shows every carrier and sets live flags on each, headings
    // unchanged, current playback unchanged.
    show.currentPlayback = 2;
    at(9).visible = at(12).visible = false;
    registry.clkAddPlaybackControl(12, false, true, true);
    EXPECT_TRUE(at(9).visible && at(12).visible);
    EXPECT_TRUE(at(9).live && at(12).live);
    EXPECT_EQ(at(12).liveName, "Use Presets to Create");
    EXPECT_EQ(at(12).heading, "  Playback #: 12");
    EXPECT_EQ(show.currentPlayback, 2);
    EXPECT_EQ(registry.DocumentCount(), 12);
}

TEST_F(PlaybackRegistryTest, FreeRequestReusesFirstHiddenWindow)
{
    startUp();
    for (auto* w : windows)
        w->visible = true;
    at(4).visible = false;
    at(6).visible = false;
    at(4).sequenceFile = "old.asq";

    // Not to be shown: nothing changes, nothing is created, the last strip is offered again.
    submasters.strips.clear();
    registry.clkAddPlaybackControl(0, false, false, false);
    EXPECT_EQ(registry.DocumentCount(), 8);
    EXPECT_FALSE(at(4).visible);
    EXPECT_EQ(at(4).sequenceFile, "old.asq");
    EXPECT_THAT(submasters.strips, ElementsAre("8||8"));

    // To be shown as a live playback: the first hidden window is shown, cleared, made current.
    registry.clkAddPlaybackControl(0, false, true, true);
    EXPECT_EQ(registry.DocumentCount(), 8);
    EXPECT_TRUE(at(4).visible);
    EXPECT_EQ(at(4).sequenceFile, "");
    EXPECT_EQ(show.currentPlayback, 4);
    EXPECT_TRUE(at(4).live);
    EXPECT_EQ(at(4).heading, "LIVE Playback:4");
    EXPECT_FALSE(at(6).visible);
}

TEST_F(PlaybackRegistryTest, FreeRequestFromProgrammingWindowCreatesOnlyTheFirstWindow)
{
    registry.clkAddPlaybackControl(0, true, true, false); // empty list: created
    ASSERT_EQ(registry.DocumentCount(), 1);
    EXPECT_TRUE(at(1).visible);
    EXPECT_EQ(show.currentPlayback, 1);
    registry.clkAddPlaybackControl(0, true, false, false); // none hidden, from the desk: nothing
    EXPECT_EQ(registry.DocumentCount(), 1);
    registry.clkAddPlaybackControl(-3, false, true, false); // negative: nothing at all
    EXPECT_EQ(registry.DocumentCount(), 1);
}

TEST_F(PlaybackRegistryTest, LoadSequenceChoosesFirstFreePlayback)
{
    startUp();
    at(1).running = true;                       // busy: running
    at(2).sequenceFile = "/x/Sequences/a.asq";  // busy: loaded
    at(3).sequenceFile = "/x/Sequences/b.asq";  // loaded, but its fade-out clears it: free
    at(3).fadeOutClears = true;
    show.extras.playbackNames[3] = "Stage";

    int32_t doc = 0;
    EXPECT_EQ(registry.loadSequenceInDoc(doc, "C:\\Shows\\Sequences\\Page 1\\Intro.asq", false, kCrossFadeAlways, 80), 3);
    EXPECT_EQ(doc, 3);
    EXPECT_EQ(at(3).caption, "Intro  ( Playback3)'Stage'");
    EXPECT_THAT(*log, ElementsAre("3:load C:\\Shows\\Sequences\\Page 1\\Intro.asq crossfade 1", "3:dimmer 80",
                                  "3:fadeFromCurrent 1 snap 0", "3:go"));
}

TEST_F(PlaybackRegistryTest, LoadSequenceCaptionsAndFadeChoice)
{
    startUp();
    show.extras.playbackNames.fill("Stage");
    registry.clkAddPlaybackControl(9, false, false, false);
    windows.back()->fadeFromScene = true;

    int32_t doc = 9;
    EXPECT_EQ(registry.loadSequenceInDoc(doc, "Intro.asq", false, false, 0), 9);
    EXPECT_EQ(windows.back()->caption, "Intro  ( Playback9)"); // no user name above 8
    EXPECT_THAT(*log, ElementsAre("9:load Intro.asq", "9:dimmer 0", "9:fadeFromCurrent 1 real 0"));

    log->clear();
    doc = 2;
    at(2).loadMessage = "This sequence has 1 more universe than the show";
    registry.loadSequenceInDoc(doc, "Outro.asq", true, false, 0); // load only
    EXPECT_THAT(*log, ElementsAre("2:load Outro.asq"));
    EXPECT_THAT(prompter.messages(), ElementsAre("This sequence has 1 more universe than the show"));
}

TEST_F(PlaybackRegistryTest, RefusedLoadIsNeitherCaptionedNorStarted)
{
    startUp();
    at(3).loadAccepted = false;
    at(3).loadMessage = "Sequence Not Recognized the file is shorter than one record";
    const std::string caption = at(3).caption;
    int32_t doc = 3;
    EXPECT_EQ(registry.loadSequenceInDoc(doc, "Broken.asq", false, false, 100), 0);
    EXPECT_EQ(doc, 0);
    EXPECT_THAT(*log, ElementsAre("3:load Broken.asq"));
    EXPECT_EQ(at(3).caption, caption);
    EXPECT_THAT(prompter.messages(), ElementsAre("Sequence Not Recognized the file is shorter than one record"));

    log->clear();
    registry.playLoadedSequence(3, true, true, true); // reloading the refused file starts nothing
    EXPECT_EQ(log->front(), "3:load ");
    EXPECT_EQ(std::count_if(log->begin(), log->end(), [](const std::string& c) { return c.find("go") != std::string::npos; }), 0)
        << ::testing::PrintToString(*log);
}

TEST_F(PlaybackRegistryTest, LoadSequenceIntoNumberNoWindowCarriesDoesNothing)
{
    startUp();
    int32_t doc = 42;
    EXPECT_EQ(registry.loadSequenceInDoc(doc, "Intro.asq", false, false, 0), 42);
    EXPECT_EQ(doc, 42);
    EXPECT_THAT(*log, IsEmpty());
    EXPECT_EQ(registry.DocumentCount(), 8);
}

TEST_F(PlaybackRegistryTest, LoadSequenceWhenAllBusyAppendsOrRecovers)
{
    startUp();
    for (auto* w : windows) {
        w->visible = true;
        w->running = true;
    }
    // All busy, none hidden: a hidden window is appended and used.
    int32_t doc = 0;
    EXPECT_EQ(registry.loadSequenceInDoc(doc, "a.asq", true, false, 0), 9);
    EXPECT_EQ(doc, 9);
    EXPECT_FALSE(at(9).visible);

    // All busy and one of them hidden: a shown window with the next number is added,
    // loaded, and the call answers 0 with doc holding the new number.
    at(9).running = true;
    at(9).visible = false;
    doc = 0;
    EXPECT_EQ(registry.loadSequenceInDoc(doc, "b.asq", true, false, 0), 0);
    EXPECT_EQ(doc, 10);
    ASSERT_EQ(registry.DocumentCount(), 10);
    EXPECT_TRUE(at(10).visible);
    EXPECT_EQ(at(10).sequenceFile, "b.asq");
    EXPECT_EQ(show.currentPlayback, 10);
}

TEST_F(PlaybackRegistryTest, LoadSequenceRecoveryRunsOnlyOnce)
{
    // Both windows are busy and hidden, and the next number (3) is carried already, so the
    // recovery only shows that window and still leaves a busy one hidden; the call must end
    // rather than go round again.
    registry.clkAddPlaybackControl(2, false, false, false);
    registry.clkAddPlaybackControl(3, false, false, false);
    at(1).running = at(2).running = true;
    int32_t doc = 0;
    EXPECT_EQ(registry.loadSequenceInDoc(doc, "a.asq", false, false, 0), 0);
    EXPECT_EQ(doc, 0);
    EXPECT_EQ(registry.DocumentCount(), 2);
    EXPECT_TRUE(at(2).visible);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(PlaybackRegistryTest, LoadSequenceFailureIsReported)
{
    startUp();
    struct Failing : FakePlaybackWindow {
        using FakePlaybackWindow::FakePlaybackWindow;
        SequenceLoadReport loadSeqenceIntoMemory(const std::string&, int32_t) override { throw std::runtime_error("File not found"); }
    };
    registry.setWindowFactory([this] { return std::make_unique<Failing>(log); });
    registry.clkAddPlaybackControl(20, false, false, false);
    int32_t doc = 20;
    EXPECT_EQ(registry.loadSequenceInDoc(doc, "gone.asq", false, false, 0), 20);
    EXPECT_THAT(prompter.messages(), ElementsAre("error in loadSequenceInDoc: File not found"));
}

TEST_F(PlaybackRegistryTest, PlayLoadedSequenceStartsOrFallsBackToCurrent)
{
    startUp();
    at(5).sequenceFile = "/x/Sequences/a.asq";
    at(5).currentStep = 3;
    registry.playLoadedSequence(5, true, true, true);
    EXPECT_THAT(*log, ElementsAre("5:load /x/Sequences/a.asq", "5:deskTimes", "5:go", "5:trigger 2",
                                  "5:fadeFromCurrent 3 real 0", "pages:refreshPageOnly"));

    // No playback 30: the current playback (created when missing) starts instead.
    log->clear();
    show.currentPlayback = 14;
    registry.playLoadedSequence(30, true, false, false);
    ASSERT_EQ(registry.DocumentCount(), 9);
    EXPECT_EQ(at(9).number, 14);
    EXPECT_THAT(*log, ElementsAre("14:releaseMyLoneChannels", "14:deskTimes", "14:go", "pages:refreshPageOnly",
                                  "pages:refreshPageOnly"));

    // A current playback of 0 cannot be carried: the request ends without creating anything.
    log->clear();
    show.currentPlayback = 0;
    struct Running : RunningSchedulePort {
        bool scheduleRunning() const override { return true; }
    } running;
    const Subscription seat = registry.schedule.take(running);
    registry.playLoadedSequence(30, false, false, false);
    EXPECT_EQ(registry.DocumentCount(), 9);
    EXPECT_THAT(*log, IsEmpty());
}

TEST_F(PlaybackRegistryTest, FileLookupsCompareUnderSequencesFolder)
{
    startUp();
    at(2).sequenceFile = "/home/op/brillor/Sequences/Page 1/Intro.asq";
    at(6).sequenceFile = "/home/op/brillor/Sequences/Page 1/Intro.asq";
    at(6).running = true;
    int32_t chaser = -1;
    EXPECT_TRUE(registry.returnIfFilenameIsLoaded("Page 1\\Intro.asq", chaser));
    EXPECT_EQ(chaser, 2);
    EXPECT_TRUE(registry.returnIfFilenameIsRunning("Page 1\\Intro.asq", chaser));
    EXPECT_EQ(chaser, 6);
    chaser = -1;
    EXPECT_FALSE(registry.returnIfFilenameIsRunning("Page 1\\Outro.asq", chaser));
    EXPECT_EQ(chaser, -1);
    // A name that leaves the Sequences folder matches nothing.
    at(3).sequenceFile = "/home/op/brillor/Intro.asq";
    EXPECT_FALSE(registry.returnIfFilenameIsLoaded("..\\Intro.asq", chaser));
    EXPECT_EQ(chaser, -1);
}

// Save Show As took the show's folders to a new name: a playback holding a file of the show's
// folder holds the new name's copy and runs on; every other file stays where it is.
TEST_F(PlaybackRegistryTest, APlaybackOfARenamedShowHoldsTheNewNamesCopy)
{
    startUp();
    const std::string root = "/home/op/brillor/Sequences/";
    const struct {
        std::string held, after;
    } rows[] = {
        {root + "Demo/Page 1/Chase.ASQ", root + "Club/Page 1/Chase.ASQ"},
        {root + "demo/Page 2/Sub/Wash.asq", root + "Club/Page 2/Sub/Wash.asq"}, // as the disk spells the folder
        {root + "Demo/../Demo/Page 3/Sweep.ASQ", root + "Club/Page 3/Sweep.ASQ"},
        {root + "Demo Two/Page 1/Chase.ASQ", root + "Demo Two/Page 1/Chase.ASQ"}, // another show's
        {root + "Page 1/Intro.asq", root + "Page 1/Intro.asq"},
        {"/home/op/brillor/Demo/Chase.ASQ", "/home/op/brillor/Demo/Chase.ASQ"}, // outside Sequences
        {"", ""},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i)
        at(static_cast<int32_t>(i + 1)).sequenceFile = rows[i].held;
    at(1).running = true;
    show.life.renamed.raise("Demo", "Club");
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(at(static_cast<int32_t>(i + 1)).sequenceFile, rows[i].after) << rows[i].held;
    EXPECT_TRUE(at(1).running);
    int32_t chaser = 0;
    EXPECT_TRUE(registry.returnIfFilenameIsRunning("Club\\Page 1\\Chase.ASQ", chaser));
    EXPECT_EQ(chaser, 1);
}

TEST_F(PlaybackRegistryTest, WholeRegistryQueries)
{
    startUp();
    EXPECT_FALSE(registry.playBackRunning());
    at(3).visible = at(7).visible = true;
    at(7).sequenceFile = "x.asq";
    at(3).caption = "Intro  ( Playback3)";
    EXPECT_EQ(registry.returnNumberOfPlaybacksActive(), 2);
    EXPECT_EQ(registry.returnFirstPlayback(), 3);
    EXPECT_TRUE(registry.playBackRunning());
    at(7).fadeOutClears = true; // its fade-out will clear it
    EXPECT_FALSE(registry.playBackRunning());
    EXPECT_EQ(registry.returnDocNumberWithCaption("Intro  ( Playback3)"), 3);
    EXPECT_EQ(registry.returnDocNumberWithCaption("Intro"), 1);

    at(2).live = true;
    at(2).liveName = "Blue wash";
    at(5).altered = true;
    at(5).liveName = "Edited";
    EXPECT_EQ(registry.getPlaybackAlias(2), "Blue wash");
    EXPECT_EQ(registry.getPlaybackAlias(5), "Edited");
    EXPECT_EQ(registry.getPlaybackAlias(4), "No");
    EXPECT_EQ(registry.getPlaybackAlias(40), "");
    log->clear();
    registry.clearAllLivePlaybacks();
    EXPECT_THAT(*log, ElementsAre("2:fadeOut snap", "5:fadeOut snap"));
}

TEST_F(PlaybackRegistryTest, StopFadeOutByNameAnswersLastCarriersFlag)
{
    startUp();
    at(2).sequenceFile = at(4).sequenceFile = "/s/a.asq";
    at(2).fadeOutClears = true;
    EXPECT_FALSE(registry.stopFadeOutStatusByName("/s/a.asq"));
    EXPECT_THAT(*log, ElementsAre("2:stopFadeout", "4:stopFadeout"));
    EXPECT_FALSE(registry.stopFadeOutStatusByName("/s/none.asq"));
}

TEST_F(PlaybackRegistryTest, ValueForStepAsksOtherVisiblePlaybacksFromTheEnd)
{
    bool stacked = true;
    int32_t remote = -7;
    EXPECT_EQ(registry.returnValueforStep1(10, 1, stacked, remote), -1); // empty list
    EXPECT_TRUE(stacked);
    EXPECT_EQ(remote, -7);

    startUp();
    for (auto* w : windows)
        w->visible = true;
    at(8).visible = false;
    at(8).step1Values = {{10, 99}};  // hidden: never asked
    at(7).step1Values = {{10, 50}};  // the caller: never asked
    at(3).step1Values = {{10, 0}};
    EXPECT_EQ(registry.returnValueforStep1(10, 7, stacked, remote), 0);
    EXPECT_TRUE(stacked);
    EXPECT_EQ(remote, 3);
    EXPECT_THAT(*log, ElementsAre("6:ask 10", "5:ask 10", "4:ask 10", "3:ask 10"));
}

TEST_F(PlaybackRegistryTest, BlindValuesKeepTheNewestStamp)
{
    registry.setBlindVal(5, 100, 20);
    registry.setBlindVal(5, 60, 19); // older: ignored
    EXPECT_EQ(show.blindValues[5], 100);
    EXPECT_EQ(show.blindValueStamps[5], 20);
    registry.setBlindVal(5, 70, 20); // equal: overwrites
    EXPECT_EQ(show.blindValues[5], 70);
    registry.setBlindVal(0, 1, 99);    // outside the channels: ignored
    registry.setBlindVal(1025, 1, 99);
    EXPECT_EQ(show.blindValueStamps[0], 0);
}

} // namespace
} // namespace brillor::test
