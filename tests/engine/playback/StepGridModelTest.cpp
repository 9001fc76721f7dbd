// The step grid's texts and the edits typed into its cells.
#include "engine/playback/StepGridModel.h"

#include "PlaybackTestSupport.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

// Checks the step grid against a playback's per-step tables in both directions: the tables become
// the texts of a row, and clicked or typed cells go back into the tables. Each test fills a
// playback, puts a StepGridModel over it and, where cell texts or the row count matter, calls
// refresh() first, because those come from the last fill. Rows and steps share the same 1-based
// number, so row 4 edits entry 4 of a table. An empty result from a store call means no complaint,
// and a text that is no number gives a message instead.
class StepGridModelTest : public PlaybackFixture {
protected:
    // Dimensions the tables before stepCount is set, so every step counted has its entries. The
    // caller owns the playback and has to keep it alive as long as a grid refers to it.
    std::unique_ptr<Playback> playbackWithSteps(int32_t number, int32_t steps)
    {
        auto p = makePlayback(number);
        p->setMaxSequenceSteps(steps);
        p->reDimForStepCount(steps);
        p->stepCount = steps;
        return p;
    }
};

TEST_F(StepGridModelTest, RowTextsFollowTheStepTables)
{
    auto p = playbackWithSteps(12, 5);
    p->sceneNames[3] = "Intro";
    // A name of blanks only counts as no name, so its cell shows the bare step number 4 without
    // brackets.
    p->sceneNames[4] = "   ";
    // The leading blank is part of the case: the command number in front of the first comma must
    // still be read as 9. Number 17 and an empty command both give an empty cell.
    p->stepCommands[1] = " 9,0,0,0";
    p->stepCommands[2] = "17,0,0,0";
    p->stepCommands[3] = "";
    p->stepCommands[5] = "8,clip.mp4,1,0";
    p->nextScene[2] = 4;
    // At least two digits stand before the point and one after it, with a second decimal only when
    // needed: 0.5 gives 00.5, 2.25 gives 02.25, and 123.5 keeps its three digits.
    const struct {
        float seconds;
        const char* text;
    } times[] = {{0.5f, "00.5"}, {2.25f, "02.25"}, {10.0f, "10.0"}, {0.0f, "00.0"}, {123.5f, "123.5"}};
    for (const auto& t : times) {
        // Only the original time is set, so the text can't come from fadeUpTimes.
        p->originalFadeUpTimes[1] = t.seconds;
        EXPECT_EQ(StepGridModel::formatRow(*p, 1)[StepGridModel::FadeUp], t.text) << t.seconds;
    }

    StepGridModel grid(*p);
    grid.refresh();
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.cell(3, StepGridModel::SceneName), "[3] Intro");
    EXPECT_EQ(grid.cell(4, StepGridModel::SceneName), "4");
    EXPECT_EQ(grid.cell(1, StepGridModel::Command), "Multi Color EQ");
    EXPECT_EQ(grid.cell(2, StepGridModel::Command), "");
    EXPECT_EQ(grid.cell(3, StepGridModel::Command), "");
    EXPECT_EQ(grid.cell(5, StepGridModel::Command), "Start & Load Media");
    EXPECT_EQ(grid.cell(2, StepGridModel::NextScene), "4");
    EXPECT_EQ(grid.cell(5, StepGridModel::Step), "5");
    // Row 6 lies past the five steps, and reading it yields an empty text.
    EXPECT_EQ(grid.cell(6, StepGridModel::Step), "");
}

// With useSequenceFadeTime off, the playback number decides what a row shows. The effective and
// the original fades get different values, so each text reveals which table it was read from.
TEST_F(StepGridModelTest, DeskLinkedPlaybackWithoutOwnTimesShowsTimesInEffect)
{
    for (int32_t number : {3, 12}) {
        auto p = playbackWithSteps(number, 2);
        p->useSequenceFadeTime = false;
        p->fadeUpTimes[1] = 1.5f;
        p->originalFadeUpTimes[1] = 4.0f;
        p->fadeDownTimes[1] = 2.0f;
        p->originalFadeDownTimes[1] = 5.0f;
        p->delayUpTimes[1] = 0.25f;
        p->followTimes[1] = 7.0f;
        const auto row = StepGridModel::formatRow(*p, 1);
        if (number == 3) {
            // Playback 3 shows the fades in effect, 1.5 and 2.0, and a plain "0" for delays and
            // follow time, although the step holds 0.25 and 7.
            EXPECT_EQ(row[StepGridModel::FadeUp], "01.5");
            EXPECT_EQ(row[StepGridModel::FadeDown], "02.0");
            EXPECT_EQ(row[StepGridModel::DelayUp], "0");
            EXPECT_EQ(row[StepGridModel::DelayDown], "0");
            EXPECT_EQ(row[StepGridModel::FollowTime], "0");
        } else {
            // Playback 12 shows the step's own values throughout: the original fades and the
            // stored delay and follow time.
            EXPECT_EQ(row[StepGridModel::FadeUp], "04.0");
            EXPECT_EQ(row[StepGridModel::FadeDown], "05.0");
            EXPECT_EQ(row[StepGridModel::DelayUp], "00.25");
            EXPECT_EQ(row[StepGridModel::FollowTime], "07.0");
        }
    }
}

