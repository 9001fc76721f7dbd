/*
 * Keeps six coordinate boxes in step with the stage: boxes 0 to 2 hold the position, 3 to 5 the
 * rotation, and a seventh names what is edited. A scene pick or a list choice fills the boxes and
 * sets the two edit flags, which later decide whether an entry goes to fixtures or to an object.
 * Typed values, label clicks and arrow clicks all end in boxKeyDown, which parses the box text and
 * passes it to the 3D control. The text is therefore the source of each edit, and a nudge has to
 * be written to its box before it is applied.
 */
#include "engine/visualizer/CoordinatePanel.h"

#include "engine/core/VbNumbers.h"
#include "engine/visualizer/SceneBuild.h"
#include "engine/visualizer/SceneCoordinates.h"
#include "engine/visualizer/SelectionPort.h"
#include "engine/visualizer/ThreeDObjects.h"
#include "engine/visualizer/VisualizerViewOptions.h"

#include <cmath>

namespace brillor {

namespace {

// Fixture numbers from this one up are no patched fixtures of the stage.
constexpr int32_t kFirstUnlistedFixture = 500;

// A nudged value as the box takes it.
std::string nudgedText(double v) { return singleText(static_cast<float>(v)); }

} // namespace

// Two decimals are kept, and later edits start from this text: a position of 1.234 shows as 1.23,
// and the next nudge counts from 1.23.
std::string coordinateText(double value) { return formatNumber(value, "##0.00"); }

CoordinatePanel::CoordinatePanel(ShowState& show, OrvixVisualizer& control, SceneBuild& build, ThreeDObjects& objects,
                                 SelectionPort& selection, const VisualizerViewOptions& options,
                                 CoordinateWindowPort& window)
    : show_(show), control_(control), build_(build), objects_(objects), selection_(selection), options_(options),
      window_(window)
{
}

void CoordinatePanel::say(const std::string& text) const
{
    window_.message(text);
}

void CoordinatePanel::notify() const
{
    window_.changed();
}

void CoordinatePanel::readBacks()
{
    build_.readBackFixtureRotations();
    build_.readBackFixturePositions();
}

// Visits every fixture, so the old highlight goes out in the same pass that lights the new one.
// Numbers start at 1, so passing 0 clears them all, as objectPicked does.
void CoordinatePanel::markPickedFixture(int32_t fixture)
{
    for (int32_t i = 1; i <= show_.fixtureCount; ++i)
        control_.highlightFixture(i, i == fixture ? 255 : 0);
}

void CoordinatePanel::selectOnStage(int32_t fixture)
{
    selection_.clearStage();
    editedFixture = fixture;
    selection_.markStage(fixture);
}

// Fills the boxes from the pick first. When edit mode is on and the window is visible,
// updateSelectedFixture then fills them again from the control. An exception ends the remaining
// steps but keeps what was already set, and notify still runs.
void CoordinatePanel::fixturePicked(const ScenePick& pick)
{
    const int32_t n = pick.number;
    try {
        fixtureEditActive = true;
        objectEditActive = false;
        markPickedFixture(n);
        boxes[0] = coordinateText(pick.x);
        boxes[1] = coordinateText(pick.y);
        boxes[2] = coordinateText(pick.z);
        // The control's X rotation carries a fixed offset that the box hides; applyFixtureBox adds
        // it back, so both places must change together.
        boxes[3] = coordinateText(pick.rotationX - kRotationXOffset);
        boxes[4] = coordinateText(pick.rotationY);
        boxes[5] = coordinateText(pick.rotationZ);
        if (n < kFirstUnlistedFixture) {
            std::string name;
            if (n >= 1 && static_cast<std::size_t>(n) < show_.fixtures.size()) {
                const int32_t start = show_.fixtures[static_cast<std::size_t>(n)].fixtureStartChannel;
                if (start >= 0 && static_cast<std::size_t>(start) < show_.channelFixtureName.size())
                    name = show_.channelFixtureName[static_cast<std::size_t>(start)];
            }
            boxes[6] = "Editing " + name;
            show_.showChanged = true;
            // Picking the fixture already being edited leaves the other stage marks alone at this
            // point; only a different one clears them.
            if (n != editedFixture)
                selection_.clearStage();
            editedFixture = n;
            selection_.markStage(n);
        }
        updateSelectedFixture(n);
        showCoordinatePanel();
        readBacks();
        selection_.placeStageIcons();
    } catch (const std::exception& e) {
        say(std::string("Error in Fixture Change: ") + e.what());
    }
    notify();
}

// dropDown has to run first, because dropDownItemClick takes the caption from the items it
// rebuilds. The object mark is cleared whether or not the list was refreshed.
void CoordinatePanel::updateSelectedFixture(int32_t fixture)
{
    if (options_.editMode() && window_.windowVisible()) {
        dropDown();
        dropDownItemClick(fixture);
    }
    objects_.markPickedObject(0);
    notify();
}

void CoordinatePanel::dropDown()
{
    try {
        showCoordinatePanel();
        dropDownItems.clear();
        // A fixture without a list row gets an empty entry, so that item f - 1 stays fixture f.
        // With three fixtures and two rows, the third item is empty.
        for (int32_t f = 1; f <= show_.fixtureCount; ++f)
            dropDownItems.push_back(f - 1 < selection_.listRowCount() ? selection_.listRowText(f - 1) : std::string());
    } catch (const std::exception& e) {
        say(std::string("Error in listFixtures ") + e.what());
    }
}

// The boxes are filled one by one, so a read that throws leaves the earlier boxes new and the
// later ones as they were.
void CoordinatePanel::showFixtureCoordinates(int32_t fixture)
{
    try {
        boxes[0] = coordinateText(control_.getFixturePositionX(fixture));
        boxes[1] = coordinateText(control_.getFixturePositionY(fixture));
        boxes[2] = coordinateText(control_.getFixturePositionZ(fixture));
        boxes[3] = coordinateText(control_.getFixtureRotationX(fixture) - kRotationXOffset);
        boxes[4] = coordinateText(control_.getFixtureRotationY(fixture));
        boxes[5] = coordinateText(control_.getFixtureRotationZ(fixture));
    } catch (const std::exception& e) {
        say(std::string("error in ShowFixtureCoordinates ") + e.what());
    }
}

// k is a fixture number counted from 1. One beyond the items still becomes the edited fixture, but
// the caption keeps its former text.
void CoordinatePanel::dropDownItemClick(int32_t k)
{
    try {
        showFixtureCoordinates(k);
        fixtureEditActive = true;
        objectEditActive = false;
        selectOnStage(k);
        if (k >= 1 && static_cast<std::size_t>(k) <= dropDownItems.size())
            dropDownCaption = dropDownItems[static_cast<std::size_t>(k - 1)];
    } catch (const std::exception& e) {
        say(std::string("Error 5 (") + e.what() +
            ") in procedure cmdFixtureList_DropdownItemClick of Form orvixVisualizerForm");
    }
    notify();
}

void CoordinatePanel::objectPicked(const ScenePick& pick)
{
    const int32_t m = pick.number;
    // Each step on its own: one that fails is passed over.
    const auto step = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    auto& list = show_.extras.objectList;
    const bool listed = m >= 1 && static_cast<std::size_t>(m) <= list.size();
    step([&] {
        fixtureEditActive = false;
        objectEditActive = true;
    });
    step([&] {
        markPickedFixture(0);
        objects_.markPickedObject(m);
    });
    // Object rotations are shown as picked, without the X offset that fixtures have.
    step([&] {
        boxes[0] = coordinateText(pick.x);
        boxes[1] = coordinateText(pick.y);
        boxes[2] = coordinateText(pick.z);
        boxes[3] = coordinateText(pick.rotationX);
        boxes[4] = coordinateText(pick.rotationY);
        boxes[5] = coordinateText(pick.rotationZ);
    });
    objects_.editedObject = m;
    show_.showChanged = true;
    showCoordinatePanel();
    if (listed) {
        // The list entry takes the pick's own numbers, not the two-decimal text of the boxes.
        ThreeDObject& o = list[static_cast<std::size_t>(m - 1)];
        boxes[6] = "ObjectID = " + std::to_string(m) + "  Filename: " + o.fileNamePath;
        o.X = pick.x;
        o.Y = pick.y;
        o.z = pick.z;
        o.xRotation = pick.rotationX;
        o.yRotation = pick.rotationY;
        o.zRotation = pick.rotationZ;
    }
    notify();
}

// Narrows to float, the precision the control takes, before testing for a finite number. v may
// already be overwritten when false comes back, so callers must not use it then.
bool CoordinatePanel::boxValue(int32_t k, double& v) const
{
    if (k < 0 || k > 5)
        return false;
    try {
        v = static_cast<float>(strictNumber(boxes[static_cast<std::size_t>(k)]));
        return std::isfinite(v);
    } catch (const std::exception&) {
        return false;
    }
}

// Applies one box to the edited fixture and to those selected in the list, where row r stands for
// fixture r + 1. Rows past the last fixture are not edited, yet they count in rows and so shift
// the X spread.
bool CoordinatePanel::applyFixtureBox(int32_t k, double value)
{
    const auto v = static_cast<float>(value);
    std::vector<int32_t> selected;
    int32_t rows = 0;
    for (int32_t r = 0; r < selection_.listRowCount(); ++r)
        if (selection_.isListRowSelected(r)) {
            ++rows;
            if (r + 1 <= show_.fixtureCount)
                selected.push_back(r + 1);
        }
    switch (k) {
    case 0: {
        const int32_t marked = selection_.returnSelectCount();
        if (marked == 0)
            return false; // the spacing would divide by zero
        // X spreads the selection instead of stacking it on one spot. With a room width of 12,
        // three marked, rows 1 to 3 selected, fixture 2 edited and v = 1, the spacing is 2:
        // fixture 2 gets 1, fixture 1 gets 1 + (1 - 3 - 1) * 2 = -5 and fixture 3 gets -1.
        const float spacing = control_.getRoomWidth() / 2 / static_cast<float>(marked);
        control_.setFixturePositionX(editedFixture, v);
        for (int32_t i : selected)
            if (i != editedFixture)
                control_.setFixturePositionX(i, v + static_cast<float>(i - rows - 1) * spacing);
        break;
    }
    case 1:
    case 2:
    case 4:
    case 5: {
        // These four boxes give every selected fixture the same value, so only the setter differs.
        // The edited fixture is set separately because its row need not be selected.
        void (OrvixVisualizer::*set)(int32_t, float) = k == 1   ? &OrvixVisualizer::setFixturePositionY
                                                       : k == 2 ? &OrvixVisualizer::setFixturePositionZ
                                                       : k == 4 ? &OrvixVisualizer::setFixtureRotationY
                                                                : &OrvixVisualizer::setFixtureRotationZ;
        for (int32_t i : selected)
            (control_.*set)(i, v);
        (control_.*set)(editedFixture, v);
        break;
    }
    case 3: {
        const auto turned = static_cast<float>(v + kRotationXOffset);
        for (int32_t i : selected)
            control_.setFixtureRotationX(i, turned);
        control_.setFixtureRotationX(editedFixture, turned);
        break;
    }
    default:
        break;
    }
    return true;
}

// Returns false only after reporting an error, and then skips the read-back. Other keys and
// refused edits change no coordinates but still reach the read-back and return true.
bool CoordinatePanel::boxKeyDown(int32_t k, int32_t keyCode)
{
    if (keyCode == kEnterKey && allowed()) {
        if (fixtureEditActive && k >= 0 && k <= 5) {
            double v = 0;
            if (!boxValue(k, v)) {
                say(std::string(kCoordinateErrorPrefix) + kTypeMismatch);
                return false;
            }
            if (!applyFixtureBox(k, v)) {
                say(std::string(kCoordinateErrorPrefix) + kDivisionByZero);
                return false;
            }
        } else if (objectEditActive) {
            // An object's transform is set as a whole, so all six boxes are parsed before anything
            // is written; one unreadable box leaves the object unchanged.
            std::array<double, 6> v{};
            for (int32_t b = 0; b < 6; ++b)
                if (!boxValue(b, v[static_cast<std::size_t>(b)])) {
                    say(std::string(kCoordinateErrorPrefix) + kTypeMismatch);
                    return false;
                }
            const int32_t m = objects_.editedObject;
            control_.setObjectTransform(m, static_cast<float>(v[0]), static_cast<float>(v[1]),
                                        static_cast<float>(v[2]), static_cast<float>(v[3]), static_cast<float>(v[4]),
                                        static_cast<float>(v[5]));
            auto& list = show_.extras.objectList;
            if (m >= 1 && static_cast<std::size_t>(m) <= list.size()) {
                ThreeDObject& o = list[static_cast<std::size_t>(m - 1)];
                o.X = static_cast<float>(v[0]);
                o.Y = static_cast<float>(v[1]);
                o.z = static_cast<float>(v[2]);
                o.xRotation = static_cast<float>(v[3]);
                o.yRotation = static_cast<float>(v[4]);
                o.zRotation = static_cast<float>(v[5]);
            }
        }
    }
    readBacks();
    selection_.placeStageIcons();
    return true;
}

// Positions move by 1 and land on a whole number: 2.3 becomes 3 with the left button and 1 with
// the other. Rotations move by 45 and restart at 0: left from 360 or more gives 0, and so does the
// other button from 44 or less.
void CoordinatePanel::labelClick(int32_t k, bool leftButton)
{
    double v = 0;
    if (k < 0 || k > 5 || !allowed() || !boxValue(k, v))
        return;
    double next = 0;
    if (k <= 2)
        next = roundHalfEven(leftButton ? v + 1 : v - 1);
    else if (leftButton)
        next = v < 360 ? v + 45 : 0;
    else
        next = v > 44 ? v - 45 : 0;
    boxes[static_cast<std::size_t>(k)] = nudgedText(next);
    boxKeyDown(k, kEnterKey);
    notify();
}

void CoordinatePanel::arrowClick(int32_t k, bool up)
{
    if (k < 0 || k > 5 || !allowed())
        return;
    double v = 0;
    if (!boxValue(k, v)) {
        if (!up)
            say(std::string("Error Setting Coordinates:") + kTypeMismatch);
        return;
    }
    // Finer than a label click and without rounding or wrapping: a tenth for positions, one for
    // rotations.
    const double step = k <= 2 ? 0.1 : 1.0;
    boxes[static_cast<std::size_t>(k)] = nudgedText(up ? v + step : v - step);
    boxKeyDown(k, kEnterKey);
    notify();
}

void CoordinatePanel::windowKeyDown(int32_t keyCode, int32_t shift, bool inBox)
{
    // Inside a box these keys edit its text: no blackout, no delete question.
    if (inBox && (keyCode == kDeleteKey || keyCode == kBackspaceKey))
        return;
    window_.hotKey(keyCode, shift, true);
    if (keyCode == kDeleteKey)
        objectDelete();
}

// Uses the same filter as windowKeyDown, so a delete or backspace typed in a box reaches hotKey
// neither as a press nor as a release.
void CoordinatePanel::windowKeyUp(int32_t keyCode, int32_t shift, bool inBox)
{
    if (inBox && (keyCode == kDeleteKey || keyCode == kBackspaceKey))
        return;
    window_.hotKey(keyCode, shift, false);
}

void CoordinatePanel::objectDelete()
{
    if (!allowed()) {
        say(kEditingRefused);
        return;
    }
    if (!window_.askYesNo(objects_.deleteQuestion()))
        return;
    // The status window is raised only when an object is being edited, and before the deletion
    // starts; the delete call itself follows every yes.
    if (objects_.editedObject > 0)
        objects_.statusWindow.raise(true);
    objects_.deletePickedObject();
    notify();
}

} // namespace brillor
