/*
 * Forwards each hot key to the tool that owns the action; strobe and fog come as press and release
 * pairs, the rest as single presses.
 */
#include "HotKeyTools.h"

#include "EffectsTools.h"

#include "engine/buttons/ButtonPages.h"
#include "engine/shell/TopBar.h"
#include "engine/triggers/AudioTriggerModel.h"
#include "io/core/SteadyClock.h"

namespace brillor {

void HotKeyTools::strobeAllDown() { p_.effects.strobe().StrobeButton_MouseDown(); }

void HotKeyTools::strobeAllUp() { p_.effects.strobe().StrobeButton_MouseUp(); }

// The time is read at the key press, so the model measures between presses.
void HotKeyTools::tapTempo() { p_.audioTrigger.tap(steadyClockMs()); }

bool HotKeyTools::blackout()
{
    TopBarButtonsPort* buttons = p_.topBar.buttons.get();
    // False tells the caller that nothing was pressed here and its own blackout must act.
    if (!buttons)
        return false;
    buttons->pressBlackout();
    return true;
}

void HotKeyTools::pressFog() { p_.effects.pressFogKey(); }

void HotKeyTools::releaseFog() { p_.effects.releaseFogKey(); }

bool HotKeyTools::masterPause()
{
    TopBarButtonsPort* buttons = p_.topBar.buttons.get();
    if (!buttons)
        return false;
    buttons->pressMasterPause();
    return true;
}

void HotKeyTools::pressActivePageButton() { p_.buttonPages.model.pressActivePageButton(); }

} // namespace brillor
