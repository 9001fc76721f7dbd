// The coordinate panel: picks, typed values, label and arrow nudges, keys and the stage.
#include "EditingRig.h"

#include <gtest/gtest.h>

namespace brillor::test {
namespace {

using Calls = std::vector<std::string>;

// Drives a real coordinate panel over the four-fixture rig and checks its actions by what they
// leave behind: box texts, calls recorded by the control, marks on the desk selection and
// collected messages. The helpers act through the panel's own handlers, so a typed value takes the
// operator's path. Boxes 0 to 2 hold x, height and depth, 3 to 5 the rotations and 6 the name
// line. Tests set stage marks and list rows after editFixture, because the pick changes the marks
// itself.
class CoordinatePanelTest : public ::testing::Test {
protected:
    // Fixture n picked from the drop-down, as the operator does.
    void editFixture(int32_t n)
    {
        // n counts fixtures from 1, while list rows count from 0. The records are emptied after
        // the pick, so a test sees only the calls that follow; stage marks, list rows and messages
        // stay.
        rig.panel.dropDown();
        rig.panel.dropDownItemClick(n);
        rig.control.clear();
        rig.selection.calls.clear();
    }
    void enter(int32_t box, const std::string& text)
    {
        // Writing the text applies nothing yet; the Enter key does.
        rig.panel.boxes[static_cast<std::size_t>(box)] = text;
        rig.panel.boxKeyDown(box, kEnterKey);
    }
    void editMode()
    {
        // A toggle without this test would switch the mode off when it is already on.
        if (!rig.options.editMode())
            rig.options.toggleEditMode();
    }

