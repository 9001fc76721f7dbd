// The programming desk's strip and its recording commands on the demo show with the real
// playbacks: what the operator's clicks do to the current playback and what the strip
// shows back.
#include "support/DemoShow.h"
#include "support/FakeDeskNeighbours.h"

#include "engine/playback/SequenceFile.h"
#include "engine/programmer/DeskController.h"

#include <gmock/gmock.h>

#include <set>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Reports whatever palette type the test sets as the active one, which decides the events a record
// on the last step drops.
struct ActivePalette final : PaletteWindowService {
    void showPalettes() override {}
    std::string activePaletteType() const override { return type; }
    std::string type;
};

// Builds a preset event from the fields these tests tell events apart by. The name mainly serves
// to recognise which events are left in a collection afterwards.
clsEvent event(const std::string& type, const std::string& fixtures, int32_t step, const std::string& name = "e")
{
    clsEvent e;
    e.eventType = type;
    e.eventName = name;
    e.eventStepNumber = step;
    e.setEventFixtureNumbers(fixtures);
    return e;
}

// Puts a real DeskController on the opened demo show, sharing its show state, main state, playback
// operations and preset events with the real playbacks. Tests act on the desk and check the
// playbacks through ops() and window(), and the strip through the desk's own fields. Requests to
// other windows end in fake neighbours, whose callbacks append to calls, so both their order and
// their absence can be checked.
class DeskControllerTest : public ::testing::Test, protected DemoShow {
protected:
    void SetUp() override
    {
        // An empty string means the show opened. A failure here is fatal, and GoogleTest then
        // skips the test body, which would otherwise use a desk that was never made.
        ASSERT_EQ(open(), "");
        desk = std::make_unique<DeskController>(ctx.show, ctx.mainState, ctx.playbackOperations, ctx.presetEvents,
                                                prompter, neighbours, neighbours, neighbours.peers(stage));
        neighbours.onSelectCurrentChaserActiveFixtures = [this] { calls.push_back("select"); };
        neighbours.onSaveSeq_Click = [this] { calls.push_back("save"); };
        neighbours.onOpenMultiWizard = [this](const std::string& mode) { calls.push_back("wizard " + mode); };
        neighbours.onSwitchWingButton = [this](const std::string& name, bool on) {
            calls.push_back(name + (on ? " on" : " off"));
        };
        neighbours.onOpenClearQuestion = [this] { calls.push_back("question"); };
    }
    std::filesystem::path file(const std::string& name) const
    {
        return SequenceFile::pageFolder(dir.path(), "Demo", "Page 1") / (name + ".ASQ");
    }
    // Loads and starts the sequence on playback n, which becomes visible.
    void load(int32_t n, const std::string& name)
    {
        // A separate variable goes to the load, so n stays the requested number for the calls
        // below.
        int32_t doc = n;
        ctx.playbackRegistry.loadSequenceInDoc(doc, file(name).string(), true, kCrossFadeKeep, 100);
        ctx.playbackOperations.showPlayback(n);
        // The load may already have started the sequence, so it is played only if it is not
        // running. The assertion after it guarantees every test a running playback.
        if (!ops().getChaserFlag(n))
            ctx.playbackRegistry.playLoadedSequence(n, false, false, false);
        ASSERT_TRUE(ops().getChaserFlag(n)) << name;
    }
    PlaybackOperations& ops() { return ctx.playbackOperations; }
    void send(int32_t n, clsEvent e) { ops().sendEventToPlayback(n, e); }
    // The number must have a window, because the pointer is dereferenced as it comes.
    PlaybackWindow& window(int32_t n) { return *ctx.playbackRegistry.first(n); }

    FakeDeskNeighbours neighbours;
    StageView stage{ctx.show, prompter};
    // Declared after the neighbours and the stage it is built with, so it is destroyed before
    // them.
    std::unique_ptr<DeskController> desk;
    std::vector<std::string> calls;
};

