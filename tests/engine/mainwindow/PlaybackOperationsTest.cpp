/*
 * Calls playback operations by number and checks which windows they reach. Several windows may
 * carry the same number, and depending on the operation the first, the last or every carrier
 * responds. A number without a window is ignored by many operations, while stepping and recording
 * create the playback. Effects are read from the fake windows' fields and from a call log they
 * share, so a test prepares its windows, empties the log where the setup wrote to it, and then
 * compares the entries in order. The start-up service is tested over the same registry and
 * operations.
 */
#include "support/RegistryFixture.h"

#include "engine/mainwindow/PlaybackOperations.h"

#include <functional>
#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// In these tests at(i) picks a window by its place in the list, counted from 1, while ops takes
// the number a window carries. The two part ways as soon as a number is repeated or skipped.
class PlaybackOperationsTest : public RegistryFixture {
protected:
    // Playbacks 1..8, then 12 at position 9, 10 and 11, and 12 again at position 12.
    void withDuplicateTwelve()
    {
        startUp();
        registry.clkAddPlaybackControl(12, false, false, false);
        for (auto* w : windows)
            w->visible = true;
        // The number 0 leaves the choice to the registry, which numbers by position here. The
        // third window lands at position 12 and so repeats the 12 already standing at position 9.
        for (int i = 0; i < 3; ++i)
            registry.clkAddPlaybackControl(0, false, true, false);
        ASSERT_THAT(numbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 12, 10, 11, 12));
        // Drops the entries written by the setup, so that a test compares only its own calls.
        log->clear();
    }

    PlaybackOperations ops{registry};
};

