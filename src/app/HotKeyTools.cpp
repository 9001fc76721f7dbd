#include "HotKeyTools.h"

#include "AudioTriggerModel.h"
#include "EffectsTools.h"
#include "SequenceButtonWindows.h"
#include "ShellAndRemote.h"
#include "TopBarWiring.h"

#include "engine/buttons/ButtonPages.h"

namespace brillor {

void HotKeyTools::strobeAllDown() { p_.effects.strobe().StrobeButton_MouseDown(); }

void HotKeyTools::strobeAllUp() { p_.effects.strobe().StrobeButton_MouseUp(); }

void HotKeyTools::tapTempo() { p_.audioTrigger.tap(); }

bool HotKeyTools::blackout()
{
    TopBarWiring* topBar = p_.shellAndRemote ? p_.shellAndRemote->topBarWiring() : nullptr;
    if (!topBar)
        return false;
    topBar->commands().cmdBlackOut_Click();
    return true;
}

void HotKeyTools::pressFog() { p_.effects.pressFogKey(); }

void HotKeyTools::releaseFog() { p_.effects.releaseFogKey(); }

bool HotKeyTools::masterPause()
{
    TopBarWiring* topBar = p_.shellAndRemote ? p_.shellAndRemote->topBarWiring() : nullptr;
    if (!topBar)
        return false;
    topBar->commands().cmdMasterPause_Click();
    return true;
}

void HotKeyTools::pressActivePageButton()
{
    if (p_.buttons)
        p_.buttonPages.model.pressActivePageButton();
}

} // namespace brillor
