// Button groups edited with the mouse and the group menu, on a page folder on disk.
#include "PressFixture.h"

#include "engine/buttons/GroupEditing.h"
#include "engine/buttons/PageGeometry.h"
#include "engine/buttons/PageSettingsFile.h"

namespace brillor::test {
namespace {

namespace fs = std::filesystem;

class GroupEditingTest : public PressFixture {
protected:
    GroupEditingTest() : edit(context, press)
    {
        addFiles("Page 1", {"Inside.asq", "Overlap.asq", "Outside.asq"});
        // Group 1: left 1000, top 2000, 3000 x 3000.
        group(1, 2000, 1000, 3000, 3000);
        place("Inside", 2300, 1200);  // corner in the group
        place("Overlap", 2300, 900);  // corner left of it, body inside
        place("Outside", 8000, 9000);
        showPage(1);
    }
    fs::path settings() { return PageSettingsFile::fileOf(page("Page 1")); }
    std::string ini(const std::string& section, const std::string& key)
    {
        return readIniString(settings(), section, key, "");
    }
    void group(int32_t n, float top, float left, float width, float height)
    {
        const std::string s = std::to_string(n);
        writeIniString(settings(), s, "top", std::to_string(static_cast<int>(top)));
        writeIniString(settings(), s, "left", std::to_string(static_cast<int>(left)));
        writeIniString(settings(), s, "width", std::to_string(static_cast<int>(width)));
        writeIniString(settings(), s, "height", std::to_string(static_cast<int>(height)));
    }
    void place(const std::string& name, float top, float left)
    {
        writeIniString(settings(), name, "x", std::to_string(static_cast<int>(top)));
        writeIniString(settings(), name, "y", std::to_string(static_cast<int>(left)));
    }
    const PageButton& button(const std::string& name) { return model.button(model.getButtonIndex(name)); }
    const ButtonGroup& shown(int32_t g) { return model.groups().at(static_cast<std::size_t>(g - 1)); }
    // Hover, press, moves and release of the left button.
    void drag(float fromX, float fromY, std::vector<std::pair<float, float>> path, int32_t shift = 0)
    {
        edit.canIResizeAGroup(fromX, fromY, 0);
        edit.pageMouseDown(1, shift, fromX, fromY);
        for (auto [x, y] : path)
            edit.pageMouseMove(1, shift, x, y);
    }

