#pragma once
// The Groups menu: item 0 "Deselect All Groups " and one item per group that has members,
// captioned with its name; at most one item carries the check mark (the group picked
// last). A pick selects the group's fixtures on the stage, or deletes the group while a
// delete is armed. Delete and rename are also run from the palette window's group tab.
// The window shows the items and turns a choice into selectgroup_Click.

#include "engine/core/Notice.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brillor {

class ShowContext;
class StageHooks;
class StageView;

class GroupsMenu {
public:
    static constexpr const char* kDeselectAll = "Deselect All Groups ";

    GroupsMenu(ShowContext& context, StageView& stage, StageHooks& hooks)
        : context_(context), stage_(stage), hooks_(hooks)
    {
        clear();
    }

    struct Item {
        int32_t index = 0; // the group number; 0 for "Deselect All Groups "
        std::string caption;
        bool checked = false;
    };
    const std::vector<Item>& items() const { return items_; }
    // The item of a group, null when the group has none.
    const Item* item(int32_t index) const;

    // Only "Deselect All Groups " is left.
    void clear();
    // One item per group whose member list is not blank, from the show's tables.
    void loadsyncmem();
    // The item of one group, added or recaptioned (a new group, a renamed one).
    void loadItem(int32_t group, const std::string& caption);

    // A pick in the menu (also the palette window's group buttons and the command line).
    void selectgroup_Click(int32_t index);
    // The check mark on item index and on no other; 0 clears them all.
    void checkGroupSelected(int32_t index);
    // Asks, then moves every later group down one slot and rebuilds the menu. True when
    // the group was deleted.
    bool deleteAGroup(int32_t group);
    // Asks for a new name; an empty answer or Cancel changes nothing.
    void renameAGroup(int32_t group);

    // Raised after every change of the items.
    Notice<> changed;

private:
    void selectGroup(int32_t group);
    void notify()
    {
        changed.raise();
    }

    ShowContext& context_;
    StageView& stage_;
    StageHooks& hooks_;
    std::vector<Item> items_; // item 0 first, then the groups in rising order
};

} // namespace brillor
