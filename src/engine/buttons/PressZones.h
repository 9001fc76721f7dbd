#pragma once
// Where on a cell a press lands and what it asks for, from the cell's state word, the mouse
// button, the position in twips (0..1125 inside the cell) and the page's press mode. All
// comparisons are strict: x 400 or y 765 is outside the scene-list corner, x 1080 outside
// the lock corner.

#include <cstdint>
#include <string>

namespace brillor {

enum class PressAction {
    None,
    SceneList,    // a running button's bottom-left corner: its scene list
    Lock,         // a running button's bottom-right corner: lock or unlock
    Toggle,       // start or stop a sequence button
    ReleaseAll,   // cell 0, upper half: release the page
    CreateButton, // cell 0, lower half: the button-creation wizard
    Multi,
    AutoPilot,
    Timeline,
    ContextMenu, // the right button
};

struct PressDecision {
    PressAction action = PressAction::None;
    bool stack = false;     // a stack press (sequence: above 500, multi: 400 and up)
    float effectiveY = 0;   // theCurrentY: y after the page's press mode
};

// The press mode's caption on the press-mode command.
std::string pressModeCaption(const std::string& pressMode);
// The mode after pressMode in Default, Release, Stack; anything else gives Default.
std::string nextPressMode(const std::string& pressMode);

// hasPlayback: a playback runs the button's sequence. moving: a button is in move mode.
PressDecision decidePress(int32_t index, const std::string& tag, int32_t mouseButton, float x, float y,
                          const std::string& pressMode, bool hasPlayback, bool moving);

} // namespace brillor
