/*
 * Exercises the groups menu: building its rows, picking a group, and deleting or renaming one.
 * Groups live in numbered slots of the show as a name and a comma-ended list of fixture numbers,
 * and the menu is filled from them by loadsyncmem. The same click selects or deletes depending on
 * the deletingGroup flag, so tests set that flag and queue the prompt's answer before clicking.
 * Selection, stage view and check marks are then read back from the shared bench.
 */
#include "SelectionBench.h"

#include <gtest/gtest.h>

#include <utility>

namespace brillor::test {
namespace {

struct GroupsBench : SelectionBench {
    // Writes straight into the show and leaves the menu alone; rows appear only after loadsyncmem.
    void group(int32_t g, const std::string& name, const std::string& members)
    {
        ctx.show.extras.groupNames[static_cast<std::size_t>(g)] = name;
        ctx.show.extras.groupMembers[static_cast<std::size_t>(g)] = members;
    }
    // Pairs each caption with its index, which is the slot number and not the position in the
    // menu. Unused slots therefore leave gaps in the numbers.
    std::vector<std::pair<int32_t, std::string>> menu() const
    {
        std::vector<std::pair<int32_t, std::string>> items;
        for (const GroupsMenu::Item& i : cmd.groups.items())
            items.emplace_back(i.index, i.caption);
        return items;
    }
    std::vector<int32_t> checked() const
    {
        std::vector<int32_t> c;
        for (const GroupsMenu::Item& i : cmd.groups.items())
            if (i.checked)
                c.push_back(i.index);
        return c;
    }
    const std::string& name(int32_t g) const { return ctx.show.extras.groupNames[static_cast<std::size_t>(g)]; }
    const std::string& members(int32_t g) const { return ctx.show.extras.groupMembers[static_cast<std::size_t>(g)]; }
    using Menu = std::vector<std::pair<int32_t, std::string>>;
};

// Members decide whether a slot is listed, not the name: slot 2 has only blanks and is left out,
// while slot 5 has no name and still gets a row. Row 0 is there even after clear.
TEST(GroupsMenu, ItemsAreTheGroupsWithMembers)
{
    GroupsBench b;
    b.group(1, "Heads", "1,4,");
    b.group(2, "Blank", "   ");
    b.group(4, "Par", "2,");
    b.group(5, "", "3,");
    b.cmd.groups.loadsyncmem();
    EXPECT_EQ(b.menu(), (GroupsBench::Menu{{0, "Deselect All Groups "}, {1, "Heads"}, {4, "Par"}, {5, ""}}));
    b.cmd.groups.clear();
    EXPECT_EQ(b.menu(), (GroupsBench::Menu{{0, "Deselect All Groups "}}));
}

TEST(GroupsMenu, PickReplacesTheSelectionAndShiftAdds)
{
    GroupsBench b;
    b.group(1, "Heads", "1,4,");
    b.group(2, "Par", "2,");
    b.cmd.groups.loadsyncmem();
    // Selects a fixture outside the group, so a pick that only added would leave 3 in the set.
    b.click(3);
    b.cmd.groups.selectgroup_Click(1);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{1, 4}));
    // Rows count from 0 and fixtures from 1, so fixtures 1 and 4 are rows 0 and 3.
    EXPECT_EQ(b.rows(), (std::set<int32_t>{0, 3}));
    EXPECT_EQ(b.ctx.mainState.selectedGroup, 1);
    EXPECT_EQ(b.ctx.mainState.selectedFixture, 1);
    // The stage's mouse-up cleared the marks; the pick puts its own back.
    EXPECT_EQ(b.checked(), (std::vector<int32_t>{1}));
    EXPECT_GE(b.refreshes, 1);

    b.ctx.mainState.shiftButton = true;
    b.cmd.groups.selectgroup_Click(2);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{1, 2, 4}));
    // With shift the fixtures add up but the marks do not: only the group picked last is checked.
    EXPECT_EQ(b.checked(), (std::vector<int32_t>{2}));

    // A click on the stage takes the mark away again.
    b.click(3);
    EXPECT_TRUE(b.checked().empty());
}

