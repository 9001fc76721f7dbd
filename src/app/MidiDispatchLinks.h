#pragma once
// What the MIDI chain asks of the program around it: the MIDI inputs (device map, wing
// echo, GO timer), the shortcut assignment dialog and the scheduler's time code. The chain
// is made before the modules that answer: each sits in its seat while it stands; while a
// seat is free its calls do nothing and its questions answer false, as for a chain on its
// own.

#include "engine/core/Seat.h"
#include "engine/remote/MidiDispatchPorts.h"

namespace brillor {

class MidiDispatchLinks final : public MidiInputsSidePort, public MidiAssignDialogPort, public MidiTimeCodePort {
public:
    MidiDispatchPeers peers() { return MidiDispatchPeers{*this, *this, *this}; }

    Seat<MidiInputsSidePort> inputs;
    Seat<MidiAssignDialogPort> dialog;
    Seat<MidiTimeCodePort> scheduler;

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
};

} // namespace brillor
