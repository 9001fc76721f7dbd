// Inserting, deleting, copying and pasting whole steps: every per-step table moves with its
// step, the desk's preset events follow their steps, and the scene clipboard is shared.
#include "StepEditingFixture.h"

#include "engine/playback/StepEditing.h"
#include "engine/show/DeskPresetEvents.h"

namespace brillor::test {
namespace {

class StepEditingTest : public StepEditingFixture {
protected:
    clsEvent event(const std::string& type, const std::string& fixtures, int32_t step)
    {
        clsEvent e;
        e.eventType = type;
        e.setEventFixtureNumbers(fixtures);
        e.eventStepNumber = step;
        return e;
    }
    std::vector<std::string> deskEvents() const
    {
        std::vector<std::string> out;
        for (const clsEvent& e : *context.presetEvents.eventCollection)
            out.push_back(e.eventType + "@" + std::to_string(e.eventStepNumber));
        return out;
    }
};

TEST_F(StepEditingTest, InsertBeforeShiftsEveryTableAndTheEvents)
{
    numberedSteps(*a, 5, {pan, red, parRed});
    std::vector<StepImage> before;
    for (int32_t s = 0; s <= 5; ++s)
        before.push_back(image(*a, s));
    *context.presetEvents.eventCollection = {event("colour", "1", 2), event("gobo", "1", 3), event("m-fx", "1", 5)};
    // The clip comes from step 2 of this playback and holds nothing yet.
    peers->clipboardPlayback = 1;
    peers->clipboardStep = 2;
    std::fill(context.show.copiedSceneValues.begin(), context.show.copiedSceneValues.end(), -1);
    a->currentStep = 3;

    insertscene(*a, *peers, false, false);

    ASSERT_EQ(a->stepCount, 6);
    EXPECT_EQ(image(*a, 1), before[1]);
    EXPECT_EQ(image(*a, 2), before[2]);
    for (int32_t s = 4; s <= 6; ++s)
        EXPECT_EQ(image(*a, s), before[static_cast<std::size_t>(s - 1)]) << "step " << s;
    // The new step starts as a copy of step 2; the owned channels take their faded values
    // (a cleared playback holds pan at its middle, red at 0).
    EXPECT_EQ(a->stepValue(pan, 3), 128);
    EXPECT_EQ(a->stepValue(red, 3), 0);
    EXPECT_EQ(a->sceneNames[3], "Look 2");
    EXPECT_FLOAT_EQ(a->originalFadeUpTimes[3], before[2].times[2]);
    EXPECT_EQ(a->currentStep, 3);
    EXPECT_EQ(deskEvents(), (std::vector<std::string>{"colour@3", "gobo@4", "m-fx@6"}));
}

TEST_F(StepEditingTest, InsertAfterPastesOntoTheStepAfter)
{
    numberedSteps(*a, 5, {red});
    peers->clipboardPlayback = 1;
    peers->clipboardStep = 1;
    std::fill(context.show.copiedSceneValues.begin(), context.show.copiedSceneValues.end(), -1);
    a->currentStep = 3;
    insertscene(*a, *peers, true, false);
    EXPECT_EQ(a->stepCount, 6);
    EXPECT_EQ(a->currentStep, 4);
    EXPECT_EQ(a->stepValue(red, 4), 0); // the clip took red's faded value (0) onto step 4
    EXPECT_EQ(a->stepValue(red, 3), 24);
}

TEST_F(StepEditingTest, InsertBlackoutDarkensColourAndDimmerAndHoldsForGo)
{
    numberedSteps(*a, 5, {pan, dimmer, red, parGreen, parDimmer});
    const StepImage old3 = image(*a, 3);
    a->waitForGo[3] = 0;
    a->currentStep = 3;
    insertscene(*a, *peers, false, true);

    ASSERT_EQ(a->stepCount, 6);
    EXPECT_EQ(a->stepValue(pan, 3), 31);       // old step 3's value
    EXPECT_EQ(a->stepValue(dimmer, 3), 0);     // "dimmer"
    EXPECT_EQ(a->stepValue(red, 3), 0);        // colour
    EXPECT_EQ(a->stepValue(parGreen, 3), 0);   // colour
    EXPECT_EQ(a->stepValue(parDimmer, 3), 0);
    EXPECT_EQ(a->waitForGo[4], 1);             // old step 3 now waits
    EXPECT_FLOAT_EQ(a->fadeUpTimes[3], old3.times[0]); // times of old step 3
    EXPECT_FLOAT_EQ(a->followTimes[3], old3.times[6]);
    EXPECT_EQ(peers->clipboardPlayback, 1);
    EXPECT_EQ(peers->clipboardStep, 4);
}

TEST_F(StepEditingTest, DeleteMovesTheLaterStepsDownAndEmptiesTheLastSlot)
{
    numberedSteps(*a, 3, {red, parRed});
    a->nextScene[3] = 1;
    const StepImage old3 = image(*a, 3);
    // The step takes all its events along, not only those of the palette tab shown.
    palette.type = "Color";
    *context.presetEvents.eventCollection = {event("Color", "1", 1), event("Color", "1", 2), event("Gobo", "1", 2),
                                             event("Gobo", "1", 3)};
    a->currentStep = 2;

    clkDeleteScene_Click(*a);

    EXPECT_EQ(a->stepCount, 2);
    EXPECT_EQ(image(*a, 2), old3); // values, times (its own included), name, command, jump, wait
    const StepImage empty{std::vector<int32_t>(static_cast<std::size_t>(a->tableChannelCount()), 0), "", "", {}, 0, 0};
    EXPECT_EQ(image(*a, 3), empty);
    EXPECT_EQ(deskEvents(), (std::vector<std::string>{"Color@1", "Gobo@2"}));
    EXPECT_FALSE(a->isRunning);
}

TEST_F(StepEditingTest, RecordAndAddAfterDeleteTakesNoStaleValues)
{
    numberedSteps(*a, 3, {red, gobo});
    context.show.channelOwner[gobo] = 0;
    a->currentStep = 3;
    clkDeleteScene_Click(*a);
    a->currentStep = 2;
    recordScene(*a, true);
    EXPECT_EQ(a->stepCount, 3);
    EXPECT_EQ(a->stepValue(gobo, 3), 0);
}

TEST_F(StepEditingTest, InsertWithoutStepAndDeleteWithoutStepsDoNothing)
{
    numberedSteps(*a, 2, {red});
    a->currentStep = 0;
    insertscene(*a, *peers, false, false);
    EXPECT_EQ(a->stepCount, 2);
    clkDeleteScene_Click(*a);
    EXPECT_EQ(a->stepCount, 2);

    a->clearLoadedSequence();
    a->currentStep = 1;
    clkDeleteScene_Click(*a);
    EXPECT_EQ(a->stepCount, 0);
}

TEST_F(StepEditingTest, CopyAndPasteSkipClipGapsAndLandOnStepOne)
{
    numberedSteps(*a, 3, {red, blue, parRed});
    a->currentStep = 2;
    clkCopyScene_Click(*a, *peers);
    EXPECT_EQ(peers->clipboardPlayback, 1);
    EXPECT_EQ(peers->clipboardStep, 2);
    EXPECT_EQ(context.show.copiedSceneValues[gobo], 0); // every channel is in the clip
    context.show.copiedSceneValues[blue] = -1;
    context.show.channelOwner[blue] = 2;

    // Paste into playback 2 with no current step: it lands on step 1.
    numberedSteps(*b, 2, {green});
    context.show.channelOwner[blue] = 0;
    b->currentStep = 0;
    context.show.currentPlayback = 2;
    clkPasteScene_Click(*b, *peers);
    EXPECT_EQ(b->stepValue(red, 1), 24);
    EXPECT_EQ(b->stepValue(parRed, 1), 23);
    EXPECT_EQ(b->stepValue(blue, 1), 0);           // not in the clip
    EXPECT_EQ(context.show.channelOwner[blue], 0); // and not taken
    EXPECT_EQ(context.show.channelOwner[red], 2);
    EXPECT_FLOAT_EQ(b->fadeUpTimes[1], a->fadeUpTimes[2]); // the source step's times
    EXPECT_FLOAT_EQ(b->followTimes[1], a->followTimes[2]);
    EXPECT_FLOAT_EQ(b->originalFadeUpTimes[1], 1.25f);     // its own times stay
    EXPECT_EQ(b->sceneNames[1], "Look 1");
    EXPECT_EQ(b->currentStep, 1);
}

} // namespace
} // namespace brillor::test