TEST_F(StepGridModelTest, TypedTimeLandsInTheClickedRowNotTheCurrentStep)
{
    auto p = playbackWithSteps(3, 5);
    // The current step differs from the edited row 4, so a value written to the wrong one would
    // show up in entry 2.
    p->currentStep = 2;
    StepGridModel grid(*p);
    grid.refresh();

    EXPECT_EQ(grid.click(4, StepGridModel::FadeUp), StepGridModel::Edit::Keypad);
    // A typed fade is rounded to two decimals and goes into both the effective and the original
    // table, so 1.234 becomes 1.23 in each. The cell text follows without another refresh().
    EXPECT_EQ(grid.storeCell(4, StepGridModel::FadeUp, "1.234"), std::nullopt);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[4], 1.23f);
    EXPECT_FLOAT_EQ(p->originalFadeUpTimes[4], 1.23f);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[2], 0.0f);
    EXPECT_EQ(grid.cell(4, StepGridModel::FadeUp), "01.23");

    const struct {
        int column;
        const char* text;
    } cells[] = {{StepGridModel::FadeDown, "2.5"}, {StepGridModel::DelayUp, "0.125"},
                 {StepGridModel::DelayDown, "3"},  {StepGridModel::NextScene, "2"},
                 {StepGridModel::FollowTime, "9.999"}};
    for (const auto& c : cells)
        EXPECT_EQ(grid.storeCell(4, c.column, c.text), std::nullopt) << c.column;
    EXPECT_FLOAT_EQ(p->fadeDownTimes[4], 2.5f);
    EXPECT_FLOAT_EQ(p->originalFadeDownTimes[4], 2.5f);
    // 0.125 is exact in binary and thus a true tie, which goes to the even digit: 0.12, not 0.13.
    // In the same way 9.999 rounds up to 10.
    EXPECT_FLOAT_EQ(p->delayUpTimes[4], 0.12f); // halves to even
    EXPECT_FLOAT_EQ(p->delayDownTimes[4], 3.0f);
    EXPECT_EQ(p->nextScene[4], 2);
    EXPECT_FLOAT_EQ(p->followTimes[4], 10.0f);
    // Nothing reached the current step.
    EXPECT_FLOAT_EQ(p->delayDownTimes[2], 0.0f);
    EXPECT_EQ(p->nextScene[2], 0);
}

TEST_F(StepGridModelTest, EnteredCellsReachTheStepOnlyWhenStored)
{
    auto p = playbackWithSteps(3, 5); // desk-linked, showing the fade times in effect
    p->useSequenceFadeTime = false;
    p->delayUpTimes[4] = 1.5f;
    // Three decimals on purpose: writing this time back through a two-decimal cell would change
    // it, and so would storing the fade in effect, which is 0.
    p->originalFadeDownTimes[4] = 7.125f;
    StepGridModel grid(*p);
    grid.refresh();
    ASSERT_EQ(grid.cell(4, StepGridModel::DelayUp), "0");

    EXPECT_EQ(grid.enterCell(4, StepGridModel::FadeUp, "2.5"), std::nullopt);
    EXPECT_EQ(grid.enterCell(4, StepGridModel::FollowTime, "4"), std::nullopt);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[4], 0.0f); // entered, not stored yet

    // Stores the one named column; the follow time entered in the same row stays pending until
    // updateValuesForRow() takes the rest.
    EXPECT_EQ(grid.updateTimingValues(4, StepGridModel::FadeUp), std::nullopt);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[4], 2.5f);
    EXPECT_FLOAT_EQ(p->originalFadeUpTimes[4], 2.5f);
    EXPECT_FLOAT_EQ(p->followTimes[4], 0.0f);

    // Storing a whole row must write only the cells that were entered. Otherwise the displayed "0"
    // would overwrite the delay of 1.5.
    EXPECT_EQ(grid.updateValuesForRow(4), std::nullopt);
    EXPECT_FLOAT_EQ(p->followTimes[4], 4.0f);
    // The stand-in "0" and the fade down in effect did not replace the step's own times.
    EXPECT_FLOAT_EQ(p->delayUpTimes[4], 1.5f);
    EXPECT_FLOAT_EQ(p->originalFadeDownTimes[4], 7.125f);
    // Another row keeps its values.
    EXPECT_FLOAT_EQ(p->fadeUpTimes[3], 0.0f);
}

