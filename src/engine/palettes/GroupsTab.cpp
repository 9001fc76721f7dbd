/*
 * Turns the group names into a map of buttons keyed by group number, with key 0 for the create
 * button, and recolours the frames of such a map from the menu's check marks.
 */
#include "engine/palettes/GroupsTab.h"

#include "engine/palettes/PresetPositions.h"
#include "engine/palettes/PresetTabReader.h"

namespace brillor {

std::map<int32_t, PresetButton> GroupsTab::readInGroups(const GroupNames& names, int32_t windowWidth)
{
    std::map<int32_t, PresetButton> buttons;
    PresetButton create = PresetTabReader::createNewButton();
    create.caption = kCreateNewCaption;
    buttons.emplace(0, create);
    for (int32_t i = 1; i <= kShowGroups; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        if (!hasButton(name))
            continue;
        PresetButton b;
        b.caption = name;
        b.presetName = name;
        b.look = LabelLookKind::Text;
        b.labelVisible = true;
        b.enabled = true;
        b.shown = true;
        b.borderStyle = 1;
        b.borderColour = kOutlineGrey;
        buttons.emplace(i, b);
    }
    // Skipped groups leave gaps in the indices; the flow places the buttons in order.
    flowPresetButtons(buttons, windowWidth);
    return buttons;
}

void GroupsTab::highlightSelectedGroups(std::map<int32_t, PresetButton>& buttons, const GroupNames& names,
                                        const std::function<bool(int32_t group)>& checked, bool shiftHeld)
{
    for (auto& [i, b] : buttons) {
        // Key 0, the create button, is passed over here, and the range test also keeps the index
        // inside names.
        if (i < 1 || i > kShowGroups || !hasButton(names[static_cast<std::size_t>(i)]))
            continue;
        // With shift held a yellow frame stays yellow even if its group is no longer checked;
        // without it grey comes first and only checked groups turn yellow again.
        if (!shiftHeld)
            b.borderColour = kOutlineGrey;
        if (checked && checked(i))
            b.borderColour = kOutlineYellow;
    }
}

} // namespace brillor
