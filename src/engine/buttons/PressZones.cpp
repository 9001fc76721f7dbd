/*
 * Turns a press on a cell into one action, keeping no state and touching no playback. The page's
 * mode first replaces y with an effective height; then the state word picks a group of tests, and
 * the first match returns.
 */
#include "engine/buttons/PressZones.h"

namespace brillor {

std::string pressModeCaption(const std::string& pressMode)
{
    if (pressMode == "Release")
        return "Release Mode";
    if (pressMode == "Stack")
        return "Stack Mode";
    return "Default Mode";
}

std::string nextPressMode(const std::string& pressMode)
{
    if (pressMode == "Default")
        return "Release";
    if (pressMode == "Release")
        return "Stack";
    return "Default";
}

PressDecision decidePress(int32_t index, const std::string& tag, int32_t mouseButton, float x, float y,
                          const std::string& pressMode, bool hasPlayback, bool moving)
{
    PressDecision d;
    // 501 passes both stack thresholds and 0 passes neither, so these modes decide stacking
    // wherever the cell is hit.
    if (pressMode == "Stack")
        d.effectiveY = 501;
    else if (pressMode == "Release")
        d.effectiveY = 0;
    else
        d.effectiveY = y;

    if (mouseButton == 1 && (tag == "on" || tag == "off")) {
        // The corners test the raw y and come before the toggle: with a playback, x 1000 y 1000
        // locks even in Release mode, where the effective height is 0.
        if (tag == "on" && x > 15 && x < 400 && y > 765 && y < 1095) {
            d.action = PressAction::SceneList;
            return d;
        }
        if (hasPlayback && x > 750 && x < 1080 && y > 750 && y < 1080) {
            d.action = PressAction::Lock;
            return d;
        }
        if (index > 0) {
            d.action = PressAction::Toggle;
            d.stack = d.effectiveY > 500;
            return d;
        }
        // Cell 0 takes the raw y, whatever the page's mode.
        if (!moving)
            d.action = y > 500 ? PressAction::CreateButton : PressAction::ReleaseAll;
        return d;
    }
    if (mouseButton == 1 && (tag == "auto on" || tag == "auto off")) {
        d.action = PressAction::AutoPilot;
        return d;
    }
    if (mouseButton == 1 && (tag == "multi on" || tag == "multi off")) {
        d.action = PressAction::Multi;
        // In Default mode y 450 stacks here but not on a sequence button.
        d.stack = d.effectiveY >= 400;
        return d;
    }
    if (mouseButton == 1 && (tag == "timeline on" || tag == "timeline off")) {
        d.action = PressAction::Timeline;
        return d;
    }
    if (mouseButton == 2)
        d.action = PressAction::ContextMenu;
    return d;
}

} // namespace brillor
