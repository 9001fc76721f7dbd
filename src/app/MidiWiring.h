#pragma once
// MIDI in the running program: the top bar opens every input (ten at most) at start, from
// Preferences and when a device arrives; each message is drained on the main thread in
// arrival order (never inside a box that waits for its answer), remapped, given its 10 ms GO timer and handed
// down the chain, and wing keys are echoed to the wing. The control wing's page keys,
// strips and release all act on the button page, its view keys on the top bar; a newly
// saved button is offered for wing assignment.
//
// It answers what the chain asks of the inputs (MidiInputsSidePort: the device map, the
// wing's echo, the GO timer). MidiConsumer::Palettes takes the palette window's wing keys
// (setConsumer on the dispatch), MidiDispatch::midiGO reaches the group submasters' GO, and
// the scheduler answers the chain's time code.

#include "engine/core/Subscription.h"
#include "engine/remote/ControlWing.h"
#include "engine/remote/MidiDispatchPorts.h"
#include "engine/remote/MidiInputs.h"
#include "io/remote/MidiInboxLink.h"

#include <functional>
#include <memory>
#include <string>

namespace brillor {

class ButtonPages;
class Context;
class MIDIEngine;
class MidiDispatch;
class ModeSwitches;
class PaletteController;
class ShortcutWiring;
class TopBar;
class frmSequenceShortcuts;

struct MidiWiringParts {
    Context& ctx;
    MIDIEngine& midi;
    MidiDispatch& dispatch;
    ButtonPages& pages;
    ShortcutWiring& shortcuts;
    TopBar& topBar;
    ModeSwitches& switches;
    PaletteController& palettes;
    frmSequenceShortcuts& pageWindow;
    std::function<void(const std::string&)> log;    // the error log
    std::function<void(const std::string&)> status; // the status line
    std::function<void()> pageChanged;
    // Where the ports' drains go and the GO timers run; the inputs seat themselves there.
    MidiInboxLink& inbox;
};

// It answers the wing's and the inputs' needs (ControlWingPort, MidiInputsPort) itself.
class MidiWiring : public MidiInputsSidePort, private MidiDrainPort, private ControlWingPort, private MidiInputsPort {
public:
    explicit MidiWiring(MidiWiringParts parts);
    ~MidiWiring();
    MidiWiring(const MidiWiring&) = delete;
    MidiWiring& operator=(const MidiWiring&) = delete;

    MidiInputs& inputs() { return inputs_; }
    ControlWing& wing() { return wing_; }
    // Takes what the ports queued.
    void drain() override;

    // MidiInputsSidePort.
    const MidiDeviceMap* deviceMap() const override;
    bool wingMode() const override;
    void sendShortMessage(std::span<const uint8_t> bytes) override;
    void startGoTimer(const MidiTexts& message) override;

private:
    bool programmingMode() const override;
    void switchToPlaybackMode() override;
    bool paletteOwnsStrips() const override;
    void openAssignDialog(const std::string& button, const std::string& latch, const std::string& proportional) override;
    std::pair<float, float> autoPilotFrame() const override;
    void releaseEverything() override;
    void pageChanged() override;
    void report(const std::string& text) override;
    void log(const std::string& text) override;

    MidiWiringParts p_;
    MidiInputs inputs_;
    ControlWing wing_;
    // The top bar opens and closes the inputs, the pages offer saved buttons to the wing.
    Subscription inputsSeat_;
    Subscription wingSeat_;
    Subscription arrival_;
    // In the chain's links, the inbox and the page shortcuts, while the inputs stand.
    Subscription chainSeat_, drainSeat_, shortcutsWingSeat_;
};

} // namespace brillor