// The live name wins over the sequence name although the sequence is still loaded, and it stands
// without the playback number. A number with no window gets the same caption as an empty playback.
TEST_F(DeskControllerTest, CaptionNamesTheCurrentPlaybackItsSequenceOrItsLiveName)
{
    ctx.show.currentPlayback = 3;
    EXPECT_EQ(desk->returnSequenceNameForCurrentChaser(), "Programmer - 3");
    load(3, "Dimmer Fade");
    EXPECT_EQ(desk->returnSequenceNameForCurrentChaser(), "3 - Dimmer Fade");
    window(3).setIAmLivePlayback(true);
    window(3).setLivePlaybackName("Live Look");
    EXPECT_EQ(desk->returnSequenceNameForCurrentChaser(), "Live Look");
    ctx.show.currentPlayback = 40; // no window carries it
    EXPECT_EQ(desk->returnSequenceNameForCurrentChaser(), "Programmer - 40");
}

// Locking raises the current playback's priority to 10, which is what later protects it from the
// locked stop. Unlocking brings it back to 5.
TEST_F(DeskControllerTest, LockModeTogglesOnlyWithTheFirstButtonAndShiftAlone)
{
    ctx.show.currentPlayback = 1;
    load(1, "Dimmer Fade");
    struct Case {
        int32_t button, shift;
    };
    // Shift 3 contains the bit of shift 1 and must still be refused, so the desk has to compare
    // the whole value and not test the one bit.
    for (const Case c : {Case{1, 0}, Case{1, 3}, Case{2, 1}, Case{1, 2}}) {
        desk->cmdAllPlaybacks_MouseDown(c.button, c.shift);
        EXPECT_FALSE(desk->lockDown) << c.button << "/" << c.shift;
        EXPECT_NE(ops().reportPlayBackPriority(1), 10);
    }
    desk->cmdAllPlaybacks_MouseDown(1, 1);
    EXPECT_TRUE(desk->lockDown);
    EXPECT_EQ(desk->lockColour, kDeskRed);
    EXPECT_EQ(ops().reportPlayBackPriority(1), 10);
    desk->cmdAllPlaybacks_MouseDown(1, 1);
    EXPECT_FALSE(desk->lockDown);
    EXPECT_EQ(desk->lockColour, kDeskDarkGrey);
    EXPECT_EQ(ops().reportPlayBackPriority(1), 5);
    EXPECT_EQ(desk->cmdAllPlaybacksCaption, "1 - Dimmer Fade");
}

// With the desk locked, play and stop act on several playbacks at once instead of the current one.
// Playback 1 gets priority 10 from the lock and keeps running through the stop, while playback 2
// does not.
TEST_F(DeskControllerTest, LockedPlayStartsTheFirstEightInAutoTriggerAndStopSparesTheLockedOne)
{
    load(1, "Dimmer Fade");
    load(2, "Colour Chase");
    // load leaves both running, so they are stopped first; otherwise the flags checked after the
    // play button would prove nothing.
    ops().stopLoadedSequence(1);
    ops().stopLoadedSequence(2);
    ctx.show.currentPlayback = 1;
    desk->cmdAllPlaybacks_MouseDown(1, 1);

    desk->mouseDown(DeskButton::BTON);
    desk->mouseUp(DeskButton::BTON);
    for (int32_t n : {1, 2}) {
        EXPECT_TRUE(ops().getChaserFlag(n)) << n;
        EXPECT_EQ(ops().returnChaseType(n), 1) << n; // Auto Trigger
    }
    EXPECT_EQ(ctx.mainState.deskStrip.stepNumberForeColour, kDeskGreen);

    desk->mouseDown(DeskButton::BT_OFf);
    desk->mouseUp(DeskButton::BT_OFf);
    EXPECT_TRUE(ops().getChaserFlag(1)); // priority 10
    EXPECT_FALSE(ops().getChaserFlag(2));
}

// Window numbers need not be contiguous. A stop that counted from 1 up to the number of windows
// would never get to 30, so it has to go over the windows themselves.
TEST_F(DeskControllerTest, LockedStopReachesAWindowNumberedAboveTheCount)
{
    ctx.playbackRegistry.clkAddPlaybackControl(30, false, true, false);
    load(30, "Colour Chase");
    load(1, "Dimmer Fade");
    ctx.show.currentPlayback = 1;
    desk->cmdAllPlaybacks_MouseDown(1, 1);
    // The press alone is sent, which shows that the stop acts on mouse down and does not wait for
    // the release.
    desk->mouseDown(DeskButton::BT_OFf);
    EXPECT_FALSE(ops().getChaserFlag(30));
    EXPECT_TRUE(ops().getChaserFlag(1));
}