TEST_F(PlaybackOperationsTest, NumberNoWindowCarriesDoesNothingAndAnswersDefaults)
{
    // Playback 1 gets values that differ from the answers expected for 99. A lookup that fell back
    // to the first window would then show up in the queries below.
    startUp();
    at(1).priority = 7;
    at(1).dimmer = 40;
    at(1).blind = true;
    at(1).steps = 4;
    at(1).currentStep = 2;
    at(1).fadeOutClears = true;
    at(1).running = true;

    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"fadeFromCurrent", [&] { ops.fadeFromCurrent(99, 1); }},
        {"fadeOutSequence", [&] { ops.fadeOutSequence(99); }},
        {"stopFadeout", [&] { ops.stopFadeout(99); }},
        {"setPause", [&] { ops.setPause(99, false); }},
        {"setTimerStatus", [&] { ops.setTimerStatus(99, false); }},
        {"stopLoadedSequence", [&] { ops.stopLoadedSequence(99); }},
        {"saveTheSequence", [&] { ops.saveTheSequence(99, true); }},
        {"setBlind", [&] { ops.setBlind(99, true); }},
        {"setPlaybackPriority", [&] { ops.setPlaybackPriority(99, 10, true); }},
        {"refreshPlaybackChannels", [&] { ops.refreshPlaybackChannels(99); }},
        {"setDimmerValue", [&] { ops.setDimmerValue(50, 99, false); }},
        {"hidePlayback", [&] { ops.hidePlayback(99); }},
        {"showPlayback", [&] { ops.showPlayback(99); }},
        {"fadeFromCurrentOverride", [&] { ops.fadeFromCurrentOverride(99, 2, 1.5f); }},
        {"setCurrentCrossfadeTime", [&] { ops.setCurrentCrossfadeTime(99, 1.5f); }},
        {"setoverRideCrossFadeTimes", [&] { ops.setoverRideCrossFadeTimes(99, true); }},
        {"setfadeInStatusfadeTimes", [&] { ops.setfadeInStatusfadeTimes(1, 2, 99); }},
        {"setUseSequenceFadetime", [&] { ops.setUseSequenceFadetime(99, false); }},
        {"setFadeTimeSliderValue", [&] { ops.setFadeTimeSliderValue(99, 500); }},
        {"returnFadeTimes into none", [&] { ops.returnFadeTimes(1, 1, 99); }},
        {"setCurrentStep", [&] { ops.setCurrentStep(99, 2); }},
        {"setChaseMode", [&] { ops.setChaseMode(99, 1, false); }},
        {"clearSequenceInChaser", [&] { ops.clearSequenceInChaser(99); }},
        {"setMaxStepsValue", [&] { ops.setMaxStepsValue(99, 4); }},
        {"clearUndo", [&] { ops.clearUndo(99); }},
        {"setSliderValue", [&] { ops.setSliderValue(99, 4); }},
        {"setFadeInStatus", [&] { ops.setFadeInStatus(99, true); }},
        {"SendMefadeTimeFromMain", [&] { ops.SendMefadeTimeFromMain(99, true); }},
        {"saveSequence", [&] { ops.saveSequence(99, 1, "1", 0, "x", {}); }},
    };
    // Checked after each action, so a failure names the operation: the number 99 must neither
    // reach one of the eight windows nor add a ninth.
    for (const auto& [name, action] : actions) {
        action();
        EXPECT_THAT(*log, IsEmpty()) << name;
        EXPECT_EQ(registry.DocumentCount(), 8) << name;
    }

    EXPECT_EQ(ops.reportPlayBackPriority(99), 0); // not the default priority 5
    EXPECT_EQ(ops.getDimmerValue(99), 0);
    EXPECT_FALSE(ops.returnIfPlaybackIsBlind(99));
    EXPECT_FALSE(ops.returnIfPlaybackIsBlind(0)); // owner 0: no playback
    EXPECT_EQ(ops.getMaxSteps(99), 0);
    EXPECT_EQ(ops.returnCurrentStep(99), 0);
    EXPECT_EQ(ops.thecurrentStep(99), 0);
    EXPECT_FALSE(ops.getChaserFlag(99));
    EXPECT_FALSE(ops.returnFadeOutStatus(99));
    // Results handed back through a parameter must stay as the caller set them when no window is
    // found, hence the odd starting values here and below.
    int32_t amount = 17;
    ops.giveMeMaxStepsInDoc(99, amount);
    EXPECT_EQ(amount, 17);
    float up = 7, down = 8;
    ops.getfadeInStatusfadeTimes(up, down, 99);
    EXPECT_EQ(up, 7);
    EXPECT_EQ(down, 8);
    EXPECT_FALSE(ops.getSequencefadetimeStatus(99));
    EXPECT_EQ(ops.theNextStep(99), 0);
    EXPECT_EQ(ops.returnChaseType(99), 0);
    EXPECT_FALSE(ops.returnGoMode(99));
    EXPECT_EQ(ops.undo(99), 0);
    EXPECT_EQ(ops.addUndo(99), 0);
    int32_t number = 55;
    EXPECT_EQ(ops.getCurrentSequence(99, number), "");
    EXPECT_EQ(number, 55);
    EXPECT_EQ(ops.getSliderValue(99), 0.0f);
    EXPECT_FALSE(ops.reportBlackoutStatus(99));
    // Set to true only on playback 1, so the three false answers cannot come from it.
    at(1).waitsForGo = at(1).plusLast = at(1).fileFadesIn = true;
    EXPECT_FALSE(ops.getCurrentAutoGo(99));
    EXPECT_FALSE(ops.getRecordPlusLast(99));
    EXPECT_FALSE(ops.getFadeInStatus(99));
    EXPECT_THAT(*log, IsEmpty());

    // The same queries reach playback 1.
    EXPECT_EQ(ops.reportPlayBackPriority(1), 7);
    EXPECT_EQ(ops.getDimmerValue(1), 40);
    EXPECT_TRUE(ops.returnIfPlaybackIsBlind(1));
    EXPECT_EQ(ops.getMaxSteps(1), 4);
    EXPECT_EQ(ops.returnCurrentStep(1), 2);
    EXPECT_TRUE(ops.getChaserFlag(1));
    EXPECT_TRUE(ops.returnFadeOutStatus(1));
    // The same variable that kept 17 for the missing number now receives playback 1's four steps.
    ops.giveMeMaxStepsInDoc(1, amount);
    EXPECT_EQ(amount, 4);
    EXPECT_TRUE(ops.getCurrentAutoGo(1));
    EXPECT_TRUE(ops.getRecordPlusLast(1));
}

