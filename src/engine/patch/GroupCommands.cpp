/*
 * Creates, edits and deletes fixture groups from the stage selection. Flags in the main state link
 * the clicks: an edit or delete click opens the groups popup, and after an edit pick a later save
 * runs the same handler that creates a group.
 */
#include "engine/patch/GroupCommands.h"

#include "engine/show/ShowExtras.h"

namespace brillor {

// Builds the stored form, ascending fixture numbers each followed by a comma: selecting 2 and 5
// gives "2,5,". An empty text means nothing is selected.
std::string GroupCommands::selectedMembers() const
{
    std::string members;
    for (int32_t f = 1; f <= show_.fixtureCount; ++f) {
        if (stage_.isSelected(f))
            members += std::to_string(f) + ",";
    }
    return members;
}

void GroupCommands::creategroup_Click()
{
    const std::string members = selectedMembers();
    // Stops an edit here too but leaves editingGroup set, so the user can select fixtures and save
    // again.
    if (members.empty()) {
        prompter_.message(kNoFixturesSelected);
        return;
    }
    auto& names = show_.extras.groupNames;
    auto& lists = show_.extras.groupMembers;
    int32_t slot = 0;
    for (int32_t n = 1; n <= kShowGroups; ++n) {
        // An empty member list marks a slot as free, whatever its name.
        if (lists[static_cast<std::size_t>(n)].empty()) {
            slot = n;
            break;
        }
    }
    if (main_.editingGroup) {
        // An edit stores into the picked group, also when every slot is in use.
        const int32_t g = main_.selectedGroup;
        if (g < 1 || g > kShowGroups)
            return;
        const auto at = static_cast<std::size_t>(g);
        const std::string answer =
            prompter_.input("Group Name", "Enter edited groups name, or keep group name?", names[at]);
        // An empty answer empties the picked group, which frees its slot for a new one.
        if (answer.empty()) {
            names[at].clear();
            lists[at].clear();
        } else {
            names[at] = answer;
            lists[at] = members;
            show_.showChanged = true;
        }
        main_.selectedGroup = 1;
        main_.editingGroup = false;
        rebuildMenu(); // an emptied group leaves no item behind
        return;
    }
    if (slot == 0)
        return;
    const auto at = static_cast<std::size_t>(slot);
    const std::string answer = prompter_.input("This will create a fixture group for the fixtures currently selected",
                                               "Please Enter Group Name", "Group " + std::to_string(slot));
    if (answer.empty())
        return;
    names[at] = answer;
    lists[at] = members;
    show_.showChanged = true;
    rebuildMenu();
}

void GroupCommands::editexistgroup_Click()
{
    // A popup dismissed without a pick starts no edit.
    if (menu_.showGroupsPopup())
        main_.editingGroup = true;
}

void GroupCommands::savechagestogroup_Click()
{
    if (main_.editingGroup)
        creategroup_Click();
    else
        prompter_.message(kNoGroupEdited);
}

void GroupCommands::deletegroupclick_Click()
{
    // Set before the popup opens, so that it already holds when a group is picked.
    main_.deletingGroup = true;
    const bool picked = menu_.showGroupsPopup();
    // A dismissed popup must not leave the next pick deleting a group.
    if (!picked)
        main_.deletingGroup = false;
}

} // namespace brillor
