#include "engine/programmer/HotKeys.h"

#include "engine/programmer/DeskController.h"

#include <exception>

namespace brillor {

void HotKeys::Keyshortcuts(int32_t keyCode, int32_t shift)
{
    if (desk_.editingSceneName || shift != 0)
        return;
    try {
        switch (keyCode) {
        case kKeySpace:
            if (strobeKeyHeld_)
                return;
            if (targets.strobeAllDown)
                targets.strobeAllDown();
            strobeKeyHeld_ = true;
            break;
        case kKeyEnd:
            if (targets.tapTempo)
                targets.tapTempo();
            break;
        case kKeyDelete:
            if (targets.blackout)
                targets.blackout();
            else
                desk_.lblBlackout_Click();
            break;
        case kKeyInsert:
            if (targets.pressFog)
                targets.pressFog();
            break;
        case kKeyPause:
            if (targets.masterPause)
                targets.masterPause();
            else
                desk_.operations().setPause(0, true);
            break;
        default: break;
        }
    } catch (const std::exception&) {
        // A key that fails does nothing more.
    }
}

void HotKeys::keyshortcutsup(int32_t keyCode, int32_t shift)
{
    switch (keyCode) {
    case kKeySpace:
        if (targets.strobeAllUp)
            targets.strobeAllUp();
        strobeKeyHeld_ = false;
        break;
    case kKeyInsert:
        if (targets.releaseFog)
            targets.releaseFog();
        break;
    case kKeyEscape:
        if (shift != 1)
            break;
        desk_.cmdCreateNew_Click(2);
        if (targets.pressActivePageButton)
            targets.pressActivePageButton();
        break;
    default: break;
    }
}

} // namespace brillor