TEST_F(PlaybackOperationsTest, DuplicateNumbersSelectFirstEveryOrLast)
{
    withDuplicateTwelve();
    // Different steps on the two carriers of 12 reveal which one answered: 3 means the first and 8
    // the last.
    at(9).currentStep = 3;
    at(12).currentStep = 8;

    ops.setBlind(12, true); // first only
    EXPECT_TRUE(at(9).blind);
    EXPECT_FALSE(at(12).blind);
    EXPECT_EQ(ops.returnCurrentStep(12), 3); // first
    EXPECT_EQ(ops.thecurrentStep(12), 8);    // last
    // Only the last carrier is fading out, so a true answer must come from it.
    at(12).fadeOutClears = true;
    EXPECT_TRUE(ops.returnFadeOutStatus(12)); // last

    log->clear();
    ops.refreshPlaybackChannels(12); // every
    // A window finishes its refresh and take-over before the next carrier starts.
    EXPECT_THAT(*log, ElementsAre("12:refresh", "12:takeOver", "12:refresh", "12:takeOver"));
}

TEST_F(PlaybackOperationsTest, FadeTimesCopyAndOverride)
{
    startUp();
    at(2).times[3] = {1.5f, 2, 0.5f, 0.25f, 4};
    // The current step of the receiving playback decides where copied times land: step 3 of
    // playback 2 goes to step 2 of playback 5.
    at(5).currentStep = 2;
    ops.returnFadeTimes(2, 3, 5);
    EXPECT_EQ(at(5).times[2], (PlaybackStepTimes{1.5f, 2, 0.5f, 0.25f, 4}));
    // From a playback no window carries: zero times are still written.
    ops.returnFadeTimes(77, 3, 5);
    EXPECT_EQ(at(5).times[2], PlaybackStepTimes{});

    log->clear();
    ops.setfadeInStatusfadeTimes(3, 1, 6);
    float up = 0, down = 0;
    ops.getfadeInStatusfadeTimes(up, down, 6);
    EXPECT_EQ(up, 3);
    EXPECT_EQ(down, 1);
    ops.setfadeInStatusfadeTimes(2, -2, 6); // the sum is 0: override off only
    EXPECT_THAT(*log, ElementsAre("6:times 3/1", "6:override on", "6:override off"));
}

TEST_F(PlaybackOperationsTest, FadeSliderForAllSwitchesSequenceTimesOffByNumber)
{
    withDuplicateTwelve();
    ops.setFadeTimeSliderValue(0, 800);
    // Counted by text because the log also holds entries of other kinds; twelve matches mean one
    // per window, with both carriers of 12 included.
    EXPECT_EQ(std::count_if(log->begin(), log->end(), [](const std::string& s) { return s.find("fadeSlider 800") != std::string::npos; }), 12);
    // The second carrier of 12 passes its switch to the first carrier of 12.
    EXPECT_FALSE(at(9).useSequenceTimes);
    EXPECT_TRUE(at(12).useSequenceTimes);
    EXPECT_FALSE(at(1).useSequenceTimes);
    log->clear();
    ops.setFadeTimeSliderValue(12, 300);
    // With a single number only one of the two carriers moves, and the sequence times are left
    // alone, since switching them would add an entry.
    EXPECT_THAT(*log, ElementsAre("12:fadeSlider 300"));
}