// The first number in the list decides the view: "2,4," shows fixture 2's Balcony, while "1,2,"
// shows View 1 although fixture 2 is in it too.
TEST(GroupsMenu, PickShowsTheViewOfTheFirstMember)
{
    GroupsBench b;
    b.fixture(2).fixtureView = "Balcony";
    b.group(1, "Mixed", "2,4,");
    b.cmd.groups.selectgroup_Click(1);
    EXPECT_EQ(b.stage.currentFixtureLayer, "Balcony");
    b.group(2, "Stage", "1,2,");
    b.cmd.groups.selectgroup_Click(2);
    EXPECT_EQ(b.stage.currentFixtureLayer, "View 1");
}

TEST(GroupsMenu, MemberOffTheStageShowsTheGroupError)
{
    GroupsBench b;
    b.group(1, "Stale", "2,9,");
    b.cmd.groups.selectgroup_Click(1);
    ASSERT_EQ(b.prompter.messages().size(), 1u);
    // Finding the text at position 0 makes this a prefix check; whatever follows it in the message
    // is left open.
    EXPECT_EQ(b.prompter.messages()[0].rfind("error, Please delete group and try operation again ", 0), 0u);
}

// While a delete is armed, row 0 does nothing at all: the edit, the armed flag and the selection
// survive. After disarming, the same click ends the edit and empties the selection.
TEST(GroupsMenu, DeselectAllEndsAnEditUnlessADeleteIsArmed)
{
    GroupsBench b;
    b.click(1);
    b.ctx.mainState.editingGroup = true;
    b.ctx.mainState.deletingGroup = true;
    b.cmd.groups.selectgroup_Click(0);
    EXPECT_TRUE(b.ctx.mainState.editingGroup);
    EXPECT_TRUE(b.ctx.mainState.deletingGroup);
    EXPECT_EQ(b.selected(), (std::set<int32_t>{1}));

    b.ctx.mainState.deletingGroup = false;
    b.cmd.groups.selectgroup_Click(0);
    EXPECT_FALSE(b.ctx.mainState.editingGroup);
    EXPECT_TRUE(b.selected().empty());
}

TEST(GroupsMenu, ArmedPickDeletesAndClosesTheGap)
{
    GroupsBench b;
    // Members follow g % 4 + 1, giving 2, 3, 4, 1, 2 for the five groups. After slot 3 is deleted
    // it must hold "1,", the list that belonged to G4, which proves that names and members move
    // together.
    for (int g = 1; g <= 5; ++g)
        b.group(g, "G" + std::to_string(g), std::to_string(g % 4 + 1) + ",");
    b.cmd.groups.loadsyncmem();
    b.ctx.mainState.deletingGroup = true;
    b.prompter.messageAnswers.push_back(MessageAnswer::Yes);
    b.cmd.groups.selectgroup_Click(3);
    EXPECT_TRUE(b.prompter.wasAsked(" Are you sure you would like to delete the Group G3"));
    EXPECT_EQ(b.menu(), (GroupsBench::Menu{{0, "Deselect All Groups "}, {1, "G1"}, {2, "G2"}, {3, "G4"}, {4, "G5"}}));
    EXPECT_EQ(b.members(3), "1,");
    EXPECT_TRUE(b.members(5).empty());
    EXPECT_FALSE(b.ctx.mainState.deletingGroup);
    EXPECT_TRUE(b.ctx.show.showChanged);
    EXPECT_TRUE(b.selected().empty()); // deleting selects nothing
}

