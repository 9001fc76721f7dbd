#pragma once
// Fixture groups made from the stage selection: creating a group in the lowest free slot,
// editing one picked from the Groups menu, storing the edit, arming deletion. Picking,
// deleting and rebuilding the Groups menu belong to the programming window; these commands
// reach them through the calls below (nothing happens while one is not connected).

#include "engine/core/Prompter.h"
#include "engine/patch/StageView.h"
#include "engine/show/MainState.h"
#include "engine/show/ShowState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace brillor {

inline constexpr const char* kNoFixturesSelected =
    "No Fixtures are Selected, Please Select Fixtures First using the Fixture List";
inline constexpr const char* kNoGroupEdited =
    "No Group is being edited, Please select (edit existing group) from the (groups) menu";

// The programming window's Groups menu, as the group commands use it.
class GroupsMenuPort {
public:
    virtual ~GroupsMenuPort() = default;
    // The menu as a popup on the stage; answers whether a group was picked (false when the
    // popup was dismissed).
    virtual bool showGroupsPopup() = 0;
    // Rebuilds the menu from the group tables.
    virtual void loadsyncmem() = 0;
};

class GroupCommands {
public:
    GroupCommands(ShowState& show, MainState& main, StageView& stage, Prompter& prompter, GroupsMenuPort& menu)
        : show_(show), main_(main), stage_(stage), prompter_(prompter), menu_(menu)
    {
    }

    void creategroup_Click();
    void editexistgroup_Click();
    void savechagestogroup_Click();
    void deletegroupclick_Click();
    // The command line's text for typing a group number.
    static std::string setGroup() { return "group"; }

    // The member list of the current stage selection ("4,9,12,").
    std::string selectedMembers() const;

private:
    void rebuildMenu()
    {
        menu_.loadsyncmem();
    }

    ShowState& show_;
    MainState& main_;
    StageView& stage_;
    Prompter& prompter_;
    GroupsMenuPort& menu_;
};

} // namespace brillor