// The strip is red while auto go is off and black while it is on. The wing button is sent the
// opposite of the auto go state, so turning auto go on reports "autogo off" first.
TEST_F(DeskControllerTest, AutoGoBlindAndBlackoutToggleWithTheirColours)
{
    ctx.show.currentPlayback = 1;
    load(1, "Dimmer Fade");
    ASSERT_EQ(ctx.mainState.deskStrip.cmdAutoFollowBackColour, kDeskRed);
    ops().setCurrentStep(1, 1);
    desk->cmdAutoFollow_MouseUp();
    EXPECT_EQ(ctx.mainState.deskStrip.cmdAutoFollowBackColour, kDeskBlack);
    EXPECT_TRUE(ops().getCurrentAutoGo(1));
    desk->cmdAutoFollow_MouseUp();
    EXPECT_EQ(ctx.mainState.deskStrip.cmdAutoFollowBackColour, kDeskRed);
    EXPECT_FALSE(ops().getCurrentAutoGo(1));
    EXPECT_THAT(calls, ElementsAre("autogo off", "autogo on"));

    desk->cmdBlind_MouseDown(2); // only the first button
    EXPECT_FALSE(ops().returnIfPlaybackIsBlind(1));
    desk->cmdBlind_MouseDown(1);
    EXPECT_TRUE(ops().returnIfPlaybackIsBlind(1));
    EXPECT_EQ(desk->blindCaption, "Blind On:");
    EXPECT_EQ(desk->blindColour, kDeskRed);
    desk->cmdBlind_MouseDown(1);
    EXPECT_EQ(desk->blindCaption, "Blind Off:");
    EXPECT_EQ(desk->blindColour, kDeskWhite);
}

// The playback reports true while its shutters are open: a lit playback shows the button up
// and white, a press shuts its shutters, the next opens them with the step's levels.
TEST_F(DeskControllerTest, BlackoutButtonShowsAndTogglesTheCurrentPlaybacksShutters)
{
    ctx.show.currentPlayback = 1;
    load(1, "Dimmer Fade");
    // Runs the playback's timer far enough for its step to put levels on the output; without ticks
    // there might be nothing lit to compare.
    for (int32_t tick = 1; tick <= 400; ++tick)
        window(1).tmrPlayBackEvent_Timer(tick);
    // Remembers the levels before the blackout, limited to channels this playback owns, so they
    // can be compared after the shutters open again.
    std::vector<std::pair<int32_t, int32_t>> lit; // channel, level
    for (int32_t c = 1; c <= ctx.show.channelCount; ++c)
        if (ctx.show.channelOwner[static_cast<std::size_t>(c)] == 1 && ctx.show.dmxLevels[static_cast<std::size_t>(c)] > 0)
            lit.emplace_back(c, ctx.show.dmxLevels[static_cast<std::size_t>(c)]);
    // An empty list would let the level comparison at the end pass without checking a single
    // channel.
    ASSERT_FALSE(lit.empty());
    ASSERT_TRUE(ops().reportBlackoutStatus(1)) << "a playback starts with its shutters open";

    // The button's state is the reverse of the playback's report: open shutters report true, and
    // the button is then up.
    desk->refreshCaption();
    EXPECT_FALSE(desk->blackoutDown);
    EXPECT_EQ(desk->blackoutColour, kDeskWhite);

    desk->cmdBlackOut_MouseUp();
    EXPECT_FALSE(ops().reportBlackoutStatus(1)) << "shut";
    EXPECT_TRUE(desk->blackoutDown);
    EXPECT_EQ(desk->blackoutColour, kDeskBlack);
    desk->refreshCaption(); // the playback's state comes back the same
    EXPECT_TRUE(desk->blackoutDown);
    EXPECT_EQ(desk->blackoutColour, kDeskBlack);

    desk->cmdBlackOut_MouseUp();
    EXPECT_TRUE(ops().reportBlackoutStatus(1)) << "open again";
    EXPECT_FALSE(desk->blackoutDown);
    EXPECT_EQ(desk->blackoutColour, kDeskWhite);
    // No timer tick runs between the second press and this check, so opening the shutters must
    // write the levels back itself.
    for (const auto& [c, level] : lit)
        EXPECT_EQ(ctx.show.dmxLevels[static_cast<std::size_t>(c)], level) << "channel " << c;
    desk->refreshCaption();
    EXPECT_FALSE(desk->blackoutDown);
}