// The answer No keeps the group, but the flag is cleared, so the next pick selects again. The show
// is marked as changed even so.
TEST(GroupsMenu, NoStillDisarmsTheDelete)
{
    GroupsBench b;
    b.group(1, "G1", "1,");
    b.cmd.groups.loadsyncmem();
    b.ctx.mainState.deletingGroup = true;
    b.prompter.messageAnswers.push_back(MessageAnswer::No);
    b.cmd.groups.selectgroup_Click(1);
    EXPECT_EQ(b.name(1), "G1");
    EXPECT_FALSE(b.ctx.mainState.deletingGroup);
    EXPECT_TRUE(b.ctx.show.showChanged);
}

TEST(GroupsMenu, DeleteShiftsEverySlotAfterItGapsIncluded)
{
    {
        // Slots 1, 2 and 6 used: deleting 2 brings 6 down to 5.
        GroupsBench b;
        b.group(1, "A", "1,");
        b.group(2, "B", "2,");
        b.group(6, "F", "3,");
        b.cmd.groups.loadsyncmem();
        b.prompter.messageAnswers.push_back(MessageAnswer::Yes);
        EXPECT_TRUE(b.cmd.groups.deleteAGroup(2));
        // The empty slots 3 to 5 move down along with the rest, so the gap between A and F shrinks
        // by one and is not closed.
        EXPECT_EQ(b.menu(), (GroupsBench::Menu{{0, "Deselect All Groups "}, {1, "A"}, {5, "F"}}));
    }
    {
        // Every slot used: the last slot is freed, nothing is read past it.
        GroupsBench b;
        for (int g = 1; g <= kShowGroups; ++g)
            b.group(g, "G" + std::to_string(g), "1,");
        b.cmd.groups.loadsyncmem();
        b.prompter.messageAnswers.push_back(MessageAnswer::Yes);
        EXPECT_TRUE(b.cmd.groups.deleteAGroup(1));
        EXPECT_EQ(b.name(1), "G2");
        // The name in the next to last slot shows that there are 256 slots and that the shift
        // reached the end.
        EXPECT_EQ(b.name(kShowGroups - 1), "G256");
        EXPECT_TRUE(b.name(kShowGroups).empty());
        EXPECT_TRUE(b.members(kShowGroups).empty());
        // 255 groups remain, and the Deselect row brings the total back to 256.
        EXPECT_EQ(b.cmd.groups.items().size(), static_cast<std::size_t>(kShowGroups));
        b.prompter.messageAnswers.push_back(MessageAnswer::Yes);
        // Slot 255 is now the last one in use. Deleting it pulls in the empty slot 256, so G255
        // stays in 254 and 255 becomes empty.
        EXPECT_TRUE(b.cmd.groups.deleteAGroup(kShowGroups - 1));
        EXPECT_EQ(b.name(kShowGroups - 2), "G255");
        EXPECT_TRUE(b.name(kShowGroups - 1).empty());
    }
}

// An empty answer counts as a refusal: the old name stays and the show is not marked as changed.
// The prompt offers the current name as its preset.
TEST(GroupsMenu, RenameTakesANonEmptyAnswerAndMarksTheShowChanged)
{
    GroupsBench b;
    b.group(2, "Old", "1,");
    b.cmd.groups.loadsyncmem();
    b.prompter.inputAnswers.push_back(""); // cleared or cancelled
    b.cmd.groups.renameAGroup(2);
    EXPECT_EQ(b.name(2), "Old");
    EXPECT_FALSE(b.ctx.show.showChanged);
    ASSERT_EQ(b.prompter.asked.size(), 1u);
    EXPECT_EQ(b.prompter.asked[0].text, "Please Enter New Group Name");
    EXPECT_EQ(b.prompter.asked[0].preset, "Old");

    b.prompter.inputAnswers.push_back("Front");
    b.cmd.groups.renameAGroup(2);
    EXPECT_EQ(b.name(2), "Front");
    // The caption follows at once, with no new loadsyncmem in between.
    EXPECT_EQ(b.cmd.groups.item(2)->caption, "Front");
    EXPECT_TRUE(b.ctx.show.showChanged);
}

} // namespace
} // namespace brillor::test
