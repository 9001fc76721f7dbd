/*
 * Turns the shape controls into movement steps of the current playback. A change is stored here
 * and in the shape generator, then applyPrecalculatedShape() builds the shape named by caption and
 * applyOffset() spreads it over the fixtures; while a chaser runs, size and step shift changes
 * then fade from shapeEditStep. That step has to be noted before the build. Picking a shape also
 * sets an undo point and starts the playback. loadShapeDataFromPreset() goes the other way,
 * filling the same controls from a saved event without building.
 */
#include "engine/palettes/ShapeControls.h"

#include "engine/core/ParsePath.h"
#include "engine/core/BinaryIo.h"
#include "engine/core/VbNumbers.h"
#include "engine/mainwindow/PlaybackOperations.h"
#include "engine/palettes/ShapeGeneratorService.h"
#include "engine/show/ShowState.h"
#include "engine/show/clsEvent.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <vector>

namespace brillor {

namespace {
// Reads only the number at the start, so "12 steps" gives 12, and rounds halves to the even
// neighbour: 2.5 gives 2, 3.5 gives 4.
int32_t textValue(const std::string& text) { return roundHalfEven(leadingNumber(text)); }

// The whole text as a number; none when it holds anything else.
std::optional<double> wholeNumber(const std::string& text)
{
    // The whole text must be a number, but it need not be an integer: " 12.5 " passes, while "12
    // steps" and "+5" do not, as from_chars takes no leading plus.
    const std::string t = trimBlanks(text);
    if (t.empty())
        return std::nullopt;
    double v = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (error != std::errc{} || end != t.data() + t.size())
        return std::nullopt;
    return v;
}
} // namespace

std::string ShapeControls::getPrecalculatedShapeName(int32_t& n)
{
    // The caller's n is corrected too: 12 becomes 10, and 0 or less becomes 1, which keeps the
    // index below within 0 to 9.
    if (n > 10)
        n = 10;
    if (n <= 0)
        n = 1;
    return std::string(kShapeNumbers[static_cast<std::size_t>(n - 1)]);
}

int32_t ShapeControls::listPosition(std::string_view name)
{
    // Positions count from 1, leaving 0 for a name that is not in the list.
    const auto it = std::find(kListOrder.begin(), kListOrder.end(), name);
    return it == kListOrder.end() ? 0 : static_cast<int32_t>(it - kListOrder.begin()) + 1;
}

void ShapeControls::stepShape(int32_t direction)
{
    // There is no wrap at the ends, because the name lookup clamps n. An unknown caption has
    // position 0, so a step either way asks for shape 1.
    int32_t n = listPosition(caption) + (direction < 0 ? -1 : 1);
    lstPrecaluculatedShapes_ItemSelected(getPrecalculatedShapeName(n));
}

bool ShapeControls::running() const { return s_.playbacks.getChaserFlag(s_.show.currentPlayback); }

void ShapeControls::undoPoint()
{
    const int32_t count = s_.playbacks.addUndo(s_.show.currentPlayback);
    s_.port.showUndoCount(count);
}

void ShapeControls::applyOffset()
{
    s_.shapes.activateForm();
    s_.shapes.ShiftShape_Click();
}

void ShapeControls::fadeBack()
{
    // Uses the step noted earlier: sizeMouseDown() stores it for the sliders,
    // txtStepShift_Change() for the step shift.
    s_.playbacks.fadeFromCurrentOverride(s_.show.currentPlayback, shapeEditStep, 0);
}

void ShapeControls::applyPrecalculatedShape()
{
    try {
        const std::string c = caption;
        // A leading '@' marks a shape file in the Shapes folder. If the file is absent or
        // ShapeGenerator answers false, control goes on to the part below, where no built-in name
        // matches.
        if (!c.empty() && c.front() == '@') {
            const std::string base = trimBlanks(parsePath(std::string_view(c).substr(1), 4));
            const std::filesystem::path file = s_.programFolder / "Shapes" / (base + ".ASH");
            std::error_code error;
            if (!base.empty() && std::filesystem::exists(file, error) &&
                s_.shapes.ShapeGenerator(false, false, file, sizeX, sizeY, shapeCenterPan, shapeCenterTilt, false)) {
                // A shape file leaves no shape event.
                shapeCenterPan = shapeCenterTilt = 0;
                return;
            }
        }
        const int32_t stepShift = textValue(txtStepShift);
        // Sizes and offsets have to reach the generator first, since the make calls take no
        // arguments.
        s_.shapes.setSize(sizeX, sizeY, stepShift, textValue(txtFixtureOffset));
        ShapeGeneratorService& g = s_.shapes;
        // Names are compared exactly, so these spellings must stay the same as in the shape lists.
        // An unmatched caption calls no make function, but the event below is still sent.
        if (c == "Circle") g.makeCircle();
        else if (c == "Figure Eight") g.makefigureEight();
        else if (c == "Verticle Line") g.makeVerticalLine();
        else if (c == "Horizontal Line") g.makeHorizontalLine();
        else if (c == "Atomic") g.makeAtomic();
        else if (c == "Wiggle") g.makeWiggle();
        else if (c == "Ballyhoo") g.makeSine();
        else if (c == "PingPong") g.makePingPong();
        else if (c == "Diagonal") g.makeDiagonal();
        else if (c == "Random") g.makeRandom();
        else if (c == "None") g.makeNone();
        removePositionEvents(false);
        clsEvent event;
        // Step 1 carries the name, step shift, sizes and centre, the values
        // loadShapeDataFromPreset() later puts back into the controls.
        event.eventStepNumber = 1;
        event.eventName = c;
        event.eventType = "shapes";
        event.shapeOffset = stepShift;
        event.theXSize = sizeX;
        event.theYSize = sizeY;
        event.xCenter = shapeCenterPan;
        event.yCenter = shapeCenterTilt;
        event.setEventFixtureNumbers(s_.port.selectList());
        s_.playbacks.sendEventToPlayback(s_.show.currentPlayback, event);
    } catch (const std::exception&) {
        // What was built stays; the next change builds again.
    }
}

void ShapeControls::removePositionEvents(bool onlyCurrentStep)
{
    try {
        // The current playback's own list: the desk's list may belong to another playback
        // until the shape event is sent.
        const int32_t playback = s_.show.currentPlayback;
        const SharedEventCollection events = s_.playbacks.getMyEventCollection(playback);
        if (!events)
            return;
        const int32_t step = onlyCurrentStep ? s_.playbacks.returnCurrentStep(playback) : 0;
        // With onlyCurrentStep at step 3, Position events of step 3 go and those of step 4 stay;
        // otherwise they go from all steps. Other event types are left in place.
        std::erase_if(*events, [&](const clsEvent& e) {
            return e.eventType == "Position" && (!onlyCurrentStep || e.eventStepNumber == step);
        });
    } catch (const std::exception& e) {
        s_.port.message(std::string(" Error Removing Preset:") + e.what());
    }
}

void ShapeControls::lstPrecaluculatedShapes_ItemSelected(const std::string& item)
{
    try {
        // Taken before anything changes, so the undo point holds the playback as it was before
        // this shape.
        undoPoint();
        caption = item;
        int32_t playback = s_.show.currentPlayback;
        s_.playbacks.registry().setPlaybackAlias(item, playback, "Joystick Shape");
        // Must be stored before the build, because applyPrecalculatedShape() and the calls after
        // it read currentPlayback.
        s_.show.currentPlayback = static_cast<int16_t>(playback);
        applyPrecalculatedShape();
        applyOffset();
        // Started only once the steps are built and offset.
        s_.playbacks.registry().playLoadedSequence(s_.show.currentPlayback, true, true, false);
        s_.playbacks.setChaseMode(s_.show.currentPlayback, 1, false);
        centre_.showShapeCenter(centre_.lastSelectedFixture());
    } catch (const std::exception& e) {
        s_.port.message(std::string("Error Creating Movement Shape: ") + e.what());
    }
    // Runs after a failure as well, since caption may already have changed.
    centre_.shownChanged();
}

void ShapeControls::imgShape_Click(int32_t index)
{
    // The index counts from 0 here, unlike listPosition(), which counts from 1.
    if (index < 0 || index >= static_cast<int32_t>(kListOrder.size()))
        return;
    lstPrecaluculatedShapes_ItemSelected(std::string(kListOrder[static_cast<std::size_t>(index)]));
}

void ShapeControls::lstCenter_Click()
{
    // 127 is about the middle of 0 to 255. The centre is stored even when nothing runs, but only a
    // running chaser is rebuilt.
    s_.shapes.setCenter(127, 127);
    if (running())
        applyPrecalculatedShape();
    centre_.centerMarkerToMiddle();
}

void ShapeControls::lstApplyOffset_Click() { applyOffset(); }

void ShapeControls::lstApplyRotation_Click() { s_.shapes.Command1_Click(); }

void ShapeControls::sizeMouseDown()
{
    // Dragging rebuilds the steps again and again, so the step showing at the start of the drag is
    // noted once, here.
    shapeEditStep = s_.playbacks.returnCurrentStep(s_.show.currentPlayback);
    s_.shapes.setCenterForAllSelected();
    s_.shapes.sizingShape = true;
}

void ShapeControls::sizeMouseUp() { s_.shapes.sizingShape = false; }

void ShapeControls::sizeX_Change(int32_t value)
{
    sizeX = value;
    // Without a running chaser the size is just kept; the next build passes it on through setSize.
    if (!running())
        return;
    s_.shapes.sldrX = value;
    applyPrecalculatedShape();
    applyOffset();
    fadeBack();
}

void ShapeControls::sizeY_Change(int32_t value)
{
    sizeY = value;
    if (!running())
        return;
    // The Y values must be in place before sizeX_Change(), whose single build serves both sizes.
    s_.shapes.sldrY = value;
    // The Y slider sets both sizes.
    sizeX_Change(value);
    centre_.shownChanged();
}

void ShapeControls::txtTotalSteps_Change(const std::string& text)
{
    txtTotalSteps = text;
    const std::optional<double> steps = wholeNumber(text);
    // Text such as "abc", "0" or "-4" stays in the field but leaves the playback alone, so
    // half-typed input does not stop it.
    if (!steps || *steps <= 0)
        return;
    const int32_t playback = s_.show.currentPlayback;
    s_.shapes.setCenterForAllSelected();
    s_.playbacks.stopLoadedSequence(playback);
    s_.playbacks.setMaxStepsValue(playback, roundHalfEven(*steps));
    // Back to step 1, because the old step may no longer exist: at step 30, a change from 40 steps
    // to 20 would leave it past the end.
    s_.playbacks.setCurrentStep(playback, 1);
    s_.shapes.txtSteps = text;
    applyPrecalculatedShape();
    applyOffset();
}

void ShapeControls::txtStepShift_Change(const std::string& text)
{
    txtStepShift = text;
    shapeEditStep = s_.playbacks.returnCurrentStep(s_.show.currentPlayback);
    s_.shapes.ShiftTxt = text;
    // Loading an event passes through here. Building now would send a new shape event while the
    // old one is still being read.
    if (loadingShapeEvent)
        return;
    s_.shapes.setCenterForAllSelected();
    applyPrecalculatedShape();
    applyOffset();
    // The shape is built even when the playback stands still; only the fade needs a running
    // chaser.
    if (running())
        fadeBack();
}

void ShapeControls::txtFixtureOffset_Change(const std::string& text)
{
    txtFixtureOffset = text;
    s_.shapes.Offsettxt = text;
    // The fixture offset shifts the steps already there, so no shape is rebuilt, and the fade
    // starts from the step current now, not from shapeEditStep.
    applyOffset();
    const int32_t playback = s_.show.currentPlayback;
    s_.playbacks.fadeFromCurrent(playback, s_.playbacks.returnCurrentStep(playback));
}

void ShapeControls::txtRotation_Change(const std::string& text)
{
    txtRotation = text;
    s_.shapes.RotateTXT = text;
    // One text field serves both rotation values, and both must be set before Command1_Click
    // applies them.
    s_.shapes.RotateYTxt = text;
    s_.shapes.Command1_Click();
}

void ShapeControls::loadShapeDataFromPreset(const clsEvent& event)
{
    caption = event.eventName;
    s_.shapes.setCenter(event.xCenter, event.yCenter);
    // Raised just for the loading, so that txtStepShift_Change() stores the text and returns
    // before it builds.
    loadingShapeEvent = true;
    txtStepShift_Change(std::to_string(event.shapeOffset));
    s_.shapes.ShiftTxt = txtStepShift;
    // The sliders take the values without running their handlers: loading builds nothing.
    sizeX = event.theXSize;
    sizeY = event.theYSize;
    loadingShapeEvent = false;
    centre_.shownChanged();
}

void ShapeControls::positionFixtureMFX(int32_t pan, int32_t tilt, int32_t fixture)
{
    // A fixture no longer selected loses its marker, so a call is needed after deselecting too.
    if (!s_.selected(fixture)) {
        markers_.erase(fixture);
        return;
    }
    // The axis is mirrored: pan 255 lies at the left edge, pan 0 at 255/265, about 96 percent of
    // the width. Dividing by 265 instead of 255 keeps the marker's corner short of the far edge;
    // tilt works the same way from the top.
    const double left = static_cast<double>(kShapeDisplayWidth) / 265 * std::abs(pan - 255);
    const double top = static_cast<double>(kShapeDisplayHeight) / 265 * std::abs(tilt - 255);
    markers_[fixture] = {roundHalfEven(left), roundHalfEven(top)};
}

} // namespace brillor