// The grey is two and a half times the percentage, with halves going to the even number: 3 gives
// 7.5 and becomes 8, while 1 gives 2.5 and becomes 2.
TEST_F(DeskControllerTest, DimmerLabelAndGreyAndTheStepLabelSize)
{
    struct Case {
        int32_t value, grey;
    };
    for (const Case c : {Case{100, 250}, Case{3, 8}, Case{1, 2}, Case{0, 0}}) {
        desk->sldrDimmer_Change(c.value);
        EXPECT_EQ(desk->dimmerGrey, c.grey) << c.value;
        EXPECT_EQ(desk->dimmerCaption, "Playback Dimmer: " + std::to_string(c.value) + "%");
    }
    // A four-digit current step takes the smaller size. With 999 the same four-digit total still
    // fits at size 10.
    EXPECT_EQ(stepNumberFontSize("1000:1200"), 8);
    EXPECT_EQ(stepNumberFontSize("999:1200"), 10);
    EXPECT_EQ(stepNumberFontSize("0"), 10);
}

// While the operator types, an engine update must not overwrite the box. The new name appears with
// the next update sent after typing has ended.
TEST_F(DeskControllerTest, SceneNameBoxFollowsTheEngineExceptWhileTyped)
{
    desk->updateSequenceDetails("Intro");
    EXPECT_EQ(desk->sceneNameBox, "Intro");
    desk->editingSceneName = true;
    desk->updateSequenceDetails("Verse");
    EXPECT_EQ(desk->sceneNameBox, "Intro");
    desk->editingSceneName = false;
    desk->updateSequenceDetails("Verse");
    EXPECT_EQ(desk->sceneNameBox, "Verse");
}

// An entry carries the playback's number and not its place in the list. Window 12 sits at place 9,
// so choosing by place would make the wrong playback current. Only the two loaded playbacks are
// listed, not the empty windows.
TEST_F(DeskControllerTest, SelectorKeepsThePlaybackNumberOfAForcedWindow)
{
    load(2, "Dimmer Fade");
    ctx.playbackRegistry.clkAddPlaybackControl(12, false, true, false); // list position 9
    load(12, "Colour Chase");
    const std::vector<DeskListItem> items = desk->playbackSelectorItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].number, 2);
    EXPECT_EQ(items[1].number, 12);
    EXPECT_EQ(items[1].caption, window(12).windowCaption());
    EXPECT_EQ(ctx.mainState.loadedPlaybacks.size(), 2u);

    desk->choosePlayback(items[1].number);
    EXPECT_EQ(ctx.show.currentPlayback, 12);
    EXPECT_THAT(calls, ElementsAre("select"));
}

// The step number is appended to each name and also kept as the key, so two steps called "Same"
// remain separate entries. A name of spaces is trimmed to nothing, which leaves " 3".
TEST_F(DeskControllerTest, SceneListIsKeyedByStepSoDuplicateAndEmptyNamesList)
{
    ctx.show.currentPlayback = 1;
    load(1, "Dimmer Fade");
    ASSERT_EQ(ops().getMaxSteps(1), 3);
    ops().setSceneName(1, 1, "Same");
    ops().setSceneName(1, 2, "Same");
    ops().setSceneName(1, 3, "   ");
    EXPECT_THAT(desk->sceneListItems(),
                ElementsAre(DeskListItem{"Same 1", 1}, DeskListItem{"Same 2", 2}, DeskListItem{" 3", 3}));
    EXPECT_THAT(prompter.messages(), IsEmpty());

    desk->chooseScene(2);
    EXPECT_TRUE(ops().returnGoMode(1)); // Play Trigger: it stops on the step
}

// The caption shows the direction the current playback runs in, not what the next press will do.
// Direction belongs to the playback, so switching to 2 and back must bring "Reverse" up again.
TEST_F(DeskControllerTest, ReverseCaptionFollowsThePlaybackItReturnsTo)
{
    load(1, "Dimmer Fade");
    load(2, "Colour Chase");
    ctx.show.currentPlayback = 1;
    desk->cmdReverse_Click();
    EXPECT_EQ(desk->reverseCaption, "Reverse");
    ctx.show.currentPlayback = 2;
    // Assigning currentPlayback directly does not touch the strip; the refresh is what reads the
    // new playback's direction.
    desk->refreshCaption();
    EXPECT_EQ(desk->reverseCaption, "Forward");
    ctx.show.currentPlayback = 1;
    desk->refreshCaption();
    EXPECT_EQ(desk->reverseCaption, "Reverse"); // it still runs backwards
    desk->cmdReverse_Click();
    EXPECT_EQ(desk->reverseCaption, "Forward");
    EXPECT_FALSE(window(1).runsReversed());
}

