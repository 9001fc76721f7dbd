// The joystick pad: pointer positions to levels, fines and read-outs; locks and the priority
// gate; one picked fixture or all; icon places and pictures; the centre move; the pointer
// on every way out of a drag.
#include "support/JoystickRig.h"

#include <gmock/gmock.h>

#include <functional>

namespace brillor {
namespace {

using test::JoystickRig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class JoystickPadTest : public ::testing::Test, protected JoystickRig {
protected:
    // Head A: pan 1, pan fine 2, tilt 3, tilt fine 4.
    void drag(float x, float y)
    {
        tab.pad.mouseDown(1, 0, x, y);
        tab.pad.mouseUp(1, 0, x, y);
    }
};

TEST_F(JoystickPadTest, PointerPositionsGiveLevelsFinesAndReadOuts)
{
    const float v193 = 5000.0f * 63 / 256; // exactly 193
    const struct {
        const char* name;
        float x, y;
        bool panLocked;
        int32_t pan, panFine, tilt, tiltFine;
        const char* lblPan;
        const char* lblTilt;
    } rows[] = {
        {"left and top edge and beyond", -40, 0, false, 254, 250, 254, 250, "254 :PAN: 65274", "254 :TILT: 65274"},
        {"far edges and beyond", 9000, 5000, false, 0, 0, 0, 0, "0 :PAN: 0", "0 :TILT: 0"},
        {"the middle", 2500, 2500, false, 128, 0, 128, 0, "128 :PAN: 32768", "128 :TILT: 32768"},
        {"v 193", v193, v193, false, 192, 0, 192, 0, "192 :PAN: 49408", "192 :TILT: 49408"},
        {"pan locked", 2500, v193, true, 7, 9, 192, 0, "000:PAN:000", "192 :TILT: 49408"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        JoystickRig rig;
        rig.selected = {1};
        rig.setLevel(1, 7);
        rig.setLevel(2, 9);
        if (row.panLocked)
            rig.tab.buttons.cLockPan_Click();
        rig.tab.pad.mouseDown(1, 0, row.x, row.y);
        EXPECT_EQ(rig.level(1), row.pan);
        EXPECT_EQ(rig.level(2), row.panFine);
        EXPECT_EQ(rig.level(3), row.tilt);
        EXPECT_EQ(rig.level(4), row.tiltFine);
        EXPECT_EQ(rig.tab.pad.lblPan(), row.lblPan);
        EXPECT_EQ(rig.tab.pad.lblTilt(), row.lblTilt);
        // What was written belongs to the current playback, which takes it.
        EXPECT_EQ(rig.owner(3), 1);
        EXPECT_EQ(rig.owner(1), row.panLocked ? 0 : 1);
        EXPECT_EQ(rig.calls("1:live 1=").size(), row.panLocked ? 0u : 1u);
        EXPECT_EQ(rig.calls("1:live 3=").size(), 1u);
    }
}

TEST_F(JoystickPadTest, RefusedPanKeepsItsLevelButTheReadOutFollows)
{
    selected = {1};
    playback(2).priority = 9;
    show.channelOwner[1] = 2;
    setLevel(1, 40);
    playback(1).running = true;
    tab.pad.mouseDown(1, 0, 2500, 2500);
    EXPECT_EQ(level(1), 40);
    EXPECT_EQ(owner(1), 2);
    EXPECT_FALSE(marked(1));
    EXPECT_EQ(tab.pad.lblPan(), "128 :PAN: 32768");
    // Tilt is granted: written, owned and marked for the running chase.
    EXPECT_EQ(level(3), 128);
    EXPECT_TRUE(marked(3));
    EXPECT_TRUE(marked(4));
}

TEST_F(JoystickPadTest, APickedIconMovesItsFixtureAloneAndEmptyPadMovesAll)
{
    selected = {1, 2, 3, 4};
    setLevel(1, 255); // Head A at the left edge
    setLevel(3, 128);
    setLevel(11, 0);  // Head B at the right
    setLevel(13, 128);
    tab.pad.loadAllSelectedFixturePositions(true);
    ASSERT_EQ(tab.pad.icons().size(), 4u); // Head A, Head B, the scanner; the par has no pan
    const PadIcon headB = tab.pad.icons()[2];
    ASSERT_EQ(headB.fixture, 2);
    tab.pad.mouseDown(1, 0, static_cast<float>(headB.left + 100), static_cast<float>(headB.top + 100));
    EXPECT_EQ(tab.pad.grabbedFixture(), 2);
    EXPECT_THAT(tab.pad.lblFixtureName(), ::testing::EndsWith("Head B"));
    tab.pad.mouseMove(1, 0, 2500, 2500);
    EXPECT_EQ(level(11), 128);
    EXPECT_EQ(level(1), 255);
    EXPECT_EQ(level(31), 0);
    tab.pad.mouseUp(1, 0, 2500, 2500);
    EXPECT_EQ(tab.pad.grabbedFixture(), 0);

    drag(1000, 4000);
    for (int32_t pan : {1, 11, 31})
        EXPECT_EQ(level(pan), 204) << pan;
    for (int32_t tilt : {3, 13, 32})
        EXPECT_EQ(level(tilt), 51) << tilt;
}

TEST_F(JoystickPadTest, IconsSitWhereTheLevelsPointWithThePanChannelsPicture)
{
    selected = {1, 2, 3, 4, 5, 6, 7};
    setLevel(1, 255);
    setLevel(3, 255);
    setLevel(11, 0);
    setLevel(13, 0);
    show.spotlightChannel[11] = 1;  // Head B's pan is held
    show.chaserRecordMarks[51] = 1; // Head C's pan changed while running
    show.chaserRecordMarks[31] = 1;
    show.spotlightChannel[31] = 1;  // held wins over marked
    setLevel(41, 128);
    tab.pad.loadAllSelectedFixturePositions(true);
    const std::vector<PadIcon>& icons = tab.pad.icons();
    ASSERT_EQ(icons.size(), 6u); // no icon for the par and the tilt-only type
    EXPECT_EQ(icons[1], (PadIcon{1, 20, 20, PadPicture::Plain}));
    EXPECT_EQ(icons[2], (PadIcon{2, 5000, 5000, PadPicture::Held}));
    EXPECT_EQ(icons[3].picture, PadPicture::Held);
    // The pan-only type runs along the middle, not at the level of the channel before it.
    EXPECT_EQ(icons[4], (PadIcon{5, 2500, 2500, PadPicture::Plain}));
    EXPECT_EQ(icons[5].picture, PadPicture::Marked);

    // The tick tells of a change only when a place or a picture changed.
    EXPECT_FALSE(tab.pad.loadAllSelectedFixturePositions(false));
    setLevel(1, 128);
    EXPECT_TRUE(tab.pad.loadAllSelectedFixturePositions(false));
    EXPECT_EQ(tab.pad.icons()[1].left, 2500);
    // A selection grown since the icons were loaded waits for the next load.
    selected.insert(4);
    show.fixtures[8] = show.fixtures[1];
    show.fixtureCount = 8;
    selected.insert(8);
    tab.pad.loadAllSelectedFixturePositions(false);
    EXPECT_EQ(tab.pad.icons().size(), 6u);
    tab.pad.loadAllSelectedFixturePositions(true);
    EXPECT_EQ(tab.pad.icons().size(), 7u);
}

// Each tick follows on from the last, so the steps run on one pad in turn: a step whose
// input the icon remembered wrongly would show a stale place or picture.
TEST_F(JoystickPadTest, ATickRedrawsWhatItsLevelsAndFlagsMovedAndTellsOfItExactly)
{
    selected = {1, 5};
    setLevel(1, 128);
    setLevel(3, 128);
    tab.pad.loadAllSelectedFixturePositions(true);
    ASSERT_EQ(tab.pad.icons().size(), 3u);
    const struct {
        const char* name;
        std::function<void()> step;
        bool changed;
        PadIcon headA;
    } steps[] = {
        {"nothing moved", [] {}, false, {1, 2500, 2500, PadPicture::Plain}},
        {"the pan held, its level still", [&] { show.spotlightChannel[1] = 1; }, true, {1, 2500, 2500, PadPicture::Held}},
        {"the hold let go", [&] { show.spotlightChannel[1] = 0; }, true, {1, 2500, 2500, PadPicture::Plain}},
        {"the pan record-marked", [&] { show.chaserRecordMarks[1] = 1; }, true, {1, 2500, 2500, PadPicture::Marked}},
        {"held over the mark", [&] { show.spotlightChannel[1] = 1; }, true, {1, 2500, 2500, PadPicture::Held}},
        {"the mark cleared under the hold", [&] { show.chaserRecordMarks[1] = 0; }, false,
         {1, 2500, 2500, PadPicture::Held}},
        {"another hold value, still held", [&] { show.spotlightChannel[1] = 2; }, false,
         {1, 2500, 2500, PadPicture::Held}},
        {"the tilt held: the picture is the pan's", [&] { show.spotlightChannel[3] = 1; }, false,
         {1, 2500, 2500, PadPicture::Held}},
        {"the pan fine moved", [&] { setLevel(2, 77); }, false, {1, 2500, 2500, PadPicture::Held}},
        {"tilt alone", [&] { setLevel(3, 0); }, true, {1, 2500, 5000, PadPicture::Held}},
        {"pan to the top level", [&] { setLevel(1, 255); }, true, {1, 20, 5000, PadPicture::Held}},
        {"pan past the top stays at the edge", [&] { setLevel(1, 300); }, false, {1, 20, 5000, PadPicture::Held}},
        {"pan below zero stays at the other", [&] { setLevel(1, -4); }, true, {1, 5000, 5000, PadPicture::Held}},
        {"a level and the hold in one tick",
         [&] {
             setLevel(1, 128);
             show.spotlightChannel[1] = 0;
         },
         true, {1, 2500, 5000, PadPicture::Plain}},
        {"the hold back, the levels back where they were",
         [&] {
             show.spotlightChannel[1] = 1;
             setLevel(3, 128);
         },
         true, {1, 2500, 2500, PadPicture::Held}},
        {"a smaller pad re-places by the same levels", [&] { tab.pad.setSize(2800, 2800); }, true,
         {1, 1250, 1250, PadPicture::Held}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        EXPECT_EQ(tab.pad.loadAllSelectedFixturePositions(false), s.changed);
        EXPECT_EQ(tab.pad.icons()[1], s.headA);
    }
    // The pan-only type runs along the middle of the smaller pad too.
    EXPECT_EQ(tab.pad.icons()[2].top, 1250);
}

TEST_F(JoystickPadTest, WhileAnIconIsPickedTheOthersWaitAndCatchUpOnRelease)
{
    selected = {1, 2};
    setLevel(1, 255); // Head A top left
    setLevel(3, 255);
    setLevel(11, 0);  // Head B bottom right
    setLevel(13, 0);
    tab.pad.loadAllSelectedFixturePositions(true);
    tab.pad.mouseDown(1, 0, 5100, 5100);
    ASSERT_EQ(tab.pad.grabbedFixture(), 2);
    EXPECT_FALSE(tab.pad.loadAllSelectedFixturePositions(false));
    setLevel(11, 128);
    EXPECT_TRUE(tab.pad.loadAllSelectedFixturePositions(false));
    EXPECT_EQ(tab.pad.icons()[2], (PadIcon{2, 2500, 5000, PadPicture::Plain}));

    // Head A's hold and level change under the drag: only Head B follows.
    show.spotlightChannel[1] = 1;
    setLevel(1, 128);
    EXPECT_FALSE(tab.pad.loadAllSelectedFixturePositions(false));
    EXPECT_EQ(tab.pad.icons()[1], (PadIcon{1, 20, 20, PadPicture::Plain}));
    tab.pad.mouseUp(1, 0, 2600, 5100);
    EXPECT_TRUE(tab.pad.loadAllSelectedFixturePositions(false));
    EXPECT_EQ(tab.pad.icons()[1], (PadIcon{1, 2500, 20, PadPicture::Held}));

    // The pad shrinks under a drag with Head A's levels and flags still.
    tab.pad.mouseDown(1, 0, 2500, 5000); // Head B's corner: its levels stay
    ASSERT_EQ(tab.pad.grabbedFixture(), 2);
    EXPECT_FALSE(tab.pad.loadAllSelectedFixturePositions(false));
    tab.pad.setSize(2800, 2800);
    EXPECT_TRUE(tab.pad.loadAllSelectedFixturePositions(false));
    EXPECT_EQ(tab.pad.icons()[2], (PadIcon{2, 1250, 2500, PadPicture::Plain}));
    EXPECT_EQ(tab.pad.icons()[1], (PadIcon{1, 2500, 20, PadPicture::Held}));
    tab.pad.mouseUp(1, 0, 1300, 2600);
    EXPECT_TRUE(tab.pad.loadAllSelectedFixturePositions(false));
    EXPECT_EQ(tab.pad.icons()[1], (PadIcon{1, 1250, 10, PadPicture::Held}));
    EXPECT_FALSE(tab.pad.loadAllSelectedFixturePositions(false));
}

TEST_F(JoystickPadTest, RightDragMovesTheShapeCentreOnlyWhileThePlaybackRuns)
{
    selected = {1};
    tab.pad.loadAllSelectedFixturePositions(true);
    const int32_t centreLeft = tab.pad.centerLeft();
    tab.pad.mouseDown(2, 0, 1000, 1000);
    log->clear();
    tab.pad.mouseMove(2, 0, 1000, 1000);
    tab.pad.mouseMove(0, 0, 30, 30); // over Head A's icon: no hover while the centre is held
    EXPECT_THAT(*log, IsEmpty());
    EXPECT_EQ(tab.pad.centerLeft(), centreLeft);
    tab.pad.mouseUp(2, 0, 1000, 1000);

    playback(1).running = true;
    playback(1).currentStep = 3;
    tab.pad.mouseDown(2, 0, 1000, 1000);
    log->clear();
    tab.pad.mouseMove(2, 0, 1150, 4150);
    EXPECT_TRUE(tab.pad.sizingPointer());
    EXPECT_EQ(tab.shapes.shapeCenterPan, 205);
    EXPECT_EQ(tab.shapes.shapeCenterTilt, 51);
    EXPECT_EQ(tab.pad.centerLeft(), 1000);
    EXPECT_THAT(calls("gen:"), ElementsAre("gen:centre 205/51", "gen:size 64/64 shift 1 offset 1", "gen:makeCircle",
                                           "gen:activate", "gen:shift"));
    EXPECT_EQ(calls("1:fadeFromCurrentOveride"), std::vector<std::string>{"1:fadeFromCurrentOveride 3"});
    // Beyond the pad the centre stays a level.
    tab.pad.mouseMove(2, 0, -3000, 9000);
    EXPECT_EQ(tab.shapes.shapeCenterPan, 255);
    EXPECT_EQ(tab.shapes.shapeCenterTilt, 0);
    tab.pad.mouseUp(2, 0, 0, 0);
    EXPECT_FALSE(tab.pad.sizingPointer());
    EXPECT_FALSE(generator.movingCenter);
}

TEST_F(JoystickPadTest, HoverNamesAndHighlightsTheFixtureUnderThePointer)
{
    selected = {1, 2};
    setLevel(1, 255);
    setLevel(3, 255);
    tab.pad.loadAllSelectedFixturePositions(true);
    tab.pad.mouseMove(0, 0, 100, 100);
    EXPECT_EQ(tab.pad.lblFixtureName(), " Head A");
    EXPECT_THAT(*log, ElementsAre("release 1", "highlight 1"));
    log->clear();
    tab.pad.mouseMove(0, 0, 3000, 1000);
    EXPECT_THAT(*log, ElementsAre("release 0"));
}

TEST_F(JoystickPadTest, EveryWayOutOfADragShowsThePointer)
{
    selected = {1};
    tab.pad.loadAllSelectedFixturePositions(true);
    tab.pad.mouseDown(1, 0, 2500, 2500);
    EXPECT_TRUE(tab.pad.pointerHidden());
    EXPECT_THAT(calls("pointer"), IsEmpty());
    tab.pad.loadAllSelectedFixturePositions(false); // the tick during the drag
    tab.pad.mouseUp(1, 0, 2500, 2500);
    EXPECT_FALSE(tab.pad.pointerHidden());
    // Back over Head A's icon, which now sits in the middle, and the look stored.
    EXPECT_EQ(calls("pointer").back(), "pointer 2650,2650");
    EXPECT_EQ(calls("autoRecord").size(), 1u);

    // No selection: back over the template.
    selected.clear();
    tab.pad.loadAllSelectedFixturePositions(true);
    drag(100, 100);
    EXPECT_EQ(calls("pointer").back(), "pointer 150,150");

    // The release never comes: focus moved away mid-drag.
    selected = {1};
    tab.pad.loadAllSelectedFixturePositions(true);
    tab.pad.mouseDown(1, 0, 2550, 2550);
    ASSERT_EQ(tab.pad.grabbedFixture(), 1);
    tab.buttons.arrowMouseDown(Arrow::Up);
    log->clear();
    tab.releaseLost();
    EXPECT_FALSE(tab.pad.pointerHidden());
    EXPECT_EQ(calls("show").size(), 1u);
    EXPECT_EQ(tab.pad.grabbedFixture(), 0);
    EXPECT_FALSE(tab.buttons.moveTimerEnabled());
    EXPECT_FALSE(tab.buttons.moveFlag(Arrow::Up));
    EXPECT_EQ(tab.buttons.arrowColour(Arrow::Up), MovementButtons::kArrowRestColour);
}

TEST_F(JoystickPadTest, LayoutSquaresThePadInTheMiddleWithItsControlsAround)
{
    const JoystickLayout l = JoystickPad::layoutTab(14400, 8100, 28800);
    // 14336 - 2 x 255 would not fit the height: 8100 - 2048 - 510 = 5542, cut to whole
    // pixels with the middle on one.
    EXPECT_EQ(l.pad, (TwipRect{4440, 1290, 5520, 5520}));
    EXPECT_EQ(l.sizeX, (TwipRect{4440, 6810, 5520, 255}));
    EXPECT_EQ(l.sizeY, (TwipRect{9960, 1290, 255, 5520}));
    EXPECT_EQ(l.frmShapeGenrator.left, 10215);
    EXPECT_EQ(l.frmMove.left + l.frmMove.width, 4440);
    EXPECT_EQ(l.lblFixtureName.left, 7200 - 1500);
}

} // namespace
} // namespace brillor
