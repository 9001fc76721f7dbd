#pragma once
// What the MIDI chain asks of the program around it, answered by the modules of the
// running program: the MIDI inputs (device map, wing echo, GO timer), the shortcut
// assignment dialog and the scheduler's time code. The chain is made before those modules:
// each is looked up when the chain calls; while it is not made (or once it has begun to
// go), its calls do nothing and its questions answer false, as for a chain on its own.

#include "engine/remote/MidiDispatchPorts.h"

#include <memory>

namespace brillor {

class SequenceButtonWindows;
class ShellAndRemote;

// The modules the chain reaches, each null until it is made.
struct MidiDispatchModules {
    const std::unique_ptr<SequenceButtonWindows>& buttons; // the shortcut assignment dialog
    const std::unique_ptr<ShellAndRemote>& shellAndRemote; // the MIDI inputs, the scheduler
};

class MidiDispatchLinks final : public MidiInputsSidePort, public MidiAssignDialogPort, public MidiTimeCodePort {
public:
    explicit MidiDispatchLinks(MidiDispatchModules modules) : modules_(modules) {}

    MidiDispatchPeers peers() { return MidiDispatchPeers{*this, *this, *this}; }

    // MidiInputsSidePort.
    const MidiDeviceMap* deviceMap() const override;
    bool wingMode() const override;
    void sendShortMessage(std::span<const uint8_t> bytes) override;
    void startGoTimer(const MidiTexts& message) override;
    // MidiAssignDialogPort.
    bool assignDialogShown() const override;
    void assignDialog(const std::string& note, std::string& channel, const std::string& velocity) override;
    // MidiTimeCodePort.
    void timeCode(const MidiTimeCode& code) override;
    bool timeCodeOnly() const override;

private:
    MidiInputsSidePort* inputs() const;
    MidiAssignDialogPort* dialog() const;
    MidiTimeCodePort* scheduler() const;

    MidiDispatchModules modules_;
};

} // namespace brillor
