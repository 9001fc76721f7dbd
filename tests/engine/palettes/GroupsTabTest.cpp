// The Groups tab's buttons: one per group named with two or more characters, indexed by the
// group's number, frames grey or yellow from the Groups menu's check marks.
#include "engine/palettes/GroupsTab.h"

#include <gtest/gtest.h>

#include <set>

namespace brillor::test {
namespace {

std::vector<int32_t> indices(const std::map<int32_t, PresetButton>& buttons)
{
    std::vector<int32_t> out;
    for (const auto& [i, b] : buttons)
        out.push_back(i);
    return out;
}

TEST(GroupsTabTest, OnlyNamesOfTwoOrMoreCharactersMakeButtonsAtTheirOwnNumber)
{
    struct Case {
        const char* name;
        bool button;
    };
    for (const Case& c : {Case{"", false}, Case{"A", false}, Case{"AB", true}, Case{"Pars", true}}) {
        GroupsTab::GroupNames names;
        names[7] = c.name;
        const auto buttons = GroupsTab::readInGroups(names, 9000);
        EXPECT_EQ(buttons.count(7), c.button ? 1U : 0U) << c.name;
        EXPECT_EQ(buttons.size(), c.button ? 2U : 1U) << c.name;
    }
}

TEST(GroupsTabTest, CreateNewComesFirstAndNamedGroupsAreShownAsText)
{
    GroupsTab::GroupNames names;
    names[1] = "Pars";
    names[3] = "Dimmers";
    const auto buttons = GroupsTab::readInGroups(names, 9000);
    EXPECT_EQ(indices(buttons), (std::vector<int32_t>{0, 1, 3}));
    const PresetButton& create = buttons.at(0);
    EXPECT_EQ(create.caption, GroupsTab::kCreateNewCaption);
    EXPECT_FALSE(create.labelVisible);
    EXPECT_TRUE(create.pictureVisible);
    const PresetButton& dimmers = buttons.at(3);
    EXPECT_EQ(dimmers.caption, "Dimmers");
    EXPECT_EQ(dimmers.presetName, "Dimmers");
    EXPECT_EQ(dimmers.look, LabelLookKind::Text);
    EXPECT_EQ(dimmers.borderColour, kOutlineGrey);
    EXPECT_TRUE(dimmers.labelVisible && dimmers.frameVisible);
    // Group 3 follows group 1 in the flow: the gap takes no place.
    EXPECT_EQ(dimmers.label.left, buttons.at(1).label.left + PresetButton::kLabelSize + 150);
}

TEST(GroupsTabTest, DeletingAGroupMovesTheLaterOnesDownOneButton)
{
    GroupsTab::GroupNames names;
    for (int32_t g = 1; g <= 12; ++g)
        names[static_cast<std::size_t>(g)] = "Group " + std::to_string(g);
    EXPECT_EQ(GroupsTab::readInGroups(names, 9000).at(12).caption, "Group 12");
    // The Groups menu's delete moves every later name down one slot.
    for (int32_t g = 5; g < kShowGroups; ++g)
        names[static_cast<std::size_t>(g)] = names[static_cast<std::size_t>(g + 1)];
    const auto after = GroupsTab::readInGroups(names, 9000);
    EXPECT_EQ(after.at(5).caption, "Group 6");
    EXPECT_EQ(after.count(12), 0U);
}

TEST(GroupsTabTest, CheckedGroupsAreYellowAndShiftKeepsEarlierMarks)
{
    GroupsTab::GroupNames names;
    names[1] = "Pars";
    names[2] = "Dimmers";
    names[3] = "Heads"; // named, no members: no menu item
    auto buttons = GroupsTab::readInGroups(names, 9000);
    std::set<int32_t> checked{1};
    auto isChecked = [&checked](int32_t g) { return checked.count(g) > 0; };

    GroupsTab::highlightSelectedGroups(buttons, names, isChecked, false);
    EXPECT_EQ(buttons.at(1).borderColour, kOutlineYellow);
    EXPECT_EQ(buttons.at(2).borderColour, kOutlineGrey);
    EXPECT_EQ(buttons.at(3).borderColour, kOutlineGrey);

    // Adding Dimmers with shift: the menu moves its one mark, Pars stays yellow.
    checked = {2};
    GroupsTab::highlightSelectedGroups(buttons, names, isChecked, true);
    EXPECT_EQ(buttons.at(1).borderColour, kOutlineYellow);
    EXPECT_EQ(buttons.at(2).borderColour, kOutlineYellow);

    // Without shift only the checked group stays yellow.
    GroupsTab::highlightSelectedGroups(buttons, names, isChecked, false);
    EXPECT_EQ(buttons.at(1).borderColour, kOutlineGrey);
    EXPECT_EQ(buttons.at(2).borderColour, kOutlineYellow);
    // The create-new frame is not a group's.
    EXPECT_EQ(buttons.at(0).borderColour, kOutlineGrey);
}

TEST(GroupsTabTest, ReadingNeverWritesTheNames)
{
    GroupsTab::GroupNames names;
    names[1] = "Pars";
    names[2] = "A";
    const GroupsTab::GroupNames before = names;
    auto buttons = GroupsTab::readInGroups(names, 100); // too narrow: every button its own row
    GroupsTab::highlightSelectedGroups(buttons, names, nullptr, false);
    EXPECT_EQ(names, before);
}

} // namespace
} // namespace brillor::test
