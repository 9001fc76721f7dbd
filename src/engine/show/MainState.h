#pragma once
// The programming window's shared state: the members that many windows read and write
// (user mode, console mode, the USB and Art-Net switches, interaction flags). One object
// for the whole run, held by Context; the window itself is a view over it.
// The open USB interfaces, the 3D objects, the preset-event list and the preset engine
// object are kept by the areas that own their types.

#include "engine/show/DeskTransportStrip.h"
#include "engine/show/UserMode.h"

#include <array>

#include <cstdint>
#include <string>
#include <vector>

namespace brillor {

struct MainState {
    // User-mode lock, from zel.ini at start-up; changed by Preferences.
    std::string userMode{kDefaultUserMode};
    std::string passWord{kDefaultPassword};
    UserMode mode() const { return userModeFromText(userMode); }

    // Console mode: the main window has no sizing border or caption and status texts go
    // to the top bar.
    bool oneConsole = false;
    // At least one USB-to-DMX interface is open.
    bool DMXDongle = false;
    // Bytes copied per universe into an interface's send buffer: 0 until one opens, then 2048.
    int32_t copyLength = 0;
    // Art-Net output was started successfully.
    bool artNetEnabled = false;
    // Fixture number the programming tools start from.
    int16_t currentfixture = 0;
    // Captions of the visible playback windows, rebuilt on request.
    std::vector<std::string> loadedPlaybacks;
    // The mouse is held down on a fade-time control.
    bool mouseDownOnFade = false;
    // Pixel matrix that the stage view's "Remove This MATRIX" deletes.
    std::string matrixToDelete;
    // Shift was held at the last mouse press on the stage view.
    bool shiftButton = false;
    // Groups: the group picked last (0 none) and the armed group commands.
    int32_t selectedGroup = 0;
    bool deletingGroup = false;
    bool editingGroup = false;
    // The colour a skinned button had before it took its pressed look.
    uint32_t savedButtonColor = 0;
    // The MIDI control wing is in fade-time adjust mode.
    bool wingFadeTimeAdjust = false;
    // The control wing's shift key is held.
    bool wingShiftPressed = false;
    // The fixture single-fixture commands act on, as the stage selection last left it
    // (its start channel is DeskScalars::selectedFixtureStart).
    int32_t selectedFixture = 0;
    int32_t selectedFixtureType = 0;
    // The control wing steps through the selection.
    bool brillorControlWing = false;

    // The desk's six time boxes of the current step: 0 "Fade Up", 1 "Fade Dwn",
    // 2 "Delay Up", 3 "DelayDown", 4 "Hold Time" (follow, seconds), 5 "Next Scene".
    std::array<std::string, 6> txtfadeTime{"0", "0", "0", "0", "0", "0"};
    // The rest of the desk's transport strip for the current playback.
    DeskTransportStrip deskStrip;
    // The grand blackout of the desk is on.
    bool grandBlackout = false;
    // The button page's tap option: true "Global" (every playback takes a tempo), false
    // "Audio Only".
    bool tapAllPlaybacks = false;
    // The 3D visualizer window is loaded.
    bool VisualizerVisible = false;
};

} // namespace brillor