// Both record buttons set the changed flag and the caption, and each adds a step, the first one on
// an empty playback included. autoRecord writes a caption of its own that differs only in the
// small "as", so the text tells which path ran.
TEST_F(DeskControllerTest, RecordCommandsMarkTheSequenceChanged)
{
    ctx.show.currentPlayback = 4;
    desk->click(DeskButton::bt_store);
    EXPECT_TRUE(ctx.show.sequenceChanged);
    EXPECT_EQ(ops().getMaxSteps(4), 1); // a record on an empty playback records its step 1
    EXPECT_EQ(desk->saveChangesCaption, "Save Changes As Button");
    desk->click(DeskButton::cmdRecordAndAddScene);
    EXPECT_EQ(ops().getMaxSteps(4), 2);
    EXPECT_EQ(desk->saveChangesCaption, "Save Changes As Button");

    desk->autoRecord();
    EXPECT_EQ(desk->saveChangesCaption, "Save Changes as Button");
}

// Recording is held back only when both conditions meet: the playback runs and has more than one
// step. A running single step and a stopped chase of two are both rewritten.
TEST_F(DeskControllerTest, AutoRecordSparesARunningChaseOfSeveralSteps)
{
    struct Case {
        int steps;
        bool running;
        bool rewritten;
    };
    int32_t n = 4;
    for (const Case c : {Case{1, true, true}, Case{2, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps, running " + std::to_string(c.running));
        // Moves on to a fresh playback for every case, 5, 6 and 7, so the steps recorded for one
        // do not add to the next.
        ctx.show.currentPlayback = static_cast<int16_t>(++n);
        for (int s = 0; s < c.steps; ++s)
            ops().pressRecord(n, true);
        if (c.running)
            ctx.playbackRegistry.playLoadedSequence(n, false, false, false);
        ASSERT_EQ(ops().getChaserFlag(n), c.running);
        ASSERT_EQ(ops().getMaxSteps(n), c.steps);
        // Cleared after the recording above, so the flag read below comes from autoRecord alone.
        ctx.show.sequenceChanged = false;
        desk->autoRecord();
        EXPECT_EQ(ctx.show.sequenceChanged, c.rewritten) << c.steps << " steps, running " << c.running;
    }
}

// With the playback on its last step, 2, the record is headed for step 3. Events already stored
// for step 3 go if they are of the active palette's type, here "Colour". The colour event of step
// 2 and the gobo event of step 3 differ in one of the two and stay.
TEST_F(DeskControllerTest, RecordAndAddOnTheLastStepDropsTheActiveTypesEventsOfTheNextStep)
{
    ActivePalette palette;
    palette.type = "Colour";
    ctx.presetEvents.palettes = &palette;
    ctx.show.currentPlayback = 6;
    ops().pressRecord(6, true);
    ops().pressRecord(6, true);
    ASSERT_EQ(ops().returnCurrentStep(6), 2);
    window(6).setRecordPlusLast(true);
    *ctx.presetEvents.eventCollection = {event("Colour", "1", 3, "next"), event("Colour", "1", 2, "last"),
                                         event("Gobo", "1", 3, "gobo")};
    desk->autoRecord();
    std::vector<std::string> left;
    for (const clsEvent& e : *ctx.presetEvents.eventCollection)
        left.push_back(e.eventName);
    EXPECT_THAT(left, ElementsAre("last", "gobo"));
    // The palette is local to this test while the context lives on until teardown, so the pointer
    // is taken back before it would dangle.
    ctx.presetEvents.palettes = nullptr;
}

// The index selects the command: 0 opens a new playback, 1 clears the current one.
TEST_F(DeskControllerTest, NewPlaybackAndClearCurrent)
{
    load(1, "Dimmer Fade");
    ctx.show.currentPlayback = 1;
    desk->cmdCreateNew_Click(0);
    EXPECT_EQ(ctx.show.currentPlayback, 2); // the first hidden window
    EXPECT_TRUE(window(2).isVisible());
    EXPECT_EQ(desk->cmdAllPlaybacksCaption, "New Sequence");

    ctx.show.currentPlayback = 1;
    desk->cmdCreateNew_Click(1);
    // A clear may fade the playback out before stopping it, so either state counts as cleared.
    EXPECT_TRUE(ops().returnFadeOutStatus(1) || !ops().getChaserFlag(1));
}

// Clear all passes over playbacks of priority 10 and resets everything else: it stops and hides
// the windows, unloads their sequences, empties the shared events and releases the lock.
TEST_F(DeskControllerTest, ClearAllKeepsPriorityTenAndReachesAWindowAboveTheCount)
{
    load(1, "Dimmer Fade");
    load(2, "Colour Chase");
    ctx.playbackRegistry.clkAddPlaybackControl(30, false, true, false);
    load(30, "Pan Tilt Sweep");
    ops().setPlaybackPriority(2, 10, true);
    send(1, event("Colour", "1", 1));
    // The current playback is one of those cleared, so the desk has to move to playback 2, the one
    // that is left.
    ctx.show.currentPlayback = 30;
    // Set directly instead of by a click, because locking through the button would raise the
    // current playback to priority 10 and spare it too.
    desk->lockDown = true;

    desk->click(DeskButton::cmdCreateNew2);
    EXPECT_FALSE(ops().getChaserFlag(1));
    EXPECT_FALSE(window(1).isVisible());
    EXPECT_FALSE(ops().getChaserFlag(30));
    EXPECT_FALSE(window(30).isVisible());
    // Receives the sequence number as a second result; only the empty name matters here, as the
    // sign that nothing is loaded any more.
    int32_t number = 0;
    EXPECT_EQ(ops().getCurrentSequence(30, number), "");
    EXPECT_TRUE(ops().getChaserFlag(2));
    EXPECT_TRUE(window(2).isVisible());
    EXPECT_EQ(ctx.show.currentPlayback, 2);
    EXPECT_THAT(*ctx.presetEvents.eventCollection, IsEmpty());
    EXPECT_FALSE(desk->lockDown);
    EXPECT_EQ(desk->cmdAllPlaybacksCaption, "Empty Playback");
}

// Release concerns one playback, so its neighbours hear nothing. Clear all first stops the
// metronome and then removes the warning, and the matcher checks that order.
TEST_F(DeskControllerTest, ClearAllStopsTheMetronomeAndTakesTheWarningAwayButReleaseDoesNot)
{
    neighbours.onStopMetronome = [this] { calls.push_back("metronome"); };
    neighbours.onUnloadProgramWarning = [this] { calls.push_back("warning"); };
    load(1, "Dimmer Fade");
    ctx.show.currentPlayback = 1;
    desk->click(DeskButton::cmdCreateNew1); // release: the playback fades out, nothing around it stops
    EXPECT_THAT(calls, IsEmpty());

    desk->click(DeskButton::cmdCreateNew2);
    EXPECT_THAT(calls, ElementsAre("metronome", "warning"));
    EXPECT_FALSE(ops().getChaserFlag(1));
}

// The click only opens the question. The events are touched by the confirmation alone, so closing
// the question any other way needs no undo.
TEST_F(DeskControllerTest, ClearQuestionEmptiesTheEventsOnlyWhenConfirmed)
{
    *ctx.presetEvents.eventCollection = {event("Colour", "1", 1)};
    desk->clearsequence_Click();
    EXPECT_THAT(calls, ElementsAre("question"));
    EXPECT_EQ(ctx.presetEvents.eventCollection->size(), 1u); // Cancel keeps them
    desk->clearQuestionConfirmed();
    EXPECT_THAT(*ctx.presetEvents.eventCollection, IsEmpty());
}

// One visible playback brings the message and no wizard; the second one, made visible by load,
// lets the same click through.
TEST_F(DeskControllerTest, SaveMultiNeedsTwoVisiblePlaybacks)
{
    load(1, "Dimmer Fade");
    desk->cmdSaveMulti_Click();
    EXPECT_THAT(prompter.messages(), ElementsAre("More Than 1 Playback must be active to Save Multi button"));
    EXPECT_THAT(calls, IsEmpty());
    load(2, "Colour Chase");
    desk->cmdSaveMulti_Click();
    EXPECT_THAT(calls, ElementsAre("wizard multiPlaybackMode"));
}

// The snapshot goes to a new playback, which takes over every owned channel and merges the events
// of all former owners. "red" is sent to playbacks 1 and 3 with the same type, fixtures and step,
// so it must appear once.
TEST_F(DeskControllerTest, StaticSnapshotGathersEveryOwnerAndEveryEventOnce)
{
    load(1, "Dimmer Fade");
    load(2, "Colour Chase");
    load(3, "Pan Tilt Sweep");
    // The chase's stored preset events aside: only the events sent here are gathered.
    ops().getMyEventCollection(2)->clear();
    send(1, event("Colour", "1", 1, "red"));
    send(2, event("Gobo", "5", 1, "gobo"));
    send(3, event("Colour", "1", 1, "red"));
    std::set<int16_t> owners;
    for (int32_t c = 1; c <= ctx.show.channelCount; ++c)
        if (ctx.show.channelOwner[c] > 0)
            owners.insert(ctx.show.channelOwner[c]);
    // All three playbacks must own channels beforehand; otherwise the takeover would not show that
    // every owner is gathered.
    ASSERT_EQ(owners, (std::set<int16_t>{1, 2, 3}));

    desk->cmdBPM_MouseDown(2); // only the first button
    EXPECT_THAT(calls, IsEmpty());
    desk->cmdBPM_MouseDown(1);
    const int32_t snapshot = ctx.show.currentPlayback;
    EXPECT_EQ(snapshot, 4);
    // Afterwards a channel is either free or owned by the snapshot; one left with playback 1, 2 or
    // 3 would mean its owner was missed.
    for (int32_t c = 1; c <= ctx.show.channelCount; ++c)
        EXPECT_TRUE(ctx.show.channelOwner[c] == 0 || ctx.show.channelOwner[c] == snapshot) << c;
    std::vector<std::string> names;
    for (const clsEvent& e : *ops().getMyEventCollection(snapshot))
        names.push_back(e.eventName);
    EXPECT_THAT(names, UnorderedElementsAre("red", "gobo")); // the later "red" replaced the earlier
    EXPECT_THAT(calls, ElementsAre("save"));
    desk->cmdBPM_MouseUp();
    EXPECT_EQ(desk->snapshotColour, kDeskDarkGrey);
}

// Grand blackout does not remember who was dark before. Playback 2 is already shut by its own
// blackout when the grand one starts, and turning that off opens it together with playback 1.
TEST_F(DeskControllerTest, GrandBlackoutClosesEveryPlaybackAndOffOpensThemAll)
{
    load(1, "Dimmer Fade");
    load(2, "Colour Chase");
    ops().blackOutPlaybacks(2, true); // its own blackout, from open
    ASSERT_FALSE(ops().reportBlackoutStatus(2));

    desk->lblBlackout_Click();
    EXPECT_TRUE(desk->returnGrandBlackoutState());
    EXPECT_EQ(desk->blackoutLabelForeColour, kDeskOrange);
    EXPECT_FALSE(ops().reportBlackoutStatus(1)); // shutters closed
    EXPECT_FALSE(ops().reportBlackoutStatus(2));

    desk->lblBlackout_Click();
    EXPECT_FALSE(desk->returnGrandBlackoutState());
    EXPECT_EQ(desk->blackoutLabelForeColour, kDeskWhite);
    EXPECT_TRUE(ops().reportBlackoutStatus(1));
    EXPECT_TRUE(ops().reportBlackoutStatus(2));
}

// The colour of a pressed button is kept in one slot of the main state, shared by all windows. The
// release restores whatever is in the slot, so a red saved in between ends up on this button
// instead of its own dark grey.
TEST_F(DeskControllerTest, PressedLookSharesOneSavedColour)
{
    desk->mouseDown(DeskButton::cmdPause);
    EXPECT_TRUE(desk->pressed(DeskButton::cmdPause));
    EXPECT_EQ(ctx.mainState.savedButtonColor, static_cast<uint32_t>(kDeskDarkGrey));
    ctx.mainState.savedButtonColor = kDeskRed; // another window pressed a red button meanwhile
    desk->mouseUp(DeskButton::cmdPause);
    EXPECT_FALSE(desk->pressed(DeskButton::cmdPause));
    EXPECT_EQ(desk->buttonTheme(DeskButton::cmdPause), kDeskRed);
}

} // namespace
} // namespace brillor::test