TEST_F(PlaybackOperationsTest, TriggerAndStepQueriesPickFirstOrLast)
{
    withDuplicateTwelve();
    // The values differ between the two carriers, so the expected results tell which was asked:
    // type 3 on the first makes the go query true, while the type query returns the last one's 1.
    at(9).triggerType = 3;
    at(12).triggerType = 1;
    at(9).nextStep = 4;
    at(12).nextStep = 6;
    EXPECT_TRUE(ops.returnGoMode(12));       // first
    EXPECT_EQ(ops.returnChaseType(12), 1);   // last
    EXPECT_EQ(ops.theNextStep(12), 6);       // last
    at(12).useSequenceTimes = false;
    EXPECT_FALSE(ops.getSequencefadetimeStatus(12)); // last

    show.currentPlayback = 12;
    // Takes no number: the target comes from show.currentPlayback, and only one of the two
    // carriers of 12 reverses.
    ops.reverseChase(true);
    EXPECT_THAT(*log, ElementsAre("12:reverse"));
    int32_t number = 0;
    // The file is set on the first carrier alone, so finding it shows that the search stops there.
    // The number parameter is filled in as well.
    at(9).sequenceFile = "a.asq";
    EXPECT_EQ(ops.getCurrentSequence(12, number), "a.asq");
    EXPECT_EQ(number, 12);
}

TEST_F(PlaybackOperationsTest, ChannelValuesCreateCurrentPlaybackOnEmptyRegistry)
{
    // startUp() is left out on purpose, since the playback is created only while the registry is
    // still empty.
    show.currentPlayback = 3;
    EXPECT_EQ(ops.getChaserValueTotal(10, 3, 1), 1010);
    ASSERT_EQ(registry.DocumentCount(), 1);
    // Position 1 carries the number 3, so the new window was numbered from show.currentPlayback
    // and not from its place.
    EXPECT_EQ(at(1).number, 3);
    EXPECT_FALSE(at(1).visible);

    EXPECT_EQ(ops.sendChaserValueFromPlayback(10, 2, 3), 12);
    EXPECT_EQ(ops.sendChaserValueFromPlayback(10, 2, 4), 0); // no playback 4: nothing created now
    EXPECT_EQ(registry.DocumentCount(), 1);
    log->clear();
    EXPECT_FALSE(ops.recieveChaserValueData(10, 2, 200, 3)); // the answer is always false
    EXPECT_FALSE(ops.recieveChaserValueData(0, 2, 200, 3));  // channel 0: nothing at all
    // Two calls but one entry: the call for channel 0 never reached the window.
    EXPECT_THAT(*log, ElementsAre("3:update 10@2=200 for 3"));
}

TEST_F(PlaybackOperationsTest, MotionFadeFollowsOnTheDesk)
{
    withDuplicateTwelve();
    std::vector<bool> desk;
    const Subscription heard = ops.motionFadeSet.subscribe([&](bool checked) { desk.push_back(checked); });
    ops.setUseMotionfade(12, false);
    ops.setUseMotionfade(99, true); // no playback: the desk's box stays
    EXPECT_FALSE(at(9).motionFade);
    EXPECT_TRUE(at(12).motionFade);
    // One value for two calls: the one for 99 found no playback and so announced nothing.
    EXPECT_THAT(desk, ElementsAre(false));
    EXPECT_FALSE(ops.getUseMotionfade(12));
    EXPECT_FALSE(ops.getUseMotionfade(99));

    ops.saveUseFadetime(12); // every carrier
    ops.updatePlaybacksColorMixers(12);
    EXPECT_THAT(*log, ElementsAre("12:saveFlags", "12:saveFlags", "12:colourMixers", "12:colourMixers"));
}

TEST_F(PlaybackOperationsTest, PauseAndTimerStatusWithAll)
{
    withDuplicateTwelve();
    ops.setTimerStatus(0, true); // only the first window in the list
    EXPECT_THAT(*log, ElementsAre("1:setTimerStatus"));
    log->clear();
    ops.setPause(0, true); // every window
    // Pausing writes the same entry as setting the timer status, so it is the count that tells
    // twelve windows from one.
    EXPECT_EQ(log->size(), 12u);
    EXPECT_EQ(log->front(), "1:setTimerStatus");
    EXPECT_EQ(log->back(), "12:setTimerStatus");
}

