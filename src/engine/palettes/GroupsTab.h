#pragma once
// The palette window's Groups tab: one button per named fixture group, indexed by the
// group's own number (group 7 is always button 7), after the "Create New  Fixture Group"
// button. The tab only shows the show's groups: it never writes a name or a member list.
// A frame turns yellow while the Groups menu carries the group's check mark.

#include "engine/palettes/PresetButton.h"
#include "engine/show/ShowExtras.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace brillor {

class GroupsTab {
public:
    static constexpr const char* kCreateNewCaption = "Create New  Fixture Group";
    using GroupNames = std::array<std::string, kShowGroups + 1>;

    // A name of fewer than two characters makes no button.
    static bool hasButton(const std::string& name) { return name.size() >= 2; }

    // The tab's buttons for the names, flowed for the window's width; the frames grey.
    static std::map<int32_t, PresetButton> readInGroups(const GroupNames& names, int32_t windowWidth);

    // The frames from the Groups menu: grey unless adding (shift held keeps earlier yellow
    // marks), yellow where the group's item carries the check mark. A named group without
    // an item (no members) stays as it is.
    static void highlightSelectedGroups(std::map<int32_t, PresetButton>& buttons, const GroupNames& names,
                                        const std::function<bool(int32_t group)>& checked, bool shiftHeld);
};

} // namespace brillor
