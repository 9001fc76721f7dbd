/*
 * Moves a yellow frame through the preset buttons, forwards or backwards, wrapping at the ends.
 * The frame colour itself is the only record of the position, so each move first searches the
 * buttons for yellow, then picks a target among the shown ones, and finally greys every frame
 * before colouring the new one.
 */
#include "engine/palettes/WingHighlight.h"

#include "engine/palettes/PaletteActions.h"

#include <vector>

namespace brillor::WingHighlight {

bool isShown(int32_t index, const PresetButton& button) { return index >= 1 && button.borderStyle == 1; }

int32_t getHighlightedPreset(const std::map<int32_t, PresetButton>& buttons)
{
    for (const auto& [i, b] : buttons)
        if (i >= 1 && b.borderColour == kOutlineYellow)
            return i;
    return 0;
}

int32_t getNextPreset(const std::map<int32_t, PresetButton>& buttons)
{
    // With nothing highlighted this is 0 + 1, so the search begins at button 1.
    const int32_t from = getHighlightedPreset(buttons) + 1;
    for (auto it = buttons.lower_bound(from); it != buttons.end(); ++it)
        if (isShown(it->first, it->second))
            return it->first;
    return 0;
}

int32_t returnFirst(const std::map<int32_t, PresetButton>& buttons)
{
    for (const auto& [i, b] : buttons)
        if (isShown(i, b))
            return i;
    return 0;
}

int32_t returnLast(const std::map<int32_t, PresetButton>& buttons)
{
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
        if (isShown(it->first, it->second))
            return it->first;
    return 0;
}

int32_t getLast(const std::map<int32_t, PresetButton>& buttons)
{
    const int32_t highlighted = getHighlightedPreset(buttons);
    // Covers both no highlight and button 1, which has no preset before it.
    if (highlighted <= 1)
        return 0;
    // A reverse iterator points at the element before its base, so the walk starts just below the
    // highlight. With 2, 5 and 7 shown and 5 highlighted, it gives 2.
    for (auto it = std::make_reverse_iterator(buttons.lower_bound(highlighted)); it != buttons.rend(); ++it)
        if (isShown(it->first, it->second))
            return it->first;
    return 0;
}

void clearHighLights(PaletteActions& actions)
{
    // Indices first: the frames change under the loop.
    std::vector<int32_t> indices;
    for (const auto& [i, b] : actions.buttons())
        indices.push_back(i);
    for (int32_t i : indices)
        actions.setFrame(i, kOutlineGrey, kNormalWidth);
}

namespace {
void highlight(PaletteActions& actions, int32_t target)
{
    // Has to run before the new frame is set, or it would grey the target as well.
    clearHighLights(actions);
    actions.setFrame(target, kOutlineYellow, kHighlightWidth);
}
} // namespace

void moveNextHighLight(PaletteActions& actions)
{
    int32_t target = getNextPreset(actions.buttons());
    if (target == 0)
        target = returnFirst(actions.buttons());
    if (target != 0)
        highlight(actions, target);
}

void movePreviousHighLight(PaletteActions& actions)
{
    const std::map<int32_t, PresetButton>& buttons = actions.buttons();
    // Frames counted as the window holds them: create-new and every loaded button.
    if (buttons.size() < 2)
        return;
    if (getHighlightedPreset(buttons) == 0) {
        // The walk starts at button 1, whatever the others show.
        if (buttons.count(1))
            actions.setFrame(1, kOutlineYellow, std::nullopt);
        return;
    }
    // The target is found while the old highlight is still in place, since highlight() erases the
    // position the search depends on.
    int32_t target = getLast(buttons);
    if (target == 0)
        target = returnLast(buttons);
    if (target != 0)
        highlight(actions, target);
}

} // namespace brillor::WingHighlight
