#pragma once
// The control wing on the palette window in the running program: the window's place in
// the MIDI chain (second, after the button pages' shortcuts), the LEDs of its tabs, wheel
// modes, fader banks and preset keys, and the desk's fade-time key asking for the wheel
// LEDs. A wing action that may open a window (create-new by shift and a tab key) waits for
// the event loop. Smoke name "palette-wing".

#include "engine/palettes/PaletteWing.h"
#include "engine/palettes/PaletteWindowPorts.h"
#include "engine/palettes/PaletteWingPort.h"
#include "engine/palettes/WingFeedback.h"

#include <cstdint>
#include <functional>

namespace brillor {

class Context;
class ProgrammingModePort;
class JoystickTabWiring;
class MidiDispatch;
class MidiNoteOutput;
class PaletteAdjustWiring;
class PaletteController;
class PaletteWindowView;
class StageView;
class Trash;
class WindowFactories;

struct PaletteWingWiringParts {
    Context& ctx;
    PaletteController& palettes;
    PaletteWindowView& window;
    PaletteAdjustWiring& adjust;
    JoystickTabWiring& joystick;
    StageView& stage;
    ProgrammingModePort& programmingMode; // shown by the top bar
    MidiDispatch& midi;
    MidiNoteOutput* out;
    Trash& trash;
    // A steady clock in milliseconds; unset: the program's.
    std::function<int64_t()> nowMs;
};

class PaletteWingWiring final : public PaletteWingLightsPort,
                                public PaletteWingPeersPort,
                                private PaletteOpenTabPort,
                                private DeferredActionsPort {
public:
    explicit PaletteWingWiring(PaletteWingWiringParts parts);
    ~PaletteWingWiring() override;

    void install(WindowFactories& windows);
    PaletteWing& wing() { return wing_; }
    WingFeedback& feedback() { return feedback_; }
    // PaletteWingLightsPort.
    void turnMidiDisplay(int32_t note) override { feedback_.turnMidiDisplay(note); }
    void showActiveWheels(const std::string& mode) override;
    void wingFaderBankLit() override { feedback_.noteOn(114, 64); }
    void numberWingFaders() override { port_.numberWingFaders(); }
    // PaletteWingPeersPort: the top bar, the MIDI input's repeat divider, app.log.
    bool programmingMode() const override;
    void switchToProgrammingMode() override;
    bool isNewValue(const std::string& key) override;
    void log(const std::string& text) override;

private:
    // PaletteOpenTabPort: the palette window's model.
    bool joystickTabActive() const override;
    // DeferredActionsPort: create-new may open Add Preset, never from inside the output tick
    // that hands notes on.
    void later(std::function<void()> action) override;

    PaletteWingWiringParts p_;
    WingFeedback feedback_;
    PaletteWingPort port_;
    PaletteWing wing_;
};

} // namespace brillor
