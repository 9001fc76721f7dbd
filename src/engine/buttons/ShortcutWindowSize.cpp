/*
 * Reads and writes the two window settings as "True" or "False" texts and leaves the heights
 * themselves to PageGeometry. Both click handlers store the new state before they return it, and
 * in any mode but ProgrammerUser they return nothing and leave the settings alone.
 */
#include "engine/buttons/ShortcutWindowSize.h"

#include "engine/buttons/PageGeometry.h"
#include "engine/core/TextHelpers.h"
#include "engine/show/ZelIni.h"

namespace brillor {

namespace {
bool flag(const ZelIni& settings, const char* section)
{
    // A missing entry falls back to "False", so the window starts at normal height with its bottom
    // tools shown.
    return equalsIgnoringCase(settings.text(section, "value", "False"), "True");
}
} // namespace

bool ShortcutWindowSize::expanded(const ZelIni& settings) { return flag(settings, "expandShortcutWindow"); }

bool ShortcutWindowSize::bottomToolsHidden(const ZelIni& settings) { return flag(settings, "HideBottomTools"); }

int32_t ShortcutWindowSize::height(const ZelIni& settings, int32_t screenHeight)
{
    return expanded(settings) ? PageGeometry::expandedHeight(screenHeight) : PageGeometry::normalHeight(screenHeight);
}

std::optional<int32_t> ShortcutWindowSize::cmdSizeUpDown_Click(const ZelIni& settings, UserMode mode,
                                                                int32_t currentHeight, int32_t screenHeight)
{
    if (mode != UserMode::ProgrammerUser)
        return std::nullopt;
    bool expand = false;
    // toggledHeight() also sets expand, so it has to run before the setting is stored.
    const int32_t h = PageGeometry::toggledHeight(currentHeight, screenHeight, expand);
    settings.setText("expandShortcutWindow", "value", expand ? "True" : "False");
    return h;
}

std::optional<bool> ShortcutWindowSize::cmdShowHideBottom_Click(const ZelIni& settings, UserMode mode, bool hiddenNow)
{
    if (mode != UserMode::ProgrammerUser)
        return std::nullopt;
    settings.setText("HideBottomTools", "value", hiddenNow ? "False" : "True");
    // Answers the new state, matching what was stored: tools hidden now give "False" in the
    // settings and false here.
    return !hiddenNow;
}

} // namespace brillor