TEST_F(StepGridModelTest, TextThatIsNotANumberStoresNothing)
{
    auto p = playbackWithSteps(3, 2);
    p->originalFadeUpTimes[1] = p->fadeUpTimes[1] = 3.0f;
    StepGridModel grid(*p);
    grid.refresh();
    // Signs, exponents, hex notation and trailing characters are refused as well as plain words,
    // and the old time of 3 survives each attempt.
    for (const char* text : {"abc", "", "1.5x", "nan", "1e9", "-1", "1.2.3", "&H10"}) {
        EXPECT_EQ(grid.storeCell(1, StepGridModel::FadeUp, text), std::string(StepGridModel::kNotANumber)) << text;
        EXPECT_FLOAT_EQ(p->fadeUpTimes[1], 3.0f);
    }
    EXPECT_EQ(grid.cell(1, StepGridModel::FadeUp), "03.0");
}

TEST_F(StepGridModelTest, TypedValuesStopAtAThousand)
{
    auto p = playbackWithSteps(3, 2);
    StepGridModel grid(*p);
    grid.refresh();
    EXPECT_EQ(grid.storeCell(1, StepGridModel::FadeUp, "99999"), std::nullopt);
    // This number is too large for a signed 64-bit integer, and the next one for 32 bits, so the
    // limit has to apply before any narrowing. Both end at 1000.
    EXPECT_EQ(grid.storeCell(1, StepGridModel::FollowTime, "10000000000000000000"), std::nullopt);
    EXPECT_EQ(grid.storeCell(1, StepGridModel::NextScene, "123456789012"), std::nullopt);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[1], 1000.0f);
    EXPECT_FLOAT_EQ(p->followTimes[1], 1000.0f);
    // The limit is 1000 and not the step count: this playback has only two steps.
    EXPECT_EQ(p->nextScene[1], 1000);
    EXPECT_EQ(grid.storeCell(1, StepGridModel::NextScene, "2.5"), std::nullopt);
    EXPECT_EQ(p->nextScene[1], 2); // a step is whole, halves to even
}

TEST_F(StepGridModelTest, NameLandsInTheClickedRow)
{
    auto p = playbackWithSteps(3, 4);
    p->currentStep = 1;
    const std::string currentName = p->sceneNames[1];
    StepGridModel grid(*p);
    grid.refresh();
    EXPECT_EQ(grid.click(3, StepGridModel::SceneName), StepGridModel::Edit::Name);
    // The bare name is stored; the "[3] " in front belongs to the cell text alone.
    grid.storeName(3, "Finale");
    EXPECT_EQ(p->sceneNames[3], "Finale");
    EXPECT_EQ(p->sceneNames[1], currentName);
    EXPECT_EQ(grid.cell(3, StepGridModel::SceneName), "[3] Finale");
}

// stepGridClicked is reset before each click, so every case proves for itself that the flag gets
// set, even for row 0, row 4 of a three-step playback and the step number column, where no editor
// opens.
TEST_F(StepGridModelTest, EveryClickHoldsTheStepButOnlyCellsOfStepsOpenAnEditor)
{
    auto p = playbackWithSteps(3, 3);
    StepGridModel grid(*p);
    const struct {
        int row, column;
        StepGridModel::Edit edit;
    } clicks[] = {{1, StepGridModel::Step, StepGridModel::Edit::None},
                  {4, StepGridModel::FadeUp, StepGridModel::Edit::None},
                  {0, StepGridModel::SceneName, StepGridModel::Edit::None},
                  {2, StepGridModel::Command, StepGridModel::Edit::Command},
                  {3, StepGridModel::NextScene, StepGridModel::Edit::Keypad}};
    for (const auto& c : clicks) {
        p->stepGridClicked = false;
        EXPECT_EQ(grid.click(c.row, c.column), c.edit) << c.row << "," << c.column;
        EXPECT_TRUE(p->stepGridClicked);
    }
    // A row past the end takes no value either.
    EXPECT_EQ(grid.storeCell(4, StepGridModel::FadeUp, "1"), std::nullopt);
    EXPECT_FLOAT_EQ(p->fadeUpTimes[4], 0.0f);
}

TEST_F(StepGridModelTest, RefreshWithNoStepsEmptiesTheRowsAndSelectionStaysWithinThem)
{
    auto p = playbackWithSteps(3, 4);
    StepGridModel grid(*p);
    grid.refresh();
    EXPECT_EQ(grid.selectionAfterFill(3), 3);
    EXPECT_EQ(grid.selectionAfterFill(5), std::nullopt);
    // Only the count changes and the tables keep their size, so rowCount() has to follow stepCount
    // at each refresh(), down to 0 and up again to 2.
    p->stepCount = 0; // the playback was emptied
    grid.refresh();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.selectionAfterFill(1), std::nullopt);
    p->stepCount = 2;
    grid.refresh();
    EXPECT_EQ(grid.rowCount(), 2);
    // Row 3 was selectable while there were four steps; after the refill with two it no longer is.
    EXPECT_EQ(grid.selectionAfterFill(3), std::nullopt);
}

} // namespace
} // namespace brillor::test
