#pragma once
// The press engine of the button pages: what a press on a cell does. Every way of pressing
// (mouse, keys, MIDI, web, scheduler, restore, timers, group GO) comes through
// cmdSequence_MouseUp with a made-up position and its source: y 0 releases, y 501 or 700
// stacks, x 1000 y 1000 is the lock corner.
//
// A sequence button starts on a free hidden playback at its group's submaster level (100
// without a group) with no crossfade of its own; a second press fades it out. A stack press
// leaves the group's other running buttons alone, a release press fades them out first. A
// locked button runs at priority 10 and no press stops it.

#include "engine/buttons/ButtonRelease.h"
#include "engine/buttons/PressContext.h"
#include "engine/buttons/PressZones.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

// One entry of a running button's scene list; step 0 is "GO/PAUSE".
struct SceneListEntry {
    std::string caption;
    int32_t step = 0;
    bool checked = false;
};

class PressEngine {
public:
    PressEngine(PressContext& context, ButtonRelease& release);

    // --- The cells' handlers (x, y in twips inside the cell; button 1 left, 2 right;
    // shift: Shift 1, Ctrl 2, Alt 4) ---
    void cmdSequence_MouseUp(int32_t index, int32_t button, int32_t shift, float x, float y,
                             PressSource source = PressSource::Mouse);
    // Remembers the cell, starts hold detection (left button), presses a bump button.
    void cmdSequence_MouseDown(int32_t index, int32_t button, int32_t shift, float x, float y);
    void cmdSequence_DblClick(int32_t index);
    // Left 37 steps back, Up 38 plays, Right 39 steps on.
    void cmdSequence_KeyDown(int32_t index, int32_t keyCode);

    // stackFlag 1 stacks; fadeFromCurrent 0 the file's setting, 1 fades in from the
    // current look, other values keep the playback's.
    void toggleSequenceButton(int32_t index, int32_t stackFlag, int32_t fadeFromCurrent,
                              PressSource source = PressSource::Mouse);
    // Loads the cell's sequence onto a free playback and starts it hidden; thePlaybackReturn
    // takes the playback (0 when the file is missing or refused).
    int32_t executecmdSequence(int32_t index, int32_t& thePlaybackReturn, int32_t fadeFromCurrent, int32_t dimmer);

    // The page's press mode: Default, Release, Stack, stored in pageSetting.ini.
    void cmdLockorStack_Click();
    bool isButtonLocked(int32_t index) const;

    // The running button's scene list, filled by the scene-list corner.
    std::vector<SceneListEntry> sceneList;
    void fillSceneList(int32_t playback);
    void cmdSceneList_DropdownItemClick(int32_t step);

    std::string pressedButtonName;
    int32_t pressedButtonIndex = 0;
    bool buttonHeld = false;
    int32_t holdTicks = 0;
    int32_t lastLoadedPlayback = 0;
    float theCurrentY = 0;
    // The cell in move mode; cell 0 does nothing meanwhile.
    int32_t movingButtonIndex = 0;

private:
    void sequencePress(int32_t index, const PressDecision& d, int32_t shift, PressSource source);
    void lock(int32_t index, int32_t pb);
    void start(int32_t index, int32_t stackFlag, int32_t fadeFromCurrent, PressSource source);
    void stop(int32_t index, PressSource source);
    void timelinePress(int32_t index);
    void stepButtonPlayback(int32_t keyCode, int32_t playback);

    PressContext& c_;
    ButtonRelease& release_;
};

} // namespace brillor