    GroupEditing edit;
};

TEST_F(GroupEditingTest, HoverArmsTheHandleUnderThePointer)
{
    struct Case {
        float x, y;
        int32_t move, width, height;
        GroupCursor cursor;
    };
    // Group 1: left 1000, top 2000, right 4000, bottom 5000.
    const Case cases[] = {
        {2000, 1950, 1, 0, 0, GroupCursor::Move},            // 50 above the top grabs
        {2000, 2050, 0, 0, 0, GroupCursor::Default},         // 50 below does not
        {4099, 3000, 0, 1, 0, GroupCursor::SizeHorizontal},  // right edge, 99 outside
        {4100, 3000, 0, 0, 0, GroupCursor::Default},         // 100 outside: no edge
        {3901, 3000, 0, 1, 0, GroupCursor::SizeHorizontal},  // 99 inside
        {2000, 5099, 0, 0, 1, GroupCursor::SizeVertical},    // bottom edge
        {2000, 4900, 0, 0, 0, GroupCursor::Default},         // 100 above the bottom: no edge
    };
    for (const Case& c : cases) {
        edit.cellMouseMove();
        edit.groupRightEdgeUnderMouse = edit.groupBottomEdgeUnderMouse = 0;
        edit.canIResizeAGroup(c.x, c.y, 0);
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(edit.groupEdgeUnderMouse, c.move);
        EXPECT_EQ(edit.groupRightEdgeUnderMouse, c.width);
        EXPECT_EQ(edit.groupBottomEdgeUnderMouse, c.height);
        EXPECT_EQ(edit.cursor, c.cursor);
    }
}

TEST_F(GroupEditingTest, AGrabbedHandleStaysWhileHeldAndAgainstAnotherBand)
{
    group(2, 7000, 1000, 3000, 3000);
    showPage(1);
    edit.groupEdgeUnderMouse = 2;
    edit.canIResizeAGroup(2000, 2000, 0); // group 1's band, group 2 grabbed
    EXPECT_EQ(edit.groupEdgeUnderMouse, 2);
    EXPECT_EQ(edit.canIResizeAGroup(9000, 9000, 1), ""); // left button held: no test at all
    EXPECT_EQ(edit.groupEdgeUnderMouse, 2);
    edit.cellMouseMove();
    EXPECT_EQ(edit.groupEdgeUnderMouse, 0);
}

TEST_F(GroupEditingTest, WidthAndHeightStopAtTheirLimits)
{
    drag(4000, 3000, {{2500, 3000}}); // right edge to 1500 right of the left
    EXPECT_EQ(shown(1).width, 3000);
    edit.pageMouseMove(1, 0, 2501, 3000);
    EXPECT_EQ(shown(1).width, 1501); // the fader is 1 twip wide
    edit.pageMouseUp(1);
    EXPECT_EQ(ini("1", "width"), "1501");

    drag(2000, 5000, {{2000, 3300}}); // bottom edge to 1300 below the top
    EXPECT_EQ(shown(1).height, 3000);
    edit.pageMouseMove(1, 0, 2000, 3301);
    EXPECT_EQ(shown(1).height, 1301);
    edit.pageMouseUp(1);

    // A group whose fader sits at 1300 or above cannot change its height.
    group(1, 100, 1000, 3000, 1350);
    showPage(1);
    drag(2000, 1450, {{2000, 6000}});
    EXPECT_EQ(shown(1).height, 1350);
    edit.pageMouseUp(1);
}

TEST_F(GroupEditingTest, MovingCarriesTheButtonsWhoseCornerIsInsideAndStoresTheGroupOnceAtRelease)
{
    // Press 500 right of the group's left in its band, Shift held: the 288 grid.
    drag(1500, 2000, {{2800, 3000}, {3000, 4000}}, 1);
    // snap(2500) = 2592, snap(4000) = 4032 on the 288 grid.
    EXPECT_EQ(shown(1).left, 2592);
    EXPECT_EQ(shown(1).top, 4032);
    EXPECT_EQ(button("Inside").left, 1200 + 2592 - 1000);
    EXPECT_EQ(button("Inside").top, 2300 + 4032 - 2000);
    EXPECT_EQ(button("Overlap").left, 900);
    EXPECT_EQ(ini("Inside", "y"), "1200"); // the moves store nothing
    EXPECT_EQ(ini("1", "left"), "1000");
    EXPECT_FALSE(edit.groupControlsEnabled);
    edit.pageMouseUp(1);
    EXPECT_TRUE(edit.groupControlsEnabled);
    EXPECT_EQ(ini("1", "left"), "2592");
    EXPECT_EQ(ini("1", "top"), "4032");
    EXPECT_EQ(ini("Inside", "y"), "2792");
    EXPECT_EQ(ini("Inside", "x"), "4332");
    EXPECT_EQ(ini("Overlap", "y"), "900");
    EXPECT_EQ(ini("Inside", "group"), "1");
    EXPECT_EQ(ini("Overlap", "group"), "0");
    EXPECT_EQ(edit.groupEdgeUnderMouse, 0);

    // Without Shift the 58 grid; a press outside every group carries nothing.
    drag(3092, 4032, {{3092 + 100, 4032 + 100}});
    EXPECT_EQ(shown(1).left, PageGeometry::snapToGrid(2592 + 100, 0.04));
    edit.pageMouseUp(1);
}

TEST_F(GroupEditingTest, ADragEndedWithoutAReleaseIsStoredAsAtARelease)
{
    edit.endDrag(); // nothing held: nothing stored
    EXPECT_EQ(ini("Inside", "group"), "");
    drag(1500, 2000, {{1500 + 580, 2000}});
    ASSERT_TRUE(edit.dragging());
    // Another page comes up before the drag ends: the places go to the page they lie on.
    addFiles("Page 2", {"Lone.asq"});
    showPage(2);
    edit.endDrag();
    EXPECT_FALSE(edit.dragging());
    EXPECT_TRUE(edit.groupControlsEnabled);
    EXPECT_EQ(ini("Inside", "y"), "1766"); // 1580 and 2000 on the 58 grid: 1566, 1972
    EXPECT_EQ(ini("Inside", "x"), "2272");
    EXPECT_EQ(ini("Overlap", "y"), "900");
}

TEST_F(GroupEditingTest, CreatingGroups)
{
    addFiles("Page 2", {"Lone.asq"});
    showPage(2);
    edit.windowHeight = 9000;
    edit.addButtonGroup(); // the first: no question, in its column
    EXPECT_TRUE(prompter.asked.empty());
    ASSERT_EQ(model.groups().size(), 1u);
    EXPECT_EQ(shown(1).left, 406); // 400 on the 58 grid
    EXPECT_EQ(shown(1).top, 522);
    EXPECT_EQ(shown(1).height, 9000 - 770);
    EXPECT_EQ(readIniString(PageSettingsFile::fileOf(page("Page 2")), "1", "width", ""), "2400");
    EXPECT_EQ(edit.createButtonCaption(), "Create Group");

    // The second after No: the operator draws it.
    prompter.messageAnswers = {MessageAnswer::No};
    edit.addButtonGroup();
    EXPECT_TRUE(prompter.wasAsked("Would you like to auto draw button group?"));
    EXPECT_TRUE(prompter.wasAsked("Click on page,hold down left mouse button and draw button group"));
    EXPECT_TRUE(edit.groupCreateMode);
    EXPECT_EQ(edit.createButtonCaption(), "Click on Page");
    edit.pageMouseDown(1, 0, 5000, 5000);
    // The corner snaps to 4988; 1155 right of it is too narrow: the width stays.
    edit.pageMouseMove(1, 0, 4988 + 1155, 7000);
    edit.pageMouseUp(1);
    ASSERT_EQ(model.groups().size(), 2u);
    EXPECT_EQ(shown(2).width, 3300);
    EXPECT_EQ(shown(2).height, 7000 - 4988);
    EXPECT_FALSE(edit.groupCreateMode);
}

TEST_F(GroupEditingTest, GroupLimitsAndTheWingNote)
{
    for (int32_t n = 2; n <= 9; ++n)
        group(n, 500, 1000.0f * static_cast<float>(n) + 5000, 900, 900);
    // The wing note of a tenth group (48 + 5 x 9 = 93 on channel 33) held by a button.
    const fs::path notes = dir / "Sequences" / "Demo" / "MIDIShortcuts.ini";
    writeIniString(notes, "93,33", "Page 1", "Inside");
    writeIniString(notes, "Inside", "Page 1", "93,33");
    showPage(1);
    edit.wingInUse = true;
    edit.addButtonGroup(); // 9 groups: refused, the mode stays on
    EXPECT_TRUE(prompter.wasAsked(GroupEditing::kGroupLimit));
    EXPECT_TRUE(edit.groupCreateMode);
    edit.pageMouseDown(1, 0, 20000, 6000); // the press still draws a tenth
    edit.pageMouseUp(1);
    ASSERT_EQ(model.groups().size(), 10u);
    EXPECT_EQ(readIniString(notes, "93,33", "Page 1", ""), "");
    EXPECT_EQ(readIniString(notes, "Inside", "Page 1", ""), "");
    EXPECT_EQ(press.pressedButtonName, "Inside");

    prompter.asked.clear();
    edit.setGroupCreate(false);
    edit.pageMouseDown(1, 0, 22000, 6000); // 10 groups: the press draws nothing
    edit.pageMouseUp(1);
    EXPECT_TRUE(prompter.wasAsked(GroupEditing::kGroupLimit));
    EXPECT_EQ(model.groups().size(), 10u);
}

TEST_F(GroupEditingTest, DeletingAGroupMovesTheLaterOnesDown)
{
    group(2, 9000, 1000, 2000, 2000);
    writeIniString(settings(), "2", "color", "255");
    writeIniString(settings(), "2", "name", "Two");
    writeIniString(settings(), "2", "SubMaster", "40");
    group(3, 9000, 5000, 2000, 2000); // no name
    writeIniString(settings(), "3", "color", "65280");
    writeIniString(settings(), "3", "SubMaster", "70");
    showPage(1);
    EXPECT_TRUE(edit.pageMouseDown(2, 0, 1500, 9500)); // the group menu on group 2
    EXPECT_EQ(edit.clickedGroup, 2);
    edit.deleteGroup();
    EXPECT_EQ(ini("2", "left"), "5000");
    EXPECT_EQ(ini("2", "color"), "65280");
    EXPECT_EQ(ini("2", "name"), "none");
    EXPECT_EQ(ini("2", "SubMaster"), "40"); // the fader keys stay under their number
    EXPECT_EQ(ini("3", "left"), "");
    EXPECT_EQ(ini("3", "SubMaster"), "");
    EXPECT_EQ(model.groups().size(), 2u);
    EXPECT_EQ(ini("1", "left"), "1000");
}

TEST_F(GroupEditingTest, ColourNameAndReset)
{
    edit.pageMouseDown(2, 0, 2000, 3000);
    const std::string before = readFileBytes(settings());
    edit.editGroupColor(); // cancelled
    EXPECT_EQ(readFileBytes(settings()), before);
    prompter.colourAnswers = {0x00FF00};
    edit.editGroupColor();
    EXPECT_EQ(ini("1", "color"), std::to_string(0x00FF00));
    EXPECT_EQ(shown(1).color, 0x00FF00);
    prompter.inputAnswers = {"Front"};
    edit.editGroupName();
    EXPECT_EQ(shown(1).name, "Front");

    prompter.messageAnswers = {MessageAnswer::Cancel};
    edit.resetPage();
    EXPECT_TRUE(fs::exists(settings()));
    prompter.messageAnswers = {MessageAnswer::Ok};
    edit.resetPage();
    EXPECT_EQ(ini("1", "left"), "");
    EXPECT_NE(button("Inside").left, 1200);
    EXPECT_TRUE(model.groups().empty());
}

} // namespace
} // namespace brillor::test
