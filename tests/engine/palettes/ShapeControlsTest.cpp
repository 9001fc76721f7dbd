// The movement-shape controls: shape numbers and the wing's stepping, captions to generator
// calls and the shape event, the "Position" events of the current playback only, the size
// sliders and step shift, loading a recorded shape event, the macro display's markers.
#include "support/JoystickRig.h"

#include "engine/show/clsEvent.h"

#include <gmock/gmock.h>

#include <fstream>

namespace brillor {
namespace {

using test::JoystickRig;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the controls on the joystick rig. The rig logs the calls to the generator and playbacks
// in order, and the tests pick them out by prefix, such as "gen:" or "1:".
class ShapeControlsTest : public ::testing::Test, protected JoystickRig {
protected:
    ShapeControls& shapes = tab.shapes;
    // The name joins type and step, for example "Position 2", so a list of names shows which
    // events are left.
    static clsEvent event(const std::string& type, int32_t step)
    {
        clsEvent e;
        e.eventType = type;
        e.eventName = type + " " + std::to_string(step);
        e.eventStepNumber = step;
        return e;
    }
    std::vector<std::string> eventNames(int32_t playback)
    {
        std::vector<std::string> names;
        for (const clsEvent& e : *this->playback(playback).events)
            names.push_back(e.eventName);
        return names;
    }
};

TEST_F(ShapeControlsTest, ShapeNumbersAreClampedAndFollowTheirOwnOrder)
{
    // The number is passed by reference and written back, held within 1 to 10: -4 becomes 1 and 40
    // becomes 10.
    const struct {
        int32_t in;
        const char* name;
        int32_t clamped;
    } rows[] = {{0, "Circle", 1},   {-4, "Circle", 1},        {11, "Random", 10}, {40, "Random", 10},
                {3, "Verticle Line", 3}, {7, "Ballyhoo", 7}, {2, "Figure Eight", 2}};
    for (const auto& row : rows) {
        int32_t n = row.in;
        EXPECT_EQ(ShapeControls::getPrecalculatedShapeName(n), row.name) << row.in;
        EXPECT_EQ(n, row.clamped) << row.in;
    }
}

TEST_F(ShapeControlsTest, WingStepsFromCircleByListPositionToShapeNumber)
{
    // Stepping starts from Circle without a caption being set first.
    selected = {1};
    std::vector<std::string> visited;
    // Nine steps reach the end of the list and the tenth stays on Random, as there is no wrap to
    // the start. The order is that of the list: the first step from Circle gives Figure Eight and
    // the fourth Ballyhoo, whose shape number is 7.
    for (int i = 0; i < 10; ++i) {
        shapes.stepShape(+1);
        visited.push_back(shapes.caption);
    }
    EXPECT_THAT(visited, ElementsAre("Figure Eight", "Verticle Line", "Atomic", "Ballyhoo", "Horizontal Line",
                                     "Wiggle", "PingPong", "Diagonal", "Random", "Random"));
}

TEST_F(ShapeControlsTest, CaptionsChooseTheGeneratorAndRecordAShapeEvent)
{
    std::filesystem::create_directories(dir.path() / "Shapes");
    std::ofstream(dir.path() / "Shapes" / "Swirl.ASH") << "shape";
    // A caption with "@" names a file in Shapes. If the generator applies it, the work ends there,
    // with no size call and no event. If it refuses, or the file is missing as for "@Gone", the
    // ordinary way follows. An unknown caption such as "Spiral" sets the size and records an event
    // but makes no shape.
    const struct {
        const char* caption;
        bool applyFiles;
        std::vector<std::string> calls;
        bool event;
    } rows[] = {
        {"Circle", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeCircle"}, true},
        {"Figure Eight", true, {"gen:size 64/64 shift 1 offset 1", "gen:makefigureEight"}, true},
        {"Verticle Line", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeVerticalLine"}, true},
        {"Horizontal Line", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeHorizontalLine"}, true},
        {"Atomic", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeAtomic"}, true},
        {"Wiggle", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeWiggle"}, true},
        {"Ballyhoo", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeSine"}, true},
        {"PingPong", true, {"gen:size 64/64 shift 1 offset 1", "gen:makePingPong"}, true},
        {"Diagonal", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeDiagonal"}, true},
        {"Random", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeRandom"}, true},
        {"None", true, {"gen:size 64/64 shift 1 offset 1", "gen:makeNone"}, true},
        {"Spiral", true, {"gen:size 64/64 shift 1 offset 1"}, true},
        {"@Swirl", true, {"gen:file Swirl.ASH 64/64 @40/50"}, false},
        {"@Swirl", false, {"gen:file Swirl.ASH 64/64 @40/50", "gen:size 64/64 shift 1 offset 1"}, true},
        {"@Gone", true, {"gen:size 64/64 shift 1 offset 1"}, true},
    };
    selected = {1, 4};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.caption) + (row.applyFiles ? "" : " (not applied)"));
        log->clear();
        playback(1).events->clear();
        // Scripts the answer of the generator, so the same "@Swirl" can be tried both accepted and
        // refused.
        generator.applyFiles = row.applyFiles;
        shapes.caption = row.caption;
        // Set again for every row, because a shape file that was applied resets the centre.
        shapes.shapeCenterPan = 40;
        shapes.shapeCenterTilt = 50;
        shapes.applyPrecalculatedShape();
        // Compares the calls in order: the size has to reach the generator before the shape is
        // made.
        EXPECT_EQ(calls("gen:"), row.calls);
        ASSERT_EQ(playback(1).events->size(), row.event ? 1u : 0u);
        if (!row.event) {
            EXPECT_EQ(shapes.shapeCenterPan, 0);
            continue;
        }
        const clsEvent& e = playback(1).events->front();
        EXPECT_EQ(e.eventName, row.caption);
        EXPECT_EQ(e.eventType, "shapes");
        // The event goes to the current step and takes over the centre, size and offset that the
        // controls hold at that moment.
        EXPECT_EQ(e.eventStepNumber, 1);
        EXPECT_EQ(e.xCenter, 40);
        EXPECT_EQ(e.yCenter, 50);
        EXPECT_EQ(e.theXSize, 64);
        EXPECT_EQ(e.shapeOffset, 1);
        EXPECT_EQ(e.eventFixtureNumbers(), "1,4,");
    }
}

TEST_F(ShapeControlsTest, ChoosingAShapeDropsPositionEventsOfTheCurrentPlaybackOnly)
{
    selected = {1};
    *playback(1).events = {event("Position", 1), event("Color", 1), event("Position", 2)};
    *playback(2).events = {event("Position", 1)};
    // Drops the "Position" events of both steps, not just the current one, and then adds the event
    // of the new shape behind what is left.
    shapes.lstPrecaluculatedShapes_ItemSelected("Wiggle");
    EXPECT_THAT(eventNames(1), ElementsAre("Color 1", "Wiggle"));
    EXPECT_THAT(eventNames(2), ElementsAre("Position 1"));
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(shapes.caption, "Wiggle");
    EXPECT_THAT(calls("1:"), ::testing::Contains("1:addUndo"));
    EXPECT_EQ(calls("undo "), std::vector<std::string>{"undo 0"});
    // The shift comes last, after the shape has been made.
    EXPECT_EQ(calls("gen:").back(), "gen:shift");

    // The pad's own removal takes only the current step's.
    *playback(1).events = {event("Position", 1), event("Position", 2)};
    playback(1).currentStep = 2;
    // Passing true limits the removal to the current step, so step 1 keeps its event.
    shapes.removePositionEvents(true);
    EXPECT_THAT(eventNames(1), ElementsAre("Position 1"));
}

TEST_F(ShapeControlsTest, SizeSlidersRebuildOnlyWhileRunningAndYSetsBoth)
{
    selected = {1};
    shapes.sizeMouseDown();
    EXPECT_TRUE(generator.sizingShape);
    log->clear();
    // The playback is stopped, so the slider neither rebuilds the shape nor carries its value over
    // to X, which keeps its 64.
    shapes.sizeY_Change(100);
    EXPECT_THAT(calls("gen:"), IsEmpty());
    EXPECT_EQ(shapes.sizeX, 64);

    playback(1).running = true;
    // A step other than 1 shows that the fade below is asked for the current step: the log reads
    // "fadeFromCurrentOveride 4".
    playback(1).currentStep = 4;
    shapes.sizeMouseDown();
    shapes.sizeY_Change(100);
    shapes.sizeMouseUp();
    EXPECT_FALSE(generator.sizingShape);
    EXPECT_EQ(shapes.sizeX, 100);
    EXPECT_EQ(generator.sldrX, 100);
    EXPECT_EQ(generator.sldrY, 100);
    // Press, move and release give one rebuild in all, with both sizes taken from the Y slider.
    EXPECT_THAT(calls("gen:size"), ElementsAre("gen:size 100/100 shift 1 offset 1"));
    EXPECT_EQ(calls("1:fadeFromCurrentOveride"), std::vector<std::string>{"1:fadeFromCurrentOveride 4"});
}

TEST_F(ShapeControlsTest, StepShiftRebuildsAndFadesBackOnlyWhileRunning)
{
    selected = {1};
    // Unlike the size sliders, this box rebuilds while the playback is stopped too. Only the fade
    // depends on it running, as the second change shows.
    shapes.txtStepShift_Change("3");
    // The text goes on as typed and comes back as "shift 3" in the size call below.
    EXPECT_EQ(generator.ShiftTxt, "3");
    EXPECT_THAT(calls("gen:"), ElementsAre("gen:centres of selected", "gen:size 64/64 shift 3 offset 1",
                                           "gen:makeCircle", "gen:activate", "gen:shift"));
    EXPECT_THAT(calls("1:fadeFromCurrentOveride"), IsEmpty());
    playback(1).running = true;
    shapes.txtStepShift_Change("4");
    EXPECT_EQ(calls("1:fadeFromCurrentOveride").size(), 1u);
}

TEST_F(ShapeControlsTest, ALoadedShapeEventFillsTheControlsAndBuildsNothing)
{
    // With the playback running, an ordinary change of these controls would rebuild and fade. That
    // makes the missing calls below a real check of the loading guard.
    playback(1).running = true;
    clsEvent e;
    e.eventName = "Atomic";
    e.eventType = "shapes";
    e.xCenter = 30;
    e.yCenter = 200;
    e.shapeOffset = 6;
    e.theXSize = 90;
    e.theYSize = 120;
    shapes.loadShapeDataFromPreset(e);
    EXPECT_EQ(shapes.caption, "Atomic");
    EXPECT_EQ(shapes.txtStepShift, "6");
    EXPECT_EQ(generator.ShiftTxt, "6");
    EXPECT_EQ(shapes.sizeX, 90);
    EXPECT_EQ(shapes.sizeY, 120);
    // The flag must be down again afterwards, or later changes by the user would be taken for
    // loading.
    EXPECT_FALSE(shapes.loadingShapeEvent);
    // The centre is the one thing handed to the generator as a call; sizes and shift only fill the
    // controls.
    EXPECT_THAT(calls("gen:"), ElementsAre("gen:centre 30/200"));
    EXPECT_THAT(*playback(1).events, IsEmpty());
    EXPECT_THAT(calls("1:fadeFromCurrent"), IsEmpty());
}

TEST_F(ShapeControlsTest, TotalStepsAndTheOtherBoxes)
{
    // Text that is no number and a count of zero are both ignored, without a single call.
    shapes.txtTotalSteps_Change("abc");
    shapes.txtTotalSteps_Change("0");
    EXPECT_THAT(*log, IsEmpty());
    shapes.txtTotalSteps_Change("12");
    EXPECT_EQ(generator.txtSteps, "12");
    // A valid count also sends the playback to step 1.
    EXPECT_EQ(calls("1:step"), std::vector<std::string>{"1:step 1"});
    log->clear();
    shapes.txtRotation_Change("45");
    EXPECT_THAT(calls("gen:"), ElementsAre("gen:rotate 45"));
    log->clear();
    shapes.txtFixtureOffset_Change("2");
    EXPECT_EQ(generator.Offsettxt, "2");
    // A new offset activates and shifts the existing shape again without making it anew.
    EXPECT_THAT(calls("gen:"), ElementsAre("gen:activate", "gen:shift"));
}

TEST_F(ShapeControlsTest, MacroMarkersSitByPanAndTiltOfSelectedFixtures)
{
    selected = {1, 2};
    // The scale runs backwards: 255 lands at 0, and 0 lands at 255 * 2400 / 265 = 2309, rounded
    // down.
    shapes.positionFixtureMFX(255, 255, 1);
    shapes.positionFixtureMFX(0, 0, 2);
    const auto& m = shapes.markers();
    EXPECT_EQ(m.at(1), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(m.at(2), (std::pair<int32_t, int32_t>{2309, 2309})); // 255/265 of 2400
    selected = {1};
    // The marker of a fixture that is no longer selected goes when that fixture is next
    // positioned, not at the moment the selection changes.
    shapes.positionFixtureMFX(0, 0, 2);
    EXPECT_EQ(m.count(2), 0u);
}

TEST_F(ShapeControlsTest, CentreButtonAndPictures)
{
    selected = {1};
    // With the playback stopped, only the centre is sent. Once it runs, the same click also sets
    // the size and makes the shape again.
    shapes.lstCenter_Click();
    EXPECT_THAT(calls("gen:"), ElementsAre("gen:centre 127/127"));
    playback(1).running = true;
    // The pictures have their own order: index 2 is Ballyhoo, while shape number 2 is Figure
    // Eight.
    shapes.imgShape_Click(2);
    EXPECT_EQ(shapes.caption, "Ballyhoo");
    log->clear();
    shapes.lstCenter_Click();
    EXPECT_THAT(calls("gen:"), ElementsAre("gen:centre 127/127", "gen:size 64/64 shift 1 offset 1", "gen:makeSine"));
}

} // namespace
} // namespace brillor
