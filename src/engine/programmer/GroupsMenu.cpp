/*
 * Keeps the list of group items, and turns a pick into a stage selection or, while a delete is
 * armed, into a deletion. Names and member lists live in the show's tables; the items are a copy
 * of them, so a delete rebuilds the list and a rename patches both sides. Selecting goes through
 * the stage: optional clearing, marking the icons, a mouse-up, and only then the check mark. Each
 * change of the items ends in a notice to the listeners.
 */
#include "engine/programmer/GroupsMenu.h"

#include "engine/core/TextHelpers.h"
#include "engine/core/VbNumbers.h"
#include "engine/patch/StageHooks.h"
#include "engine/patch/StageView.h"
#include "engine/programmer/DeskSelection.h"
#include "engine/show/ShowContext.h"

#include <algorithm>
#include <stdexcept>

namespace brillor {

namespace {
bool validGroup(int32_t g) { return g >= 1 && g <= kShowGroups; }
std::size_t slot(int32_t g) { return static_cast<std::size_t>(g); }
} // namespace

const GroupsMenu::Item* GroupsMenu::item(int32_t index) const
{
    for (const Item& i : items_)
        if (i.index == index)
            return &i;
    return nullptr;
}

void GroupsMenu::clear()
{
    items_.assign(1, Item{0, kDeselectAll, false});
    notify();
}

// Rebuilding from the tables also drops the check mark, since each item starts unchecked. Groups
// are visited in rising order, which gives the order loadItem's search relies on.
void GroupsMenu::loadsyncmem()
{
    items_.assign(1, Item{0, kDeselectAll, false});
    const ShowExtras& x = context_.show.extras;
    for (int32_t k = 1; k <= kShowGroups; ++k)
        if (!trimControlChars(x.groupMembers[slot(k)]).empty())
            items_.push_back(Item{k, x.groupNames[slot(k)], false});
    notify();
}

void GroupsMenu::loadItem(int32_t group, const std::string& caption)
{
    if (!validGroup(group))
        return;
    // Finds the first item at or after the group, so the list stays sorted: with items 0, 2 and 5,
    // group 3 goes in before 5, while group 5 only gets a new caption and keeps its check mark.
    // Valid groups start at 1, so nothing lands before item 0.
    auto at = std::find_if(items_.begin(), items_.end(), [group](const Item& i) { return i.index >= group; });
    if (at != items_.end() && at->index == group)
        at->caption = caption;
    else
        items_.insert(at, Item{group, caption, false});
    notify();
}

void GroupsMenu::checkGroupSelected(int32_t index)
{
    for (Item& i : items_)
        i.checked = i.index != 0 && i.index == index;
    notify();
}

void GroupsMenu::selectgroup_Click(int32_t index)
{
    MainState& state = context_.mainState;
    if (index == 0) {
        // While a delete is armed, the deselect item does nothing and the delete stays armed for
        // the next pick.
        if (state.deletingGroup)
            return;
        state.editingGroup = false;
        clickEmptyStage(stage_);
        return;
    }
    if (!validGroup(index))
        return;
    if (state.deletingGroup) {
        deleteAGroup(index);
        // Answered either way, the armed delete is spent.
        state.deletingGroup = false;
        context_.show.showChanged = true;
        return;
    }
    try {
        selectGroup(index);
    } catch (const std::exception& e) {
        context_.prompter.message(std::string("error, Please delete group and try operation again ") + e.what());
    }
}

// Throws when a member has no icon on the stage; selectgroup_Click turns that into a message.
void GroupsMenu::selectGroup(int32_t group)
{
    MainState& state = context_.mainState;
    state.selectedGroup = group;
    // Without Shift the group replaces the selection; with Shift its fixtures join those already
    // selected.
    if (!state.shiftButton)
        clickEmptyStage(stage_);
    const std::string& members = context_.show.extras.groupMembers[slot(group)];
    FieldSplitters& fields = context_.fields;
    // Every member takes at least two characters ("7,"): half the length visits them all.
    const int32_t count = roundHalfEven(static_cast<double>(members.size()) / 2.0);
    int32_t first = 0;
    // Runs from the last field to the first, so that first ends as the earliest member in the list
    // and its view is shown. For "7,12," the five characters give 2.5, rounded to 2; fixture 12 is
    // visited, then 7, and the view of 7 comes up.
    for (int32_t i = count; i >= 1; --i) {
        const std::string field = trimControlChars(fields.getDelimitedField(members, i, ","));
        if (field.empty())
            continue;
        const int32_t n = static_cast<int32_t>(leadingNumber(field));
        if (n < 1 || n > stage_.iconCount())
            throw std::out_of_range("fixture " + field + " of the group is not on the stage");
        stage_.icon(n).setBackcolor(255);
        stage_.selectIcon(n, true);
        first = n;
    }
    if (first > 0)
        showViewOf(stage_, first);
    stage_.Form_MouseUp(1, 0, 0, 0);
    // The stage's mouse-up cleared the marks a moment ago.
    checkGroupSelected(group);
    hooks_.refreshButtons();
    stage_.changed.raise();
}

bool GroupsMenu::deleteAGroup(int32_t group)
{
    if (!validGroup(group))
        return false;
    ShowExtras& x = context_.show.extras;
    if (context_.prompter.message(" Are you sure you would like to delete the Group " + x.groupNames[slot(group)],
                                  MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    // Every slot after it moves down, gaps included, and the last slot is freed.
    for (int32_t k = group; k < kShowGroups; ++k) {
        x.groupMembers[slot(k)] = x.groupMembers[slot(k + 1)];
        x.groupNames[slot(k)] = x.groupNames[slot(k + 1)];
    }
    x.groupMembers[slot(kShowGroups)].clear();
    x.groupNames[slot(kShowGroups)].clear();
    loadsyncmem();
    return true;
}

void GroupsMenu::renameAGroup(int32_t group)
{
    if (!validGroup(group))
        return;
    ShowExtras& x = context_.show.extras;
    const std::string name =
        context_.prompter.input("Please Enter New Group Name", "Enter New Group Name", x.groupNames[slot(group)]);
    if (name.empty())
        return;
    x.groupNames[slot(group)] = name;
    context_.show.showChanged = true;
    for (Item& i : items_)
        if (i.index == group)
            i.caption = name;
    notify();
}

} // namespace brillor
