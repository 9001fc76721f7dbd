/*
 * Maps virtual-key codes to the live tools, falling back on the desk where the top bar declines
 * blackout or pause. Space and Insert act on both press and release, so a key-down needs its
 * key-up to end the effect.
 */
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
            tools_.strobeAllDown();
            // Set only after the press succeeded, so a press that throws is tried again on the
            // next auto-repeat.
            strobeKeyHeld_ = true;
            break;
        case kKeyEnd:
            tools_.tapTempo();
            break;
        case kKeyDelete:
            if (!tools_.blackout())
                desk_.lblBlackout_Click();
            break;
        case kKeyInsert:
            tools_.pressFog();
            break;
        case kKeyPause:
            if (!tools_.masterPause())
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
        // Released whatever the modifiers, so a Shift pressed meanwhile cannot leave the strobe
        // running.
        tools_.strobeAllUp();
        strobeKeyHeld_ = false;
        break;
    case kKeyInsert:
        tools_.releaseFog();
        break;
    case kKeyEscape:
        if (shift != 1)
            break;
        desk_.cmdCreateNew_Click(2);
        tools_.pressActivePageButton();
        break;
    default: break;
    }
}

} // namespace brillor