    EditingRig rig;
};

TEST_F(CoordinatePanelTest, AFixturePickFillsThePanelAndSelectsOnTheStage)
{
    // The older mark on 3 shows that a pick replaces the stage selection instead of adding to it.
    rig.selection.stage = {3};
    rig.panel.fixturePicked(rig.pickOf(2));
    EXPECT_EQ(rig.panel.boxes[0], "1.00");
    EXPECT_EQ(rig.panel.boxes[3], "10.00"); // the control's 0.03 taken off
    EXPECT_EQ(rig.panel.boxes[5], "30.00");
    EXPECT_EQ(rig.panel.boxes[6], "Editing Head 2");
    EXPECT_EQ(rig.panel.editedFixture, 2);
    EXPECT_TRUE(rig.panel.fixtureEditActive);
    EXPECT_TRUE(rig.panel.panelShown);
    EXPECT_TRUE(rig.show.showChanged);
    EXPECT_EQ(rig.selection.stage, std::set<int32_t>{2});
    // All four fixtures get a level, 255 for the picked one and 0 for the rest, so one lit by an
    // earlier pick goes dark.
    EXPECT_EQ(rig.control.callsOf("highlightFixture"), (Calls{"highlightFixture 1 0", "highlightFixture 2 255",
                                                               "highlightFixture 3 0", "highlightFixture 4 0"}));
    // Edit mode off: marked and mirrored, the list not refilled.
    EXPECT_TRUE(rig.panel.dropDownItems.empty());
    EXPECT_EQ(rig.selection.calls.back(), "place");
}

TEST_F(CoordinatePanelTest, APickOf500FillsTheBoxesOnly)
{
    // 500 is no fixture of this show, so position and rotation are displayed, again with 0.03
    // taken off, but nothing is edited, marked or flagged as changed.
    rig.panel.fixturePicked(rig.pickOf(500, 4, 5, 6, 45.03f, 0, 0));
    EXPECT_EQ(rig.panel.boxes[0], "4.00");
    EXPECT_EQ(rig.panel.boxes[3], "45.00");
    EXPECT_EQ(rig.panel.boxes[6], "Text1");
    EXPECT_EQ(rig.panel.editedFixture, 0);
    EXPECT_FALSE(rig.show.showChanged);
    EXPECT_TRUE(rig.selection.stage.empty());
    // The stage was empty before the pick, so its being empty now proves little; the call record
    // shows that no clearing took place.
    EXPECT_EQ(std::count(rig.selection.calls.begin(), rig.selection.calls.end(), "clear"), 0);
}

TEST_F(CoordinatePanelTest, XRotationCarriesTheControlsOffset)
{
    editFixture(1);
    enter(3, "90");
    EXPECT_EQ(rig.control.callsOf("setFixtureRotationX"), Calls{"setFixtureRotationX 1 90.03"});
    // The show keeps hundredths of a degree without the offset: 90 goes out as 90.03 and is stored
    // as 9000. Storing 9003 would let the offset into the saved angle.
    EXPECT_EQ(rig.show.fixtures[1].fixtureRotationX, 9000);
    rig.panel.dropDownItemClick(1);
    EXPECT_EQ(rig.panel.boxes[3], "90.00");
}

TEST_F(CoordinatePanelTest, EnterBeforeAPickMovesNothingButReadsBack)
{
    // The control is moved without the show knowing, which tells a read-back from the typed 3: the
    // height returns as 9.5 * 100 = 950 in fixtureBeamAngle.
    rig.control.places[1].position[1] = 9.5f;
    enter(1, "3");
    EXPECT_TRUE(rig.control.callsOf("setFixture").empty());
    EXPECT_EQ(rig.show.fixtures[1].fixtureBeamAngle, 950);
    EXPECT_EQ(rig.selection.calls, Calls{"place"});
}

TEST_F(CoordinatePanelTest, XPositionSpreadsTheListSelection)
{
    editFixture(1);
    // The number of marked icons is the 4 the spacing divides by; the list rows say which fixtures
    // move. Fixture 2 goes to 10 + (2 - 5) * 2.5 = 2.5, while the edited fixture 1 takes the typed
    // 10 itself, where the formula would give 0.
    rig.selection.stage = {1, 2, 3, 4};
    rig.selection.listSelected = {0, 1, 2, 3};
    enter(0, "10");
    // Spacing 20 / 2 / 4 = 2.5; fixture i goes to v + (i - 4 - 1) spacings.
    EXPECT_EQ(rig.control.callsOf("setFixturePositionX"),
              (Calls{"setFixturePositionX 1 10", "setFixturePositionX 2 2.5", "setFixturePositionX 3 5",
                     "setFixturePositionX 4 7.5"}));
}

TEST_F(CoordinatePanelTest, XPositionWithNoIconSelectedIsRefused)
{
    editFixture(1);
    // The pick marked icon 1, so the marks must go before the spacing can meet a count of 0.
    rig.selection.stage.clear();
    rig.control.places[1].position[1] = 9.5f;
    enter(0, "10");
    EXPECT_EQ(rig.messages, Calls{"Error in Coordinate Text Change: Division by zero"});
    EXPECT_TRUE(rig.control.callsOf("setFixturePosition").empty());
    EXPECT_NE(rig.show.fixtures[1].fixtureBeamAngle, 950); // no read-back
    EXPECT_TRUE(rig.selection.calls.empty());
}

TEST_F(CoordinatePanelTest, HeightDepthAndTurnsReachTheSelection)
{
    const struct {
        int32_t box;
        const char* call;
    } cases[] = {{1, "setFixturePositionY"}, {2, "setFixturePositionZ"}, {4, "setFixtureRotationY"},
                 {5, "setFixtureRotationZ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        editFixture(1);
        // Rows 1 and 2 are fixtures 2 and 3. Both take the typed value as it is, with no spread,
        // and the edited fixture 1 follows last although its row is not selected.
        rig.selection.listSelected = {1, 2};
        enter(c.box, "7.5");
        const std::string call = c.call;
        EXPECT_EQ(rig.control.callsOf(call), (Calls{call + " 2 7.5", call + " 3 7.5", call + " 1 7.5"}));
    }
}

TEST_F(CoordinatePanelTest, ABoxThatIsNoNumberIsRefused)
{
    editFixture(1);
    // The text is refused before the control is called, so no fixture moves and no icon is placed
    // again.
    enter(1, "abc");
    EXPECT_EQ(rig.messages, Calls{"Error in Coordinate Text Change: Type mismatch"});
    EXPECT_TRUE(rig.control.callsOf("setFixture").empty());
    EXPECT_TRUE(rig.selection.calls.empty());
}

TEST_F(CoordinatePanelTest, LabelClicksNudgeAndApply)
{
    // Positions land on whole numbers. Rotations move by 45 and fall to 0 when they leave the
    // range: 350 still goes to 395, the next left click gives 0, and 44 right gives 0 instead of
    // -1.
    const struct {
        int32_t box;
        const char* before;
        bool left;
        const char* after;
    } cases[] = {{0, "2.5", true, "4"},    {0, "2.5", false, "2"}, {3, "350", true, "395"},
                 {3, "395", true, "0"},    {3, "44", false, "0"},  {3, "45", false, "0"},
                 {4, "90", false, "45"},   {1, "abc", true, "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.left ? " left" : " right"));
        editFixture(1);
        // One marked icon gives the x cases a count of 1 to divide by.
        rig.selection.stage = {1};
        rig.panel.boxes[static_cast<std::size_t>(c.box)] = c.before;
        rig.panel.labelClick(c.box, c.left);
        EXPECT_EQ(rig.panel.boxes[static_cast<std::size_t>(c.box)], c.after);
        const bool number = std::string(c.before) != "abc";
        EXPECT_EQ(rig.control.calls.empty(), !number); // applied as if Enter was pressed
    }
    // Unlike Enter, a label click on text that is no number stays silent and leaves the box as it
    // was.
    EXPECT_TRUE(rig.messages.empty());
}

TEST_F(CoordinatePanelTest, ArrowsStepWithoutLimit)
{
    // Positions step by 0.1 and rotations by 1. Nothing wraps or stops here: 0 goes down to -1 and
    // 359 up to 360.
    const struct {
        int32_t box;
        const char* before;
        bool up;
        const char* after;
    } cases[] = {{0, "1", true, "1.1"}, {3, "0", false, "-1"}, {2, "0.3", true, "0.4"}, {5, "359", true, "360"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        editFixture(1);
        rig.selection.stage = {1};
        rig.panel.boxes[static_cast<std::size_t>(c.box)] = c.before;
        rig.panel.arrowClick(c.box, c.up);
        EXPECT_EQ(rig.panel.boxes[static_cast<std::size_t>(c.box)], c.after);
    }
    rig.panel.boxes[1] = "x";
    rig.panel.arrowClick(1, true);
    // Messages add up over the test, so the silent up click has to be checked before the down
    // click, which does report.
    EXPECT_TRUE(rig.messages.empty());
    rig.panel.arrowClick(1, false);
    EXPECT_EQ(rig.messages, Calls{"Error Setting Coordinates:Type mismatch"});
}

TEST_F(CoordinatePanelTest, AfterAnObjectPickTheDropDownSwitchesToFixtures)
{
    // Picks number objects from 1 and the list counts from 0, so object 2 is objectList[1].
    rig.show.extras.objectList.resize(2);
    rig.show.extras.objectList[1].fileNamePath = "\\3dObjects\\cube.3ds";
    rig.panel.objectPicked(rig.pickOf(2, 1.5f, 2, 3, 45, 0, 0));
    EXPECT_TRUE(rig.panel.objectEditActive);
    EXPECT_EQ(rig.panel.boxes[3], "45.00"); // no offset on objects
    EXPECT_EQ(rig.panel.boxes[6], "ObjectID = 2  Filename: \\3dObjects\\cube.3ds");
    EXPECT_EQ(rig.show.extras.objectList[1].X, 1.5f);
    EXPECT_EQ(rig.objects.editedObject, 2);
    // An object edit sends all six boxes in one call, so the unchanged 2 3 45 0 0 go along with
    // the new x.
    enter(0, "4");
    EXPECT_EQ(rig.control.callsOf("setObjectTransform"), Calls{"setObjectTransform 2 4 2 3 45 0 0"});
    EXPECT_EQ(rig.show.extras.objectList[1].X, 4);

    editFixture(3);
    EXPECT_TRUE(rig.panel.fixtureEditActive);
    EXPECT_FALSE(rig.panel.objectEditActive);
    EXPECT_EQ(rig.panel.dropDownCaption, "Row 3");
    enter(1, "6");
    // editFixture emptied the record after the object edit, so this shows that the new value went
    // to the fixture alone.
    EXPECT_TRUE(rig.control.callsOf("setObjectTransform").empty());
    EXPECT_EQ(rig.control.callsOf("setFixturePositionY"), Calls{"setFixturePositionY 3 6"});
}

TEST_F(CoordinatePanelTest, ARubberBandHandedOverLeavesTheHighest)
{
    editMode();
    // The first hand-over, 4, clears the other marks, so the loop's test fails for 3 and 2 and
    // they are not handed over at all.
    rig.selection.stage = {2, 3, 4};
    // The stage hands over each selected icon from the highest down.
    for (int32_t k = 4; k >= 1; --k)
        if (rig.selection.stage.count(k))
            rig.panel.updateSelectedFixture(k);
    EXPECT_EQ(rig.selection.stage, std::set<int32_t>{4});
    EXPECT_EQ(rig.panel.editedFixture, 4);
    // With edit mode on, a selection refills the list, one item for each of the selection's four
    // rows.
    EXPECT_EQ(rig.panel.dropDownItems.size(), 4u);
}

TEST_F(CoordinatePanelTest, DeleteAndBackspaceInABoxOnlyEditIt)
{
    // The last argument says whether the key was typed in a box. There, Delete and Backspace
    // belong to the text and must neither reach the hot keys nor ask to delete.
    rig.panel.windowKeyDown(kDeleteKey, 0, true);
    rig.panel.windowKeyDown(kBackspaceKey, 0, true);
    EXPECT_TRUE(rig.hotKeys.empty());
    EXPECT_TRUE(rig.questions.empty());
    rig.panel.windowKeyDown('9', 0, true); // typed digits still reach the hot keys
    rig.answerYes = false;
    // Outside a box, Delete does both: it goes to the hot keys and asks. Nothing is being edited,
    // hence object 0 in the question.
    rig.panel.windowKeyDown(kDeleteKey, 0, false);
    EXPECT_EQ(rig.hotKeys, (std::vector<int32_t>{'9', kDeleteKey}));
    EXPECT_EQ(rig.questions, Calls{"Are you sure you would like to delete object 0"});
}

TEST_F(CoordinatePanelTest, LockedUserModesKeepTheLayout)
{
    rig.window.editing = false;
    editFixture(1);
    // A marked icon rules out the division by zero, so the missing calls can only come from the
    // lock.
    rig.selection.stage = {1};
    enter(1, "7");
    rig.panel.boxes[0] = "2";
    rig.panel.labelClick(0, true);
    rig.panel.arrowClick(0, true);
    EXPECT_EQ(rig.panel.boxes[0], "2");
    EXPECT_TRUE(rig.control.callsOf("setFixture").empty());
    rig.panel.windowKeyDown(kDeleteKey, 0, false);
    EXPECT_TRUE(rig.questions.empty());
    // Enter, label, arrow and Delete are all refused, yet the operator gets a single message for
    // the four attempts.
    EXPECT_EQ(rig.messages, Calls{kEditingRefused});
    // The view options stay free.
    rig.options.setShadows(true);
    EXPECT_TRUE(rig.options.shadowsOn());
}

} // namespace
} // namespace brillor::test
