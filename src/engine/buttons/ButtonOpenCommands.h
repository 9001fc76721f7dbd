#pragma once
// The button menu's commands that take a button's sequence elsewhere: onto its playback
// for editing in programming mode ("Edit Button Sequence on Playback", "Edit Multi
// Button"), into the fade-time dialog ("Adjust Fade In and Fade Out Times") and into the
// preset-data window ("Show Embedded Preset Data"). Each acts on the pressed button of the
// page shown; starting a stopped button releases the running buttons outside every group
// first, as an edit press.

#include "engine/core/Seat.h"
#include "engine/show/SequencePresetView.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brillor {

class ButtonRelease;
class PressContext;
class PressEngine;

class ButtonOpenCommands {
public:
    ButtonOpenCommands(PressContext& context, PressEngine& press, ButtonRelease& release);

    // The preset-data window while it stands; free: none.
    Seat<SequencePresetView> presetView;

    // The multi button opened for editing, empty when none.
    std::string currentMultiEditing;

    // Starts or finds the button's playback and goes to programming mode with it current
    // (a multi: its name in currentMultiEditing). False for a button that cannot be edited.
    bool editButton();
    // Readies the playback the fade-time dialog then acts on: a stopped sequence button is
    // started, a running one's playback made current; others leave the current playback.
    // Answers the current playback.
    int32_t prepareFadeAdjust();
    // The events stored with the button's sequence in the preset-data window, placed at the
    // spot; false when there are none (the operator is told) or the button has no sequence.
    bool viewPresetData(std::optional<WindowSpot> near = std::nullopt);

private:
    void editPress(int32_t index);
    void stopHoldDetection();

    PressContext& c_;
    PressEngine& press_;
    ButtonRelease& release_;
};

} // namespace brillor
