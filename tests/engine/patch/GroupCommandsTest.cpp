// Making and editing fixture groups from the stage selection, and the armed modes of the
// Groups popup.
#include "PatchBench.h"

#include "engine/patch/GroupCommands.h"

#include <gmock/gmock.h>

namespace brillor::test {
namespace {

using ::testing::ElementsAre;

// The bench is its own Groups menu, passed to the commands as *this. Each of its twelve fixtures
// has one channel, so fixture and channel numbers agree.
struct GroupBench : PatchBench, GroupsMenuPort {
    GroupBench()
    {
        stage.setMainState(&ctx.mainState);
        for (int k = 1; k <= 12; ++k)
            place("Dim " + std::to_string(k), "Dim", k, {"dimmer"});
        layOutAll();
    }
    void loadsyncmem() override { ++menuRebuilds; }
    // Answers as the popup would. A pick stores the group number and returns true; a dismissed or
    // unconnected popup returns false and leaves the earlier selectedGroup in place.
    bool showGroupsPopup() override
    {
        if (!menuConnected)
            return false;
        if (pick > 0)
            ctx.mainState.selectedGroup = pick;
        return pick > 0;
    }
    // Replaces the selection instead of adding to it, so select({}) leaves nothing selected.
    void select(std::initializer_list<int32_t> fs)
    {
        for (int32_t f = 1; f <= ctx.show.fixtureCount; ++f)
            stage.selectIcon(f, false);
        for (int32_t f : fs)
            stage.selectIcon(f, true);
    }
    std::string& names(int g) { return ctx.show.extras.groupNames[static_cast<std::size_t>(g)]; }
    std::string& members(int g) { return ctx.show.extras.groupMembers[static_cast<std::size_t>(g)]; }
    // Members are set up in this order, so the three below have no values yet while GroupCommands
    // is constructed. Its constructor must not call back into the menu.
    GroupCommands groups{ctx.show, ctx.mainState, stage, prompter, *this};
    bool menuConnected = true;
    int menuRebuilds = 0;
    int32_t pick = 0; // the group the popup's pick answers; 0 = dismissed
};

// Slots 1 and 2 are in use, so the new group goes to 3, and that number also forms the name
// offered in the question.
TEST(GroupCommands, ANewGroupTakesTheLowestFreeSlot)
{
    GroupBench b;
    b.names(1) = "A";
    b.members(1) = "1,";
    b.names(2) = "B";
    b.members(2) = "2,";
    b.select({4, 9, 12});
    b.prompter.inputAnswers = {""};
    b.groups.creategroup_Click(); // Cancel: nothing
    EXPECT_EQ(b.members(3), "");
    EXPECT_EQ(b.menuRebuilds, 0);
    b.prompter.inputAnswers = {"Group 3"};
    b.groups.creategroup_Click();
    EXPECT_EQ(b.prompter.asked.back().preset, "Group 3");
    EXPECT_EQ(b.names(3), "Group 3");
    // Members are stored in rising order with a comma after each, the last one included.
    EXPECT_EQ(b.members(3), "4,9,12,");
    EXPECT_EQ(b.menuRebuilds, 1);
    EXPECT_TRUE(b.ctx.show.showChanged);

    // With nothing selected the command ends in a message. Group 3 was already stored above, so
    // this only concerns a further group.
    b.select({});
    b.groups.creategroup_Click();
    EXPECT_EQ(b.prompter.messages().back(), kNoFixturesSelected);
}

// Picking arms the edit, the selection is then changed, and saving writes it to the picked slot
// and disarms. The order matters: a save without a pick stores nothing.
TEST(GroupCommands, EditingAPickedGroupStoresTheNewSelection)
{
    GroupBench b;
    b.names(1) = "A";
    b.members(1) = "1,";
    b.names(2) = "B";
    b.members(2) = "2,";
    b.pick = 2;
    b.groups.editexistgroup_Click();
    EXPECT_TRUE(b.ctx.mainState.editingGroup);
    b.select({5, 6});
    b.prompter.inputAnswers = {"B"};
    b.groups.savechagestogroup_Click();
    // An edit offers the group's present name, not the "Group 2" a new group in that slot would be
    // offered.
    EXPECT_EQ(b.prompter.asked.back().preset, "B");
    EXPECT_EQ(b.members(2), "5,6,");
    EXPECT_EQ(b.names(2), "B");
    EXPECT_FALSE(b.ctx.mainState.editingGroup);
    // The pick is put back to group 1 after the save, so a later command does not start from group
    // 2.
    EXPECT_EQ(b.ctx.mainState.selectedGroup, 1);

    // Saving without an edit only tells.
    b.groups.savechagestogroup_Click();
    EXPECT_EQ(b.prompter.messages().back(), kNoGroupEdited);
    EXPECT_EQ(b.members(2), "5,6,");
}

// An empty answer means Cancel for a new group, but while a group is being edited it deletes that
// group. The selected fixture 3 is therefore not stored.
TEST(GroupCommands, EmptyingAnEditedNameRemovesTheGroupAndItsMenuItem)
{
    GroupBench b;
    b.names(1) = "A";
    b.members(1) = "1,";
    b.pick = 1;
    b.groups.editexistgroup_Click();
    b.select({3});
    b.prompter.inputAnswers = {""};
    b.groups.creategroup_Click();
    EXPECT_EQ(b.names(1), "");
    EXPECT_EQ(b.members(1), "");
    EXPECT_EQ(b.menuRebuilds, 1); // the menu is rebuilt from the tables
    EXPECT_FALSE(b.ctx.mainState.editingGroup);
}

TEST(GroupCommands, DismissedPopupsLeaveNothingArmed)
{
    GroupBench b;
    // A number left from earlier use must not pass for a pick when the popup is dismissed, since
    // pick is 0 here.
    b.ctx.mainState.selectedGroup = 4;
    b.groups.editexistgroup_Click();
    EXPECT_FALSE(b.ctx.mainState.editingGroup);
    b.groups.deletegroupclick_Click();
    EXPECT_FALSE(b.ctx.mainState.deletingGroup);
    // Without the Groups menu connected, nothing stays armed either.
    b.menuConnected = false;
    b.groups.deletegroupclick_Click();
    EXPECT_FALSE(b.ctx.mainState.deletingGroup);
}

// Only a new group needs a free slot. With all slots filled the first click ends before the name
// question, while the edit writes over slot 200.
TEST(GroupCommands, AnEditWithEverySlotUsedStillStoresIntoThePickedGroup)
{
    GroupBench b;
    for (int g = 1; g <= kShowGroups; ++g) {
        b.names(g) = "G" + std::to_string(g);
        b.members(g) = "1,";
    }
    b.select({7});
    b.groups.creategroup_Click(); // a new group: no slot, nothing asked
    EXPECT_TRUE(b.prompter.asked.empty());
    b.pick = 200;
    b.groups.editexistgroup_Click();
    b.prompter.inputAnswers = {"G200"};
    b.groups.creategroup_Click();
    EXPECT_EQ(b.members(200), "7,");
}

} // namespace
} // namespace brillor::test