TEST_F(PlaybackOperationsTest, StopLoadedSequencePassesOverPriorityTen)
{
    withDuplicateTwelve();
    at(9).priority = 10;
    // Both carriers run, so clearing the wrong one would show in its running flag.
    at(9).running = at(12).running = true;
    ops.stopLoadedSequence(12);
    EXPECT_THAT(*log, ElementsAre("12:clear"));
    EXPECT_TRUE(at(9).running);   // priority 10: passed over
    EXPECT_FALSE(at(12).running); // the second carrier, below 10, is cleared
    log->clear();
    // Only one window carries 3, so once it is passed over there is no other to clear.
    at(3).priority = 10;
    ops.stopLoadedSequence(3);
    EXPECT_THAT(*log, IsEmpty());
}

TEST_F(PlaybackOperationsTest, StepAndRecordCreateMissingPlayback)
{
    startUp();
    ops.StepFoward(20);
    ASSERT_EQ(registry.DocumentCount(), 9);
    EXPECT_EQ(at(9).number, 20);
    EXPECT_FALSE(at(9).visible);
    EXPECT_THAT(*log, ElementsAre("20:forward"));

    log->clear();
    // A current playback of 0 becomes 1 when recording, even though the recording itself goes to
    // playback 5. Playback 21 below is different: being newly created, it becomes current itself.
    show.currentPlayback = 0;
    ops.pressRecord(5, false);
    EXPECT_EQ(show.currentPlayback, 1);
    EXPECT_THAT(*log, ElementsAre("5:addUndo", "5:record")); // the snapshot is of the state before

    log->clear();
    ops.pressRecord(21, true); // created shown and made current
    ASSERT_EQ(registry.DocumentCount(), 10);
    EXPECT_TRUE(at(10).visible);
    EXPECT_EQ(show.currentPlayback, 21);
    EXPECT_THAT(*log, ElementsAre("21:show", "21:addUndo", "21:record add"));

    // Numbers a window cannot carry end without creating or repeating.
    log->clear();
    ops.stepBackWards(0);
    ops.pressRecord(-2, false);
    EXPECT_EQ(registry.DocumentCount(), 10);
    EXPECT_THAT(*log, IsEmpty());
}

TEST_F(PlaybackOperationsTest, SaveTheSequenceDialogOrQuiet)
{
    startUp();
    ops.saveTheSequence(3, true);
    ops.saveTheSequence(3, false);
    // With the dialog the window is given 0 as the number, without it the playback's own number.
    EXPECT_THAT(*log, ElementsAre("3:save dialog 0", "3:save quiet 3"));
}

TEST_F(PlaybackOperationsTest, PriorityRefreshesFirstWhenAsked)
{
    startUp();
    ops.setPlaybackPriority(4, 10, true);
    ops.setPlaybackPriority(4, 3, false);
    // The refresh comes before the new priority and the take-over after it. Without the flag only
    // the refresh is left out.
    EXPECT_THAT(*log, ElementsAre("4:refresh", "4:priority 10", "4:takeOver", "4:priority 3", "4:takeOver"));
}

} // namespace
} // namespace brillor::test

#include "engine/mainwindow/RegistryStartUpService.h"

namespace brillor::test {
namespace {

TEST_F(PlaybackOperationsTest, StartUpServiceAddsHiddenPlaybacksAndSavesThroughTheDialog)
{
    // Works on the same registry and ops as the test, so its effects can be read through at() and
    // the log.
    RegistryStartUpService service(registry, ops);
    for (int n = 1; n <= 8; ++n)
        service.addPlaybackControl(n);
    service.addPlaybackControl(12);
    ASSERT_THAT(numbers(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 12));
    EXPECT_FALSE(at(9).visible);
    log->clear();

    EXPECT_TRUE(service.saveTheSequence(12).ok());
    EXPECT_THAT(*log, ElementsAre("12:save dialog 0"));
    EXPECT_TRUE(service.saveTheSequence(40).ok()); // nothing to save

    // Throws while saving, to check that the service catches the exception and returns its text in
    // the outcome instead of passing it on to the caller.
    struct FailingSave : FakePlaybackWindow {
        using FakePlaybackWindow::FakePlaybackWindow;
        bool saveSequence(bool, int32_t, const std::string&, int32_t, const std::string&, bool,
                          const std::vector<std::string>&) override
        {
            throw std::runtime_error("Disk full");
        }
    };
    // Must come before playback 13 is added, because the factory is used when a window is made;
    // the windows added earlier keep their ordinary save.
    registry.setWindowFactory([this] { return std::make_unique<FailingSave>(log); });
    service.addPlaybackControl(13);
    const StoreOutcome outcome = service.saveTheSequence(13);
    EXPECT_EQ(outcome.result, StoreResult::Failed);
    EXPECT_EQ(outcome.error, "Disk full");
}

} // namespace
} // namespace brillor::test

