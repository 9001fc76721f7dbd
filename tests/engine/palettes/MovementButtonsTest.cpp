// The movement buttons: one nudge per step size, carry, fan and step; the arrows and the
// move timer with its failure; the wing's step; step-size cycling; "360 Flip".
#include "support/JoystickRig.h"

#include <gmock/gmock.h>

#include <cmath>

namespace brillor {
namespace {

using test::JoystickRig;

// Drives the movement buttons of a JoystickRig and reads the result back as channel levels, button
// colours, log lines and recorded calls. The tests reach the same stepping by different ways in: a
// nudge made by hand, an arrow held down while the move timer ticks, and the wing's joystick step.
// Selection, step size and starting levels have to be set before the move, because the expected
// levels are worked out from them. A nudge repeats the whole cycle of marking the arrow, setting
// the fan bounds, moving and releasing, so several nudges count as separate presses.
class MovementButtonsTest : public ::testing::Test, protected JoystickRig {
protected:
    MovementButtons& buttons = tab.buttons;
    void nudge(Arrow arrow, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            buttons.markArrow(arrow);
            buttons.initFanBounds();
            buttons.moveSelectedFixtures();
            buttons.releaseLost();
        }
    }
};

// Head A: pan 1, pan fine 2, tilt 3, tilt fine 4. Scanner: pan 31, tilt 32, no fines.
TEST_F(MovementButtonsTest, OneNudgeByStepSizeCoarseStepAndFineChannel)
{
    // Pan starts at coarse 100 and fine 77 in most rows. A c128 step gives 77 + 127 = 204, which
    // stays inside the fine channel, so coarse does not change. With a fine channel, 250 + 10
    // stops at 255/255 and 5 - 10 stops at 0/0; without one, a step that would pass 255 leaves the
    // level at 250. A step of 3 clears the fine of pan but keeps the fine of tilt.
    const struct {
        const char* name;
        StepSizeButton size;
        int32_t moveStep;
        Arrow arrow;
        int32_t coarse, fine; // channels (fine 0: none)
        int32_t before, beforeFine, after, afterFine;
    } rows[] = {
        {"c255 up moves coarse, fine 0", StepSizeButton::c255, 1, Arrow::Left, 1, 2, 100, 77, 101, 0},
        {"c255 down moves coarse, fine 255", StepSizeButton::c255, 1, Arrow::Right, 1, 2, 100, 77, 99, 255},
        {"c128 adds 127 to fine", StepSizeButton::c128, 1, Arrow::Left, 1, 2, 100, 77, 100, 204},
        {"none green moves nothing", StepSizeButton::None, 1, Arrow::Left, 1, 2, 100, 77, 100, 77},
        {"pan 250 step 10 up", StepSizeButton::c255, 10, Arrow::Left, 1, 2, 250, 0, 255, 255},
        {"pan below 0 down", StepSizeButton::c255, 10, Arrow::Right, 1, 2, 5, 9, 0, 0},
        {"tilt step 3 keeps its fine", StepSizeButton::c255, 3, Arrow::Up, 3, 4, 100, 77, 103, 77},
        {"pan step 3 sets fine 0", StepSizeButton::c255, 3, Arrow::Left, 1, 2, 100, 77, 103, 0},
        {"no fine: step 10 past 255 is not written", StepSizeButton::c255, 10, Arrow::Left, 31, 0, 250, 0, 250, 0},
        {"no fine: down by the coarse step", StepSizeButton::c255, 3, Arrow::Down, 32, 0, 100, 0, 97, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A rig for each row, so that no level or step size carries over from the row before.
        JoystickRig rig;
        // Both heads are selected in every row, so the rows on channels 1 to 4 and those on 31 and
        // 32 share one setup.
        rig.selected = {1, 4};
        rig.tab.buttons.stepSizeClick(row.size);
        rig.tab.buttons.moveStep = row.moveStep;
        rig.setLevel(row.coarse, row.before);
        // A fine of 0 means the head has no such channel, so it is neither seeded here nor checked
        // below.
        if (row.fine)
            rig.setLevel(row.fine, row.beforeFine);
        rig.tab.buttons.markArrow(row.arrow);
        rig.tab.buttons.moveSelectedFixtures();
        EXPECT_EQ(rig.level(row.coarse), row.after);
        if (row.fine) {
            EXPECT_EQ(rig.level(row.fine), row.afterFine);
        }
    }
}

// Fine starts at 0. Seven steps of 32 give 224; the eighth would give 256, so fine wraps to 0 and
// coarse goes up by one.
TEST_F(MovementButtonsTest, C1AddsThirtyTwoToFineAndCarriesOnTheEighthStep)
{
    selected = {1};
    buttons.stepSizeClick(StepSizeButton::c1);
    buttons.moveStep = 5; // c1 always steps the coarse channel by 1
    setLevel(1, 100);
    nudge(Arrow::Left, 7);
    EXPECT_EQ(level(1), 100);
    EXPECT_EQ(level(2), 224);
    nudge(Arrow::Left);
    EXPECT_EQ(level(1), 101);
    EXPECT_EQ(level(2), 0);
    // The 5 set above has been overwritten by the move, not merely passed over.
    EXPECT_EQ(buttons.moveStep, 1);
}

TEST_F(MovementButtonsTest, FanCentreSpreadsFourFixturesAroundTheMiddle)
{
    // Start channels follow from the fixture number: 11, 21 and 61. Fixture 4 is used where the
    // rig has put it.
    for (int f : {1, 2, 6})
        place(f, "Scanner " + std::to_string(f), 3, f * 10 + 1);
    selected = {1, 2, 4, 6};
    // The pan channel is looked up through the show, since the fixtures have just been placed
    // anew.
    for (int f : {1, 2, 4, 6})
        setLevel(show.fixtures[static_cast<std::size_t>(f)].fixturePanChannel, 100);
    buttons.FanButton_Click();
    // Stops the test here if the mode is wrong, because the spread below holds for the centre mode
    // alone.
    ASSERT_EQ(buttons.fanCaption(), "Fan Center");
    // The nudge sets the fan bounds before it moves, and the centre checked next is read after
    // that.
    nudge(Arrow::Right);
    EXPECT_FLOAT_EQ(buttons.fanCenter, 3.3f);
    std::vector<int32_t> pans;
    for (int f : {1, 2, 4, 6})
        pans.push_back(level(show.fixtures[static_cast<std::size_t>(f)].fixturePanChannel) - 100);
    // Offsets from the common level of 100, in fixture order: 101, 100, 99 and 98. Heads on the
    // two sides of the centre move in opposite directions, although one arrow was pressed.
    EXPECT_EQ(pans, (std::vector<int32_t>{1, 0, -1, -2}));
    // The fan modes cycle back to off.
    buttons.FanButton_Click();
    EXPECT_EQ(buttons.fanCaption(), "Fan Start");
    buttons.FanButton_Click();
    EXPECT_EQ(buttons.fanCaption(), "Fan End");
    EXPECT_EQ(buttons.fanColour(), MovementButtons::kFanOnColour);
    buttons.FanButton_Click();
    EXPECT_EQ(buttons.fanCaption(), "Fan Off");
    EXPECT_EQ(buttons.fanColour(), 0);
}

// The pan lock is set before the press, and the level still climbs, so the lock does not hold back
// the arrows.
TEST_F(MovementButtonsTest, HeldArrowMovesOnEveryTickUntilReleaseAndLocksDoNotStopIt)
{
    selected = {1};
    setLevel(1, 100);
    buttons.cLockPan_Click();
    EXPECT_EQ(MovementButtons::lockCaption(buttons.panLocked()), "Locked");
    buttons.arrowMouseDown(Arrow::Left);
    EXPECT_TRUE(buttons.moveTimerEnabled());
    EXPECT_EQ(buttons.arrowColour(Arrow::Left), 255);
    EXPECT_EQ(level(1), 100); // nothing at the press itself
    buttons.moveTimer_Timer();
    buttons.moveTimer_Timer();
    // Two ticks of one coarse step each take 100 to 102, and each tick stores the look once.
    EXPECT_EQ(level(1), 102);
    EXPECT_EQ(calls("autoRecord").size(), 2u);
    buttons.arrowMouseUp(Arrow::Left);
    EXPECT_FALSE(buttons.moveTimerEnabled());
    EXPECT_EQ(buttons.arrowColour(Arrow::Left), 16576);
    buttons.moveTimer_Timer(); // a tick already queued moves nothing
    EXPECT_EQ(level(1), 102);
}

// Five ticks fail in a row but leave one log line and no message box, so a held arrow cannot flood
// the user.
TEST_F(MovementButtonsTest, AFailingTickIsLoggedOnceWhileTheArrowIsHeld)
{
    selected = {1};
    autoRecordFails = true;
    buttons.arrowMouseDown(Arrow::Up);
    for (int i = 0; i < 5; ++i)
        buttons.moveTimer_Timer();
    EXPECT_EQ(logged, std::vector<std::string>{"Error In Move Function: step gone"});
    EXPECT_TRUE(messages.empty());
    // Once it works again, a new failure is told again.
    autoRecordFails = false;
    // A tick that succeeds ends the run of failures, which is why the next failure is logged as a
    // second line.
    buttons.moveTimer_Timer();
    autoRecordFails = true;
    buttons.moveTimer_Timer();
    EXPECT_EQ(logged.size(), 2u);
}

TEST_F(MovementButtonsTest, WingStepWhileRunningMarksAndReportsEachSelectedPan)
{
    selected = {1, 2, 3};
    // With playback 1 running, the changed levels are also reported to it as live values.
    playback(1).running = true;
    setLevel(1, 50);
    setLevel(11, 60);
    // A pan of -1 raises the level, the same direction as the Left arrow.
    int16_t tilt = 0, pan = -1;
    buttons.joystickStep(tilt, pan);
    EXPECT_EQ(level(1), 51);
    EXPECT_EQ(level(11), 61);
    // Channels 3 and 13 are marked as well, although tilt is 0 and their levels are not reported.
    for (int32_t c : {1, 3, 11, 13})
        EXPECT_TRUE(marked(c)) << c;
    // Fixture 3 is selected too but adds no line here.
    EXPECT_EQ(calls("1:live"), (std::vector<std::string>{"1:live 1=51", "1:live 11=61"}));
    EXPECT_EQ(calls("autoRecord").size(), 1u);
    // The wing moves the heads without leaving an arrow marked, so a later timer tick has nothing
    // to repeat from it.
    EXPECT_FALSE(buttons.moveFlag(Arrow::Left));

    // Nothing selected: nothing moves, the look is still stored.
    JoystickRig rig;
    rig.setLevel(1, 50);
    int16_t down = 1, none = 0;
    rig.tab.buttons.joystickStep(down, none);
    EXPECT_EQ(rig.level(3), 0);
    EXPECT_EQ(rig.level(1), 50);
    EXPECT_EQ(rig.calls("autoRecord").size(), 1u);
}

// The cycle runs 256, 32, 127 and back to 256. With no step size chosen the value is 0, and
// cycling leaves it there.
TEST_F(MovementButtonsTest, StepSizeButtonsAndTheirCycle)
{
    EXPECT_EQ(buttons.getStepSize(), 256);
    EXPECT_EQ(buttons.stepColour(StepSizeButton::c255), 65280);
    EXPECT_EQ(buttons.stepColour(StepSizeButton::c1), 255);
    std::vector<int32_t> sizes;
    for (int i = 0; i < 3; ++i) {
        buttons.cycleStepSize();
        sizes.push_back(buttons.getStepSize());
    }
    EXPECT_EQ(sizes, (std::vector<int32_t>{32, 127, 256}));
    buttons.stepSizeClick(StepSizeButton::None);
    buttons.cycleStepSize();
    EXPECT_EQ(buttons.getStepSize(), 0);
}

TEST_F(MovementButtonsTest, FlipTurnsWidePanHeadsByAFullTurn)
{
    show.fixtureTypeSlot(1).panRange = 540;
    // Degrees for one fine unit: 65025 is 255 * 255, so coarse counts in units of 255 here, not
    // 256.
    const double d = 540.0 / 65025.0;
    const auto setAngle = [&](int32_t f, double degrees) {
        // For 405 degrees this is 48768.75, rounded to 48769, which is stored as coarse 191 and
        // fine 64.
        const int32_t p = static_cast<int32_t>(std::lround(degrees / d));
        const int32_t start = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
        setLevel(start, p / 255);
        setLevel(start + 1, p % 255);
    };
    const auto angle = [&](int32_t f) {
        const int32_t start = show.fixtures[static_cast<std::size_t>(f)].fixtureStartChannel;
        return d * (255.0 * level(start) + level(start + 1));
    };
    setAngle(1, 405);
    setAngle(2, 10);
    setAngle(6, 200);
    // Type 3 gets a range of just one turn, so its head at 250 has no second position to flip to.
    show.fixtureTypeSlot(3).panRange = 360;
    setLevel(31, 250);
    selected = {1, 2, 4, 6};
    buttons.command360Flip_Click();
    // 405 - 360 = 45 and 10 + 360 = 370 both lie within 0 to 540. For 200 neither -160 nor 560
    // does, so that head stays put.
    EXPECT_NEAR(angle(1), 45, 0.05);
    EXPECT_NEAR(angle(2), 370, 0.05);
    EXPECT_NEAR(angle(6), 200, 0.01);
    EXPECT_EQ(level(31), 250);
    // The click stores the look once, not once per head.
    EXPECT_EQ(calls("autoRecord").size(), 1u);
}

} // namespace
} // namespace brillor