namespace brillor::test {
namespace {

TEST_F(PlaybackOperationsTest, SaveByNumberAsksOnlyWithoutAName)
{
    withDuplicateTwelve();
    ops.saveSequence(12, 0, "", 0, "", {});                       // no name: the dialog
    ops.saveSequence(12, 12, "1", 2, "Chase", {"Pan", "Tilt"}); // a name: saved as it
    // One entry per call, although two windows carry 12.
    EXPECT_THAT(*log, ElementsAre("12:save dialog 0", "12:save quiet 12 auto '1' mode 2 as 'Chase' +Pan +Tilt"));
}

TEST_F(PlaybackOperationsTest, MultiSequencesSaveEveryVisiblePlaybackAsOneMultiButton)
{
    startUp();
    // Only playbacks 2 and 5 are shown, so the six hidden ones must not appear in the log.
    at(2).visible = at(5).visible = true;
    // With steps of its own, playback 2 is saved without the recording that playback 5 needs
    // first.
    at(2).steps = 3;
    // Switched off beforehand so that the log shows the sequence times being turned on ahead of
    // the save.
    at(2).useSequenceTimes = at(5).useSequenceTimes = false;
    log->clear();

    ops.saveMultiSequences("1", "Show");

    EXPECT_THAT(*log, ElementsAre("pages:newMulti",                                                    //
                                  "2:seqTimes on", "2:save quiet 0 auto '1' mode -1 as 'Show 2'", "pages:multi Show 2",
                                  // playback 5 holds no step: one is recorded first
                                  "5:seqTimes on", "5:addUndo", "5:record add",
                                  "5:save quiet 0 auto '1' mode -1 as 'Show 5'", "pages:multi Show 5"));
    EXPECT_EQ(show.currentPlayback, 5);
}

TEST_F(PlaybackOperationsTest, WindowControlsReachFirstOrEveryCarrier)
{
    withDuplicateTwelve();
    ops.blackOutPlaybacks(12, true);            // every carrier, forced
    ops.adjustPlayBackValuesInRealTime(12, 7, 9); // the first
    ops.loadSequence(12);
    ops.updateSequence(12);
    ops.increaseFadeTimeSliderValue(12);
    ops.decreaseFadeTimeSliderValue(12);
    ops.startAudioMatrix("Wall", 255, 65280, 12, 12); // every carrier
    ops.blackOutPlaybacks(99, true);                 // nobody
    EXPECT_THAT(*log, ElementsAre("12:blackout force on", "12:blackout force on", "12:live 7=9", "12:loadSequence",
                                  "12:updateSave", "12:fade +", "12:fade -", "12:matrix Wall 255 65280 12",
                                  "12:matrix Wall 255 65280 12"));
    EXPECT_TRUE(at(9).audioMatrix);
    EXPECT_TRUE(at(12).audioMatrix);

    // Audio blocks go only to playbacks whose effect runs.
    log->clear();
    ops.stopAudioMatrix(12);
    // Stopping ended the effect on both carriers. Marking only the last one again leaves a single
    // receiver, hence one audio entry below.
    at(12).audioMatrix = true;
    ops.sendAudioDataToPlaybacks(std::vector<float>(1024, 0.5f));
    EXPECT_THAT(*log, ElementsAre("12:matrix stop", "12:matrix stop", "12:audio 1024"));
}

} // namespace
} // namespace brillor::test
